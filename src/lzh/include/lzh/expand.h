// Extracts one member of an LHA archive ("-lh0-", "-lh4-", "-lh5-", level-1 layout without
// extended headers) whose header starts at byte headerOffset of archivePath, into
// destinationPath. A missing archive, or no header at the offset, gives an empty
// destination; corrupt data ends the process through FatalError. The CRC is not checked.
#ifndef LZH_EXPAND_H
#define LZH_EXPAND_H

#include <cstdint>

namespace lzh {

void Expand(const char* archivePath, uint32_t headerOffset, char* destinationPath);

}  // namespace lzh

#endif
