#include "modtool/award_image.h"

#include <gtest/gtest.h>

#include <cstring>

#include "image_fixture.h"
#include "modtool/module_types.h"

namespace {

using fixture::Compressible;
using fixture::Incompressible;
using fixture::Member;

modtool::ImageLayout Parse(const std::vector<uint8_t>& image) {
  modtool::ImageLayout layout;
  std::string error;
  EXPECT_TRUE(modtool::ParseImage(image, layout, error)) << error;
  return layout;
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& image, const modtool::Module& module) {
  return std::vector<uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(module.offset),
                              image.begin() + static_cast<std::ptrdiff_t>(module.offset + module.size));
}

TEST(AwardImage, ParseListsModulesAndFreeSpaceByTheAreaArithmetic) {
  const std::vector<uint8_t> members[] = {Member(0x5000, Compressible(0x10000 + 40000, 1), "sysbios.bin"),
                                          Member(0x4027, Incompressible(3000, 3), "option.rom"),
                                          Member(0x4F01, Compressible(9000, 4), "Prism")};
  const std::vector<uint8_t> image = fixture::ImageWith({members[0], members[1], members[2]});
  const modtool::ImageLayout layout = Parse(image);
  ASSERT_EQ(layout.modules.size(), 3u);
  EXPECT_EQ(layout.areaEnd, fixture::kAreaEnd);
  size_t at = 0;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.modules[i].offset, at);
    EXPECT_EQ(layout.modules[i].size, members[i].size());
    at += members[i].size();
  }
  EXPECT_EQ(layout.modules[0].type, 0x5000);
  EXPECT_EQ(layout.modules[0].name, "sysbios.bin");
  EXPECT_EQ(layout.modules[0].originalSize, 0x10000u + 40000u);
  EXPECT_EQ(layout.modules[1].method, "-lh0-");
  EXPECT_EQ(layout.modulesEnd, at);
  EXPECT_EQ(layout.FreeSpace(), fixture::kAreaEnd - 1 - at);
}

