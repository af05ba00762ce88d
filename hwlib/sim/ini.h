// A small INI reader: sections of key=value lines, ';' starts a comment.
#ifndef HWSIM_INI_H
#define HWSIM_INI_H

#include <cstdint>
#include <map>
#include <string>

namespace hwsim {

// section -> key -> value; section and key names are lower-cased, values trimmed.
using IniData = std::map<std::string, std::map<std::string, std::string>>;

IniData ParseIni(const std::string& text);

// Parses decimal or 0x-hexadecimal text, with an optional leading '-'. False for anything else.
bool ParseNumber(const std::string& text, int64_t* value);

}  // namespace hwsim

#endif
