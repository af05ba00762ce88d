#include "commands/bios_identity.h"

#include <cstring>
#include <map>

#include "lzh/member_decoder.h"
#include "modtool/award_image.h"
#include "modtool/module_types.h"

namespace {
// The decoded system BIOS: the module of that type, else the member the image starts with
// (older images start with theirs under another type).
bool DecodeSystemBios(const std::vector<uint8_t>& image, std::vector<uint8_t>& text) {
  modtool::ImageLayout layout;
  std::string error;
  size_t offset = 0;
  if (modtool::ParseImage(image, layout, error))
    for (const modtool::Module& module : layout.modules)
      if (module.type == modtool::kSystemBios) {
        offset = module.offset;
        break;
      }
  return offset < image.size() &&
         lzh::DecodeLh5Member(image.data() + offset, image.size() - offset, text, error);
}

bool Printable(uint8_t c) { return c >= 0x20 && c < 0x7F; }

// A text of the module: a longest run of printable bytes; whole when a NUL ends it.
struct Run {
  std::string text;
  bool whole;
};

std::vector<Run> Runs(const std::vector<uint8_t>& data) {
  std::vector<Run> runs;
  for (size_t i = 0; i < data.size();) {
    if (!Printable(data[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < data.size() && Printable(data[i])) ++i;
    const bool whole = i < data.size() && data[i] == 0;
    if (i - start >= 6) runs.push_back({std::string(data.begin() + start, data.begin() + i), whole});
  }
  return runs;
}

// ASCII only, whatever the C library's locale: the BIOS's texts are ASCII.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsAlnum(char c) { return IsDigit(c) || IsUpper(c) || IsLower(c); }

// "Award Modular BIOS v6.00PG" in text: the name and its version up to a blank or comma; empty
// when the version runs on into other letters ("v6.00PGSave").
std::string VersionLine(const std::string& text, const char* name) {
  const size_t at = text.find(name);
  if (at == std::string::npos) return std::string();
  const size_t version = at + std::strlen(name);
  if (version >= text.size() || !IsDigit(text[version])) return std::string();
  size_t end = version;
  while (end < text.size() && (IsAlnum(text[end]) || text[end] == '.')) ++end;
  for (size_t i = version; i < end; ++i)  // letters after the figures: capitals only ("6.00PG", "4.51GPM")
    if (IsLower(text[i])) return std::string();
  return text.substr(at, end - at);
}

// The BIOS id string: a date "mm/dd/yy" or "mm/dd/yyyy" and the parts joined to it by hyphens.
std::string BiosIdString(const std::string& text) {
  for (size_t at = 0; at + 9 < text.size(); ++at) {
    const char* p = text.c_str() + at;
    if (!(IsDigit(p[0]) && IsDigit(p[1]) && p[2] == '/' && IsDigit(p[3]) && IsDigit(p[4]) && p[5] == '/' &&
          IsDigit(p[6]) && IsDigit(p[7])))
      continue;
    size_t end = at + 8;
    if (end + 1 < text.size() && IsDigit(text[end]) && IsDigit(text[end + 1])) end += 2;
    if (end + 1 >= text.size() || text[end] != '-' || !IsAlnum(text[end + 1])) continue;
    while (end < text.size() && (IsAlnum(text[end]) || std::strchr("-_./", text[end]))) ++end;
    return text.substr(at, end - at);
  }
  return std::string();
}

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

// The whole text that passes the test most often: the BIOS repeats its own name, where a
// chance run of code bytes that passes comes once.
std::string MostFrequent(const std::vector<Run>& runs, bool (*passes)(const std::string&)) {
  std::map<std::string, int> counts;
  for (const Run& run : runs)
    if (run.whole && passes(run.text)) ++counts[run.text];
  std::string best;
  int most = 0;
  for (const auto& [text, count] : counts)
    if (count > most) best = text, most = count;
  return best;
}

std::string Joined(const std::string& first, const char* between, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  return first + between + second;
}
}  // namespace

std::string ReadBiosIdentity(const std::vector<uint8_t>& image) {
  std::vector<uint8_t> data;
  if (!DecodeSystemBios(image, data)) return std::string();
  const std::vector<Run> runs = Runs(data);
  // The line shown at start, by the names the generations give it.
  std::string version;
  for (const char* name : {"Award Modular BIOS v", "Award Medallion BIOS v", "AwardBIOS v"})
    for (const Run& run : runs)
      if (version.empty()) version = VersionLine(run.text, name);
  std::string id;
  for (const Run& run : runs)
    if (id.empty()) id = BiosIdString(run.text);
  if (!version.empty() || !id.empty()) return Joined(version, ", ", id);
  return Joined(MostFrequent(runs, IsBoardModel), " ", MostFrequent(runs, IsBoardVersion));
}
