#include "modtool/system_bios_texts.h"

#include <map>

#include "lzh/member_decoder.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"

namespace modtool {
namespace {
constexpr size_t kShortestRun = 6;

bool Printable(uint8_t c) { return c >= 0x20 && c < 0x7F; }

// ASCII only, whatever the C library's locale: the BIOS's texts are ASCII.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAlnum(char c) { return IsDigit(c) || IsUpper(c) || (c >= 'a' && c <= 'z'); }

// A board's version as our maker's BIOS states it: a letter, figures, a dot, figures, a blank
// and the six figures of its date ("V1.3 071204").
bool IsBoardVersion(const std::string& text) {
  size_t i = 0;
  if (text.empty() || !IsUpper(text[i++])) return false;
  const auto figures = [&](size_t least) {
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start >= least;
  };
  if (!figures(1) || i >= text.size() || text[i++] != '.' || !figures(1)) return false;
  if (i >= text.size() || text[i++] != ' ') return false;
  const size_t date = i;
  return figures(6) && i == text.size() && i - date == 6;
}

// A board's model: letters and figures in two or more parts joined by hyphens, the first
// starting with a capital and holding a figure ("KV8-ProII", "TX845-M").
bool IsBoardModel(const std::string& text) {
  const size_t hyphen = text.find('-');
  if (hyphen == std::string::npos || hyphen == 0 || !IsUpper(text[0])) return false;
  bool figure = false;
  for (size_t i = 0; i < hyphen; ++i) figure = figure || IsDigit(text[i]);
  if (!figure || text.back() == '-') return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (!IsAlnum(text[i]) && !(text[i] == '-' && text[i - 1] != '-')) return false;
  return true;
}

std::string MostFrequent(const std::vector<TextRun>& runs, bool (*passes)(const std::string&)) {
  std::map<std::string, int> counts;
  for (const TextRun& run : runs)
    if (run.whole && passes(run.text)) ++counts[run.text];
  std::string best;
  int most = 0;
  for (const auto& [text, count] : counts)
    if (count > most) best = text, most = count;
  return best;
}
}  // namespace

bool DecodeSystemBios(const std::vector<uint8_t>& image, std::vector<uint8_t>& decoded) {
  RomLayout layout;
  std::string error;
  size_t offset = 0;
  if (ParseRom(image, layout, error))
    for (const Module& module : layout.modules)
      if (module.type == kSystemBios) {
        offset = module.offset;
        break;
      }
  return offset < image.size() && lzh::DecodeLh5Member(image.data() + offset, image.size() - offset, decoded, error);
}

std::vector<TextRun> TextRuns(const std::vector<uint8_t>& data) {
  std::vector<TextRun> runs;
  for (size_t i = 0; i < data.size();) {
    if (!Printable(data[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < data.size() && Printable(data[i])) ++i;
    const bool whole = i < data.size() && data[i] == 0;
    if (i - start >= kShortestRun) runs.push_back({std::string(data.begin() + start, data.begin() + i), whole});
  }
  return runs;
}

std::string BoardModelIn(const std::vector<TextRun>& runs) { return MostFrequent(runs, IsBoardModel); }

std::string BoardVersionIn(const std::vector<TextRun>& runs) { return MostFrequent(runs, IsBoardVersion); }

}  // namespace modtool
