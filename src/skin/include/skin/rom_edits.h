// Module-tool edits of the ROM image work files before a flash, and the tool's check of the
// images about to be flashed. Used by the skin update and the dual-BIOS switch.
#ifndef LUMORA_SKIN_ROM_EDITS_H
#define LUMORA_SKIN_ROM_EDITS_H

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "skin/edit_rule.h"
#include "skin/update_targets.h"

// Runs edits and remembers whether one of them failed. Callers make the program directory
// current and hold the main window topmost around the runs.
class RomEdits {
 public:
  // runEnded is called after each tool run, so that the user sees the work go on.
  explicit RomEdits(std::function<void()> runEnded = {}) : runEnded_(std::move(runEnded)) {}
  // Runs the tool on imageFile with switchText and, for an add, the picture copy's name after
  // it. An edit counts as failed when imageFile exists and the run did not end with exit
  // status 0 (not started, not ended in time, or refused by the tool). A run on an absent image
  // (ROM 2's on a single-ROM board) is no edit; it is made all the same, so that the tool puts
  // back an image that an edit ended part way left beside it.
  // Returns whether this edit is sound.
  bool Run(const char* imageFile, const char* switchText, const char* pictureFile = nullptr);
  // Records a failed step of the preparation other than a tool run.
  void MarkFailed() { failed_ = true; }
  bool Failed() const { return failed_; }

 private:
  std::function<void()> runEnded_;
  bool failed_ = false;
};

// The two ROM image work files of the current directory as they were before a preparation,
// to be put back when it stops before the flash: a later update must not flash edits that
// were never checked.
class RomSnapshot {
 public:
  RomSnapshot();       // reads "~tt@123!.tmp" and "~tt@323!.tmp" where they exist
  void Restore() const;  // writes each read image back as it was

 private:
  struct Image {
    const char* name;
    bool present;
    std::vector<uint8_t> bytes;
  };
  Image images_[2];
};

// The releases of target, in its order, on both ROM images.
void ReleaseFromBothImages(const UpdateTarget& target, RomEdits& edits);

// Copies the picture at picturePath to the target's work-file name: a stale copy from an earlier
// attempt must never be added in place of this picture. A failed copy is a failed edit.
void CopyTargetPicture(const UpdateTarget& target, const char* picturePath, RomEdits& edits);

// Adds the target's picture copy to its receiving image.
void AddTargetPicture(const UpdateTarget& target, RomEdits& edits);

// The slots released, in this order, from ROM 1's image for the Bastion BIOS 2 upgrade, to make
// room; the full-screen logo stays.
constexpr SlotId kLevel2Releases[] = {SlotId::kPrism, SlotId::kFurther, SlotId::kCadenza};
void ReleaseForLevel2(RomEdits& edits);

// Whether every image the flash will write ("~tt@323!.tmp" when dual ROM usable, then
// "~tt@123!.tmp") passes the tool's " --check".
bool ImagesToFlashPassToolCheck();

#endif
