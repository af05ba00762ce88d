#include "commands/image_course.h"

#include "commands/command_messages.h"
#include "commands/command_phase.h"
#include "commands/flash_roms.h"
#include "state/program_directory.h"

int VerifyImagesForFlash(CommandHost& host, const ImageEdits& edits) {
  bool sound = !edits.Failed();
  if (sound) {
    const TopmostScope topmost(host);
    sound = ImagesToFlashPassToolCheck();
  }
  if (sound) return 1;
  host.ShowMessage(kImageCheckMessage, MessageKind::kError);
  return 0;
}

int PrepareImagesForFlash(CommandHost& host, const ImagePreparation& prepare) {
  SetProgramDirectory();
  const ImageSnapshot before;
  ImageEdits edits;
  if (prepare(edits) && VerifyImagesForFlash(host, edits) && ConfirmFlashOfWorkImages(host)) return 1;
  before.Restore();  // a later command must not flash what this one left unchecked
  ShowReady(host);
  return 0;
}
