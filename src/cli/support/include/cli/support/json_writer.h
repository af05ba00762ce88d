// A small JSON writer for --json: objects, arrays, strings, numbers, booleans and null, written
// in order with the commas and escapes in their place.
#ifndef LUMORA_CLI_SUPPORT_JSON_WRITER_H
#define LUMORA_CLI_SUPPORT_JSON_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

class JsonWriter {
 public:
  JsonWriter& BeginObject(const char* key = nullptr);
  JsonWriter& EndObject();
  JsonWriter& BeginArray(const char* key = nullptr);
  JsonWriter& EndArray();
  JsonWriter& String(const char* key, const std::string& value);
  JsonWriter& Number(const char* key, int64_t value);
  JsonWriter& Bool(const char* key, bool value);
  JsonWriter& Null(const char* key);
  // A free-space figure: null when the query failed.
  JsonWriter& Space(const char* key, uint32_t value);
  const std::string& Text() const { return text_; }

 private:
  void Key(const char* key);
  std::string text_;
  std::vector<bool> first_;  // per open container: nothing written in it yet
};

#endif
