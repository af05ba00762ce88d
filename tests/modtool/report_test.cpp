#include "modtool/report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "rom_fixture.h"

namespace {

// The program's reading: the five characters after the first marker, as "%X" reads them.
long ReadLikeTheProgram(const std::string& report) {
  size_t at = report.find(modtool::kFreeSpaceMarker);
  if (at == std::string::npos) return -1;
  std::string digits = report.substr(at + std::strlen(modtool::kFreeSpaceMarker), 5);
  unsigned value = 0;
  return std::sscanf(digits.c_str(), "%X", &value) == 1 ? static_cast<long>(value) : -1;
}

modtool::RomLayout Parse(const std::vector<uint8_t>& image) {
  modtool::RomLayout layout;
  std::string error;
  EXPECT_TRUE(modtool::ParseRom(image, layout, error)) << error;
  return layout;
}

TEST(Report, EndsWithTheFreeSpaceInFiveUpperCaseDigits) {
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
  } cases[] = {
      {"typical", fixture::TypicalImage()},
      {"empty area of 1 MB", fixture::BlankImage(modtool::kMaxRomSize)},
      {"nearly full",
       fixture::ImageWith({fixture::Member(0x5000, fixture::Incompressible(0x1AF00, 1), "a")})},
  };
  for (const Case& c : cases) {
    const modtool::RomLayout layout = Parse(c.image);
    const std::string report = modtool::FormatReport(layout);
    char last[64];
    std::snprintf(last, sizeof last, "Remain compress code space = %05lXh\n",
                  static_cast<unsigned long>(layout.FreeSpace()));
    ASSERT_GE(report.size(), std::strlen(last));
    EXPECT_EQ(report.substr(report.size() - std::strlen(last)), last) << c.what;
    EXPECT_EQ(ReadLikeTheProgram(report), static_cast<long>(layout.FreeSpace())) << c.what;
    EXPECT_EQ(report.find_first_of("abcdef", report.rfind('=')), std::string::npos) << c.what;
  }
}

TEST(Report, ListsEachModuleOnOneLine) {
  const modtool::RomLayout layout = Parse(fixture::TypicalImage());
  const std::string report = modtool::FormatReport(layout);
  EXPECT_NE(report.find("5000 -lh5-  020000h"), std::string::npos) << report;  // 128 KB
  EXPECT_NE(report.find("sysbios.bin (system BIOS)"), std::string::npos) << report;
  EXPECT_NE(report.find("4027 -lh0-"), std::string::npos) << report;
  EXPECT_NE(report.find("Prism (Prism skin)"), std::string::npos) << report;
  size_t lines = 0;
  for (char c : report) lines += c == '\n';
  EXPECT_EQ(lines, 1 + layout.modules.size() + 3);
}

TEST(Report, ModuleListGivesEachModuleOnOneLineForScripts) {
  const modtool::RomLayout layout = Parse(fixture::TypicalImage());
  const std::string list = modtool::FormatModuleList(layout);
  size_t lineStart = 0;
  for (size_t i = 0; i < layout.modules.size(); ++i) {
    const size_t lineEnd = list.find('\n', lineStart);
    ASSERT_NE(lineEnd, std::string::npos) << list;
    const std::string line = list.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    unsigned long number = 0, offset = 0;
    unsigned type = 0, compressed = 0, original = 0;
    char name[64] = "";
    ASSERT_EQ(std::sscanf(line.c_str(), "%lu %lu %4X %u %u %63[^\n]", &number, &offset, &type, &compressed,
                          &original, name),
              6)
        << line;
    const modtool::Module& module = layout.modules[i];
    EXPECT_EQ(number, i);
    EXPECT_EQ(offset, module.offset);
    EXPECT_EQ(type, module.type);
    EXPECT_EQ(compressed, module.compressedSize);
    EXPECT_EQ(original, module.originalSize);
    EXPECT_EQ(name, module.name);
  }
  EXPECT_EQ(lineStart, list.size()) << "nothing but the module lines";
}

TEST(Report, AStoredNameCannotImitateTheFreeSpaceLine) {
  const std::string name = "x\nRemain compress code space = FFFFFh";
  const std::vector<uint8_t> image =
      fixture::ImageWith({fixture::Member(0x5000, fixture::Compressible(0x10000 + 1000, 1), "sysbios.bin"),
                          fixture::Member(0x4F01, fixture::Compressible(1000, 2), name)});
  const modtool::RomLayout layout = Parse(image);
  const std::string report = modtool::FormatReport(layout);
  EXPECT_EQ(ReadLikeTheProgram(report), static_cast<long>(layout.FreeSpace()));
  EXPECT_NE(report.find("x?Remain compress code space ? FFFFFh"), std::string::npos) << report;
}

}  // namespace
