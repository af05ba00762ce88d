#include "exports/exported_classes.h"

#include "exports/outside_call.h"

// Out of line, since they are exported; the copy may become a call of the C runtime.

CAwardBiosFile& CAwardBiosFile::operator=(const CAwardBiosFile& other) {
  PrepareForOutsideCall();
  for (int i = 0; i < kWordCount; ++i) words_[i] = other.words_[i];
  return *this;
}

CCompleteModuleBin& CCompleteModuleBin::operator=(const CCompleteModuleBin& other) {
  PrepareForOutsideCall();
  for (int i = 0; i < kWordCount; ++i) words_[i] = other.words_[i];
  return *this;
}

CSingleModuleBin& CSingleModuleBin::operator=(const CSingleModuleBin& other) {
  PrepareForOutsideCall();
  for (int i = 0; i < kWordCount; ++i) words_[i] = other.words_[i];
  return *this;
}
