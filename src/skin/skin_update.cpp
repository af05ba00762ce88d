#include "skin/skin_update.h"

#include <initializer_list>

#include "state/program_directory.h"
#include "state/program_state.h"
#include "state/work_files.h"
#include "image/centre_gif.h"
#include "image/check_image.h"
#include "image/check_image_win32.h"
#include "platform/module_tool.h"
#include "skin/command_phase.h"
#include "skin/image_edits.h"
#include "skin/update_messages.h"
#include "skin/update_targets.h"
#include "ui/message_box.h"
#include "ui/target_dialog.h"

namespace {
constexpr DWORD kSettleBeforeFlashMs = 100;

bool IsGif(const char* fileName) { return PictureKindOf(fileName) == PictureKind::kGif; }

// A GIF for a Prism skin that is not full-screen may show damaged; the user decides.
bool AcceptsPictureSize(HWND window, const UpdateTarget& target) {
  if (!target.asksFullScreenSize || !IsGif(gLoadedPicture.fileName) || IsFullScreenSize(gLoadedPicture.path))
    return true;
  if (AskYesNo(window, kNotFullScreenQuestion)) return true;
  gSkinTarget = kTargetNone;
  return false;
}

void ReleaseFromBothImages(const UpdateTarget& target, ImageEdits& edits) {
  for (const char* image : {WorkFiles::kRom1Image, WorkFiles::kRom2Image})
    for (int i = 0; i < target.releaseCount; ++i) edits.Run(image, target.releases[i]);
}
}  // namespace

int ApplySkinUpdate(HWND window, ImageEdits& edits) {
  SetProgramDirectory();  // the Open dialog may have moved the current directory
  if (gSkinTarget == kTargetNone) return 0;
  const UpdateTarget* target = FindUpdateTarget(gSkinTarget);
  if (!target) {
    edits.MarkFailed();  // no edit is known for it: nothing may be flashed
    return 1;
  }
  SetWindowTopmost(window, true);
  ReleaseFromBothImages(*target, edits);
  // A stale copy from an earlier attempt must never be added in place of this picture.
  if (!CopyFileA(gLoadedPicture.path, target->pictureCopy, FALSE)) edits.MarkFailed();
  if (target->offersCentring && IsGif(gLoadedPicture.fileName) && AskYesNo(window, kCentreQuestion))
    CentreGif(target->pictureCopy);
  edits.Run(target->receivingImage, target->addSwitch, target->pictureCopy);
  SetWindowTopmost(window, false);
  return 1;
}

int RunSkinUpdate(HWND window) {
  if (gLoadedPicture.compressedSize == 0) {
    ShowError(window, kNoPictureMessage);
    return 0;
  }
  if (!CheckImage(window, gLoadedPicture.path, gLoadedPicture.fileName)) return 0;
  ShowTargetDialog(window);
  const UpdateTarget* target = FindUpdateTarget(gSkinTarget);
  if (!target) return 0;
  if (!AcceptsPictureSize(window, *target)) return 0;
  if (!PictureFits(gSpaceTable, *target, gLoadedPicture.compressedSize)) {
    ShowError(window, target->spaceMessage);
    return 0;
  }
  ShowPhase(window, kPhaseCheckingImage);
  if (!PrepareImagesForFlash(window, ApplySkinUpdate)) return 0;
  Sleep(kSettleBeforeFlashMs);
  ShowPhase(window, kPhaseUpdatingSkin);
  return 1;
}
