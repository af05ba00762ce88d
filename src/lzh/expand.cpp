// The file-to-file extractors: Expand, whose faults in the member end the process, and
// ExtractMemberToFile, which reports every fault and replaces its destination only when whole.
#include "lzh/expand.h"

#include <cstdio>
#include <cstring>

#include "archive_member.h"
#include "byte_stream.h"
#include "file_replacement.h"
#include "lh5_decoder.h"
#include "lzh/crc16.h"
#include "lzh/fatal_error.h"
#include "lzh/file_access.h"
#include "lzh/member_header.h"
#include "lzh/messages.h"

namespace lzh {
namespace {

constexpr size_t kStoredPiece = 8192;
// An archive holds members at 32-bit offsets, each of at most 4 GiB of data.
constexpr uint64_t kMaxArchiveBytes = 2 * 0x100000000ull;
// The header fields Expand reads: the size, checksum, method and both sizes.
constexpr size_t kLeastExpandHeader = kOriginalSizeOffset + 4 - kHeaderPrefixBytes;

enum class DataStatus { kOk, kCutShort, kBadTable, kOutOfMemory };

DataStatus CopyStored(std::FILE* archive, ByteSink& destination, uint32_t size) {
  uint8_t piece[kStoredPiece];
  while (size > 0) {
    const size_t n = size < kStoredPiece ? size : kStoredPiece;
    if (std::fread(piece, 1, n, archive) != n) return DataStatus::kCutShort;
    destination.Write(piece, n);
    size -= static_cast<uint32_t>(n);
  }
  return DataStatus::kOk;
}

// Decoding that needs a bit past the member's compressed data ends: nothing that is not in the
// member is made up.
DataStatus DecodeCompressed(std::FILE* archive, ByteSink& destination, uint32_t compressedSize,
                            uint32_t originalSize) {
  Lh5Decoder* decoder = Lh5Decoder::Instance();
  if (decoder == nullptr) return DataStatus::kOutOfMemory;
  FileSource source(archive);
  decoder->Start(source, compressedSize, /*strict=*/true);
  uint32_t size = originalSize;
  while (size > 0) {
    const unsigned n = size < decoder->PieceSize() ? size : decoder->PieceSize();
    switch (decoder->DecodePiece(n)) {
      case DecodeStatus::kOk:
        break;
      case DecodeStatus::kTruncated:
        return DataStatus::kCutShort;
      case DecodeStatus::kBadTable:
        return DataStatus::kBadTable;
    }
    destination.Write(decoder->Piece(), n);
    size -= n;
  }
  return DataStatus::kOk;
}

DataStatus ExtractData(std::FILE* archive, MemberMethod method, uint32_t compressedSize,
                       uint32_t originalSize, ByteSink& destination) {
  if (method == MemberMethod::kStored) return CopyStored(archive, destination, originalSize);
  return DecodeCompressed(archive, destination, compressedSize, originalSize);
}

class Crc16Sink final : public ByteSink {
 public:
  explicit Crc16Sink(ByteSink& next) : next_(next) {}
  void Write(const uint8_t* data, size_t n) override {
    crc_ = Crc16(data, n, crc_);
    next_.Write(data, n);
  }
  uint16_t crc() const { return crc_; }

