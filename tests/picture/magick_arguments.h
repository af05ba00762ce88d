// Helpers of the picture tests that make and compare pictures with ImageMagick.
#ifndef TESTS_PICTURE_MAGICK_ARGUMENTS_H
#define TESTS_PICTURE_MAGICK_ARGUMENTS_H

#include <cstdlib>
#include <string>

#include "image_test_files.h"

// ImageMagick arguments for the shell: ( and ) escaped, each OUT replaced by the quoted path.
inline std::string MagickArguments(const std::string& arguments, const std::string& out) {
  std::string escaped;
  for (char ch : arguments) {
    if (ch == '(' || ch == ')') escaped += '\\';
    escaped += ch;
  }
  for (size_t at; (at = escaped.find("OUT")) != std::string::npos;) escaped.replace(at, 3, "'" + out + "'");
  return escaped;
}

// Mean absolute difference of two byte strings of the same length, or a huge value when their
// lengths differ or they are empty.
inline double MeanAbsoluteError(const Bytes& a, const Bytes& b) {
  if (a.size() != b.size() || a.empty()) return 1e9;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

#endif
