#include "skin/picture_measure.h"

#include <cstring>

#include "lzh/archive_writer.h"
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
// The archive of the bytes stored as path, its end byte included; empty when none can be built.
std::vector<uint8_t> PictureArchive(const char* path, const std::vector<uint8_t>& bytes) {
  uint16_t segment = 0, offset = 0;
  lzh::ParseLoadAddress(lzh::kPictureLoadAddress, &segment, &offset);
  std::vector<uint8_t> archive = lzh::BuildLh5Member(bytes.data(), bytes.size(), path, segment, offset);
  if (!archive.empty()) archive.push_back(0);  // the end of the archive
  return archive;
}
}  // namespace

uint32_t MeasurePictureArchive(const char* path) {
  if (std::strlen(path) > lzh::kMaxStoredNameLength) return 0;
  RemoveFile(WorkFiles::kPictureArchive);
  lzh::WriteLh5Archive(path, WorkFiles::kPictureArchive, lzh::kPictureLoadAddress);
  return TakeArchiveSize();
}

uint32_t MeasurePictureArchive(const char* path, const std::vector<uint8_t>& bytes) {
  const std::vector<uint8_t> archive = PictureArchive(path, bytes);
  if (archive.empty()) return 0;
  RemoveFile(WorkFiles::kPictureArchive);
  if (!WriteWholeFile(WorkFiles::kPictureArchive, archive)) RemoveFile(WorkFiles::kPictureArchive);
  return TakeArchiveSize();
}

uint32_t PictureArchiveSize(const char* path, const std::vector<uint8_t>& bytes) {
  const size_t size = PictureArchive(path, bytes).size();
  return size < 0xFFFFFFFFu ? static_cast<uint32_t>(size) : 0;
}
