// The add group's space figures checked against what they stand for, so that a wrong figure
// fails: the bytes in use are the group's members back to back as laid out (end bytes, and the
// byte after the system BIOS, included), the free space is the largest member an add places there
// (one byte more is refused), and the total is both.
#ifndef MODTOOL_TEST_SPACE_FIGURES_H
#define MODTOOL_TEST_SPACE_FIGURES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "modtool/award_rom.h"

namespace fixture {

inline void ExpectSpaceFiguresHold(const std::vector<uint8_t>& image, const modtool::RomLayout& layout,
                                   const std::string& name) {
  if (layout.addGroup == modtool::kNone) {
    EXPECT_EQ(layout.TotalSpace() + layout.UsedSpace() + layout.FreeSpace(), 0u) << name;
    return;
  }
  const modtool::ModuleGroup& group = layout.groups[layout.addGroup];
  size_t members = 0;
  for (size_t i = group.firstModule; i < group.firstModule + group.moduleCount; ++i) {
    const modtool::Module& module = layout.modules[i];
    // Every member takes its end byte once laid out (a last one without it is given one), the
    // system BIOS also the byte after it, a checksum or not.
    members += module.size + 1 + (i == layout.systemBios ? 1 : 0);
  }
  EXPECT_EQ(layout.UsedSpace(), members) << name << ": the add group's members";
  EXPECT_EQ(layout.FreeSpace() + layout.UsedSpace(), layout.TotalSpace()) << name;

  // A stored member takes its header (the name and 27 bytes) and its data; the end byte follows.
  const std::string storedName = "FigureTest";
  const size_t overhead = storedName.size() + 27 + 1;
  if (layout.FreeSpace() <= overhead) return;
  for (size_t archive : {layout.FreeSpace(), layout.FreeSpace() + 1}) {
    std::vector<uint8_t> data(archive - overhead);
    uint32_t seed = 0x9E3779B9u;
    for (uint8_t& b : data) {  // incompressible, so that it is stored
      seed ^= seed << 13;
      seed ^= seed >> 17;
      seed ^= seed << 5;
      b = static_cast<uint8_t>(seed);
    }
    const std::vector<uint8_t> member =
        lzh::BuildLh5Member(data.data(), data.size(), storedName, modtool::kFurtherPicture, 0);
    ASSERT_EQ(member.size() + 1, archive) << name;
    std::vector<uint8_t> edited = image;
    std::string error;
    EXPECT_EQ(modtool::AddModule(edited, layout, member, error), archive == layout.FreeSpace())
        << name << ": a member of " << archive << " bytes with its end byte; " << error;
  }
}

}  // namespace fixture

#endif
