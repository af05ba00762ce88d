#ifndef LUMORA_COMMANDS_SKIN_UPDATE_H
#define LUMORA_COMMANDS_SKIN_UPDATE_H

#include <cstdint>
#include <optional>
#include <string>

#include "commands/board.h"
#include "commands/command_host.h"
#include "commands/flash_plan.h"
#include "skin/rom_edits.h"
#include "state/loaded_file.h"
#include "state/program_state.h"

// One picture into one target, as the user or the command line chose it.
struct SkinUpdateRequest {
  int32_t target = kTargetNone;  // a SkinTargetValue
  std::string picturePath;       // full path
  std::string fileName;          // the name shown, which tells the picture's kind
  bool centre = false;           // a GIF full-screen logo is centred on the screen first
};

struct SkinUpdateResult {
  std::optional<ConfirmedPlan> plan;  // the confirmed plan when the flash is to follow
  // The target chosen; kTargetNone when the dialog was cancelled or on No to the size question.
  int32_t target = kTargetNone;
};

// The "Update to BIOS" command for a loaded picture: checks it, asks for the target, asks about a
// Prism GIF that is not 640x480, checks the space, asks whether to centre a GIF full-screen
// logo, edits the ROM image work files, checks the edited images and has their plan confirmed.
// With a plan UiPhase shows the update and the gauge is 0; without one it stopped (after its own
// message, if any; UiPhase is then ready, and the ROM image work files are as they were).
SkinUpdateResult RunSkinUpdate(CommandHost& host, Board& board, const LoadedPicture& picture);

// The edits for the request: releases the target's pictures from both ROM images, copies the
// picture to its work-file name, centres it when asked for a GIF full-screen logo and adds it to
// the receiving image, recording each step in edits. Returns 1 when the flash may follow
// (subject to VerifyImagesForFlash), 0 for kTargetNone. Run with the window topmost.
int ApplySkinUpdate(const SkinUpdateRequest& request, RomEdits& edits);

#endif
