// Texts the LH5 code shows, on standard error or through FatalError.
#ifndef LZH_MESSAGES_H
#define LZH_MESSAGES_H

namespace lzh {

constexpr char kMessageOutOfMemory[] = "Out of memory.";
constexpr char kMessageCantOpenTemporary[] = "Can't open temporary file";
constexpr char kMessageUnableToWrite[] = "Unable to write";
constexpr char kMessageCantWrite[] = "Can't write";
constexpr char kMessageCantRead[] = "Can't read";
constexpr char kMessageBadTable[] = "Bad table";
constexpr char kMessageHeaderSumError[] = "Header sum error";
constexpr char kFormatCantOpen[] = "Can't open %s\n";      // input or archive
constexpr char kFormatCantCreate[] = "Can't create %s\n";  // destination
constexpr char kFormatCantRead[] = "Can't read %s\n";
constexpr char kFormatNotAFile[] = "Not a file: %s\n";
constexpr char kFormatTooLarge[] = "Too large for a member, 4 GiB or more: %s\n";
constexpr char kFormatNameTooLong[] = "Name too long for the header: %s\n";
constexpr char kFormatUnknownMethod[] = "Unknown method: %u\n";
constexpr char kFormatTooLargeToExpand[] = "Member too large: %lu bytes\n";
constexpr char kFormatDestinationIsArchive[] = "Destination is the archive itself: %s\n";
constexpr char kFormatNoHeader[] = "No member header at offset %lu\n";
constexpr char kLengthLimitNotice[] = "17";

}  // namespace lzh

#endif
