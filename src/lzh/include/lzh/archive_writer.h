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

// Writes the archive for inputPath under the stored name storedName. The archive goes to a
// new file beside archivePath and replaces it only when complete. Returns false, with a
// message on standard error and archivePath untouched, when the input cannot be opened or
// read, is not a regular file, is 4 GiB or more (the header's sizes are 32 bits), or the
// name is longer than kMaxStoredNameLength, or archivePath is no file it may replace
// (CanReplaceAsFile: a folder, FIFO or device stays as it is); a temporary file that cannot
// be created or a failed write ends the process through FatalError, with the new file removed.
bool WriteLh5ArchiveNamed(const char* inputPath, const char* archivePath, const char* loadAddress,
                          const char* storedName);

// As WriteLh5ArchiveNamed with the input path, as given, as the stored name. The caller
// learns the outcome from whether the archive exists afterwards.
void WriteLh5Archive(const char* inputPath, const char* archivePath, const char* loadAddress);

// The bytes WriteLh5Archive would write for this input, without the final end-of-archive byte:
// level-1 header (stored name, Crc16, load address segment:offset) and the -lh5- stream, or the
// input unchanged as -lh0- when the encoder gives up. Same encoder, bit for bit.
// Empty when storedName is longer than kMaxStoredNameLength or size does not fit in 32 bits.
std::vector<uint8_t> BuildLh5Member(const uint8_t* data, size_t size, const std::string& storedName,
                                    uint16_t loadSegment, uint16_t loadOffset);

}  // namespace lzh

#endif
