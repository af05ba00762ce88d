// The module tool as a program, on the generated boards, against real peers: Debian's lhasa
// and the project's lh5 command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "modtool/award_rom.h"
#include "modtool/module_types.h"
#include "state/version.h"
#include "temp_folder.h"

namespace {

const char* const kBoardImages[] = {"default/rom1.bin",
                                    "default/rom2.bin",
                                    "single-256k/rom1.bin",
                                    "tight-256k/rom1.bin",
                                    "foreign/rom1.bin",
                                    "no-skins/rom1.bin",
                                    "bastion-256k/rom1.bin",
                                    "bastion-256k/rom2.bin",
                                    "bastion-level2/rom1.bin",
                                    "bastion-level2/rom2.bin",
                                    "damaged-rom1/rom2.bin",
                                    "2nd.dat",
                                    "3nd.dat"};

std::string Board(const std::string& name) { return std::string(BOARDS_DIR) + "/" + name; }

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Runs a shell command line; its standard output comes back in out.
int Shell(const std::string& command, std::string* out = nullptr) {
  std::FILE* pipe = popen((command + (out ? "" : " >/dev/null")).c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    if (out) out->append(buffer, got);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Tool(const std::string& arguments, std::string* out = nullptr) {
  return Shell(Quote(MODTOOL_PROGRAM) + " " + arguments, out);
}

// The space left by the image's own arithmetic: the modules walked header by header from 0, each
// with its end byte 00h and the system BIOS also with its checksum byte; the decompression
// block on the first 1 KB boundary holding its marker and the code directly below it, which
// starts after the last run of erased flash; less the sum byte with 16 erased bytes on each
// side before that code. An added module's end byte is part of what fits there.
long FreeSpaceByArithmetic(const std::vector<uint8_t>& image) {
  size_t areaEnd = 0;
  for (size_t at = 0x400; at + 28 <= image.size() && areaEnd == 0; at += 0x400)
    if (std::memcmp(image.data() + at, "= Award Decompression Bios =", 28) == 0) areaEnd = at;
  if (areaEnd == 0) return -1;
  size_t codeStart = areaEnd;
  while (codeStart > 16 && std::count(image.begin() + static_cast<std::ptrdiff_t>(codeStart - 16),
                                      image.begin() + static_cast<std::ptrdiff_t>(codeStart), 0xFF) < 16)
    --codeStart;
  size_t at = 0;
  bool first = true;
  while (image[at] != 0 && image[at] != 0xFF && std::memcmp(image.data() + at + 2, "-lh", 3) == 0) {
    uint32_t packed = image[at + 7] | image[at + 8] << 8 | image[at + 9] << 16 |
                      static_cast<uint32_t>(image[at + 10]) << 24;
    at += image[at] + 2 + packed;
    if (image[at++] != 0x00) return -1;
    if (first) ++at;  // the system BIOS checksum byte
    first = false;
  }
  return static_cast<long>(codeStart - at) - 16 - 1 - 16;
}

// The program's reading of a report: five characters after the marker, as "%X" reads them.
long ReadLikeTheProgram(const std::string& report) {
  const char marker[] = "Remain compress code space = ";
  size_t at = report.find(marker);
  if (at == std::string::npos) return -1;
  unsigned value = 0;
  return std::sscanf(report.substr(at + sizeof marker - 1, 5).c_str(), "%X", &value) == 1
             ? static_cast<long>(value)
             : -1;
}

modtool::RomLayout Parse(const std::vector<uint8_t>& image) {
  modtool::RomLayout layout;
  std::string error;
  EXPECT_TRUE(modtool::ParseRom(image, layout, error)) << error;
  return layout;
}

const modtool::Module* Find(const modtool::RomLayout& layout, uint16_t type) {
  for (const modtool::Module& module : layout.modules)
    if (module.type == type) return &module;
  return nullptr;
}

std::vector<uint8_t> Bytes(const std::vector<uint8_t>& image, const modtool::Module& module) {
  return std::vector<uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(module.offset),
                              image.begin() + static_cast<std::ptrdiff_t>(module.offset + module.size));
}

TEST(GeneratedBoards, EveryImagePassesTheCheck) {
  for (const char* name : kBoardImages) {
    std::string out;
    EXPECT_EQ(Tool(Quote(Board(name)) + " --check 2>&1", &out), 0) << name << ": " << out;
  }
}

// The layout real boards carry: one group from 0, the system BIOS first with its checksum byte,
// an end byte after every member, 4 to 5 KB of code directly below A, the boot block's text as
// real boot blocks write it, the EPA logo as 4002h in its cell format of 136 x 84 dots.
TEST(GeneratedBoards, ImagesHaveTheLayoutOfRealBoards) {
  for (const char* name : kBoardImages) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> image = ReadBytes(Board(name));
    const modtool::RomLayout layout = Parse(image);
    ASSERT_EQ(layout.groups.size(), 1u);
    EXPECT_EQ(layout.systemBios, 0u);
    EXPECT_TRUE(layout.hasChecksumByte);
    for (const modtool::Module& module : layout.modules) EXPECT_TRUE(module.endByte) << module.name;
    EXPECT_EQ(layout.areaEnd % 0x400, 0u);
    EXPECT_GE(layout.areaEnd - layout.codeStart, 0x1000u);
    EXPECT_LE(layout.areaEnd - layout.codeStart, 0x1400u);
    const std::string bootBlock(image.end() - modtool::kBootBlockSize, image.end());
    EXPECT_EQ(bootBlock.find("Award BootBlock BIOS"), 0u);
    const modtool::Module* epa = Find(layout, 0x4002);
    ASSERT_NE(epa, nullptr);
    EXPECT_EQ(epa->originalSize, 2u + 17 * 6 * 15);
  }
  // The 512 KB boards' A lies on a 1 KB boundary that is no 4 KB one, as on many real images.
  EXPECT_NE(Parse(ReadBytes(Board("default/rom1.bin"))).areaEnd % 0x1000, 0u);
}

TEST(GeneratedBoards, ReportedFreeSpaceIsTheAreaArithmeticAndRealistic) {
  for (const char* name : kBoardImages) {
    std::string report;
    ASSERT_EQ(Tool(Quote(Board(name)) + " /d", &report), 0) << name;
    const std::vector<uint8_t> image = ReadBytes(Board(name));
    const long free = FreeSpaceByArithmetic(image);
    EXPECT_EQ(ReadLikeTheProgram(report), free) << name << "\n" << report;
    if (std::strstr(name, "tight") != nullptr) {
      EXPECT_GT(free, 1024) << name;
      EXPECT_LT(free, 8 * 1024) << name;
    } else {
      EXPECT_GT(free, 10 * 1024) << name;  // tens of KB, not hundreds
      EXPECT_LT(free, 100 * 1024) << name;
    }
  }
}

TEST(GeneratedBoards, SystemBiosCompressesLikeRealCode) {
  for (const char* name : {"default/rom1.bin", "2nd.dat", "single-256k/rom1.bin"}) {
    const std::vector<uint8_t> image = ReadBytes(Board(name));
    const modtool::RomLayout layout = Parse(image);
    const modtool::Module& bios = layout.modules.front();
    ASSERT_EQ(bios.type, modtool::kSystemBios);
    const double ratio = static_cast<double>(bios.compressedSize) / bios.originalSize;
    EXPECT_GT(ratio, 0.55) << name;
    EXPECT_LT(ratio, 0.65) << name;
  }
}

TEST(GeneratedBoards, LevelTwoImagesDifferInFreeSpaceFromLevelOne) {
  const long level1 = FreeSpaceByArithmetic(ReadBytes(Board("default/rom1.bin")));
  const long upgraded = FreeSpaceByArithmetic(ReadBytes(Board("bastion-level2/rom1.bin")));
  const long second = FreeSpaceByArithmetic(ReadBytes(Board("2nd.dat")));
  const long third = FreeSpaceByArithmetic(ReadBytes(Board("3nd.dat")));
  EXPECT_EQ(ReadBytes(Board("default/rom1.bin")), ReadBytes(Board("default/rom2.bin")));
  EXPECT_EQ(ReadBytes(Board("bastion-level2/rom2.bin")), ReadBytes(Board("2nd.dat")));
  EXPECT_NE(second, level1);
  EXPECT_NE(second, upgraded);
  EXPECT_NE(third, level1);
  EXPECT_NE(third, upgraded);
  EXPECT_NE(ReadBytes(Board("2nd.dat")), ReadBytes(Board("3nd.dat")));
  EXPECT_EQ(ReadBytes(Board("2nd.dat")).size(), 512u * 1024);
  EXPECT_EQ(ReadBytes(Board("3nd.dat")).size(), 512u * 1024);
}

class ToolOnBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = folder_.File("~tt@123!.tmp");
    WriteBytes(image_, ReadBytes(Board("default/rom1.bin")));
  }
  // Runs the tool in the folder, as the program runs it in its own directory.
  int ToolHere(const std::string& arguments, std::string* out = nullptr) {
    return Shell("cd " + Quote(folder_.path().string()) + " && " + Quote(MODTOOL_PROGRAM) + " " + arguments,
                 out);
  }
  TempFolder folder_;
  std::string image_;
};

