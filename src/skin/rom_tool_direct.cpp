#include "modtool/award_rom.h"
#include "modtool/rom_edit.h"
#include "skin/rom_tool.h"

namespace {
ToolResult Refused(const std::string& reason) { return {false, reason}; }
}  // namespace

std::string NeverAddedReason(const PictureSlot& slot) {
  return std::string("no ") + slot.what + " module is ever added";
}

ToolResult DirectRomTool::Release(std::vector<uint8_t>& rom, const PictureSlot& slot) {
  std::vector<uint8_t> edited = rom;
  size_t removed = 0;
  std::string error;
  if (!modtool::ReleaseFromRom(edited, slot.moduleType, removed, error)) return Refused(error);
  rom.swap(edited);
  return {true, {}};
}

ToolResult DirectRomTool::Add(std::vector<uint8_t>& rom, const PictureSlot& slot,
                              const std::vector<uint8_t>& picture) {
  if (!slot.workFile) return Refused(NeverAddedReason(slot));
  std::vector<uint8_t> edited = rom;
  std::string error;
  if (!modtool::AddPicture(edited, slot.moduleType, picture, slot.workFile, error)) return Refused(error);
  rom.swap(edited);
  return {true, {}};
}

SpaceResult DirectRomTool::FreeSpace(const std::vector<uint8_t>& rom) {
  size_t free = 0;
  std::string error;
  if (!modtool::FreeSpaceOfRom(rom, free, error)) return {kFreeSpaceUnknown, error};
  return {static_cast<uint32_t>(free), {}};
}

ToolResult DirectRomTool::Check(const std::vector<uint8_t>& rom) {
  std::string problem;
  if (!modtool::CheckRom(rom, problem)) return Refused(problem);
  return {true, {}};
}
