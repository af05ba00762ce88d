// Expand: the file-to-file extractor. Faults in the member end the process.
#include "lzh/expand.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "lh5_decoder.h"
#include "lzh/fatal_error.h"
#include "lzh/messages.h"
#include "lzh/member_header.h"
#include "member_method.h"

namespace lzh {
namespace {

constexpr size_t kStoredPiece = 8192;

// The H bytes after the checksum byte of the last member read.
uint8_t headerBytes[256];

enum class HeaderRead { kMember, kEndOfArchive, kNoHeader };

class FileCompressedSource final : public CompressedSource {
 public:
  explicit FileCompressedSource(std::FILE* file) : file_(file) {}
  size_t Fetch(uint8_t* destination, size_t n) override { return std::fread(destination, 1, n, file_); }

 private:
  std::FILE* file_;
};

bool SeekTo(std::FILE* file, uint32_t offset) {
  if (offset <= static_cast<uint32_t>(LONG_MAX))
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
  return std::fseek(file, LONG_MAX, SEEK_SET) == 0 &&
         std::fseek(file, static_cast<long>(offset - static_cast<uint32_t>(LONG_MAX)), SEEK_CUR) == 0;
}

uint8_t HeaderByte(size_t offset) { return headerBytes[offset - kHeaderPrefixBytes]; }

HeaderRead ReadHeader(std::FILE* archive, uint32_t headerOffset) {
  // Fields a short header does not reach read as 0, never as an earlier member's.
  std::memset(headerBytes, 0, sizeof(headerBytes));
  if (!SeekTo(archive, headerOffset)) return HeaderRead::kNoHeader;
  const int h = std::fgetc(archive);
  if (h == EOF) return HeaderRead::kNoHeader;
  if (h == 0) return HeaderRead::kEndOfArchive;
  const int sum = std::fgetc(archive);
  if (sum == EOF || std::fread(headerBytes, 1, static_cast<size_t>(h), archive) != static_cast<size_t>(h)) {
    return HeaderRead::kNoHeader;
  }
  if (HeaderChecksum(headerBytes, static_cast<size_t>(h)) != sum) FatalError(kMessageHeaderSumError);
  return HeaderRead::kMember;
}

void WritePiece(std::FILE* destination, const uint8_t* data, size_t n) {
  if (std::fwrite(data, 1, n, destination) != n) FatalError(kMessageUnableToWrite);
}

void CopyStored(std::FILE* archive, std::FILE* destination, uint32_t size) {
  uint8_t piece[kStoredPiece];
  while (size > 0) {
    const size_t n = size < kStoredPiece ? size : kStoredPiece;
    if (std::fread(piece, 1, n, archive) != n) FatalError(kMessageCantRead);
    WritePiece(destination, piece, n);
    size -= static_cast<uint32_t>(n);
  }
}

void DecodeCompressed(std::FILE* archive, std::FILE* destination, MemberMethod method,
                      uint32_t compressedSize, uint32_t size) {
  Lh5Decoder* decoder = Lh5Decoder::Instance();
  if (decoder == nullptr) FatalError(kMessageOutOfMemory);
  FileCompressedSource source(archive);
  decoder->Start(DictionaryBitsOf(method), source, compressedSize, /*strict=*/false);
  while (size > 0) {
    const unsigned n = size < decoder->PieceSize() ? size : decoder->PieceSize();
    if (decoder->DecodePiece(n) != DecodeStatus::kOk) FatalError(kMessageBadTable);
    WritePiece(destination, decoder->Piece(), n);
    size -= n;
  }
}

void ExtractMember(std::FILE* archive, std::FILE* destination) {
  const MemberMethod method = MethodOf(&headerBytes[kMethodOffset - kHeaderPrefixBytes]);
  if (method == MemberMethod::kUnknown) {
    std::fprintf(stderr, kFormatUnknownMethod, static_cast<unsigned>(HeaderByte(kMethodOffset + 3)));
    return;
  }
  const uint32_t compressedSize =
      ReadLittleEndian32(&headerBytes[kCompressedSizeOffset - kHeaderPrefixBytes]);
  const uint32_t size = ReadLittleEndian32(&headerBytes[kOriginalSizeOffset - kHeaderPrefixBytes]);
  if (method == MemberMethod::kStored) {
    CopyStored(archive, destination, size);
  } else {
    DecodeCompressed(archive, destination, method, compressedSize, size);
  }
}

}  // namespace

void Expand(const char* archivePath, uint32_t headerOffset, char* destinationPath) {
  std::FILE* archive = std::fopen(archivePath, "rb");
  HeaderRead header = HeaderRead::kNoHeader;
  if (archive == nullptr) {
    std::fprintf(stderr, kFormatCantOpen, archivePath);
  } else {
    header = ReadHeader(archive, headerOffset);
    if (header == HeaderRead::kNoHeader)
      std::fprintf(stderr, kFormatNoHeader, static_cast<unsigned long>(headerOffset));
  }
  std::FILE* destination = std::fopen(destinationPath, "wb");
  if (destination == nullptr) {
    std::fprintf(stderr, kFormatCantCreate, destinationPath);
  } else {
    if (header == HeaderRead::kMember) {
      ExtractMember(archive, destination);
    } else if (header == HeaderRead::kEndOfArchive) {
      std::fprintf(stderr, kFormatUnknownMethod, 0u);  // no method at an end-of-archive mark
    }
    if (std::fclose(destination) != 0) FatalError(kMessageUnableToWrite);
  }
  if (archive != nullptr) std::fclose(archive);
}

}  // namespace lzh
