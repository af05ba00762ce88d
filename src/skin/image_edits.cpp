#include "skin/image_edits.h"

#include "app/program_state.h"
#include "app/work_files.h"
#include "platform/module_tool.h"
#include "platform/tool_switches.h"
#include "ui/message_box.h"

namespace {
bool FileExists(const char* name) {
  return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES;
}

// The image passes the tool's check (exit status 0).
bool ImageSound(const char* imageFile) {
  unsigned long status = kToolStatusUnknown;
  return RunToolOnImage(imageFile, ToolSwitch::kCheck, nullptr, &status) && status == 0;
}
}  // namespace

bool ImageEdits::Run(const char* imageFile, const char* switchText, const char* pictureFile) {
  const bool existed = FileExists(imageFile);
  unsigned long status = kToolStatusUnknown;
  const bool started = RunToolOnImage(imageFile, switchText, pictureFile, &status) != 0;
  const bool failed = EditFailed(existed, started, status);
  if (failed) failed_ = true;
  return !failed;
}

int VerifyImagesForFlash(HWND window, const ImageEdits& edits) {
  bool sound = !edits.Failed();
  if (sound) {
    SetWindowTopmost(window, true);
    if (gBoardFeatures.dualRomUsable) sound = ImageSound(WorkFiles::kRom2Image);
    if (sound) sound = ImageSound(WorkFiles::kRom1Image);
    SetWindowTopmost(window, false);
  }
  if (sound) return 1;
  ShowError(window, kImageCheckMessage);
  return 0;
}
