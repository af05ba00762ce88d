// Three classes that lumora.exe exports for other programs. Only their sizes and their copy
// assignment are defined: nothing in the program uses them, and nothing else of them exists.
#ifndef LUMORA_EXPORTS_EXPORTED_CLASSES_H
#define LUMORA_EXPORTS_EXPORTED_CLASSES_H

#include <cstdint>

class CAwardBiosFile {
 public:
  // Copies the whole object (832 bytes) over this one.
  CAwardBiosFile& operator=(const CAwardBiosFile& other);

 private:
  static constexpr int kWordCount = 208;
  uint32_t words_[kWordCount];
};

class CCompleteModuleBin {
 public:
  // Copies the whole object (1052 bytes) over this one.
  CCompleteModuleBin& operator=(const CCompleteModuleBin& other);

 private:
  static constexpr int kWordCount = 263;
  uint32_t words_[kWordCount];
};

class CSingleModuleBin {
 public:
  // Copies the whole object (316 bytes) over this one.
  CSingleModuleBin& operator=(const CSingleModuleBin& other);

 private:
  static constexpr int kWordCount = 79;
  uint32_t words_[kWordCount];
};

static_assert(sizeof(CAwardBiosFile) == 832, "an exported object's size is part of its interface");
static_assert(sizeof(CCompleteModuleBin) == 1052, "an exported object's size is part of its interface");
static_assert(sizeof(CSingleModuleBin) == 316, "an exported object's size is part of its interface");

#endif
