// lh5: packs a file the way Load Image measures a picture, and extracts a member as Expand
// does, but with every failure reported by the exit status and DEST left as it was.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "lzh/archive_writer.h"
#include "lzh/expand.h"
#include "lzh/file_access.h"
#include "state/version.h"

namespace {

constexpr char kUsage[] =
    "usage: lh5 pack INPUT ARCHIVE [--name STORED] [--load SEG:OFF]\n"
    "       lh5 expand ARCHIVE OFFSET DEST [--max-size BYTES]\n"
    "       lh5 --help\n"
    "\n"
    "pack    writes INPUT as the single member of an LHA archive: a level-1 header, the\n"
    "        -lh5- stream (or the bytes stored as -lh0- when they do not shrink) and the\n"
    "        end-of-archive byte; prints the archive size in bytes. The stored name is\n"
    "        INPUT as given unless --name is given (at most 230 bytes); the load address\n"
    "        in the time-stamp field is 4000:0000 unless --load is given (hexadecimal).\n"
    "        ARCHIVE is written beside its final name and takes it only when complete;\n"
    "        ARCHIVE may not be INPUT under another name.\n"
    "expand  extracts the member (-lh0-, -lh4-, -lh5-; header level 0, 1 or 2) whose\n"
    "        header starts at byte OFFSET (decimal, or hexadecimal with 0x) of ARCHIVE into\n"
    "        DEST and checks its CRC. A member that declares more bytes once decoded than\n"
    "        the room free where DEST goes, or than BYTES when --max-size is given, is\n"
    "        refused unread. On any failure it says why, exits with status 1 and leaves\n"
    "        DEST as it was; DEST may not be ARCHIVE under another name.\n"
    "Inputs must be regular files: a folder, FIFO or device is refused. ARCHIVE and DEST\n"
    "are new files or regular files (a symbolic link to one writes its target): a\n"
    "folder, FIFO, device or a link to one is never replaced.\n";

int Usage(const char* problem) {
  std::fprintf(stderr, "lh5: %s\n%s", problem, kUsage);
  return 2;
}

bool IsHex(const std::string& digits) {
  if (digits.empty() || digits.size() > 4) return false;
  for (char c : digits) {
    if (!std::strchr("0123456789abcdefABCDEF", c)) return false;
  }
  return true;
}

// SEG:OFF, each one to four hexadecimal digits.
bool ValidLoadAddress(const std::string& text) {
  const size_t colon = text.find(':');
  return colon != std::string::npos && IsHex(text.substr(0, colon)) && IsHex(text.substr(colon + 1));
}

// Decimal, or hexadecimal after 0x; a leading 0 is a decimal digit, never octal.
bool ParseOffset(const char* text, unsigned long& offset) {
  int base = 10;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text += 2;
  }
  const char* digits = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
  if (*text == '\0' || std::strspn(text, digits) != std::strlen(text)) return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, base);
  if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull) return false;
  offset = static_cast<unsigned long>(value);
  return true;
}

long FileSize(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return -1;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  std::fclose(file);
  return size;
}

// Refuses an output that a new file must not replace: a device, FIFO or folder (or a link to one).
bool OutputRefused(const char* role, const char* path) {
  std::string reason;
  if (lzh::CanReplaceAsFile(path, reason)) return false;
  std::fprintf(stderr, "lh5: %s %s %s; name a file\n", role, path, reason.c_str());
  return true;
}

// The bytes free on the file system that path's new file goes to; UINT64_MAX when unknown.
uint64_t RoomFor(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(lzh::ReplacedPath(path)).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  return error ? UINT64_MAX : static_cast<uint64_t>(space.available);
}

int Pack(int argc, char** argv) {
  if (argc < 4) return Usage("pack needs INPUT and ARCHIVE");
  const char* input = argv[2];
  const char* archive = argv[3];
  std::string name = input;
  std::string load = lzh::kPictureLoadAddress;
  for (int i = 4; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Usage(("missing value after " + option).c_str());
    if (option == "--name") {
      name = argv[i + 1];
    } else if (option == "--load") {
      load = argv[i + 1];
      if (!ValidLoadAddress(load)) return Usage("--load takes SEG:OFF, one to four hexadecimal digits each");
    } else {
      return Usage(("unknown option " + option).c_str());
    }
  }
  if (name.size() > lzh::kMaxStoredNameLength) return Usage("the stored name is longer than 230 bytes");
  if (lzh::SameFile(input, archive)) {
    std::fprintf(stderr, "lh5: ARCHIVE %s is INPUT itself; name another file\n", archive);
    return 1;
  }
  if (OutputRefused("ARCHIVE", archive)) return 1;
  // The writer's own faults end the process through FatalError, so catch this common one here.
  const std::filesystem::path folder = std::filesystem::path(archive).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    std::fprintf(stderr, "lh5: no folder %s for the archive\n", folder.string().c_str());
    return 1;
  }
  if (!lzh::WriteLh5ArchiveNamed(input, archive, load.c_str(), name.c_str())) {
    std::fprintf(stderr, "lh5: no archive written\n");
    return 1;
  }
  std::printf("%ld\n", FileSize(archive));
  return 0;
}

int ExpandMember(int argc, char** argv) {
  if (argc != 5 && argc != 7) return Usage("expand needs ARCHIVE, OFFSET and DEST");
  unsigned long offset = 0;
  if (!ParseOffset(argv[3], offset)) return Usage("OFFSET must be a number from 0 to 4294967295");
  unsigned long maxSize = 0;
  const bool bounded = argc == 7;
  if (bounded && (std::strcmp(argv[5], "--max-size") != 0 || !ParseOffset(argv[6], maxSize)))
    return Usage("expand takes --max-size BYTES after DEST, a number from 0 to 4294967295");
  const char* archive = argv[2];
  const char* destination = argv[4];
  std::error_code error;
  if (std::filesystem::is_directory(destination, error)) {
    std::fprintf(stderr, "lh5: DEST %s is a folder; name a file\n", destination);
    return 1;
  }
  if (lzh::SameFile(archive, destination)) {
    std::fprintf(stderr, "lh5: DEST %s is the archive itself; name another file\n", destination);
    return 1;
  }
  if (OutputRefused("DEST", destination)) return 1;
  // What it packs it expands: the member is bounded by the room DEST can take, and by BYTES.
  const uint64_t room = RoomFor(destination);
  uint32_t bound = UINT32_MAX;
  std::string boundText;
  if (bounded && maxSize <= room) {
    bound = static_cast<uint32_t>(maxSize);
    boundText = "--max-size " + std::to_string(maxSize) + "; give a larger --max-size BYTES to expand it";
  } else if (room < UINT32_MAX) {
    bound = static_cast<uint32_t>(room);
    boundText = "the " + std::to_string(room) + " bytes free where DEST goes; make room there or name a DEST " +
                "on another file system";
  }
  std::string reason;
  if (!lzh::ExtractMemberToFile(archive, static_cast<uint32_t>(offset), destination, reason, bound,
                                boundText)) {
    std::fprintf(stderr, "lh5: %s: %s; %s left as it was\n", archive, reason.c_str(), destination);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("no command");
  const std::string command = argv[1];
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "--version") {
    std::printf("lh5 %s\n", kLumoraVersion);
    return 0;
  }
  if (command == "pack") return Pack(argc, argv);
  if (command == "expand") return ExpandMember(argc, argv);
  return Usage(("unknown command " + command).c_str());
}
