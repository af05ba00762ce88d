// ROM image files and the files lumora-rom writes.
#ifndef LUMORA_CLI_ROM_FILES_H
#define LUMORA_CLI_ROM_FILES_H

#include <cstdint>
#include <string>
#include <vector>

#include "cli_paths.h"

// Reads a ROM image file (at most the largest ROM size). False with a one-line reason.
bool ReadRomFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

// Writes bytes to path all or nothing: a folder is refused, and a failed write leaves path as
// it was. False with a one-line reason.
bool WriteOutputFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

// Whether the ROM image would start (the module tool's check). False with the problem found.
bool RomImagePasses(const std::vector<uint8_t>& image, std::string* problem);

#endif
