#include "commands/skin_update.h"

#include "commands/command_phase.h"
#include "commands/command_texts.h"
#include "commands/image_course.h"
#include "commands/rom_safeguard.h"
#include "image/centre_gif.h"
#include "image/check_image.h"
#include "platform/real_time.h"
#include "skin/update_targets.h"
#include "state/program_state.h"

namespace {
constexpr uint32_t kSettleBeforeFlashMs = 100;

// A GIF for a Prism skin that is not full-screen may show damaged; the user decides.
bool AcceptsPictureSize(CommandHost& host, const UpdateTarget& target) {
  if (!AsksAboutPictureSize(target, gLoadedPicture.path, gLoadedPicture.fileName)) return true;
  if (host.AskYesNo(kNotFullScreenQuestion)) return true;
  gSkinTarget = kTargetNone;
  return false;
}
}  // namespace

int ApplySkinUpdate(CommandHost& host, ImageEdits& edits) {
  if (gSkinTarget == kTargetNone) return 0;
  const UpdateTarget* target = FindUpdateTarget(gSkinTarget);
  if (!target) {
    edits.MarkFailed();  // no edit is known for it: nothing may be flashed
    return 1;
  }
  const TopmostScope topmost(host);
  ReleaseFromBothImages(*target, edits);
  CopyTargetPicture(*target, gLoadedPicture.path, edits);
  if (OffersCentring(*target, gLoadedPicture.fileName) && host.AskYesNo(kCentreQuestion))
    CentreGif(target->pictureCopy);
  AddTargetPicture(*target, edits);
  return 1;
}

std::optional<ConfirmedPlan> RunSkinUpdate(CommandHost& host, Board& board) {
  if (RefuseWhileRomDamaged(host)) return std::nullopt;
  if (gLoadedPicture.compressedSize == 0) {
    host.ShowMessage(kNoPictureMessage, MessageKind::kError);
    return std::nullopt;
  }
  if (!CheckPicture(host, gLoadedPicture.path, gLoadedPicture.fileName)) return std::nullopt;
  gSkinTarget = host.ChooseTarget();
  const UpdateTarget* target = FindUpdateTarget(gSkinTarget);
  if (!target) return std::nullopt;
  if (!AcceptsPictureSize(host, *target)) return std::nullopt;
  if (!PictureFits(gSpaceTable, *target, gLoadedPicture.compressedSize)) {
    host.ShowMessage(target->spaceMessage, MessageKind::kError);
    return std::nullopt;
  }
  ShowPhase(host, kPhaseCheckingImage);
  // A Cadenza skin releases only Cadenza skins; the others release the Prism skin, the logo and the further picture.
  const char* reason = target->releaseCount == 1 ? kCadenzaReason : kPrismOrLogoReason;
  std::optional<ConfirmedPlan> plan = PrepareImagesForFlash(
      host, board, [&host](ImageEdits& edits) { return ApplySkinUpdate(host, edits); }, reason);
  if (!plan) return std::nullopt;
  Pause(kSettleBeforeFlashMs);
  ShowPhase(host, kPhaseUpdatingSkin);
  return plan;
}