 private:
  ByteSink& next_;
  uint16_t crc_ = 0;
};

bool SeekTo(std::FILE* file, uint32_t offset) {
  if (std::fseek(file, 0, SEEK_SET) != 0) return false;
  constexpr uint32_t kStep = 0x40000000u;
  for (uint32_t left = offset; left > 0;) {
    const uint32_t step = left > kStep ? kStep : left;
    if (std::fseek(file, static_cast<long>(step), SEEK_CUR) != 0) return false;
    left -= step;
  }
  return true;
}

// What Expand reads of a header: its size H and checksum, the H bytes, and from them the method
// and the sizes; the data follows the H + 2 bytes. False when no such header can be read.
enum class ExpandHeader { kRead, kEndOfArchive, kNone, kSumMismatch };

ExpandHeader ReadExpandHeader(std::FILE* archive, uint32_t headerOffset, MemberHeader& header) {
  uint8_t bytes[kHeaderPrefixBytes + 255];
  if (!SeekTo(archive, headerOffset)) return ExpandHeader::kNone;
  const int h = std::fgetc(archive);
  if (h == EOF) return ExpandHeader::kNone;
  if (h == 0) return ExpandHeader::kEndOfArchive;
  const size_t size = static_cast<size_t>(h);
  if (size < kLeastExpandHeader || std::fread(bytes + 1, 1, size + 1, archive) != size + 1)
    return ExpandHeader::kNone;
  header.headerSize = size;
  header.methodBytes.assign(reinterpret_cast<const char*>(bytes + kMethodOffset), kMethodLength);
  header.method = MethodOf(bytes + kMethodOffset);
  header.compressedSize = ReadLittleEndian32(bytes + kCompressedSizeOffset);
  header.originalSize = ReadLittleEndian32(bytes + kOriginalSizeOffset);
  return HeaderChecksum(bytes + kHeaderPrefixBytes, size) == bytes[kHeaderSumOffset]
             ? ExpandHeader::kRead
             : ExpandHeader::kSumMismatch;
}

bool Fail(std::string& error, const std::string& reason) {
  error = reason;
  return false;
}

std::string TooLargeReason(uint32_t declared, uint32_t bound, const std::string& boundText) {
  return "the member declares " + std::to_string(declared) + " bytes once decoded, more than " +
         (boundText.empty() ? "the " + std::to_string(bound) + " a BIOS module may hold" : boundText);
}

}  // namespace

void Expand(const char* archivePath, uint32_t headerOffset, char* destinationPath) {
  std::string reason;
  std::FILE* archive = OpenInputFile(archivePath, kMaxArchiveBytes, nullptr, reason);
  MemberHeader header;
  ExpandHeader status = ExpandHeader::kNone;
  if (archive == nullptr) {
    std::fprintf(stderr, kFormatCantOpen, archivePath);
  } else {
    status = ReadExpandHeader(archive, headerOffset, header);
    if (status == ExpandHeader::kSumMismatch) FatalError(kMessageHeaderSumError);
    if (status == ExpandHeader::kNone)
      std::fprintf(stderr, kFormatNoHeader, static_cast<unsigned long>(headerOffset));
  }
  if (archive != nullptr && SameFile(archivePath, destinationPath)) {
    std::fprintf(stderr, kFormatDestinationIsArchive, destinationPath);
    std::fclose(archive);
    return;
  }
  std::FILE* destination = std::fopen(destinationPath, "wb");
  if (destination == nullptr) {
    std::fprintf(stderr, kFormatCantCreate, destinationPath);
  } else {
    if (status == ExpandHeader::kEndOfArchive) {
      std::fprintf(stderr, kFormatUnknownMethod, 0u);  // no method at an end-of-archive mark
    } else if (status == ExpandHeader::kRead && header.method == MemberMethod::kUnknown) {
      std::fprintf(stderr, kFormatUnknownMethod, static_cast<unsigned char>(header.methodBytes[3]));
    } else if (status == ExpandHeader::kRead && header.originalSize > kMaxModuleOriginalSize) {
      std::fprintf(stderr, kFormatTooLargeToExpand, static_cast<unsigned long>(header.originalSize));
    } else if (status == ExpandHeader::kRead) {
      BlockFileSink sink(destination);
      const DataStatus data =
          ExtractData(archive, header.method, header.compressedSize, header.originalSize, sink);
      sink.Flush();
      switch (data) {
        case DataStatus::kOk:
          break;
        case DataStatus::kCutShort:
          FatalError(kMessageCantRead);
        case DataStatus::kBadTable:
          FatalError(kMessageBadTable);
        case DataStatus::kOutOfMemory:
          FatalError(kMessageOutOfMemory);
      }
    }
    const bool writeError = std::ferror(destination) != 0;
    if (std::fclose(destination) != 0 || writeError) FatalError(kMessageUnableToWrite);
  }
  if (archive != nullptr) std::fclose(archive);
}

bool ExtractMemberToFile(const char* archivePath, uint32_t headerOffset, const char* destinationPath,
                         std::string& error, uint32_t maxOriginalSize, const std::string& boundText) {
  uint64_t archiveSize = 0;
  std::FILE* archive = OpenInputFile(archivePath, kMaxArchiveBytes, &archiveSize, error);
  if (archive == nullptr) return false;
  struct ArchiveCloser {
    std::FILE* file;
    ~ArchiveCloser() { std::fclose(file); }
  } closer{archive};

  ArchiveMember member;
  std::string reason;
  if (!ReadArchiveMember(archive, archiveSize, headerOffset, member, reason))
    return Fail(error, reason + " at offset " + std::to_string(headerOffset));
  if (member.method == MemberMethod::kUnknown) return Fail(error, "unknown method " + member.methodBytes);
  if (member.originalSize > maxOriginalSize)
    return Fail(error, TooLargeReason(member.originalSize, maxOriginalSize, boundText));
  if (member.method == MemberMethod::kStored && member.originalSize > member.compressedSize)
    return Fail(error, "the archive ends inside the member's data");

  std::string notAFile;
  if (!CanReplaceAsFile(destinationPath, notAFile))
    return Fail(error, std::string(destinationPath) + " " + notAFile + "; name a file");
  FileReplacement replacement(destinationPath);
  if (replacement.file() == nullptr)
    return Fail(error, std::string("cannot create a file beside ") + destinationPath);
  BlockFileSink file(replacement.file());
  Crc16Sink sink(file);
  const DataStatus data =
      ExtractData(archive, member.method, member.compressedSize, member.originalSize, sink);
  file.Flush();
  switch (data) {
    case DataStatus::kOk:
      break;
    case DataStatus::kCutShort:
      return Fail(error, member.method == MemberMethod::kStored
                             ? "the archive ends inside the member's data"
                             : "the compressed data ends before the member's size is reached");
    case DataStatus::kBadTable:
      return Fail(error, "corrupt member data (bad table)");
    case DataStatus::kOutOfMemory:
      return Fail(error, "out of memory");
  }
  if (sink.crc() != member.crc) {
    char text[80];
    std::snprintf(text, sizeof(text), "CRC mismatch: the data gives %04X, the header says %04X", sink.crc(),
                  member.crc);
    return Fail(error, text);
  }
  switch (replacement.Commit()) {
    case FileReplacement::Outcome::kDone:
      return true;
    case FileReplacement::Outcome::kWriteFailed:
      return Fail(error, std::string("cannot write beside ") + destinationPath);
    case FileReplacement::Outcome::kNotAFile:
      return Fail(error, std::string(destinationPath) + " is no longer a regular file; name a file");
    case FileReplacement::Outcome::kRenameFailed:
      break;
  }
  return Fail(error, std::string("cannot replace ") + destinationPath);
}

}  // namespace lzh
