// lumora-rom put of a picture in the BIOS's own form: the EPA logo (--epa), and the full-screen
// logo of an image whose logo module is EPA cells or AWBM. The picture is prepared in the form
// and size of the module it replaces, checked, and replaces it through the module tool's byte
// edits.
#ifndef LUMORA_CLI_COMMANDS_AWARD_PUT_H
#define LUMORA_CLI_COMMANDS_AWARD_PUT_H

#include <cstdint>
#include <string>

#include "cli/commands/put_output.h"
#include "commands/award_module.h"
#include "state/picture_slots.h"

struct AwardPutRequest {
  std::string romName;  // the ROM image file, or the chip, as the messages name it
  std::string romFile;  // the ROM image file; empty for the chip
  std::string picture, preparedOut;  // preparedOut: empty when not wanted
  int rom = 1;
  bool enlarge = false;
};

// The edit of the ROM image before (which `replaced` was read from) that puts the picture into
// the slot's module, for delivery to `to`: kExitSuccess with *edit made, or the exit status of
// the refusal told. Nothing is written.
int EditAwardPicture(const AwardPutRequest& request, const PictureSlot& slot, const std::vector<uint8_t>& before,
                     const ImageModule& replaced, const PutOutput& to, PutEdit* edit);

// Why an image gets no picture of the slot when it holds no module of it: the form and size
// its BIOS shows are not known. One line.
std::string NoModuleLine(const std::string& romName, const PictureSlot& slot);

#endif
