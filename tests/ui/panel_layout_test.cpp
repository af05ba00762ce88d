#include "ui/panel_layout.h"

#include <gtest/gtest.h>

namespace {

// Fixed-pitch faces: the regular one 8 pixels a character, the compact one 6.
int Regular(const std::string& text) { return static_cast<int>(text.size()) * 8; }
int Compact(const std::string& text) { return static_cast<int>(text.size()) * 6; }

struct LayoutCase {
  const char* name;
  const char* value;
  int width;
  bool compact;
  const char* first;
  const char* second;
};

class PanelLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(PanelLayout, KeepsTheValueReadableInsideTheColumn) {
  const LayoutCase& c = GetParam();
  const ValueLayout layout = LayoutPanelValue(c.value, c.width, Regular, Compact);
  EXPECT_EQ(layout.compact, c.compact);
  EXPECT_EQ(layout.lineCount, c.second ? 2 : 1);
  EXPECT_EQ(layout.line[0], c.first);
  EXPECT_EQ(layout.line[1], c.second ? c.second : "");
  for (int line = 0; line < layout.lineCount; ++line)
    EXPECT_LE((layout.compact ? Compact : Regular)(layout.line[line]), c.width) << layout.line[line];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelLayout,
    testing::Values(LayoutCase{"FitsOnOneLine", "57.4 KB(BIOS 1), 57.4 KB(BIOS 2)", 8 * 32, false,
                               "57.4 KB(BIOS 1), 57.4 KB(BIOS 2)", nullptr},
                    LayoutCase{"BothRomsOneUnderTheOther", "126.7 KB(BIOS 1), 67.0 KB(BIOS 2)", 170, true,
                               "126.7 KB(BIOS 1),", "67.0 KB(BIOS 2)"},
                    LayoutCase{"BytesAboveKilobytes", "3636399 Bytes (3551.17 KB)", 170, true,
                               "3636399 Bytes", "(3551.17 KB)"},
                    LayoutCase{"SpacesAroundTheBreakDropped", "KV8-ProII, V1.3 071204  (ROM 1 damaged)", 170,
                               true, "KV8-ProII, V1.3 071204", "(ROM 1 damaged)"},
                    LayoutCase{"LongNameShortenedInTheMiddle", "a_very_long_picture_file_name.gif", 8 * 15,
                               false, "a_very...me.gif", nullptr},
                    LayoutCase{"HalvesTooWideShortenedInstead", "some picture of the company logo.bmp",
                               8 * 12, false, "some...o.bmp", nullptr},
                    LayoutCase{"NothingButTheEllipsisFits", "picture.gif", 8 * 3, false, "...", nullptr}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(ShortenInMiddle, KeepsAsMuchOfBothEndsAsFits) {
  const std::string name(116, 'n');
  const std::string path = name + ".gif";
  for (int width = 8 * 4; width < 8 * 121; width += 8 * 7) {
    const std::string shown = ShortenInMiddle(path, width, Regular);
    EXPECT_LE(Regular(shown), width);
    EXPECT_GT(Regular(shown), width - 8 * 2) << "one more character would have fitted";
    if (shown.size() >= 10) {
      EXPECT_EQ(shown.substr(shown.size() - 4), ".gif");
    }
  }
  EXPECT_EQ(ShortenInMiddle(path, 8 * 120, Regular), path);
  EXPECT_EQ(ShortenInMiddle("", 0, Regular), "");
}

}  // namespace
