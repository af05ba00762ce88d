#include "platform/files.h"
#include "platform/module_tool.h"
#include "skin/rom_tool.h"

namespace {
ToolResult Refused(const std::string& reason) { return {false, reason}; }

std::string WorkFileFault(const char* file) {
  return std::string("cannot write the work file ") + file + "; check the folder's free space";
}

// What a run that did not end well tells through the hidden console: its exit status.
std::string RunFault(bool started, unsigned long status) {
  if (!started) return "the module tool could not be run";
  if (status == kToolStatusUnknown) return "the module tool did not end in time";
  return "the module tool refused it (exit status " + std::to_string(status) + ")";
}
}  // namespace

ToolResult ProcessRomTool::Edit(std::vector<uint8_t>& rom, const char* switchText, const char* pictureFile) {
  if (!WriteWholeFile(imageFile_, rom)) return Refused(WorkFileFault(imageFile_));
  unsigned long status = kToolStatusUnknown;
  const bool started = RunToolOnImage(imageFile_, switchText, pictureFile, &status) != 0;
  if (!started || status != 0) return Refused(RunFault(started, status));
  std::vector<uint8_t> edited;
  if (!ReadWholeFile(imageFile_, edited)) return Refused(std::string("cannot read back ") + imageFile_);
  rom.swap(edited);
  return {true, {}};
}

ToolResult ProcessRomTool::Release(std::vector<uint8_t>& rom, const PictureSlot& slot) {
  return Edit(rom, slot.releaseSwitch, nullptr);
}

ToolResult ProcessRomTool::Add(std::vector<uint8_t>& rom, const PictureSlot& slot,
                               const std::vector<uint8_t>& picture) {
  if (!slot.workFile) return Refused(NeverAddedReason(slot));
  if (!WriteWholeFile(slot.workFile, picture)) return Refused(WorkFileFault(slot.workFile));
  return Edit(rom, slot.addSwitch, slot.workFile);
}

SpaceResult ProcessRomTool::FreeSpace(const std::vector<uint8_t>& rom) {
  if (!WriteWholeFile(imageFile_, rom)) return {kFreeSpaceUnknown, WorkFileFault(imageFile_)};
  const uint32_t free = QueryFreeSpace(imageFile_);
  if (free == kFreeSpaceUnknown) return {free, "the module tool's report states no free space"};
  return {free, {}};
}

ToolResult ProcessRomTool::Check(const std::vector<uint8_t>& rom) {
  if (!WriteWholeFile(imageFile_, rom)) return Refused(WorkFileFault(imageFile_));
  if (!ToolPassesImage(imageFile_)) return Refused("the module tool's check fails it");
  return {true, {}};
}
