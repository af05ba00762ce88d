// Writes a file as the single member of an LHA archive: a level-1 header carrying a
// real-mode load address, the "-lh5-" stream (or the data stored as "-lh0-" when the
// encoder gives up) and the end-of-archive byte.
#ifndef LZH_ARCHIVE_WRITER_H
#define LZH_ARCHIVE_WRITER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lzh {

// The header's name length is one byte inside a one-byte header size.
constexpr size_t kMaxStoredNameLength = 230;

// The load address of pictures.
constexpr char kPictureLoadAddress[] = "4000:0000";

// "SEG:OFF" in hexadecimal, read leniently: a colon moves the accumulated value into the
// segment, other characters shift in their hexadecimal value (0 when not a hex digit).
// Only the low 16 bits of each are kept; without a colon the segment is 0.
void ParseLoadAddress(const char* text, uint16_t* segment, uint16_t* offset);

// How a write of the archive ended.
enum class ArchiveWrite {
  kWritten,
  kRefused,  // the input or archivePath is not one it takes (told on standard error), or the rename failed
  kFailed,   // the temporary file cannot be created or written, or memory cannot be had
};

// Writes the archive for inputPath under the stored name storedName. The archive goes to a
// new file beside archivePath and replaces it only when complete; archivePath is untouched
// on any other outcome. kRefused, with a message on standard error, when the input cannot be
// opened or read, is not a regular file, is 4 GiB or more (the header's sizes are 32 bits), or
// the name is longer than kMaxStoredNameLength, or archivePath is no file it may replace
// (CanReplaceAsFile: a folder, FIFO or device stays as it is). kFailed, nothing printed and the
// new file removed, with error set to kMessageCantOpenTemporary, kMessageCantWrite or
// kMessageOutOfMemory.
ArchiveWrite WriteLh5ArchiveNamed(const char* inputPath, const char* archivePath, const char* loadAddress,
                                  const char* storedName, std::string& error);

// As WriteLh5ArchiveNamed with the input path, as given, as the stored name.
ArchiveWrite WriteLh5Archive(const char* inputPath, const char* archivePath, const char* loadAddress,
                             std::string& error);

// The bytes WriteLh5Archive would write for this input, without the final end-of-archive byte:
// level-1 header (stored name, Crc16, load address segment:offset) and the -lh5- stream, or the
// input unchanged as -lh0- when the encoder gives up. Same encoder, bit for bit.
// Empty when storedName is longer than kMaxStoredNameLength or size does not fit in 32 bits,
// and when the encoder's memory cannot be had: then *outOfMemory, when given, is set (the
// caller decides whether that ends it).
std::vector<uint8_t> BuildLh5Member(const uint8_t* data, size_t size, const std::string& storedName,
                                    uint16_t loadSegment, uint16_t loadOffset, bool* outOfMemory = nullptr);

}  // namespace lzh

#endif
