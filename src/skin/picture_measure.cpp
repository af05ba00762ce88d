#include "skin/picture_measure.h"

#include <cstring>

#include "lzh/archive_writer.h"
#include "lzh/messages.h"
#include "platform/files.h"
#include "state/work_files.h"

namespace {
// The size of the archive work file just written, which is then deleted; 0 when none was.
uint32_t TakeArchiveSize() {
  uint64_t size = 0;
  const bool written = FileSizeOf(WorkFiles::kPictureArchive, &size);
  RemoveFile(WorkFiles::kPictureArchive);
  return written && size < 0xFFFFFFFFu ? static_cast<uint32_t>(size) : 0;
}
// The archive of the bytes stored as path, its end byte included; empty when none can be built,
// with the encoder's reason in `fault` when its memory cannot be had.
std::vector<uint8_t> PictureArchive(const char* path, const std::vector<uint8_t>& bytes, std::string& fault) {
  uint16_t segment = 0, offset = 0;
  lzh::ParseLoadAddress(lzh::kPictureLoadAddress, &segment, &offset);
  bool outOfMemory = false;
  std::vector<uint8_t> archive =
      lzh::BuildLh5Member(bytes.data(), bytes.size(), path, segment, offset, &outOfMemory);
  if (outOfMemory) fault = lzh::kMessageOutOfMemory;
  if (!archive.empty()) archive.push_back(0);  // the end of the archive
  return archive;
}
}  // namespace

uint32_t MeasurePictureArchive(const char* path, std::string& fault) {
  if (std::strlen(path) > lzh::kMaxStoredNameLength) return 0;
  RemoveFile(WorkFiles::kPictureArchive);
  if (lzh::WriteLh5Archive(path, WorkFiles::kPictureArchive, lzh::kPictureLoadAddress, fault) ==
      lzh::ArchiveWrite::kFailed)
    return 0;
  return TakeArchiveSize();
}

uint32_t MeasurePictureArchive(const char* path, const std::vector<uint8_t>& bytes, std::string& fault) {
  const std::vector<uint8_t> archive = PictureArchive(path, bytes, fault);
  if (archive.empty()) return 0;
  RemoveFile(WorkFiles::kPictureArchive);
  if (!WriteWholeFile(WorkFiles::kPictureArchive, archive)) RemoveFile(WorkFiles::kPictureArchive);
  return TakeArchiveSize();
}

uint32_t PictureArchiveSize(const char* path, const std::vector<uint8_t>& bytes, std::string& fault) {
  const size_t size = PictureArchive(path, bytes, fault).size();
  return size < 0xFFFFFFFFu ? static_cast<uint32_t>(size) : 0;
}
