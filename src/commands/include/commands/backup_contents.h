// What a backup holds, said in its file name, so that backups are told apart by more than the
// time they were saved. Portable.
#ifndef LUMORA_COMMANDS_BACKUP_CONTENTS_H
#define LUMORA_COMMANDS_BACKUP_CONTENTS_H

#include <cstdint>
#include <string>
#include <vector>

// The part of a backup's name that says what image holds: the system BIOS as the image states
// it ("BIOS-TX845-M_R1.07_021119"), given only when it is not the board's own (model and
// version, as the library tells them), then each picture it holds by kind and the CRC-16 of its
// data ("EPA-1F2E+Logo-00A1+Prism-77C0+Cadenza-4B1D"; "NoPictures" for none), joined by "_",
// with blanks and characters a file name cannot hold as "_". Empty when the image's modules
// cannot be read.
std::string BackupContentsPart(const std::vector<uint8_t>& image, const std::string& model,
                               const std::string& version);

// text with blanks and characters a file name cannot hold as "_".
std::string SafeForFileName(const std::string& text);

#endif
