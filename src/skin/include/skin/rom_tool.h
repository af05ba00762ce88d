// The module tool as an interface over ROM image bytes: release a picture slot, add a picture to
// one, measure the free compressed-code space, check that the image would start. Each answer
// carries its reason. Two faces: the tool's program run on a work file (its command lines and
// report line, as the window program's course runs it), and calls into the tool's byte edits in
// this process (lumora-rom, which needs no work files for them).
#ifndef LUMORA_SKIN_ROM_TOOL_H
#define LUMORA_SKIN_ROM_TOOL_H

#include <cstdint>
#include <string>
#include <vector>

#include "state/picture_slots.h"
#include "state/program_state.h"
#include "state/work_files.h"

struct ToolResult {
  bool ok = false;
  std::string reason;  // why not, in the tool's words where it gives them; empty when ok
};

struct SpaceResult {
  uint32_t free = kFreeSpaceUnknown;  // bytes; kFreeSpaceUnknown when not measured
  std::string reason;                 // why not; empty when measured
};

class RomTool {
 public:
  virtual ~RomTool() = default;
  // Removes every module of the slot's type from rom (none there: rom stays as it was). On a
  // refusal rom is left as it was.
  virtual ToolResult Release(std::vector<uint8_t>& rom, const PictureSlot& slot) = 0;
  // Puts the picture file's bytes into rom as the slot's module, stored under the slot's work-file
  // name. On a refusal rom is left as it was.
  virtual ToolResult Add(std::vector<uint8_t>& rom, const PictureSlot& slot, const std::vector<uint8_t>& picture) = 0;
  // The free space the tool reports: of a ROM image that passes its check only.
  virtual SpaceResult FreeSpace(const std::vector<uint8_t>& rom) = 0;
  // Whether rom would start, with the first problem found when not.
  virtual ToolResult Check(const std::vector<uint8_t>& rom) = 0;
};

// The refusal of an add to a slot that never takes a picture (the further picture module).
std::string NeverAddedReason(const PictureSlot& slot);

// Calls into the module tool's byte edits.
class DirectRomTool : public RomTool {
 public:
  ToolResult Release(std::vector<uint8_t>& rom, const PictureSlot& slot) override;
  ToolResult Add(std::vector<uint8_t>& rom, const PictureSlot& slot, const std::vector<uint8_t>& picture) override;
  SpaceResult FreeSpace(const std::vector<uint8_t>& rom) override;
  ToolResult Check(const std::vector<uint8_t>& rom) override;
};

// The tool's program (RunModuleTool) on imageFile in the current directory: rom is written there,
// the slot's switch run on it, and the file read back; a picture goes to the slot's work file
// first. The hidden console keeps the tool's own words, so a refusal tells its exit status.
class ProcessRomTool : public RomTool {
 public:
  explicit ProcessRomTool(const char* imageFile = WorkFiles::kRom1Image) : imageFile_(imageFile) {}
  ToolResult Release(std::vector<uint8_t>& rom, const PictureSlot& slot) override;
  ToolResult Add(std::vector<uint8_t>& rom, const PictureSlot& slot, const std::vector<uint8_t>& picture) override;
  SpaceResult FreeSpace(const std::vector<uint8_t>& rom) override;
  ToolResult Check(const std::vector<uint8_t>& rom) override;

 private:
  ToolResult Edit(std::vector<uint8_t>& rom, const char* switchText, const char* pictureFile);
  const char* imageFile_;
};

#endif
