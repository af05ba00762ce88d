// The module tool on copies of the real BIOS images beside the project (never changed there).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "modtool/award_image.h"
#include "modtool/module_types.h"
#include "space_figures.h"

namespace {

std::vector<uint8_t> Read(const std::string& relative) {
  std::ifstream in(std::string(REAL_BIOS_DIR) + "/machines/" + relative, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing real image " << relative << " in " << REAL_BIOS_DIR;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

const char* const kImages[] = {
    "430vx/55XWUQ0E.BIN", "4dps/4DPS172G.BIN",   "5ax/6Z5KKG09.bin",         "5sbm2/5SBM0326.BIN",
    "603tcf/603tcfA4.BIN", "686bx/6BX.F2a",      "abpb4/486-AB-PB4.BIN",     "atc6310bxii/6310s102.bin",
    "ax6bc/ax6bc220.bin", "be6ii/BEH_NZ.BIN",    "ms6119/ms6119.331",        "ms6318/ms6318hp.bin",
    "p3v133/1003.002",    "p55t2p4/0207_j2.bin", "p5a/1011.005",             "p5vxb/P5VXB10.BIN",
    "vei8/QHW1001.BIN"};

// The BIOS walks a group up to its last member whether its end byte follows or not: without it
// these boards start (tried in the emulator).
TEST(RealBios, AGroupsLastMemberMayGoWithoutItsEndByte) {
  const struct {
    const char* name;
    size_t endByte;
  } cases[] = {{"p55t2p4/0207_j2.bin", 0x1757D}, {"686bx/6BX.F2a", 0xDD35}, {"p5a/1011.005", 0x3D02E},
               {"vei8/QHW1001.BIN", 0xF901}};
  for (const auto& c : cases) {
    std::vector<uint8_t> image = Read(c.name);
    ASSERT_EQ(image[c.endByte], 0x00) << c.name;
    image[c.endByte] = 0xFF;
    std::string problem;
    EXPECT_EQ(modtool::JudgeImage(image, problem), modtool::Verdict::kSound) << c.name << ": " << problem;
  }
}

TEST(RealBios, EveryPristineImagePassesTheCheck) {
  for (const char* name : kImages) {
    const std::vector<uint8_t> image = Read(name);
    std::string problem;
    EXPECT_TRUE(modtool::CheckImage(image, problem)) << name << ": " << problem;
    modtool::ImageLayout layout;
    ASSERT_TRUE(modtool::ParseImage(image, layout, problem)) << name;
    ASSERT_NE(layout.systemBios, modtool::kNone) << name;
    EXPECT_EQ(layout.modules[layout.systemBios].originalSize, 0x20000u) << name;
    EXPECT_EQ(layout.hasChecksumByte, std::string(name) != "5ax/6Z5KKG09.bin") << name;
    const bool romSum = std::string(name) == "atc6310bxii/6310s102.bin" || std::string(name) == "be6ii/BEH_NZ.BIN" ||
                        std::string(name) == "ms6318/ms6318hp.bin" || std::string(name) == "603tcf/603tcfA4.BIN";
    EXPECT_EQ(layout.romSumByte, romSum ? 0x37FFEu : modtool::kNone) << name;
    EXPECT_NE(layout.addGroup, modtool::kNone) << name << ": " << layout.addRefusal;
    fixture::ExpectSpaceFiguresHold(image, layout, name);
  }
}

// Every module other than the system BIOS released and added back: each lands back to back at
// its group's end, and everything else stays byte for byte.
TEST(RealBios, ReleaseAndAddBackKeepTheSystemBiosCodeAndBlocks) {
  for (const char* name : kImages) {
    const std::vector<uint8_t> pristine = Read(name);
    modtool::ImageLayout before;
    std::string error;
    ASSERT_TRUE(modtool::ParseImage(pristine, before, error)) << name;
    for (const modtool::Module& module : before.modules) {
      if (module.type == modtool::kSystemBios || module.group != before.addGroup) continue;
      const std::vector<uint8_t> member(pristine.begin() + static_cast<std::ptrdiff_t>(module.offset),
                                        pristine.begin() + static_cast<std::ptrdiff_t>(module.offset + module.size));
      std::vector<uint8_t> image = pristine;
      ASSERT_TRUE(modtool::AddModule(image, before, member, error)) << name << " " << module.type << ": " << error;
      std::string problem;
      EXPECT_TRUE(modtool::CheckImage(image, problem)) << name << ": " << problem;
      modtool::ImageLayout after;
      ASSERT_TRUE(modtool::ParseImage(image, after, error));
      const modtool::Module& bios = before.modules[before.systemBios];
      EXPECT_TRUE(std::equal(pristine.begin() + static_cast<std::ptrdiff_t>(bios.offset),
                             pristine.begin() + static_cast<std::ptrdiff_t>(bios.offset + bios.size + 2),
                             image.begin() + static_cast<std::ptrdiff_t>(bios.offset)))
          << name;
      EXPECT_TRUE(std::equal(pristine.begin() + static_cast<std::ptrdiff_t>(before.codeStart), pristine.end(),
                             image.begin() + static_cast<std::ptrdiff_t>(before.codeStart)))
          << name << ": code below A, the blocks and what lies above A";
      const modtool::ModuleGroup& group = after.groups[after.addGroup];
      const modtool::Module& last = after.modules[group.firstModule + group.moduleCount - 1];
      EXPECT_EQ(last.type, module.type) << name;
      EXPECT_TRUE(std::equal(member.begin(), member.end(), image.begin() + static_cast<std::ptrdiff_t>(last.offset)));
      EXPECT_EQ(after.modules.size(), before.modules.size()) << name;
    }
  }
}

// The 128 KB 6.00PG generation (no checksum byte, no end byte after its last member): its BIOS
// walks an edited list, so it is edited as the others, the members laid out again with their
// end bytes.
TEST(RealBios, GenerationWithoutChecksumByteIsEditedWithEndBytes) {
  const std::vector<uint8_t> pristine = Read("5ax/6Z5KKG09.bin");
  std::vector<uint8_t> image = pristine;
  modtool::ImageLayout layout;
  std::string error;
  ASSERT_TRUE(modtool::ParseImage(image, layout, error));
  EXPECT_FALSE(layout.hasChecksumByte);
  EXPECT_GT(layout.FreeSpace(), 0u);
  const modtool::Module epa = layout.modules.back();
  ASSERT_EQ(epa.type, modtool::kEpaLogo);
  ASSERT_FALSE(epa.endByte);
  const std::vector<uint8_t> member(pristine.begin() + static_cast<std::ptrdiff_t>(epa.offset),
                                    pristine.begin() + static_cast<std::ptrdiff_t>(epa.offset + epa.size));
  size_t removed = 0;
  ASSERT_TRUE(modtool::ReleaseModules(image, layout, modtool::kEpaLogo, removed, error)) << error;
  ASSERT_TRUE(modtool::ParseImage(image, layout, error)) << error;
  EXPECT_TRUE(layout.modules.back().endByte);
  ASSERT_TRUE(modtool::AddModule(image, layout, member, error)) << error;
  std::string problem;
  EXPECT_TRUE(modtool::CheckImage(image, problem)) << problem;
  ASSERT_TRUE(modtool::ParseImage(image, layout, error)) << error;
  EXPECT_EQ(layout.modules.back().offset, epa.offset);
  EXPECT_TRUE(layout.modules.back().endByte);
  EXPECT_EQ(modtool::SumBelowBlock(image, layout), modtool::SumBelowBlock(pristine, layout));
}

// be6ii keeps two bytes an earlier, longer last member left after its group: an edit erases
// them with the group and puts the sum byte 16 bytes after the group's new end, where the
// next edit finds it again.
TEST(RealBios, LeftoverTailIsErasedAndTheSumByteFollowsTheGroup) {
  const std::vector<uint8_t> pristine = Read("be6ii/BEH_NZ.BIN");
  std::vector<uint8_t> image = pristine;
  modtool::ImageLayout layout;
  std::string error;
  ASSERT_TRUE(modtool::ParseImage(image, layout, error));
  ASSERT_NE(layout.sumByte, modtool::kNone);
  std::vector<uint8_t> epa(1602, 0);  // 17x6 cells: not the BIOS's own bytes, so the sum changes
  epa[0] = 17;
  epa[1] = 6;
  const std::vector<uint8_t> member = lzh::BuildLh5Member(epa.data(), epa.size(), "epa", modtool::kEpaLogo, 0);
  for (int edit = 0; edit < 2; ++edit) {
    ASSERT_TRUE(modtool::AddModule(image, layout, member, error)) << edit << ": " << error;
    ASSERT_TRUE(modtool::ParseImage(image, layout, error)) << edit << ": " << error;
    EXPECT_EQ(layout.sumByte, layout.modulesEnd + 16) << edit;
    EXPECT_EQ(modtool::SumBelowBlock(image, layout), modtool::SumBelowBlock(pristine, layout)) << edit;
    for (size_t i = layout.modulesEnd; i < layout.codeStart; ++i) {
      if (i != layout.sumByte) {
        ASSERT_EQ(image[i], 0xFF) << edit << " " << i;
      }
    }
  }
}

// Damaged copies: each refused with its own reason, damage never told as an unknown layout.
TEST(RealBios, DamagedAndForeignCopiesAreRefusedEachWithItsReason) {
  const std::vector<uint8_t> p55 = Read("p55t2p4/0207_j2.bin"), p5a = Read("p5a/1011.005"),
                             atc = Read("atc6310bxii/6310s102.bin"), bx = Read("686bx/6BX.F2a"),
                             abpb4 = Read("abpb4/486-AB-PB4.BIN");
  ASSERT_FALSE(p55.empty() || p5a.empty() || atc.empty() || bx.empty() || abpb4.empty())
      << "the real images are missing in " << REAL_BIOS_DIR;
  auto with = [](std::vector<uint8_t> image, size_t at, uint8_t value) {
    image[at] = value;
    return image;
  };
  auto erased = [](std::vector<uint8_t> image, size_t from, size_t to) {
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(from), image.begin() + static_cast<std::ptrdiff_t>(to),
              0xFF);
    return image;
  };
  auto times = [](const std::vector<uint8_t>& image, int count) {
    std::vector<uint8_t> file;
    for (int i = 0; i < count; ++i) file.insert(file.end(), image.begin(), image.end());
    return file;
  };
  // The EPA logo replaced, past the tool's own refusal, by a text.
  std::vector<uint8_t> textEpa = p55;
  {
    modtool::ImageLayout layout;
    std::string error;
    const std::string text(1602, 'a');
    const std::vector<uint8_t> member = lzh::BuildLh5Member(reinterpret_cast<const uint8_t*>(text.data()),
                                                            text.size(), "epa.txt", modtool::kEpaLogo, 0);
    EXPECT_TRUE(modtool::ParseImage(textEpa, layout, error) && modtool::AddModule(textEpa, layout, member, error))
        << error;
  }
  // The last member's end byte lost and the system BIOS checksum byte changed with it.
  std::vector<uint8_t> lostEnd = with(atc, 0x2793B, 0xFF);
  lostEnd[0x121C8] ^= 1;
  std::vector<uint8_t> noBios = p5a;  // only the 3C000h picture is left of type 5000
  std::fill(noBios.begin() + 0x20000, noBios.begin() + 0x36000, 0xFF);
  std::vector<uint8_t> garbage(0x20000);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    modtool::Verdict verdict;
    const char* reason;
  } cases[] = {
      {"checksum byte flipped", with(p55, 0x124A9, 0xBD), modtool::Verdict::kDamaged, "checksum byte at 124A9h"},
      {"256 KB checksum byte flipped", with(atc, 0x121C8, static_cast<uint8_t>(atc[0x121C8] ^ 1)),
       modtool::Verdict::kDamaged, "checksum byte"},
      {"header sum flipped", with(p55, 0x124AB, static_cast<uint8_t>(p55[0x124AB] ^ 1)), modtool::Verdict::kDamaged,
       "header checksum"},
      {"header size cleared", with(p55, 0x124AA, 0x00), modtool::Verdict::kDamaged, "neither a module header"},
      {"EPA data flipped", with(p55, 0x1731D, static_cast<uint8_t>(p55[0x1731D] ^ 0x10)), modtool::Verdict::kDamaged,
       "module 2 (4002)"},
      {"system BIOS end byte lost", with(p55, 0x124A8, 0xFF), modtool::Verdict::kDamaged, "end byte"},
      {"truncated", std::vector<uint8_t>(p55.begin(), p55.begin() + 0x18000), modtool::Verdict::kUnknownLayout,
       "truncated"},
      {"256 KB cut to 128 KB", std::vector<uint8_t>(atc.begin(), atc.begin() + 0x20000),
       modtool::Verdict::kUnknownLayout, "decompression block"},
      {"garbage", garbage, modtool::Verdict::kNotAward, "not an Award BIOS image"},
      {"picture taken for the system BIOS", noBios, modtool::Verdict::kUnknownLayout, "a picture, not a system BIOS"},
      {"first byte erased, system BIOS at 20000h", with(bx, 0, 0xFF), modtool::Verdict::kDamaged,
       "bytes at 00001h-0DD35h"},
      {"first 4 KB sector erased", erased(bx, 0, 0x1000), modtool::Verdict::kDamaged, "bytes at 01000h-0DD35h"},
      {"first 4 KB sector erased, one group from 0", erased(p55, 0, 0x1000), modtool::Verdict::kDamaged,
       "bytes at 01000h-"},
      {"method of the group at 10000h broken", with(abpb4, 0x10003, 'x'), modtool::Verdict::kDamaged,
       "bytes at 10000h-15138h"},
      {"level byte of the picture group above A broken", with(p5a, 0x3C014, 0x41), modtool::Verdict::kDamaged,
       "header at 3C000h is broken"},
      {"method of the picture group above A broken", with(p5a, 0x3C004, 'x'), modtool::Verdict::kDamaged,
       "header at 3C000h is broken"},
      {"last end byte lost with the checksum byte", lostEnd, modtool::Verdict::kDamaged, "checksum byte at 121C8h"},
      {"last end byte lost, 6.00PG", with(atc, 0x2793B, 0xFF), modtool::Verdict::kDamaged, "ROM sum byte at 37FFEh"},
      {"system BIOS end byte lost, at 20000h", with(bx, 0x3574C, 0xFF), modtool::Verdict::kDamaged, "end byte"},
      {"EPA logo in no form a BIOS takes", textEpa, modtool::Verdict::kDamaged, "in no form a BIOS takes"},
      {"mirrored dump, twice", times(p55, 2), modtool::Verdict::kUnknownLayout, "128 KB image 2 times over"},
      {"mirrored dump, four times in 1 MiB", times(atc, 4), modtool::Verdict::kUnknownLayout,
       "256 KB image 4 times over"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(modtool::JudgeImage(c.image, problem), c.verdict) << c.what << ": " << problem;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    EXPECT_EQ(modtool::IsUnknownLayout(problem), c.verdict == modtool::Verdict::kUnknownLayout) << c.what;
    EXPECT_EQ(modtool::IsNotAwardImage(problem), c.verdict == modtool::Verdict::kNotAward) << c.what;
  }
}

// Another maker's BIOS at hand: SeaBIOS, as Debian ships it (package seabios).
TEST(RealBios, AnotherMakersBiosIsNotAnAwardImage) {
  for (const char* path : {"/usr/share/seabios/bios.bin", "/usr/share/seabios/bios-256k.bin"}) {
    std::ifstream in(path, std::ios::binary);
    if (!in.good()) GTEST_SKIP() << path << " is missing (package seabios)";
    const std::vector<uint8_t> image(std::istreambuf_iterator<char>(in), {});
    std::string problem;
    EXPECT_EQ(modtool::JudgeImage(image, problem), modtool::Verdict::kNotAward) << path << ": " << problem;
    EXPECT_TRUE(modtool::IsNotAwardImage(problem)) << problem;
  }
}

}  // namespace
