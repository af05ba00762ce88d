#include "commands/bios_identity.h"

#include <cstring>

#include "modtool/system_bios_texts.h"

namespace {
using modtool::TextRun;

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

std::string Joined(const std::string& first, const char* between, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  return first + between + second;
}
}  // namespace

std::string ReadBiosIdentity(const std::vector<uint8_t>& image) {
  std::vector<uint8_t> data;
  if (!modtool::DecodeSystemBios(image, data)) return std::string();
  const std::vector<TextRun> runs = modtool::TextRuns(data);
  // The line shown at start, by the names the generations give it.
  std::string version;
  for (const char* name : {"Award Modular BIOS v", "Award Medallion BIOS v", "AwardBIOS v"})
    for (const TextRun& run : runs)
      if (version.empty()) version = VersionLine(run.text, name);
  std::string id;
  for (const TextRun& run : runs)
    if (id.empty()) id = BiosIdString(run.text);
  if (!version.empty() || !id.empty()) return Joined(version, ", ", id);
  return Joined(modtool::BoardModelIn(runs), " ", modtool::BoardVersionIn(runs));
}
