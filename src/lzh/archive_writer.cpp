#include "lzh/archive_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#include "byte_stream.h"
#include "encoder_core.h"
#include "lzh/encoder.h"
#include "lzh/fatal_error.h"
#include "lzh/crc16.h"
#include "lzh/messages.h"
#include "lzh/member_header.h"

#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace lzh {
namespace {

constexpr size_t kStoreCopyPiece = 8192;

unsigned HexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return 0;
}

void WriteAll(std::FILE* file, const void* data, size_t n) {
  if (std::fwrite(data, 1, n, file) != n) FatalError(kMessageUnableToWrite);
}

std::string DirectoryOf(const std::string& path) {
  size_t cut = path.find_last_of('/');
#ifdef _WIN32
  const size_t backslash = path.find_last_of("\\:");
  if (backslash != std::string::npos && (cut == std::string::npos || backslash > cut)) cut = backslash;
#endif
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// A new file of a name nobody else holds, beside the archive so that renaming it over
// the archive stays on one volume. Created exclusively, never an existing file reopened.
std::FILE* CreateTemporaryBeside(const char* archivePath, std::string& temporaryPath) {
  static unsigned sequence = 0;
  const std::string directory = DirectoryOf(archivePath);
  const unsigned long process = static_cast<unsigned long>(getpid());
  for (int attempt = 0; attempt < 1000; ++attempt) {
    char name[48];
    std::snprintf(name, sizeof(name), "~lh5%lx_%u.tmp", process & 0xFFFFFFul, sequence++);
    temporaryPath = directory + name;
    const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, 0644);
    if (fd >= 0) {
      std::FILE* file = fdopen(fd, "wb");
      if (file == nullptr) {
        close(fd);
        std::remove(temporaryPath.c_str());
      }
      return file;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// The input did not shrink under the encoder: copy it unchanged over what was written.
bool StoreInput(std::FILE* input, std::FILE* output, long dataPosition, uint32_t& size, uint16_t& crc) {
  if (std::fseek(input, 0, SEEK_SET) != 0 || std::fseek(output, dataPosition, SEEK_SET) != 0) return false;
  uint8_t piece[kStoreCopyPiece];
  size = 0;
  crc = 0;
  size_t n;
  while ((n = std::fread(piece, 1, sizeof(piece), input)) > 0) {
    WriteAll(output, piece, n);
    crc = Crc16(piece, n, crc);
    size += static_cast<uint32_t>(n);
  }
  return true;
}

bool ReplaceArchive(const std::string& temporaryPath, const char* archivePath) {
#ifdef _WIN32
  std::remove(archivePath);  // rename does not replace here
#endif
  if (std::rename(temporaryPath.c_str(), archivePath) == 0) return true;
  std::remove(temporaryPath.c_str());
  return false;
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
  std::string temporaryPath;
  std::FILE* output = CreateTemporaryBeside(archivePath, temporaryPath);
  if (output == nullptr) FatalError(kMessageCantOpenTemporary);

  uint16_t segment;
  uint16_t offset;
  ParseLoadAddress(loadAddress, &segment, &offset);

  std::FILE* input = std::fopen(inputPath, "rb");
  if (input == nullptr) {
    std::fprintf(stderr, kFormatCantOpen, inputPath);
    std::fclose(output);
    std::remove(temporaryPath.c_str());
    return false;
  }

  std::vector<uint8_t> header(MemberHeaderBytes(nameLength), 0);
  WriteAll(output, header.data(), header.size());  // placeholder of the final length
  const long dataPosition = static_cast<long>(header.size());

  EncodeCounters counters;
  EncodeLh5(input, output, counters);
  const char* method = kMethodLh5;
  uint32_t compressedSize = counters.bytesWritten;
  uint32_t originalSize = counters.bytesRead;
  uint16_t crc = counters.crc;
  if (counters.unpackable) {
    method = kMethodLh0;
    if (!StoreInput(input, output, dataPosition, originalSize, crc)) {
      std::fprintf(stderr, kFormatCantOpen, inputPath);
      std::fclose(input);
      std::fclose(output);
      std::remove(temporaryPath.c_str());
      return false;
    }
    compressedSize = originalSize;
  }
  std::fclose(input);

  FillMemberHeader(header.data(), method, compressedSize, originalSize, segment, offset, storedName,
                   nameLength, crc);
  std::fseek(output, 0, SEEK_SET);
  WriteAll(output, header.data(), header.size());
  std::fseek(output, 0, SEEK_END);
  std::fputc(kEndOfArchive, output);
  const bool writeError = std::ferror(output) != 0;
  if (std::fclose(output) != 0 || writeError) FatalError(kMessageCantWrite);
  return ReplaceArchive(temporaryPath, archivePath);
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