TEST_F(ToolOnBoard, ReleaseThenAddStoresThePictureExactlyAsLh5PackCompressesIt) {
  const std::vector<uint8_t> rom = ReadBytes(image_);
  const modtool::RomLayout before = Parse(rom);
  ASSERT_NE(Find(before, modtool::kPrismSkin), nullptr);
  // A different picture than the one there: the Cadenza skin's, under the name "Prism".
  const modtool::Module* cadenza = Find(before, modtool::kCadenzaSkin);
  ASSERT_NE(cadenza, nullptr);
  ASSERT_EQ(Shell(Quote(LH5_PROGRAM) + " expand " + Quote(image_) + " " + std::to_string(cadenza->offset) +
                  " " + Quote(folder_.File("Prism"))),
            0);
  ASSERT_EQ(ToolHere("'~tt@123!.tmp' /logo1 release"), 0);
  ASSERT_EQ(ToolHere("'~tt@123!.tmp' /logo1 Prism"), 0);
  ASSERT_EQ(Shell("cd " + Quote(folder_.path().string()) + " && " + Quote(LH5_PROGRAM) +
                  " pack Prism packed.lzh --name Prism --load 4F01:0000"),
            0);
  std::vector<uint8_t> archive = ReadBytes(folder_.File("packed.lzh"));
  ASSERT_FALSE(archive.empty());
  ASSERT_EQ(archive.back(), 0);  // end of archive
  archive.pop_back();
  const std::vector<uint8_t> edited = ReadBytes(image_);
  const modtool::RomLayout layout = Parse(edited);
  ASSERT_EQ(layout.modules.back().type, modtool::kPrismSkin);
  EXPECT_EQ(Bytes(edited, layout.modules.back()), archive);
  EXPECT_EQ(ToolHere("'~tt@123!.tmp' --check"), 0);
}

