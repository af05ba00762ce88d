// One call of one export of lumora.exe, chosen by CALL (1 to 4), as a program built against
// lumora.exe would make it. The compiler that builds this file forms the decorated name it
// links to; the export table test looks that name up. No headers: the Windows platform's
// compiler is played by clang in that compiler's mode, without its libraries.

#if CALL == 1
void Expand(const char* archivePath, unsigned long headerOffset, char* destinationPath);
void Call(char* destination) { Expand("archive.lzh", 0, destination); }
#elif CALL == 2
class CAwardBiosFile {
 public:
  CAwardBiosFile& operator=(const CAwardBiosFile& other);

 private:
  unsigned int words_[208];
};
void Call(CAwardBiosFile& to, const CAwardBiosFile& from) { to = from; }
#elif CALL == 3
class CCompleteModuleBin {
 public:
  CCompleteModuleBin& operator=(const CCompleteModuleBin& other);

 private:
  unsigned int words_[263];
};
void Call(CCompleteModuleBin& to, const CCompleteModuleBin& from) { to = from; }
#elif CALL == 4
class CSingleModuleBin {
 public:
  CSingleModuleBin& operator=(const CSingleModuleBin& other);

 private:
  unsigned int words_[79];
};
void Call(CSingleModuleBin& to, const CSingleModuleBin& from) { to = from; }
#else
#error CALL selects the export to call: 1 to 4
#endif
