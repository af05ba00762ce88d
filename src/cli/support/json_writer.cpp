#include "cli/support/json_writer.h"

#include <cstdio>

#include "state/program_state.h"

namespace {
// The length of the UTF-8 sequence that starts text[at], or 0 when it is not one (overlong forms,
// surrogates and values past U+10FFFF are not).
size_t Utf8SequenceAt(const std::string& text, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead > 0xF4 || length == 0 || at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  const unsigned char second = static_cast<unsigned char>(text[at + 1]);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second >= 0x90))
    return 0;
  return length;
}

// Names are bytes of any value. UTF-8 goes as it is; any other byte 0x80 to 0xFF is told as the
// lone surrogate U+DC80 to U+DCFF, which a reader that decodes with surrogate escapes (Python's
// os.fsencode, for one) turns back into that very byte.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char escape[8];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const size_t length = Utf8SequenceAt(text, i)) {
      out.append(text, i, length);
      i += length - 1;
    } else {
      std::snprintf(escape, sizeof escape, "\\udc%02x", c);
      out += escape;
    }
  }
  return out + "\"";
}
}  // namespace

void JsonWriter::Key(const char* key) {
  if (!first_.empty()) {
    if (!first_.back()) text_ += ',';
    first_.back() = false;
  }
  if (key) text_ += Quoted(key) + ':';
}

JsonWriter& JsonWriter::BeginObject(const char* key) {
  Key(key);
  text_ += '{';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  text_ += '}';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray(const char* key) {
  Key(key);
  text_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  text_ += ']';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::String(const char* key, const std::string& value) {
  Key(key);
  text_ += Quoted(value);
  return *this;
}

JsonWriter& JsonWriter::Number(const char* key, int64_t value) {
  Key(key);
  text_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Bool(const char* key, bool value) {
  Key(key);
  text_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null(const char* key) {
  Key(key);
  text_ += "null";
  return *this;
}

JsonWriter& JsonWriter::Space(const char* key, uint32_t value) {
  return value == kFreeSpaceUnknown ? Null(key) : Number(key, value);
}
