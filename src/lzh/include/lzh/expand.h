// Extracting one member of an LHA archive ("-lh0-", "-lh4-", "-lh5-", level-1 layout without
// extended headers) whose header starts at byte headerOffset of archivePath.
#ifndef LZH_EXPAND_H
#define LZH_EXPAND_H

#include <cstdint>
#include <string>

namespace lzh {

// Into destinationPath, as the exported Expand does. A missing archive, no header at the
// offset, a header of another level or an unknown method give an empty destination, with a
// message on standard error; corrupt data ends the process through FatalError. The CRC is
// not checked.
void Expand(const char* archivePath, uint32_t headerOffset, char* destinationPath);

// Never ends the process: the member goes to a new file beside destinationPath, which it
// replaces only when the member decoded whole and its CRC matches. False with a one-line
// reason, destinationPath as it was, on any fault.
bool ExtractMemberToFile(const char* archivePath, uint32_t headerOffset, const char* destinationPath,
                         std::string& error);

}  // namespace lzh

#endif
