// A 5 x 7 dot font for the few words drawn into the artwork (titles, brand names).
#pragma once

namespace artwork {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = 6;  // glyph width plus one dot of spacing

// Seven rows of five characters, '#' for a dot; nullptr for a character the font lacks.
const char* const* Glyph(char c);

}  // namespace artwork
