// The course every flashing command takes between its choice and the flash: its edits of the ROM
// image work files, the check of the edited images, their confirmed plan, and the images put back
// on every early stop.
#ifndef LUMORA_COMMANDS_IMAGE_COURSE_H
#define LUMORA_COMMANDS_IMAGE_COURSE_H

#include <functional>
#include <optional>
#include <string>

#include "commands/board.h"
#include "commands/command_host.h"
#include "commands/flash_plan.h"
#include "skin/rom_edits.h"

// The last step before the flash: returns 1 when no edit failed and every image the flash will
// write passes the tool's " --check" (the window topmost for the checks). Otherwise shows
// "Lumora runtime error!(010)" and returns 0: nothing may be flashed.
int VerifyImagesForFlash(CommandHost& host, const RomEdits& edits);

// A command's edits: answers 0 when it stopped (after its own message, if any).
using ImagePreparation = std::function<int(RomEdits& edits)>;

// Runs the preparation, VerifyImagesForFlash and ConfirmFlashOfWorkImages (reason: why a ROM only
// loses modules) in the current directory, which the command made the program directory. Returns the confirmed plan, which the flash is to
// write. Otherwise puts both ROM image work files back as they were before the preparation ran,
// deletes the picture copies and the tool's leftovers (DeleteEditLeftovers), shows the ready
// phase and returns none.
std::optional<ConfirmedPlan> PrepareImagesForFlash(CommandHost& host, Board& board, const ImagePreparation& prepare,
                                                   const std::string& reason);

#endif
