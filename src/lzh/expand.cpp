// The file-to-file extractors: Expand, whose faults in the member end the process, and
// ExtractMemberToFile, which reports every fault and replaces its destination only when whole.
#include "lzh/expand.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "byte_stream.h"
#include "file_replacement.h"
#include "lh5_decoder.h"
#include "lzh/crc16.h"
#include "lzh/fatal_error.h"
#include "lzh/member_header.h"
#include "lzh/messages.h"

namespace lzh {
namespace {

constexpr size_t kStoredPiece = 8192;

enum class DataStatus { kOk, kCutShort, kBadTable, kOutOfMemory };

bool SeekTo(std::FILE* file, uint32_t offset) {
  if (offset <= static_cast<uint32_t>(LONG_MAX))
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
  return std::fseek(file, LONG_MAX, SEEK_SET) == 0 &&
         std::fseek(file, static_cast<long>(offset - static_cast<uint32_t>(LONG_MAX)), SEEK_CUR) == 0;
}

// Reads the header at headerOffset, leaving the archive at the member's data.
HeaderStatus ReadHeaderAt(std::FILE* archive, uint32_t headerOffset, MemberHeader& header) {
  uint8_t bytes[kHeaderPrefixBytes + 255];
  size_t available = 0;
  if (SeekTo(archive, headerOffset)) {
    const int h = std::fgetc(archive);
    if (h != EOF) {
      bytes[0] = static_cast<uint8_t>(h);
      available = 1 + (h == 0 ? 0 : std::fread(bytes + 1, 1, static_cast<size_t>(h) + 1, archive));
    }
  }
  return ParseMemberHeader(bytes, available, header);
}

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

// Member data past the end of the archive reads as 0xFF: corrupt data, not a short read.
DataStatus DecodeCompressed(std::FILE* archive, ByteSink& destination, const MemberHeader& header) {
  Lh5Decoder* decoder = Lh5Decoder::Instance();
  if (decoder == nullptr) return DataStatus::kOutOfMemory;
  FileSource source(archive);
  decoder->Start(source, header.compressedSize, /*strict=*/false);
  uint32_t size = header.originalSize;
  while (size > 0) {
    const unsigned n = size < decoder->PieceSize() ? size : decoder->PieceSize();
    if (decoder->DecodePiece(n) != DecodeStatus::kOk) return DataStatus::kBadTable;
    destination.Write(decoder->Piece(), n);
    size -= n;
  }
  return DataStatus::kOk;
}

// The member's data, for a sound header of a known method.
DataStatus ExtractData(std::FILE* archive, const MemberHeader& header, ByteSink& destination) {
  if (header.method == MemberMethod::kStored) return CopyStored(archive, destination, header.originalSize);
  return DecodeCompressed(archive, destination, header);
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

// The method byte that tells one unknown method from another.
unsigned MethodByte(const MemberHeader& header) { return static_cast<unsigned char>(header.methodBytes[3]); }

bool Fail(std::string& error, const std::string& reason) {
  error = reason;
  return false;
}

}  // namespace

void Expand(const char* archivePath, uint32_t headerOffset, char* destinationPath) {
  std::FILE* archive = std::fopen(archivePath, "rb");
  MemberHeader header;
  HeaderStatus status = HeaderStatus::kTruncated;
  if (archive == nullptr) {
    std::fprintf(stderr, kFormatCantOpen, archivePath);
  } else {
    status = ReadHeaderAt(archive, headerOffset, header);
    if (status == HeaderStatus::kSumMismatch) FatalError(kMessageHeaderSumError);
    if (status == HeaderStatus::kUnsupportedLevel) {
      std::fprintf(stderr, kFormatUnsupportedLevel, header.level);
    } else if (status == HeaderStatus::kTruncated || status == HeaderStatus::kMalformed) {
      std::fprintf(stderr, kFormatNoHeader, static_cast<unsigned long>(headerOffset));
    }
  }
  std::FILE* destination = std::fopen(destinationPath, "wb");
  if (destination == nullptr) {
    std::fprintf(stderr, kFormatCantCreate, destinationPath);
  } else {
    if (status == HeaderStatus::kEndOfArchive) {
      std::fprintf(stderr, kFormatUnknownMethod, 0u);  // no method at an end-of-archive mark
    } else if (status == HeaderStatus::kSound && header.method == MemberMethod::kUnknown) {
      std::fprintf(stderr, kFormatUnknownMethod, MethodByte(header));
    } else if (status == HeaderStatus::kSound) {
      FileSink sink(destination);
      switch (ExtractData(archive, header, sink)) {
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
                         std::string& error) {
  std::FILE* archive = std::fopen(archivePath, "rb");
  if (archive == nullptr) return Fail(error, std::string("cannot open ") + archivePath);
  struct ArchiveCloser {
    std::FILE* file;
    ~ArchiveCloser() { std::fclose(file); }
  } closer{archive};

  MemberHeader header;
  const HeaderStatus status = ReadHeaderAt(archive, headerOffset, header);
  if (status != HeaderStatus::kSound) {
    return Fail(error, DescribeHeaderStatus(status, header) + " at offset " + std::to_string(headerOffset));
  }
  if (header.method == MemberMethod::kUnknown) return Fail(error, "unknown method " + header.methodBytes);

  FileReplacement replacement(destinationPath);
  if (replacement.file() == nullptr)
    return Fail(error, std::string("cannot create a file beside ") + destinationPath);
  FileSink file(replacement.file());
  Crc16Sink sink(file);
  switch (ExtractData(archive, header, sink)) {
    case DataStatus::kOk:
      break;
    case DataStatus::kCutShort:
      return Fail(error, "the archive ends inside the member's data");
    case DataStatus::kBadTable:
      return Fail(error, "corrupt member data (bad table)");
    case DataStatus::kOutOfMemory:
      return Fail(error, "out of memory");
  }
  if (sink.crc() != header.crc) {
    char text[80];
    std::snprintf(text, sizeof(text), "CRC mismatch: the data gives %04X, the header says %04X", sink.crc(),
                  header.crc);
    return Fail(error, text);
  }
  switch (replacement.Commit()) {
    case FileReplacement::Outcome::kDone:
      return true;
    case FileReplacement::Outcome::kWriteFailed:
      return Fail(error, std::string("cannot write beside ") + destinationPath);
    case FileReplacement::Outcome::kRenameFailed:
      break;
  }
  return Fail(error, std::string("cannot replace ") + destinationPath);
}

}  // namespace lzh