TEST_F(ToolOnBoard, ModulesCutOutOfTheImageExtractWithLhasaAndLh5Expand) {
  const std::vector<uint8_t> rom = ReadBytes(image_);
  const modtool::RomLayout layout = Parse(rom);
  // The original pictures, decoded by the peers: written out by lh5 expand straight from the image,
  // and by lhasa from a one-member archive of the module's bytes.
  for (uint16_t type :
       {modtool::kFullScreenLogo, modtool::kPrismSkin, modtool::kCadenzaSkin, modtool::kSystemBios}) {
    const modtool::Module* module = Find(layout, type);
    ASSERT_NE(module, nullptr) << std::hex << type;
    const std::string expanded = folder_.File("expanded.bin");
    ASSERT_EQ(Shell(Quote(LH5_PROGRAM) + " expand " + Quote(image_) + " " + std::to_string(module->offset) +
                    " " + Quote(expanded)),
              0);
    std::vector<uint8_t> archive = Bytes(rom, *module);
    archive.push_back(0);
    const std::string extractDir = folder_.File("x");
    std::filesystem::create_directories(extractDir);
    WriteBytes(folder_.File("module.lzh"), archive);
    std::string out;
    ASSERT_EQ(Shell("cd " + Quote(extractDir) + " && lhasa xf ../module.lzh 2>&1", &out), 0) << out;
    const std::vector<uint8_t> byLhasa = ReadBytes(extractDir + "/" + module->name);
    const std::vector<uint8_t> byLh5 = ReadBytes(expanded);
    EXPECT_EQ(byLhasa.size(), module->originalSize) << module->name;
    EXPECT_EQ(byLh5, byLhasa) << module->name;
    if (type != modtool::kSystemBios) {
      ASSERT_GE(byLhasa.size(), 6u);
      EXPECT_EQ(std::string(byLhasa.begin(), byLhasa.begin() + 6), "GIF89a") << module->name;
    }
    std::filesystem::remove_all(extractDir);
  }
}

