#include "skin/rom_edits.h"

#include <initializer_list>

#include "platform/files.h"
#include "platform/module_tool.h"
#include "state/program_state.h"
#include "state/work_files.h"

bool RomEdits::Run(const char* imageFile, const char* switchText, const char* pictureFile) {
  const bool existed = FileExists(imageFile);
  unsigned long status = kToolStatusUnknown;
  const bool started = RunToolOnImage(imageFile, switchText, pictureFile, &status) != 0;
  const bool failed = EditFailed(existed, started, status);
  if (failed) failed_ = true;
  if (runEnded_) runEnded_();
  return !failed;
}

RomSnapshot::RomSnapshot()
    : images_{{WorkFiles::kRom1Image, false, {}}, {WorkFiles::kRom2Image, false, {}}} {
  for (Image& image : images_) image.present = ReadWholeFile(image.name, image.bytes);
}

void RomSnapshot::Restore() const {
  for (const Image& image : images_)
    if (image.present) WriteWholeFile(image.name, image.bytes);
}

void ReleaseFromBothImages(const UpdateTarget& target, RomEdits& edits) {
  const std::vector<const PictureSlot*> releases = target.releases();
  for (const char* image : {WorkFiles::kRom1Image, WorkFiles::kRom2Image})
    for (const PictureSlot* slot : releases) edits.Run(image, slot->releaseSwitch);
}

void CopyTargetPicture(const UpdateTarget& target, const char* picturePath, RomEdits& edits) {
  if (!CopyWholeFile(picturePath, target.slot().workFile)) edits.MarkFailed();
}

void AddTargetPicture(const UpdateTarget& target, RomEdits& edits) {
  edits.Run(target.receivingImage(), target.slot().addSwitch, target.slot().workFile);
}

void ReleaseForLevel2(RomEdits& edits) {
  for (SlotId slot : kLevel2Releases) edits.Run(WorkFiles::kRom1Image, Slot(slot).releaseSwitch);
}

bool ImagesToFlashPassToolCheck() {
  if (gBoardFeatures.dualRomUsable && !ToolPassesImage(WorkFiles::kRom2Image)) return false;
  return ToolPassesImage(WorkFiles::kRom1Image);
}
