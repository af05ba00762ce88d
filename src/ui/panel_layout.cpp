#include "ui/panel_layout.h"

#include <cstdlib>

namespace {
constexpr char kEllipsis[] = "...";

// The space nearest the middle of text, or npos when it has none.
std::string::size_type MiddleSpace(const std::string& text) {
  std::string::size_type best = std::string::npos;
  const long middle = static_cast<long>(text.size() / 2);
  for (std::string::size_type at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
    if (best == std::string::npos ||
        std::labs(static_cast<long>(at) - middle) < std::labs(static_cast<long>(best) - middle))
      best = at;
  return best;
}

std::string KeepEnds(const std::string& text, std::string::size_type kept) {
  const std::string::size_type head = kept / 2;
  return text.substr(0, head) + kEllipsis + text.substr(text.size() - (kept - head));
}
}  // namespace

std::string ShortenInMiddle(const std::string& text, int width, const TextWidth& measure) {
  if (text.empty() || measure(text) <= width) return text;
  // Keeping one more character never narrows the result, so the widest fit is found by halving.
  std::string::size_type low = 0, high = text.size() - 1;
  while (low < high) {
    const std::string::size_type kept = (low + high + 1) / 2;
    if (measure(KeepEnds(text, kept)) <= width)
      low = kept;
    else
      high = kept - 1;
  }
  return KeepEnds(text, low);
}

ValueLayout LayoutPanelValue(const std::string& value, int width, const TextWidth& regular,
                             const TextWidth& compact) {
  ValueLayout layout;
  if (regular(value) <= width) {
    layout.line[0] = value;
    return layout;
  }
  const std::string::size_type space = MiddleSpace(value);
  if (space != std::string::npos) {
    const std::string::size_type firstEnd = value.find_last_not_of(' ', space);
    const std::string::size_type secondStart = value.find_first_not_of(' ', space);
    const std::string first = firstEnd == std::string::npos ? std::string() : value.substr(0, firstEnd + 1);
    const std::string second = secondStart == std::string::npos ? std::string() : value.substr(secondStart);
    if (compact(first) <= width && compact(second) <= width) {
      layout.compact = true;
      layout.lineCount = 2;
      layout.line[0] = first;
      layout.line[1] = second;
      return layout;
    }
  }
  layout.line[0] = ShortenInMiddle(value, width, regular);
  return layout;
}
