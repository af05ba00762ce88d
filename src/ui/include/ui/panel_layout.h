// How one status-panel value is fitted into the value column, whatever its length. Portable: the
// caller measures text in the fonts it draws with.
#ifndef LUMORA_UI_PANEL_LAYOUT_H
#define LUMORA_UI_PANEL_LAYOUT_H

#include <functional>
#include <string>

// The width in pixels of a text in one font.
using TextWidth = std::function<int(const std::string&)>;

struct ValueLayout {
  bool compact = false;  // drawn in the compact font, as two lines of half the line step
  int lineCount = 1;
  std::string line[2];
};

// A value that fits in width on one line in the regular font stays so. One that does not is
// split at its space nearest the middle into two lines of the compact font (both ROMs' figures,
// a size in bytes and kilobytes), when both halves fit; otherwise it is shortened in its middle
// to the widest "head...tail" that fits, so that its start and its end (a file's extension) show.
ValueLayout LayoutPanelValue(const std::string& value, int width, const TextWidth& regular,
                             const TextWidth& compact);

// The widest "head...tail" of text that fits in width, the tail at least as long as the head.
std::string ShortenInMiddle(const std::string& text, int width, const TextWidth& measure);

#endif
