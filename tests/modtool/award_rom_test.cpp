#include "modtool/award_rom.h"

#include <gtest/gtest.h>

#include <cstring>

#include "rom_fixture.h"
#include "modtool/rom_edit.h"
#include "modtool/module_types.h"

namespace {

using fixture::Compressible;
using fixture::Incompressible;
using fixture::Member;

modtool::RomLayout Parse(const std::vector<uint8_t>& image) {
  modtool::RomLayout layout;
  std::string error;
  EXPECT_TRUE(modtool::ParseRom(image, layout, error)) << error;
  return layout;
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& image, const modtool::Module& module) {
  return std::vector<uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(module.offset),
                              image.begin() + static_cast<std::ptrdiff_t>(module.offset + module.size));
}

// Each member is followed by its end byte, the system BIOS also by its checksum byte; the sum
// byte goes 16 erased bytes after the group, and an add may fill the group up to where the sum
// byte and 16 erased bytes on each side of it still fit before the code below A.
TEST(AwardImage, ParseListsModulesAndFreeSpaceByTheAreaArithmetic) {
  const std::vector<uint8_t> members[] = {Member(0x5000, Compressible(0x10000 + 40000, 1), "sysbios.bin"),
                                          Member(0x4027, Incompressible(3000, 3), "option.rom"),
                                          Member(0x4F01, Compressible(9000, 4), "Prism")};
  const std::vector<uint8_t> image = fixture::ImageWith({members[0], members[1], members[2]});
  const modtool::RomLayout layout = Parse(image);
  ASSERT_EQ(layout.modules.size(), 3u);
  EXPECT_EQ(layout.areaEnd, fixture::kAreaEnd);
  EXPECT_EQ(layout.codeStart, fixture::kAreaEnd - fixture::kCodeBelow);
  size_t at = 0;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(layout.modules[i].offset, at);
    EXPECT_EQ(layout.modules[i].size, members[i].size());
    EXPECT_TRUE(layout.modules[i].endByte);
    at += members[i].size() + (i == 0 ? 2 : 1);
  }
  EXPECT_EQ(layout.systemBios, 0u);
  EXPECT_EQ(layout.ChecksumOffset(), members[0].size() + 1);
  EXPECT_EQ(layout.modules[0].type, 0x5000);
  EXPECT_EQ(layout.modules[0].name, "sysbios.bin");
  EXPECT_EQ(layout.modules[0].originalSize, 0x10000u + 40000u);
  EXPECT_EQ(layout.modules[1].method, "-lh0-");
  EXPECT_EQ(layout.modulesEnd, at);
  EXPECT_EQ(layout.sumByte, at + 16);
  const size_t limit = layout.codeStart - 33;
  EXPECT_EQ(layout.TotalSpace(), limit);
  EXPECT_EQ(layout.UsedSpace(), at);
  EXPECT_EQ(layout.FreeSpace(), limit - at);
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
    modtool::RomLayout layout;
    std::string error;
    EXPECT_FALSE(modtool::ParseRom(c.image, layout, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// Whatever ends a group, only erased flash or a block kept apart from it may follow: anything
// else is a module the walk could not read, and must not be counted as free space.
TEST(AwardImage, ModuleListEndsOnlyBeforeErasedFlash) {
  const std::vector<uint8_t> bios = Member(0x5000, Compressible(0x10000 + 4000, 1), "sysbios.bin");
  const std::vector<uint8_t> prism = Member(0x4F01, Compressible(100, 2), "Prism");
  const modtool::RomLayout erased = Parse(fixture::ImageWith({bios}));
  EXPECT_EQ(erased.modules.size(), 1u);
  EXPECT_EQ(erased.modulesEnd, bios.size() + 2);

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
    const char* reason;
  } cases[] = {
      {"header size byte 0 before a module", fixture::ImageWith({bios, zeroHeader}), "nor erased flash"},
      {"header size byte FFh before a module", fixture::ImageWith({bios, erasedHeader}), "nor erased flash"},
      {"header size byte 0 at offset 0", fixture::ImageWith({zeroHeader, bios}), "00000h-"},
      {"foreign method", fixture::ImageWith({bios, foreign}), "nor erased flash"},
      {"compressed size into the next module", fixture::ImageWith({longBios, prism}), "end byte"},
      {"a run of bytes just after the modules", fixture::ImageWith({bios, std::vector<uint8_t>(16, 0x00)}),
       "nor erased flash"},
  };
  for (const Case& c : cases) {
    modtool::RomLayout layout;
    std::string error;
    EXPECT_FALSE(modtool::ParseRom(c.image, layout, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(layout.modules.empty()) << c.what;
  }

  // Below A, bytes that are no module are only the blocks the layout has: the tail a longer
  // last member left (an edit of the group erases it), a copy of the bytes half the image
  // below. Anything else fails with its offset.
  const size_t end = bios.size() + 2;
  std::vector<uint8_t> tail = fixture::ImageWith({bios});
  tail[end + 1] = 0x2E;
  tail[end + 2] = 0x00;
  const modtool::RomLayout tailed = Parse(tail);
  EXPECT_EQ(tailed.keptBlocks.size(), 1u) << "the tail is the group's, not a kept block";
  EXPECT_EQ(tailed.sumByte, end + 16);
  std::string error;
  std::vector<uint8_t> edited = tail;
  ASSERT_TRUE(modtool::AddModule(edited, tailed, prism, error)) << error;
  EXPECT_EQ(edited[end + 1 + prism.size() + 1], 0xFF) << "the tail is erased by the edit";
  EXPECT_EQ(modtool::SumBelowBlock(edited, tailed), modtool::SumBelowBlock(tail, tailed));

  const size_t half = fixture::kSize / 2, copyAt = half + 0x800;
  ASSERT_LT(end, half);
  std::vector<uint8_t> mirrored = fixture::ImageWith({bios});
  std::copy_n(mirrored.begin() + 0x800, 0x100, mirrored.begin() + static_cast<std::ptrdiff_t>(copyAt));
  EXPECT_EQ(Parse(mirrored).keptBlocks.size(), 2u);

  struct Unaccounted {
    const char* what;
    size_t at;
    size_t length;
    uint8_t value;
  } unaccounted[] = {{"stray bytes just after the modules, not ending in 00h", end + 1, 2, 0x2E},
                     {"data 100h after the modules", end + 0x100, 1, 0x00},
                     {"a copy of the lower half changed", copyAt + 3, 1, 0x00}};
  for (const Unaccounted& u : unaccounted) {
    std::vector<uint8_t> image = u.at >= half ? mirrored : fixture::ImageWith({bios});
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(u.at), u.length, u.value);
    modtool::RomLayout layout;
    EXPECT_FALSE(modtool::ParseRom(image, layout, error)) << u.what;
    EXPECT_NE(error.find("neither a module, erased flash nor a block"),
              std::string::npos)
        << u.what << ": " << error;
  }
}

// The code below A is told by what it is, a run up to A of at most 8 KB, wherever it starts:
// on one real layout 6 bytes after the checksum byte of a system BIOS at 20000h.
TEST(AwardImage, CodeBelowTheBlockMayStartRightAfterTheSystemBios) {
  const size_t size = 0x40000, areaEnd = size - 0x4000;
  std::vector<uint8_t> image = fixture::BlankImage(size);
  bool biosSeen = false;
  fixture::PutGroup(image, 0, {Member(0x4001, Compressible(1602, 3), "award.rom")}, biosSeen);
  const std::vector<uint8_t> bios = Member(0x5000, Incompressible(0x1A000, 4), "sysbios.bin");
  const size_t checksum = fixture::PutGroup(image, 0x20000, {bios}, biosSeen) - 1;
  for (size_t i = checksum + 6; i < areaEnd - fixture::kCodeBelow; ++i) image[i] = static_cast<uint8_t>(i * 7 + 1);
  ASSERT_LE(areaEnd - (checksum + 6), 0x2000u);
  const modtool::RomLayout layout = Parse(image);
  EXPECT_EQ(layout.codeStart, checksum + 6);
  std::string problem;
  EXPECT_TRUE(modtool::CheckRom(image, problem)) << problem;
  EXPECT_EQ(layout.addGroup, 0u);
  std::vector<uint8_t> edited = image;
  ASSERT_TRUE(modtool::AddModule(edited, layout, Member(0x4F01, Compressible(900, 5), "Prism"), problem)) << problem;
  EXPECT_TRUE(modtool::CheckRom(edited, problem)) << problem;

  // Longer than code below A ever is, the run is a member the walk cannot read.
  modtool::RomLayout ignored;
  std::vector<uint8_t> small = fixture::BlankImage(size);
  biosSeen = false;
  const std::vector<uint8_t> smallBios = Member(0x5000, Incompressible(0x17000, 4), "sysbios.bin");
  const size_t smallEnd = fixture::PutGroup(small, 0x20000, {smallBios}, biosSeen);
  for (size_t i = smallEnd + 5; i < areaEnd; ++i) small[i] = static_cast<uint8_t>(i * 7 + 1);
  EXPECT_FALSE(modtool::ParseRom(small, ignored, problem));
  EXPECT_NE(problem.find("neither a module header nor erased flash"), std::string::npos) << problem;

  // A last member close before the code, its header broken, is no part of the code.
  std::vector<uint8_t> broken = image;
  biosSeen = true;
  const std::vector<uint8_t> last = Member(0x4001, Compressible(300, 6), "award.rom");
  const size_t lastAt = areaEnd - fixture::kCodeBelow - last.size() - 8;
  std::fill(broken.begin() + static_cast<std::ptrdiff_t>(checksum + 1), broken.end() - 0x4000 - 0x1000, 0xFF);
  fixture::PutGroup(broken, lastAt, {last}, biosSeen);
  broken[lastAt + 1] ^= 0x01;  // its header checksum
  EXPECT_FALSE(modtool::ParseRom(broken, ignored, problem));
  EXPECT_NE(problem.find("neither a module"), std::string::npos) << problem;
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

// The image as the edit leaves it: the sum byte set so that the bytes below A sum as before.
std::vector<uint8_t> WithSumOf(std::vector<uint8_t> image, const std::vector<uint8_t>& original) {
  const modtool::RomLayout layout = Parse(image);
  image[layout.sumByte] = static_cast<uint8_t>(0xFF + modtool::SumBelowBlock(original, layout) -
                                               modtool::SumBelowBlock(image, layout));
  return image;
}

TEST(AwardImage, ReleaseClosesTheGapKeepsOtherModulesAndSetsTheChecksum) {
  const std::vector<uint8_t> bios = Member(0x5000, Compressible(0x10000 + 20000, 1), "sysbios.bin");
  const std::vector<uint8_t> prismA = Member(0x4F01, Compressible(3000, 2), "Prism");
  const std::vector<uint8_t> kept = Member(0x7777, Incompressible(1500, 3), "oem.bin");
  const std::vector<uint8_t> prismB = Member(0x4F01, Compressible(2000, 4), "Prism2");
  const std::vector<uint8_t> ext = Member(0x4100, Compressible(6000, 5), "extbios.bin");
  std::vector<uint8_t> image = fixture::ImageWith({bios, prismA, kept, prismB, ext});
  const std::vector<uint8_t> original = image;
  size_t removed = 0;
  std::string error;
  ASSERT_TRUE(modtool::ReleaseModules(image, Parse(image), modtool::kPrismSkin, removed, error)) << error;
  EXPECT_EQ(removed, 2u);
  EXPECT_EQ(image, WithSumOf(fixture::ImageWith({bios, kept, ext}), original));
  std::string problem;
  EXPECT_TRUE(modtool::CheckRom(image, problem)) << problem;
}

// A 6.00PG boot block stops with "BIOS ROM checksum error" when the sum of the bytes below A
// changes: every edit keeps it, by the one sum byte 16 erased bytes after the add group, which
// a later edit finds, erases and sets again after the group's new end rather than keeping it.
TEST(AwardImage, EditsKeepTheSumOfTheBytesBelowTheBlock) {
  const std::vector<uint8_t> original = fixture::TypicalImage();
  const modtool::RomLayout first = Parse(original);
  std::vector<uint8_t> image = original;
  std::string error;
  size_t removed = 0;
  ASSERT_TRUE(modtool::AddModule(image, Parse(image), Member(0x4000, Compressible(5000, 6), "Logo"), error)) << error;
  EXPECT_NE(image[Parse(image).sumByte], 0xFF) << "this picture should need the sum byte";
  ASSERT_TRUE(modtool::ReleaseModules(image, Parse(image), modtool::kPrismSkin, removed, error)) << error;
  ASSERT_TRUE(modtool::AddModule(image, Parse(image), Member(0x4F07, Incompressible(700, 7), "Cadenza"), error))
      << error;
  const modtool::RomLayout edited = Parse(image);
  EXPECT_EQ(modtool::SumBelowBlock(image, edited), modtool::SumBelowBlock(original, first));
  EXPECT_EQ(edited.sumByte, edited.modulesEnd + 16);
  EXPECT_EQ(edited.keptBlocks.size(), first.keptBlocks.size());
  EXPECT_EQ(edited.TotalSpace(), first.TotalSpace());
  for (size_t i = edited.modulesEnd; i < edited.codeStart; ++i) {
    if (i != edited.sumByte) {
      ASSERT_EQ(image[i], 0xFF) << i;
    }
  }

  // Without erased room for the sum byte, an edit that changes the sum is refused: a group
  // that ends 20 bytes before the code below A.
  const std::vector<uint8_t> bios = fixture::SystemBios(), prism = Member(0x4F01, Compressible(300, 4), "Prism");
  const size_t room = fixture::kAreaEnd - fixture::kCodeBelow - 20 - (bios.size() + 2) - (prism.size() + 1);
  const std::vector<uint8_t> filler = Member(0x4027, Incompressible(room - 1 - 27 - 6, 9), "filler");
  std::vector<uint8_t> full = fixture::ImageWith({bios, filler, prism});
  const modtool::RomLayout cramped = Parse(full);
  ASSERT_EQ(cramped.modulesEnd, fixture::kAreaEnd - fixture::kCodeBelow - 20) << filler.size();
  EXPECT_EQ(cramped.sumByte, modtool::kNone);
  const std::vector<uint8_t> before = full;
  EXPECT_FALSE(modtool::ReleaseModules(full, cramped, modtool::kPrismSkin, removed, error));
  EXPECT_NE(error.find("sum of the bytes below the decompression block"), std::string::npos) << error;
  EXPECT_EQ(full, before);
}

// Real images hold only -lh5- modules, and a 4.51PG BIOS does not walk past a stored one.
TEST(AwardImage, AStoredModuleGoesOnlyIntoAnImageThatHoldsOne) {
  const std::vector<uint8_t> lh5Only =
      fixture::ImageWith({fixture::SystemBios(), Member(0x4100, Compressible(12000, 2), "extbios.bin")});
  const std::vector<uint8_t> stored = Member(modtool::kFullScreenLogo, Incompressible(3000, 8), "Logo");
  const std::vector<uint8_t> packed = Member(modtool::kFullScreenLogo, Compressible(3000, 8), "Logo");
  ASSERT_EQ(std::string(stored.begin() + 2, stored.begin() + 7), "-lh0-");
  std::vector<uint8_t> image = lh5Only;
  std::string error;
  EXPECT_FALSE(modtool::AddToRom(image, stored, error));
  EXPECT_NE(error.find("stored (-lh0-)"), std::string::npos) << error;
  EXPECT_EQ(image, lh5Only);
  EXPECT_TRUE(modtool::AddToRom(image, packed, error)) << error;
  image = fixture::TypicalImage();  // holds a stored module
  EXPECT_TRUE(modtool::AddToRom(image, stored, error)) << error;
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
  const modtool::RomLayout layout = Parse(image);
  ASSERT_EQ(layout.modules.size(), 4u);
  EXPECT_EQ(Slice(image, layout.modules.back()), prism);
  EXPECT_EQ(layout.modules[0].type, modtool::kSystemBios);
  std::string problem;
  EXPECT_TRUE(modtool::CheckRom(image, problem)) << problem;
}

// The free space is the size of the largest archive that fits: the member and its end byte.
TEST(AwardImage, AddFitsExactlyIntoTheFreeSpaceAndNotOneByteMore) {
  const std::vector<uint8_t> bios = Member(0x5000, Compressible(0x10000 + 30000, 1), "sysbios.bin");
  const std::vector<uint8_t> blank = fixture::ImageWith({bios});
  const size_t free = Parse(blank).FreeSpace();
  const std::string name = "FullScr";
  const size_t overhead = 27 + name.size();  // a stored member's header
  for (size_t archive : {free, free + 1}) {
    std::vector<uint8_t> image = blank;
    const std::vector<uint8_t> logo = Member(0x4000, Incompressible(archive - 1 - overhead, 7), name);
    ASSERT_EQ(logo.size() + 1, archive);
    std::string error;
    const bool added = modtool::AddModule(image, Parse(image), logo, error);
    EXPECT_EQ(added, archive == free) << archive;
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
  const size_t dataStart = bios.size() + 2 + 27 + name.size();  // after the end and checksum bytes
  std::vector<uint8_t> picture = Incompressible(20000, 8);
  const size_t boundary = (dataStart + modtool::kBlockAlignment - 1) / modtool::kBlockAlignment * modtool::kBlockAlignment;
  std::memcpy(picture.data() + (boundary - dataStart), modtool::kDecompressionMarker, 28);
  const std::vector<uint8_t> before = image;
  std::string error;
  EXPECT_FALSE(modtool::AddModule(image, Parse(image), Member(0x4000, picture, name), error));
  EXPECT_NE(error.find("decompression block"), std::string::npos) << error;
  EXPECT_EQ(image, before);
}

TEST(AwardImage, CheckAcceptsSoundImagesAndNamesEachFault) {
  const std::vector<uint8_t> sound = fixture::TypicalImage();
  const modtool::RomLayout layout = Parse(sound);
  const modtool::Module& bios = layout.modules[0];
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
    return image;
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
      {"system BIOS byte flipped", flip(bios.offset + bios.size - 10, false), "checksum byte"},
      {"system BIOS byte flipped, checksum byte fixed", flip(bios.offset + bios.headerLength + 40, true),
       "module 0 (5000)"},
      {"checksum byte flipped", flip(layout.ChecksumOffset(), false), "checksum byte"},
      {"module data flipped", flip(prism.offset + prism.headerLength + 40, false), "module 3"},
      {"header byte flipped", flip(prism.offset + 23, false), "header checksum"},
      {"header level 2", changeHeader(20, 2), "level"},
      {"stored CRC wrong", changeHeader(crcAt, static_cast<uint8_t>(sound[prism.offset + crcAt] ^ 1)), "CRC"},
      {"declares 4 GiB decoded", changeHeader(14, 0xFF), "no BIOS module is larger"},
      {"unknown method", changeHeader(5, '9'), "-lh9- cannot be decoded"},
      {"system BIOS not first in its group", notFirst, "system BIOS"},
      {"no modules", fixture::BlankImage(), "system BIOS"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(modtool::CheckRom(c.image, problem), c.reason == nullptr) << c.what << ": " << problem;
    if (c.reason != nullptr) {
      EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    }
  }
}

}  // namespace
