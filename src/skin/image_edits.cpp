#include "skin/image_edits.h"

#include "state/program_directory.h"
#include "state/program_state.h"
#include "state/work_files.h"
#include "platform/module_tool.h"
#include "platform/tool_switches.h"
#include "skin/command_phase.h"
#include "ui/message_box.h"

namespace {
bool FileExists(const char* name) { return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES; }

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

namespace {
bool ReadWhole(const char* name, std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(file, nullptr);
  DWORD read = 0;
  bool whole = size != INVALID_FILE_SIZE;
  if (whole) {
    bytes.resize(size);
    whole = size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size);
  }
  CloseHandle(file);
  return whole;
}

void WriteWhole(const char* name, const std::vector<uint8_t>& bytes) {
  HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}
}  // namespace

ImageSnapshot::ImageSnapshot()
    : images_{{WorkFiles::kRom1Image, false, {}}, {WorkFiles::kRom2Image, false, {}}} {
  for (Image& image : images_) image.present = ReadWhole(image.name, image.bytes);
}

void ImageSnapshot::Restore() const {
  for (const Image& image : images_)
    if (image.present) WriteWhole(image.name, image.bytes);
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

int PrepareImagesForFlash(HWND window, int (*prepare)(HWND window, ImageEdits& edits)) {
  SetProgramDirectory();
  const ImageSnapshot before;
  ImageEdits edits;
  if (prepare(window, edits) && VerifyImagesForFlash(window, edits)) return 1;
  before.Restore();  // a later command must not flash what this one left unchecked
  ShowReady(window);
  return 0;
}