TEST_F(ToolOnBoard, AFlippedByteInAModuleFailsTheCheck) {
  std::vector<uint8_t> rom = ReadBytes(image_);
  const modtool::RomLayout layout = Parse(rom);
  for (const modtool::Module& module : layout.modules) {
    std::vector<uint8_t> broken = rom;
    broken[module.offset + module.headerLength + 2 + module.compressedSize / 2] ^= 0x04;
    WriteBytes(image_, broken);
    EXPECT_EQ(ToolHere("'~tt@123!.tmp' --check 2>/dev/null"), 1) << module.name;
    // Also with the system BIOS checksum byte made good again: the module's own data gives it away.
    broken[layout.ChecksumOffset()] = modtool::ComputeChecksum(broken, layout);
    WriteBytes(image_, broken);
    std::string out;
    EXPECT_EQ(ToolHere("'~tt@123!.tmp' --check 2>&1", &out), 1) << module.name;
    EXPECT_NE(out.find("module"), std::string::npos) << out;
  }
}

TEST_F(ToolOnBoard, ProbeReleasesOfTheProgramFreeTheReleasedModulesSpace) {
  std::string report;
  ASSERT_EQ(ToolHere("'~tt@123!.tmp' /d", &report), 0);
  const long before = ReadLikeTheProgram(report);
  const modtool::RomLayout layout = Parse(ReadBytes(image_));
  long released = 0;  // each module with its end byte
  for (uint16_t type : {modtool::kPrismSkin, modtool::kFurtherPicture, modtool::kFullScreenLogo})
    for (const modtool::Module& module : layout.modules)
      if (module.type == type) released += static_cast<long>(module.size) + 1;
  for (const char* command : {"/logo1 release", "/logo2 release", "/logo release"})
    ASSERT_EQ(ToolHere(std::string("'~tt@123!.tmp' ") + command), 0) << command;
  report.clear();
  ASSERT_EQ(ToolHere("'~tt@123!.tmp' /d", &report), 0);
  EXPECT_EQ(ReadLikeTheProgram(report), before + released);
  EXPECT_EQ(FreeSpaceByArithmetic(ReadBytes(image_)), before + released);
}

