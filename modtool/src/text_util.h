// Small text helpers shared by the tool's sources.
#ifndef MODTOOL_TEXT_UTIL_H
#define MODTOOL_TEXT_UTIL_H

#include <cstdarg>
#include <cstddef>
#include <string>

namespace modtool {

// ASCII comparison without regard to case, as DOS compares switches.
bool EqualsIgnoreCase(const std::string& a, const char* b);

// For printing sizes: the Windows C runtime knows no "%zu".
inline unsigned long Long(size_t value) { return static_cast<unsigned long>(value); }

// printf into a std::string.
std::string Format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace modtool

#endif