TEST(AwardImage, ParseRefusesWhatIsNotAnAwardImage) {
  std::vector<uint8_t> noDecompression = fixture::BlankImage();
  noDecompression[fixture::kAreaEnd] = 'x';
  std::vector<uint8_t> misaligned = fixture::BlankImage();
  std::memmove(misaligned.data() + fixture::kAreaEnd + 1, misaligned.data() + fixture::kAreaEnd, 28);
  std::vector<uint8_t> noBootBlock = fixture::BlankImage();
  noBootBlock[noBootBlock.size() - 0x1000] = 'x';
  std::vector<uint8_t> overrun = fixture::ImageWith({Member(0x5000, Compressible(0x10000 + 4000, 1), "sysbios.bin")});
  overrun[9] = 0x02;  // compressed size past the end of the area
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    const char* reason;
  } cases[] = {
      {"too small", std::vector<uint8_t>(0x10000, 0xFF), "size"},
      {"not a multiple of 64 KB", std::vector<uint8_t>(0x28000, 0xFF), "size"},
      {"larger than 1 MB", std::vector<uint8_t>(0x110000, 0xFF), "size"},
      {"no decompression block", noDecompression, "decompression"},
      {"marker off its 4 KB boundary", misaligned, "decompression"},
      {"no boot block", noBootBlock, "boot block"},
      {"module runs past the area", overrun, "runs past"},
  };
  for (const Case& c : cases) {
    modtool::ImageLayout layout;
    std::string error;
    EXPECT_FALSE(modtool::ParseImage(c.image, layout, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// Whatever ends the module list, only erased flash may follow it: anything else is a module
// the walk could not read, and must not be counted as free space.
TEST(AwardImage, ModuleListEndsOnlyBeforeErasedFlash) {
  const std::vector<uint8_t> bios = Member(0x5000, Compressible(0x10000 + 4000, 1), "sysbios.bin");
  const std::vector<uint8_t> prism = Member(0x4F01, Compressible(100, 2), "Prism");
  const modtool::ImageLayout erased = Parse(fixture::ImageWith({bios}));
  EXPECT_EQ(erased.modules.size(), 1u);
  EXPECT_EQ(erased.modulesEnd, bios.size());

  std::vector<uint8_t> foreign = prism;
  foreign[3] = 'z';  // "-zh5-"
  std::vector<uint8_t> zeroHeader = prism, erasedHeader = prism;
  zeroHeader[0] = 0x00;
  erasedHeader[0] = 0xFF;
  std::vector<uint8_t> longBios = bios;
  longBios[7] = static_cast<uint8_t>(longBios[7] + 40);  // compressed size runs into the next module
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
  } cases[] = {
      {"header size byte 0 before a module", fixture::ImageWith({bios, zeroHeader})},
      {"header size byte FFh before a module", fixture::ImageWith({bios, erasedHeader})},
      {"header size byte 0 at offset 0", fixture::ImageWith({zeroHeader, bios})},
      {"foreign method", fixture::ImageWith({bios, foreign})},
      {"compressed size into the next module", fixture::ImageWith({longBios, prism})},
      {"one stray byte after the modules", fixture::ImageWith({bios, {0x00}})},
  };
  for (const Case& c : cases) {
    modtool::ImageLayout layout;
    std::string error;
    EXPECT_FALSE(modtool::ParseImage(c.image, layout, error)) << c.what;
    EXPECT_NE(error.find("not erased flash"), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(layout.modules.empty()) << c.what;
  }
}

TEST(AwardImage, AddThenReleaseRestoresTheImageByteForByte) {
  const std::vector<uint8_t> before = fixture::TypicalImage();
  for (uint16_t type : {modtool::kFullScreenLogo, modtool::kCadenzaSkin, modtool::kFurtherPicture}) {
    std::vector<uint8_t> image = before;
    std::string error;
    ASSERT_TRUE(modtool::AddModule(image, Parse(image), Member(type, Compressible(5000, type), "Pic"), error))
        << error;
    EXPECT_NE(image, before);
    size_t removed = 0;
    ASSERT_TRUE(modtool::ReleaseModules(image, Parse(image), type, removed, error)) << error;
    EXPECT_EQ(removed, 1u);
    EXPECT_EQ(image, before) << std::hex << type;
  }
}

TEST(AwardImage, ReleaseClosesTheGapKeepsOtherModulesAndSetsTheChecksum) {
  const std::vector<uint8_t> bios = Member(0x5000, Compressible(0x10000 + 20000, 1), "sysbios.bin");
  const std::vector<uint8_t> prismA = Member(0x4F01, Compressible(3000, 2), "Prism");
  const std::vector<uint8_t> kept = Member(0x7777, Incompressible(1500, 3), "oem.bin");
  const std::vector<uint8_t> prismB = Member(0x4F01, Compressible(2000, 4), "Prism2");
  const std::vector<uint8_t> ext = Member(0x4100, Compressible(6000, 5), "extbios.bin");
  std::vector<uint8_t> image = fixture::ImageWith({bios, prismA, kept, prismB, ext});
  size_t removed = 0;
  std::string error;
  ASSERT_TRUE(modtool::ReleaseModules(image, Parse(image), modtool::kPrismSkin, removed, error)) << error;
  EXPECT_EQ(removed, 2u);
  EXPECT_EQ(image, fixture::ImageWith({bios, kept, ext}));
  std::string problem;
  EXPECT_TRUE(modtool::CheckImage(image, problem)) << problem;
}

TEST(AwardImage, ReleasingAnAbsentTypeChangesNothing) {
  std::vector<uint8_t> image = fixture::TypicalImage();
  image[fixture::kAreaEnd - 1] ^= 0x5A;  // even a wrong checksum stays as it is
  const std::vector<uint8_t> before = image;
  size_t removed = 1;
  std::string error;
  EXPECT_TRUE(modtool::ReleaseModules(image, Parse(image), modtool::kCadenzaSkin, removed, error));
  EXPECT_EQ(removed, 0u);
  EXPECT_EQ(image, before);
}

TEST(AwardImage, AddReplacesTheModuleOfItsTypeAtTheEnd) {
  std::vector<uint8_t> image = fixture::TypicalImage();
  const std::vector<uint8_t> prism = Member(0x4F01, Compressible(7000, 9), "Prism");
  std::string error;
  ASSERT_TRUE(modtool::AddModule(image, Parse(image), prism, error)) << error;
  const modtool::ImageLayout layout = Parse(image);
  ASSERT_EQ(layout.modules.size(), 4u);
  EXPECT_EQ(Slice(image, layout.modules.back()), prism);
  EXPECT_EQ(layout.modules[0].type, modtool::kSystemBios);
  std::string problem;
  EXPECT_TRUE(modtool::CheckImage(image, problem)) << problem;
}

TEST(AwardImage, AddFitsExactlyIntoTheFreeSpaceAndNotOneByteMore) {
  const std::vector<uint8_t> bios = Member(0x5000, Compressible(0x10000 + 30000, 1), "sysbios.bin");
  const std::vector<uint8_t> blank = fixture::ImageWith({bios});
  const size_t free = Parse(blank).FreeSpace();
  const std::string name = "FullScr";
  const size_t overhead = 27 + name.size();  // a stored member's header
  for (size_t size : {free, free + 1}) {
    std::vector<uint8_t> image = blank;
    const std::vector<uint8_t> logo = Member(0x4000, Incompressible(size - overhead, 7), name);
    ASSERT_EQ(logo.size(), size);
    std::string error;
    const bool added = modtool::AddModule(image, Parse(image), logo, error);
    EXPECT_EQ(added, size == free) << size;
    if (added) {
      EXPECT_EQ(Parse(image).FreeSpace(), 0u);
    } else {
      EXPECT_NE(error.find("image full"), std::string::npos) << error;
      EXPECT_EQ(image, blank);
    }
  }
}

TEST(AwardImage, AddRefusesDataThatWouldPassForTheDecompressionBlock) {
  const std::vector<uint8_t> bios = Member(0x5000, Compressible(0x10000 + 30000, 1), "sysbios.bin");
  std::vector<uint8_t> image = fixture::ImageWith({bios});
  const std::string name = "FullScr";
  const size_t dataStart = bios.size() + 27 + name.size();
  std::vector<uint8_t> picture = Incompressible(20000, 8);
  const size_t boundary = (dataStart + 0xFFF) / 0x1000 * 0x1000;
  std::memcpy(picture.data() + (boundary - dataStart), modtool::kDecompressionMarker, 28);
  const std::vector<uint8_t> before = image;
  std::string error;
  EXPECT_FALSE(modtool::AddModule(image, Parse(image), Member(0x4000, picture, name), error));
  EXPECT_NE(error.find("decompression block"), std::string::npos) << error;
  EXPECT_EQ(image, before);
}

TEST(AwardImage, CheckAcceptsSoundImagesAndNamesEachFault) {
  const std::vector<uint8_t> sound = fixture::TypicalImage();
  const modtool::ImageLayout layout = Parse(sound);
  const modtool::Module& prism = layout.modules.back();
  auto resum = [&](std::vector<uint8_t> image) {
    image[layout.ChecksumOffset()] = modtool::ComputeChecksum(image, layout);
    return image;
  };
  auto flip = [&](size_t at, bool fixChecksum) {
    std::vector<uint8_t> image = sound;
    image[at] ^= 0x10;
    return fixChecksum ? resum(image) : image;
  };
  // A header field changed with its header checksum made to match, so that only the field is wrong.
  auto changeHeader = [&](size_t field, uint8_t value) {
    std::vector<uint8_t> image = sound;
    image[prism.offset + field] = value;
    unsigned sum = 0;
    for (size_t i = 2; i < prism.headerLength + 2; ++i) sum += image[prism.offset + i];
    image[prism.offset + 1] = static_cast<uint8_t>(sum);
    return resum(image);
  };
  const size_t crcAt = 22 + prism.name.size();
  std::vector<uint8_t> notFirst = fixture::ImageWith({Member(0x4100, Compressible(6000, 5), "extbios.bin"),
                                                      Member(0x5000, Compressible(0x10000 + 20000, 1), "sysbios.bin")});
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    const char* reason;  // nullptr: sound
  } cases[] = {
      {"sound", sound, nullptr},
      {"area byte flipped", flip(prism.offset + prism.size - 10, false), "checksum"},
      {"module data flipped, checksum fixed", flip(prism.offset + prism.headerLength + 40, true), "module 3"},
      {"header byte flipped, checksum fixed", flip(prism.offset + 23, true), "header checksum"},
      {"header level 2", changeHeader(20, 2), "level"},
      {"stored CRC wrong", changeHeader(crcAt, static_cast<uint8_t>(sound[prism.offset + crcAt] ^ 1)), "CRC"},
      {"declares 4 GiB decoded", changeHeader(14, 0xFF), "no BIOS module is larger"},
      {"unknown method", changeHeader(5, '9'), "-lh9- cannot be decoded"},
      {"system BIOS not first", notFirst, "system BIOS"},
      {"no modules", fixture::BlankImage(), "system BIOS"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(modtool::CheckImage(c.image, problem), c.reason == nullptr) << c.what << ": " << problem;
    if (c.reason != nullptr) {
      EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    }
  }
}

}  // namespace
