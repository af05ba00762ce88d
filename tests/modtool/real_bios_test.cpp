// The module tool on copies of the real BIOS images beside the project (never changed there):
// each image and the facts it holds are a line of real_bios/manifest.tsv, what the tool lists
// for it a golden file, so that a new image is a line and a file and a change of the reader a diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "modtool/award_rom.h"
#include "modtool/command.h"
#include "modtool/module_types.h"
#include "modtool/system_bios_texts.h"
#include "real_bios_manifest.h"
#include "space_figures.h"

namespace {

// The manifest's images and their bytes, read once; a missing folder or manifest fails every
// test that needs them with its reason.
struct Loaded {
  fixture::RealImage facts;
  std::vector<uint8_t> image;
};

const std::vector<Loaded>& Images(std::string& problem) {
  static std::string reason;
  static const std::vector<Loaded> loaded = [] {
    std::vector<Loaded> images;
    for (const fixture::RealImage& facts : fixture::RealImages(reason)) {
      images.push_back({facts, fixture::ReadRealImage(facts.path)});
      if (images.back().image.empty()) {
        reason = "missing real image " + fixture::RealImagePath(facts.path) +
                 " (the real images are read from ../shared/real-bios beside the source tree)";
        return std::vector<Loaded>();
      }
    }
    return images;
  }();
  problem = reason;
  return loaded;
}

#define FOR_EACH_REAL_IMAGE(entry)                                 \
  std::string loadProblem;                                         \
  const std::vector<Loaded>& realImages = Images(loadProblem);     \
  ASSERT_FALSE(realImages.empty()) << loadProblem;                 \
  for (const Loaded& entry : realImages)

std::vector<uint8_t> Read(const std::string& machineFile) {
  const std::vector<uint8_t> image = fixture::ReadRealImage("machines/" + machineFile);
  EXPECT_FALSE(image.empty()) << "missing real image " << machineFile << " in " << REAL_BIOS_DIR;
  return image;
}

std::string Hex(size_t offset) {
  if (offset == modtool::kNone) return "none";
  std::ostringstream text;
  text << std::uppercase << std::hex << offset << "h";
  return text.str();
}

// The folder's own list and the tests' manifest name the same images, and what the folder's
// list says of each (size, module count and types, the generation its system BIOS names) is
// what the tool reads: an image added to the folder fails here until the manifest has it.
TEST(RealBios, TheManifestNamesEveryImageOfTheFolderAsItsListDescribesIt) {
  std::string problem;
  const std::vector<Loaded>& images = Images(problem);
  ASSERT_FALSE(images.empty()) << problem;
  const std::vector<fixture::ListedImage> listed = fixture::ListedImages();
  ASSERT_FALSE(listed.empty()) << "no images in " << REAL_BIOS_DIR << "/MANIFEST.tsv";
  std::vector<std::string> ours, theirs;
  for (const Loaded& entry : images) ours.push_back(entry.facts.path);
  for (const fixture::ListedImage& image : listed) theirs.push_back(image.path);
  std::sort(ours.begin(), ours.end());
  std::sort(theirs.begin(), theirs.end());
  EXPECT_EQ(ours, theirs) << "add each image of " << REAL_BIOS_DIR << " to " << REAL_BIOS_MANIFEST;
  for (const fixture::ListedImage& image : listed) {
    const auto entry = std::find_if(images.begin(), images.end(),
                                    [&](const Loaded& loaded) { return loaded.facts.path == image.path; });
    if (entry == images.end()) continue;
    EXPECT_EQ(entry->image.size(), image.size) << image.path;
    modtool::RomLayout layout;
    std::string error;
    ASSERT_TRUE(modtool::ParseRom(entry->image, layout, error)) << image.path << ": " << error;
    EXPECT_EQ(layout.modules.size(), image.modules) << image.path;
    std::set<std::string> types;
    for (const modtool::Module& module : layout.modules) {
      char type[8];
      std::snprintf(type, sizeof type, "%04X", module.type);
      types.insert(type);
    }
    std::string joined;
    for (const std::string& type : types) joined += (joined.empty() ? "" : " ") + type;
    EXPECT_EQ(joined, image.types) << image.path;
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(modtool::DecodeSystemBios(entry->image, decoded)) << image.path;
    EXPECT_NE(std::string(decoded.begin(), decoded.end()).find(image.generation), std::string::npos)
        << image.path << " names no " << image.generation;
  }
}

TEST(RealBios, EveryPristineImagePassesTheCheckWithTheFactsOfItsManifestLine) {
  FOR_EACH_REAL_IMAGE(entry) {
    const std::string& name = entry.facts.path;
    const std::vector<uint8_t>& image = entry.image;
    std::string problem;
    EXPECT_TRUE(modtool::CheckRom(image, problem)) << name << ": " << problem;
    modtool::RomLayout layout;
    ASSERT_TRUE(modtool::ParseRom(image, layout, problem)) << name;
    ASSERT_NE(layout.systemBios, modtool::kNone) << name;
    EXPECT_EQ(layout.modules[layout.systemBios].originalSize, 0x20000u) << name;
    EXPECT_EQ(Hex(layout.hasChecksumByte ? layout.ChecksumOffset() : modtool::kNone), Hex(entry.facts.checksumByte))
        << name << ": the system BIOS checksum byte";
    EXPECT_EQ(Hex(layout.romSumByte), Hex(entry.facts.romSumByte)) << name << ": the ROM sum byte";
    ASSERT_NE(layout.addGroup, modtool::kNone) << name << ": " << layout.addRefusal;
    const modtool::ModuleGroup& group = layout.groups[layout.addGroup];
    const modtool::Module& last = layout.modules[group.firstModule + group.moduleCount - 1];
    EXPECT_EQ(Hex(last.endByte ? last.offset + last.size : modtool::kNone), Hex(entry.facts.lastEndByte))
        << name << ": the add group's last end byte";
    if (entry.facts.tailFirst == modtool::kNone) {
      EXPECT_EQ(group.erasedByEdit, 0u) << name << ": no leftover tail";
    } else {
      EXPECT_EQ(Hex(group.erasedByEdit), Hex(entry.facts.tailLast + 1)) << name << ": the leftover tail";
      ASSERT_LT(entry.facts.tailFirst, image.size()) << name;
      EXPECT_NE(image[entry.facts.tailFirst], modtool::kErasedByte) << name;
      EXPECT_TRUE(std::all_of(image.begin() + static_cast<std::ptrdiff_t>(group.end),
                              image.begin() + static_cast<std::ptrdiff_t>(entry.facts.tailFirst),
                              [](uint8_t b) { return b == modtool::kErasedByte; }))
          << name << ": erased flash up to the tail";
    }
    fixture::ExpectSpaceFiguresHold(image, layout, name);
  }
}

// What the tool lists and reports for each image, against its golden file: a change of the
// reader shows as a diff of those files.
TEST(RealBios, EveryImageIsListedAndReportedAsItsGoldenFileSays) {
  const char* rewrite = std::getenv("LUMORA_REWRITE_GOLDEN");
  const bool rewriting = rewrite != nullptr && *rewrite != '\0';
  FOR_EACH_REAL_IMAGE(entry) {
    const std::string path = fixture::RealImagePath(entry.facts.path);
    std::string listing;
    for (const char* command : {"--list", "/d"}) {
      const modtool::ToolRun run = modtool::RunTool({path, command});
      EXPECT_EQ(run.status, modtool::kExitSuccess) << entry.facts.path << " " << command << ": " << run.err;
      EXPECT_EQ(run.err, "") << entry.facts.path << " " << command;
      listing += std::string("modtool IMAGE ") + command + "\n" + run.out;
    }
    const std::string golden = std::string(REAL_BIOS_GOLDEN) + "/" + entry.facts.path + ".txt";
    if (rewriting) {
      std::ofstream(golden, std::ios::binary) << listing;
      continue;
    }
    std::ifstream in(golden, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(listing, expected) << golden << " differs from what the tool prints for " << path
                                 << ". If the change is meant, rewrite every golden file with\n"
                                 << "  LUMORA_REWRITE_GOLDEN=1 build/native/tests/bin/modtool_real_bios_test"
                                 << " --gtest_filter='*GoldenFile*'\nand commit the diff it makes.";
  }
}

// The BIOS walks a group up to its last member whether its end byte follows or not: without it
// these boards start (tried in the emulator).
TEST(RealBios, AGroupsLastMemberMayGoWithoutItsEndByte) {
  size_t tried = 0;
  FOR_EACH_REAL_IMAGE(entry) {
    if (entry.facts.startsWithoutEndByte == modtool::kNone) continue;
    ++tried;
    std::vector<uint8_t> image = entry.image;
    ASSERT_LT(entry.facts.startsWithoutEndByte, image.size()) << entry.facts.path;
    ASSERT_EQ(image[entry.facts.startsWithoutEndByte], 0x00) << entry.facts.path;
    image[entry.facts.startsWithoutEndByte] = 0xFF;
    std::string problem;
    EXPECT_EQ(modtool::JudgeRom(image, problem), modtool::Verdict::kSound) << entry.facts.path << ": " << problem;
  }
  EXPECT_GT(tried, 0u) << "no image of the manifest names an end byte its BIOS starts without";
}

// Every module other than the system BIOS released and added back: each lands back to back at
// its group's end, and everything else stays byte for byte.
TEST(RealBios, ReleaseAndAddBackKeepTheSystemBiosCodeAndBlocks) {
  FOR_EACH_REAL_IMAGE(entry) {
    const std::string& name = entry.facts.path;
    const std::vector<uint8_t>& pristine = entry.image;
    modtool::RomLayout before;
    std::string error;
    ASSERT_TRUE(modtool::ParseRom(pristine, before, error)) << name;
    for (const modtool::Module& module : before.modules) {
      if (module.type == modtool::kSystemBios || module.group != before.addGroup) continue;
      const std::vector<uint8_t> member(pristine.begin() + static_cast<std::ptrdiff_t>(module.offset),
                                        pristine.begin() + static_cast<std::ptrdiff_t>(module.offset + module.size));
      std::vector<uint8_t> image = pristine;
      ASSERT_TRUE(modtool::AddModule(image, before, member, error)) << name << " " << module.type << ": " << error;
      std::string problem;
      EXPECT_TRUE(modtool::CheckRom(image, problem)) << name << ": " << problem;
      modtool::RomLayout after;
      ASSERT_TRUE(modtool::ParseRom(image, after, error));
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

// An add group whose last member has no end byte (the 128 KB 6.00PG generation, which has no
// checksum byte either): its BIOS walks an edited list, so it is edited as the others, the
// members laid out again with their end bytes.
TEST(RealBios, ALastMemberWithoutItsEndByteIsGivenOneByAnEdit) {
  size_t tried = 0;
  FOR_EACH_REAL_IMAGE(entry) {
    if (entry.facts.lastEndByte != modtool::kNone) continue;
    ++tried;
    SCOPED_TRACE(entry.facts.path);
    const std::vector<uint8_t>& pristine = entry.image;
    std::vector<uint8_t> image = pristine;
    modtool::RomLayout layout;
    std::string error;
    ASSERT_TRUE(modtool::ParseRom(image, layout, error));
    EXPECT_GT(layout.FreeSpace(), 0u);
    const modtool::ModuleGroup& group = layout.groups[layout.addGroup];
    const modtool::Module last = layout.modules[group.firstModule + group.moduleCount - 1];
    ASSERT_NE(last.type, modtool::kSystemBios);
    ASSERT_FALSE(last.endByte);
    const std::vector<uint8_t> member(pristine.begin() + static_cast<std::ptrdiff_t>(last.offset),
                                      pristine.begin() + static_cast<std::ptrdiff_t>(last.offset + last.size));
    size_t removed = 0;
    ASSERT_TRUE(modtool::ReleaseModules(image, layout, last.type, removed, error)) << error;
    ASSERT_TRUE(modtool::ParseRom(image, layout, error)) << error;
    const modtool::ModuleGroup& released = layout.groups[layout.addGroup];
    EXPECT_TRUE(layout.modules[released.firstModule + released.moduleCount - 1].endByte);
    ASSERT_TRUE(modtool::AddModule(image, layout, member, error)) << error;
    std::string problem;
    EXPECT_TRUE(modtool::CheckRom(image, problem)) << problem;
    ASSERT_TRUE(modtool::ParseRom(image, layout, error)) << error;
    const modtool::ModuleGroup& added = layout.groups[layout.addGroup];
    const modtool::Module& back = layout.modules[added.firstModule + added.moduleCount - 1];
    EXPECT_EQ(back.offset, last.offset);
    EXPECT_TRUE(back.endByte);
    EXPECT_EQ(modtool::SumBelowBlock(image, layout), modtool::SumBelowBlock(pristine, layout));
  }
  EXPECT_GT(tried, 0u) << "no image of the manifest has a last member without its end byte";
}

// A leftover tail an earlier, longer last member left after the add group: an edit erases it
// with the group and puts the sum byte 16 bytes after the group's new end, where the next edit
// finds it again.
TEST(RealBios, LeftoverTailIsErasedAndTheSumByteFollowsTheGroup) {
  size_t tried = 0;
  FOR_EACH_REAL_IMAGE(entry) {
    if (entry.facts.tailFirst == modtool::kNone) continue;
    ++tried;
    SCOPED_TRACE(entry.facts.path);
    const std::vector<uint8_t>& pristine = entry.image;
    std::vector<uint8_t> image = pristine;
    modtool::RomLayout layout;
    std::string error;
    ASSERT_TRUE(modtool::ParseRom(image, layout, error));
    ASSERT_NE(layout.sumByte, modtool::kNone);
    std::vector<uint8_t> epa(1602, 0);  // 17x6 cells: not the BIOS's own bytes, so the sum changes
    epa[0] = 17;
    epa[1] = 6;
    const std::vector<uint8_t> member = lzh::BuildLh5Member(epa.data(), epa.size(), "epa", modtool::kEpaLogo, 0);
    for (int edit = 0; edit < 2; ++edit) {
      ASSERT_TRUE(modtool::AddModule(image, layout, member, error)) << edit << ": " << error;
      ASSERT_TRUE(modtool::ParseRom(image, layout, error)) << edit << ": " << error;
      EXPECT_EQ(layout.sumByte, layout.modulesEnd + 16) << edit;
      EXPECT_EQ(modtool::SumBelowBlock(image, layout), modtool::SumBelowBlock(pristine, layout)) << edit;
      for (size_t i = layout.modulesEnd; i < layout.codeStart; ++i) {
        if (i != layout.sumByte) {
          ASSERT_EQ(image[i], 0xFF) << edit << " " << i;
        }
      }
    }
  }
  EXPECT_GT(tried, 0u) << "no image of the manifest has a leftover tail";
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
    modtool::RomLayout layout;
    std::string error;
    const std::string text(1602, 'a');
    const std::vector<uint8_t> member = lzh::BuildLh5Member(reinterpret_cast<const uint8_t*>(text.data()),
                                                            text.size(), "epa.txt", modtool::kEpaLogo, 0);
    EXPECT_TRUE(modtool::ParseRom(textEpa, layout, error) && modtool::AddModule(textEpa, layout, member, error))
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
    EXPECT_EQ(modtool::JudgeRom(c.image, problem), c.verdict) << c.what << ": " << problem;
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
    EXPECT_EQ(modtool::JudgeRom(image, problem), modtool::Verdict::kNotAward) << path << ": " << problem;
    EXPECT_TRUE(modtool::IsNotAwardImage(problem)) << problem;
  }
}

}  // namespace
