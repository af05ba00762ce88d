// The texts of an image's system BIOS: what the BIOS calls itself and its board. Used by the
// program to name a BIOS to the user and by the simulated board's library to answer its name.
#ifndef MODTOOL_SYSTEM_BIOS_TEXTS_H
#define MODTOOL_SYSTEM_BIOS_TEXTS_H

#include <cstdint>
#include <string>
#include <vector>

namespace modtool {

// The decoded system BIOS: the module of that type, else the member the image starts with
// (older images start with theirs under another type). False when it cannot be decoded.
bool DecodeSystemBios(const std::vector<uint8_t>& image, std::vector<uint8_t>& decoded);

// A text of decoded data: a longest run of printable bytes (six at least); whole when a NUL ends it.
struct TextRun {
  std::string text;
  bool whole;
};
std::vector<TextRun> TextRuns(const std::vector<uint8_t>& data);

// The board's model ("KV8-ProII", "TX845-M") and version ("V1.3 071204") as a board of this
// maker's kind states them among runs: the whole run that passes most often, as the BIOS repeats
// its own name where a chance run of code bytes that passes comes once. Empty when none passes.
std::string BoardModelIn(const std::vector<TextRun>& runs);
std::string BoardVersionIn(const std::vector<TextRun>& runs);

}  // namespace modtool

#endif
