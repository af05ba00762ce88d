/*
 * Builds JSON text in call order in one string, with a stack holding one flag per open container.
 * Every value or opening passes through Key first, which places the comma and the optional key.
 * Each Begin needs its End, since nothing here checks the nesting.
 */
#include "json_writer.h"

#include <cstdio>

#include "state/program_state.h"

namespace {
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      // Stored names are bytes of any value: each is told as the code point of its value.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}
}  // namespace

void JsonWriter::Key(const char* key) {
  // The outermost value has no container on the stack and takes no comma. Inside one, the first
  // entry only clears the flag and later ones are preceded by a comma.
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
  // Opening this container already cleared the parent's flag, so the next sibling gets its comma.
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
