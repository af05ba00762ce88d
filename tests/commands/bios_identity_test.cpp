// A ROM image's BIOS named as its system BIOS states it: made-up images for each form and for
// none, the generated boards and real images of real boards.
#include "commands/bios_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "rom_fixture.h"

namespace {
namespace fs = std::filesystem;
using fixture::Compressible;
using fixture::ImageWith;
using fixture::Member;

// Code-like bytes with texts (each NUL-ended) spread through them.
std::vector<uint8_t> CodeWith(const std::vector<std::string>& texts, int repeats) {
  std::vector<uint8_t> data = Compressible(2000, 3);
  for (int i = 0; i < repeats; ++i)
    for (const std::string& text : texts) {
      const std::vector<uint8_t> code = Compressible(300, 10 + i);
      data.insert(data.end(), code.begin(), code.end());
      data.push_back(0x90);  // not printable: the text starts after it
      data.insert(data.end(), text.begin(), text.end());
      data.push_back(0);
    }
  return data;
}

std::string IdentityOf(const std::vector<uint8_t>& systemBios) {
  return ReadBiosIdentity(ImageWith({Member(0x5000, systemBios, "sysbios.bin")}));
}

TEST(BiosIdentity, TheLineShownAtStartAndTheBiosIdStringAreRead) {
  EXPECT_EQ(IdentityOf(CodeWith(
                {"Award Modular BIOS v6.00PG, An Energy Star Ally", "06/13/2001-694X-686A-6A6LJM4BC-00"}, 1)),
            "Award Modular BIOS v6.00PG, 06/13/2001-694X-686A-6A6LJM4BC-00");
  // A version run on into another text is passed over; the Modular line wins over the others.
  EXPECT_EQ(IdentityOf(CodeWith({"Phoenix - AwardBIOS v6.00PGSave To Disk Manager", "AwardBIOS v4.51GPM Save",
                                 "Award Modular BIOS v6.00PG", "11/09/1999-i440BX-W977-6A69KA19C-NZ"},
                                1)),
            "Award Modular BIOS v6.00PG, 11/09/1999-i440BX-W977-6A69KA19C-NZ");
  EXPECT_EQ(IdentityOf(CodeWith({"Copyright Award Software", "Award Medallion BIOS v6.0"}, 1)),
            "Award Medallion BIOS v6.0");
  EXPECT_EQ(IdentityOf(CodeWith({"07/08/97-SiS-496-497"}, 1)), "07/08/97-SiS-496-497");
}

TEST(BiosIdentity, ABoardsModelAndVersionAreTheTextsItRepeats) {
  // "QZ1-x" comes once among the code, as a chance run of bytes would; the BIOS's own name repeats.
  EXPECT_EQ(IdentityOf(CodeWith({"KV8-ProII", "Memory Test", "V1.3 071204", "Korvo Computer Corp."}, 4)),
            "KV8-ProII V1.3 071204");
  std::vector<uint8_t> withChance = CodeWith({"QZ1-x"}, 1);
  const std::vector<uint8_t> board = CodeWith({"TX845-M", "R1.07 021119"}, 3);
  withChance.insert(withChance.end(), board.begin(), board.end());
  EXPECT_EQ(IdentityOf(withChance), "TX845-M R1.07 021119");
}

TEST(BiosIdentity, NoneIsMadeUpWhereNoneCanBeRead) {
  EXPECT_EQ(IdentityOf(Compressible(40000, 1)), "");
  EXPECT_EQ(IdentityOf(CodeWith({"Memory Test", "Press DEL to enter SETUP", "V1.3", "KV8 ProII"}, 3)), "");
  EXPECT_EQ(ReadBiosIdentity(std::vector<uint8_t>(fixture::kSize, 0xFF)), "");
  EXPECT_EQ(ReadBiosIdentity({}), "");
  std::vector<uint8_t> cut =
      ImageWith({Member(0x5000, CodeWith({"KV8-ProII", "V1.3 071204"}, 4), "sysbios.bin")});
  cut.resize(200);  // the module's compressed data ends early
  EXPECT_EQ(ReadBiosIdentity(cut), "");
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Named {
  const char* folder;
  const char* file;
  const char* identity;
};

TEST(BiosIdentity, GeneratedBoardsAndRealImagesAreNamedAsTheyStateThemselves) {
  // The generated boards as their generator names them; the real images as their strings show
  // them to a reader of the decoded module.
  const Named images[] = {
      {BOARDS_DIR, "default/rom1.bin", "KV8-ProII V1.3 071204"},
      {BOARDS_DIR, "bastion-level2/rom2.bin", "KV8-ProII V1.3 071204"},
      {BOARDS_DIR, "single-256k/rom1.bin", "KM6-Lite V2.1 030515"},
      {BOARDS_DIR, "foreign/rom1.bin", "TX845-M R1.07 021119"},
      {REAL_BIOS_DIR, "machines/ms6318/ms6318hp.bin",
       "Award Modular BIOS v6.00PG, 06/13/2001-694X-686A-6A6LJM4BC-00"},
      {REAL_BIOS_DIR, "machines/5ax/6Z5KKG09.bin", "AwardBIOS v6.00PG, 09/12/2002-ALADDIN5-6Z5KKG09C-00"},
      {REAL_BIOS_DIR, "machines/be6ii/BEH_NZ.BIN",
       "Award Modular BIOS v6.00PG, 11/09/1999-i440BX-W977-6A69KA19C-NZ"},
      {REAL_BIOS_DIR, "machines/5sbm2/5SBM0326.BIN",
       "Award Modular BIOS v4.50PG, 03/21/96-SiS-5501-5503-2A5ICC3AC-00"},
      {REAL_BIOS_DIR, "machines/abpb4/486-AB-PB4.BIN",
       "Award Modular BIOS v4.50G, 10/30/95-ALI-1487/89-2A4KDA12C-5E"},
      {REAL_BIOS_DIR, "machines/430vx/55XWUQ0E.BIN", "Award Modular BIOS v4.51PG, 12/10/97-i430VX"},
  };
  for (const Named& image : images) {
    const std::vector<uint8_t> bytes = ReadFile(fs::path(image.folder) / image.file);
    ASSERT_FALSE(bytes.empty()) << image.file;
    EXPECT_EQ(ReadBiosIdentity(bytes), image.identity) << image.file;
  }
}
}  // namespace
