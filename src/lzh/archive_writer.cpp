#include "lzh/archive_writer.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "byte_stream.h"
#include "encoder_core.h"
#include "file_replacement.h"
#include "lzh/crc16.h"
#include "lzh/encoder.h"
#include "lzh/fatal_error.h"
#include "lzh/file_access.h"
#include "lzh/member_header.h"
#include "lzh/messages.h"

namespace lzh {
namespace {

constexpr size_t kStoreCopyPiece = 8192;

unsigned HexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return 0;
}

// The input did not shrink under the encoder: copy it unchanged over what was written.
bool StoreInput(std::FILE* input, std::FILE* output, long dataPosition, uint32_t& size, uint16_t& crc) {
  if (std::fseek(input, 0, SEEK_SET) != 0 || std::fseek(output, dataPosition, SEEK_SET) != 0) return false;
  uint8_t piece[kStoreCopyPiece];
  size = 0;
  crc = 0;
  size_t n;
  while ((n = std::fread(piece, 1, sizeof(piece), input)) > 0) {
    std::fwrite(piece, 1, n, output);
    crc = Crc16(piece, n, crc);
    size += static_cast<uint32_t>(n);
  }
  return std::ferror(input) == 0;
}

}  // namespace

void ParseLoadAddress(const char* text, uint16_t* segment, uint16_t* offset) {
  uint32_t accumulator = 0;
  uint32_t segmentValue = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == ':') {
      segmentValue = accumulator;
      accumulator = 0;
    } else {
      accumulator = (accumulator << 4) + HexValue(*c);
    }
  }
  *segment = static_cast<uint16_t>(segmentValue);
  *offset = static_cast<uint16_t>(accumulator);
}

bool WriteLh5ArchiveNamed(const char* inputPath, const char* archivePath, const char* loadAddress,
                          const char* storedName) {
  const size_t nameLength = std::strlen(storedName);
  if (nameLength > kMaxStoredNameLength) {
    std::fprintf(stderr, kFormatNameTooLong, storedName);
    return false;
  }
  std::string notAFile;
  if (!CanReplaceAsFile(archivePath, notAFile)) {
    std::fprintf(stderr, kFormatNotAFile, archivePath);
    return false;
  }
  FileReplacement replacement(archivePath);
  std::FILE* output = replacement.file();
  if (output == nullptr) FatalError(kMessageCantOpenTemporary);

  uint16_t segment;
  uint16_t offset;
  ParseLoadAddress(loadAddress, &segment, &offset);

  // Only a regular file whose size the header's 32-bit fields can hold.
  std::string reason;
  InputFault fault;
  std::FILE* input = OpenInputFile(inputPath, UINT32_MAX, nullptr, reason, &fault);
  if (input == nullptr) {
    std::fprintf(stderr,
                 fault == InputFault::kNotAFile   ? kFormatNotAFile
                 : fault == InputFault::kTooLarge ? kFormatTooLarge
                                                  : kFormatCantOpen,
                 inputPath);
    return false;
  }

  std::vector<uint8_t> header(MemberHeaderBytes(nameLength), 0);
  std::fwrite(header.data(), 1, header.size(), output);  // placeholder of the final length
  const long dataPosition = static_cast<long>(header.size());

  EncodeCounters counters;
  EncodeLh5(input, output, counters);
  bool readFailed = std::ferror(input) != 0;
  const char* method = kMethodLh5;
  uint32_t compressedSize = counters.bytesWritten;
  uint32_t originalSize = counters.bytesRead;
  uint16_t crc = counters.crc;
  if (counters.unpackable && !readFailed) {
    method = kMethodLh0;
    readFailed = !StoreInput(input, output, dataPosition, originalSize, crc);
    compressedSize = originalSize;
  }
  std::fclose(input);
  if (readFailed) {
    std::fprintf(stderr, kFormatCantRead, inputPath);
    return false;
  }

  FillMemberHeader(header.data(), method, compressedSize, originalSize, segment, offset, storedName,
                   nameLength, crc);
  std::fseek(output, 0, SEEK_SET);
  std::fwrite(header.data(), 1, header.size(), output);
  std::fseek(output, 0, SEEK_END);
  std::fputc(kEndOfArchive, output);
  switch (replacement.Commit()) {
    case FileReplacement::Outcome::kDone:
      return true;
    case FileReplacement::Outcome::kWriteFailed:
      FatalError(kMessageCantWrite);  // the new file is already removed
    case FileReplacement::Outcome::kNotAFile:
      std::fprintf(stderr, kFormatNotAFile, archivePath);
      break;
    case FileReplacement::Outcome::kRenameFailed:
      break;
  }
  return false;
}

void WriteLh5Archive(const char* inputPath, const char* archivePath, const char* loadAddress) {
  WriteLh5ArchiveNamed(inputPath, archivePath, loadAddress, inputPath);
}

std::vector<uint8_t> BuildLh5Member(const uint8_t* data, size_t size, const std::string& storedName,
                                    uint16_t loadSegment, uint16_t loadOffset) {
  std::vector<uint8_t> member;
  if (storedName.size() > kMaxStoredNameLength || size > UINT32_MAX) return member;
  const size_t headerBytes = MemberHeaderBytes(storedName.size());
  member.reserve(headerBytes + size);
  member.resize(headerBytes);

  MemorySource source(data, size);
  VectorSink sink(member);
  EncodeCounters counters;
  EncodeLh5Stream(source, sink, counters);
  const char* method = kMethodLh5;
  uint32_t compressedSize = counters.bytesWritten;
  if (counters.unpackable) {
    method = kMethodLh0;
    member.resize(headerBytes);
    member.insert(member.end(), data, data + size);
    compressedSize = static_cast<uint32_t>(size);
  }
  FillMemberHeader(member.data(), method, compressedSize, static_cast<uint32_t>(size), loadSegment,
                   loadOffset, storedName.data(), storedName.size(), Crc16(data, size));
  return member;
}

}  // namespace lzh