// Damage of each kind that once let an edit erase modules or a check call the image sound. Each
// case has the image's checksum made good again, unless the checksum is the damage, so that the
// damage named is the only fault. Every command must refuse it and leave the file as it was.
TEST_F(ToolOnBoard, EveryCommandRefusesADamagedImageAndLeavesItAsItWas) {
  const std::vector<uint8_t> rom = ReadBytes(image_);
  const modtool::RomLayout layout = Parse(rom);
  ASSERT_GE(layout.modules.size(), 6u);
  const modtool::Module& middle = layout.modules[2];
  auto resum = [&](std::vector<uint8_t> image) {
    image[layout.ChecksumOffset()] = modtool::ComputeChecksum(image, layout);
    return image;
  };
  auto withByte = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> image = rom;
    image[at] = value;
    return resum(image);
  };
  // A header field of the middle module changed, its header sum made to match.
  auto withHeaderField = [&](size_t field, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> image = rom;
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(middle.offset + field));
    unsigned sum = 0;
    for (size_t i = 2; i < middle.headerLength + 2; ++i) sum += image[middle.offset + i];
    image[middle.offset + 1] = static_cast<uint8_t>(sum);
    return resum(image);
  };
  const uint32_t intoNext = middle.compressedSize + 200;
  const std::vector<uint8_t> intoNextBytes = {
      static_cast<uint8_t>(intoNext), static_cast<uint8_t>(intoNext >> 8),
      static_cast<uint8_t>(intoNext >> 16), static_cast<uint8_t>(intoNext >> 24)};
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
  } cases[] = {
      {"header size 0 at the first module", withByte(0, 0x00)},
      {"header size FFh at the first module", withByte(0, 0xFF)},
      {"header size 0 at a middle module", withByte(middle.offset, 0x00)},
      {"header size FFh at a middle module", withByte(middle.offset, 0xFF)},
      {"compressed size into the next module", withHeaderField(7, intoNextBytes)},
      // Stray bytes further off are kept, as on real images; these are a member the walk cannot read.
      {"junk just after the last module",
       [&] {
         std::vector<uint8_t> image = rom;
         std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(layout.modulesEnd + 4), 16, 0x5A);
         return image;
       }()},
      {"bad module data",
       withByte(middle.offset + middle.headerLength + 2 + middle.compressedSize / 2,
                static_cast<uint8_t>(
                    rom[middle.offset + middle.headerLength + 2 + middle.compressedSize / 2] ^ 0x08))},
      {"bad header sum", withByte(middle.offset + 1, static_cast<uint8_t>(rom[middle.offset + 1] + 1))},
      {"wrong checksum",
       [&] {
         std::vector<uint8_t> image = rom;
         image[layout.ChecksumOffset()] ^= 0x40;
         return image;
       }()},
      {"declares 4 GiB decoded", withHeaderField(11, {0xFF, 0xFF, 0xFF, 0xFF})},
  };
  WriteBytes(folder_.File("FullScr"), std::vector<uint8_t>(3000, 7));
  for (const Case& c : cases) {
    for (const char* command : {"/d", "--check", "/logo1 release", "/logo FullScr"}) {
      WriteBytes(image_, c.image);
      std::string err;
      EXPECT_NE(ToolHere(std::string("'~tt@123!.tmp' ") + command + " 2>&1 >/dev/null", &err), 0)
          << c.what << ": " << command;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << command << ": " << err;
      EXPECT_EQ(ReadBytes(image_), c.image) << c.what << ": " << command;
      EXPECT_EQ(folder_.Names(), (std::set<std::string>{"~tt@123!.tmp", "FullScr"}))
          << c.what << ": " << command;
    }
  }
}

// A flash fault in a module header outside the system BIOS: its checksum byte stays right, and
// the check still refuses the image.
TEST(GeneratedBoards, TheDamagedBoardDiffersFromTheDefaultOnlyInAMiddleHeader) {
  const std::vector<uint8_t> good = ReadBytes(Board("default/rom1.bin"));
  const std::vector<uint8_t> damaged = ReadBytes(Board("damaged-rom1/rom1.bin"));
  ASSERT_EQ(damaged.size(), good.size());
  const modtool::RomLayout layout = Parse(good);
  std::vector<size_t> differ;
  for (size_t i = 0; i < good.size(); ++i)
    if (good[i] != damaged[i]) differ.push_back(i);
  ASSERT_EQ(differ.size(), 1u);
  EXPECT_EQ(differ[0], layout.modules[layout.modules.size() / 2].offset);
  EXPECT_GT(differ[0], layout.ChecksumOffset());
  std::string err;
  EXPECT_EQ(Tool(Quote(Board("damaged-rom1/rom1.bin")) + " --check 2>&1", &err), 1);
  EXPECT_NE(err.find("neither a module header nor erased flash"), std::string::npos) << err;
  EXPECT_EQ(ReadBytes(Board("damaged-rom1/rom2.bin")), good);
}

}  // namespace

TEST(ToolProgram, VersionIsTheProgramsVersion) {
  std::string out;
  EXPECT_EQ(Tool("--version", &out), 0);
  EXPECT_EQ(out, std::string("modtool ") + kLumoraVersion + "\n");
}
