#ifndef LUMORA_COMMANDS_SKIN_UPDATE_H
#define LUMORA_COMMANDS_SKIN_UPDATE_H

#include <optional>

#include "commands/board.h"
#include "commands/command_host.h"
#include "commands/flash_plan.h"
#include "skin/image_edits.h"

// The "Update to BIOS" command: checks the loaded picture, asks for the target, checks its
// space, edits the ROM work files, checks the edited images and has their plan confirmed.
// Returns the confirmed plan when the flash is to follow (UiPhase then shows the update and the
// gauge is 0), none when it stopped (after its own message, if any; UiPhase is then ready, and
// the ROM image work files are as they were).
std::optional<ConfirmedPlan> RunSkinUpdate(CommandHost& host, Board& board);

// The edits for the current SkinTarget: releases the target's pictures from both ROM images,
// copies the picture to its work-file name, offers to centre a GIF full-screen logo and adds the
// picture to the receiving image, recording each step in edits. Returns 1 when the flash may
// follow (subject to VerifyImagesForFlash), 0 for SkinTarget 0.
int ApplySkinUpdate(CommandHost& host, ImageEdits& edits);

#endif
