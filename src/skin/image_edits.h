// Module-tool edits of the ROM image work files before a flash, and the check that the images
// about to be flashed are sound. Used by the skin update and the dual-BIOS switch.
#ifndef LUMORA_SKIN_IMAGE_EDITS_H
#define LUMORA_SKIN_IMAGE_EDITS_H

#include <windows.h>

#include <cstdint>
#include <vector>

#include "skin/edit_rule.h"

// Runs edits and remembers whether one of them failed. Callers make the program directory
// current and the main window topmost around the runs.
class ImageEdits {
 public:
  // Runs the tool on imageFile with switchText and, for an add, the picture copy's name after
  // it. An edit counts as failed when imageFile exists and the run did not end with exit
  // status 0 (not started, not ended in time, or refused by the tool). A run on an absent image
  // (ROM 2's on a single-ROM board) is no edit. Returns whether this edit is sound.
  bool Run(const char* imageFile, const char* switchText, const char* pictureFile = nullptr);
  // Records a failed step of the preparation other than a tool run.
  void MarkFailed() { failed_ = true; }
  bool Failed() const { return failed_; }

 private:
  bool failed_ = false;
};

// The two ROM image work files of the current directory as they were before a preparation,
// to be put back when it stops before the flash: a later update must not flash edits that
// were never checked.
class ImageSnapshot {
 public:
  ImageSnapshot();       // reads "~tt@123!.tmp" and "~tt@323!.tmp" where they exist
  void Restore() const;  // writes each read image back as it was

 private:
  struct Image {
    const char* name;
    bool present;
    std::vector<uint8_t> bytes;
  };
  Image images_[2];
};

// The last step before FlashRoms: returns 1 when no edit failed and every image FlashRoms will
// write ("~tt@323!.tmp" when dual ROM usable, and "~tt@123!.tmp") passes the tool's " --check".
// Otherwise shows "Lumora runtime error!(010)" owned by window and returns 0: nothing may be
// flashed. Makes window topmost for the checks and takes it out of that layer again.
int VerifyImagesForFlash(HWND window, const ImageEdits& edits);

// The common course of a command's edits: makes the program directory current, runs prepare
// (the command's edits, answering 0 when it stopped) and then VerifyImagesForFlash. Returns 1
// when the flash may follow. Otherwise puts both ROM image work files back as they were before
// prepare ran, shows the ready phase and returns 0.
int PrepareImagesForFlash(HWND window, int (*prepare)(HWND window, ImageEdits& edits));

#endif
