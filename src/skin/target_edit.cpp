#include "skin/target_edit.h"

#include "image/centre_gif.h"

ToolResult EditTargetRom(RomTool& tool, const UpdateTarget& target, std::vector<uint8_t> picture, bool centre,
                           std::vector<uint8_t>& rom) {
  for (const PictureSlot* slot : target.releases()) {
    const ToolResult released = tool.Release(rom, *slot);
    if (!released.ok) return released;
  }
  if (centre) CentreGifBytes(picture);
  const ToolResult added = tool.Add(rom, target.slot(), picture);
  if (!added.ok) return added;
  return tool.Check(rom);
}
