// Extracting one member of an LHA archive ("-lh0-", "-lh4-", "-lh5-") whose header starts at
// byte headerOffset of archivePath.
#ifndef LZH_EXPAND_H
#define LZH_EXPAND_H

#include <cstdint>
#include <string>

namespace lzh {

// The most a member may declare once decoded before it is refused unread: the bound the module
// tool checks BIOS modules against (the BIOS decodes them into the first megabyte of memory).
constexpr uint32_t kMaxModuleOriginalSize = 16u << 20;

// Into destinationPath, as the exported Expand does: the header is read as its size, checksum,
// method and sizes, whatever its level and name length say, the data right after it. A missing
// archive, no header at the offset, an unknown method, a member declaring more than
// kMaxModuleOriginalSize bytes or a destination that is the archive itself give a message on
// standard error and no data; a header checksum that does not match, or corrupt data (a bad
// table, or compressed data used up before the member's size is reached), ends the process
// through FatalError. The CRC is not checked.
void Expand(const char* archivePath, uint32_t headerOffset, char* destinationPath);

// Never ends the process: reads a header of level 0, 1 or 2, and writes the member to a new
// file beside destinationPath, which it replaces only when the member decoded whole and its CRC
// matches. The archive must be a regular file, destinationPath nothing yet or a file it may
// replace (CanReplaceAsFile); a member declaring more than maxOriginalSize bytes is refused
// before anything is decoded (the reason names the bound as boundText says, when given, else
// as the most a BIOS module may hold), and compressed data that is used up before the
// member's size is reached is a fault. False with a one-line reason, destinationPath as it
// was, on any fault.
bool ExtractMemberToFile(const char* archivePath, uint32_t headerOffset, const char* destinationPath,
                         std::string& error, uint32_t maxOriginalSize = kMaxModuleOriginalSize,
                         const std::string& boundText = std::string());

}  // namespace lzh

#endif
