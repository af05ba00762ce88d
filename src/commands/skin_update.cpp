#include "commands/skin_update.h"

#include "commands/command_phase.h"
#include "commands/command_texts.h"
#include "commands/image_course.h"
#include "commands/picture_check.h"
#include "commands/rom_safeguard.h"
#include "image/centre_gif.h"
#include "platform/real_time.h"
#include "skin/update_targets.h"
#include "state/program_state.h"

namespace {
constexpr uint32_t kSettleBeforeFlashMs = 100;
}  // namespace

int ApplySkinUpdate(const SkinUpdateRequest& request, RomEdits& edits) {
  if (request.target == kTargetNone) return 0;
  const UpdateTarget* target = FindUpdateTarget(request.target);
  if (!target) {
    edits.MarkFailed();  // no edit is known for it: nothing may be flashed
    return 1;
  }
  ReleaseFromBothImages(*target, edits);
  CopyTargetPicture(*target, request.picturePath.c_str(), edits);
  if (request.centre && OffersCentring(*target, request.fileName.c_str())) CentreGif(target->slot().workFile);
  AddTargetPicture(*target, edits);
  return 1;
}

SkinUpdateResult RunSkinUpdate(CommandHost& host, Board& board, const LoadedPicture& picture) {
  SkinUpdateResult result;
  if (RefuseWhileRomDamaged(host)) return result;
  if (picture.compressedSize == 0) {
    host.ShowMessage(kNoPictureMessage, MessageKind::kError);
    return result;
  }
  if (!CheckPictureForUpdate(host, picture.path, picture.fileName)) return result;
  SkinUpdateRequest request;
  request.target = host.ChooseTarget();
  request.picturePath = picture.path;
  request.fileName = picture.fileName;
  const UpdateTarget* target = FindUpdateTarget(request.target);
  if (!target) return result;
  // A GIF for a Prism skin that is not full-screen may show damaged; the user decides.
  if (AsksAboutPictureSize(*target, picture.path, picture.fileName) && !host.AskYesNo(kNotFullScreenQuestion))
    return result;
  result.target = request.target;
  if (!PictureFits(gSpaceTable, *target, picture.compressedSize)) {
    host.ShowMessage(target->spaceMessage, MessageKind::kError);
    return result;
  }
  ShowPhase(host, kPhaseCheckingImage);
  // A Cadenza skin releases only Cadenza skins; the others release the Prism skin, the logo and the further picture.
  const char* reason = target->releases().size() == 1 ? kCadenzaReason : kPrismOrLogoReason;
  const auto edit = [&host, &request, target](RomEdits& edits) {
    const TopmostScope topmost(host);
    request.centre = OffersCentring(*target, request.fileName.c_str()) && host.AskYesNo(kCentreQuestion);
    return ApplySkinUpdate(request, edits);
  };
  result.plan = PrepareImagesForFlash(host, board, edit, reason);
  if (!result.plan) return result;
  Pause(kSettleBeforeFlashMs);
  ShowPhase(host, kPhaseUpdatingSkin);
  return result;
}
