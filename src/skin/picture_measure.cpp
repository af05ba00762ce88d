#include "skin/picture_measure.h"

#include <cstring>

#include "lzh/archive_writer.h"
#include "platform/files.h"
#include "state/work_files.h"

uint32_t MeasurePictureArchive(const char* path) {
  if (std::strlen(path) > lzh::kMaxStoredNameLength) return 0;
  RemoveFile(WorkFiles::kPictureArchive);
  lzh::WriteLh5Archive(path, WorkFiles::kPictureArchive, lzh::kPictureLoadAddress);
  uint64_t size = 0;
  const bool written = FileSizeOf(WorkFiles::kPictureArchive, &size);
  RemoveFile(WorkFiles::kPictureArchive);
  return written && size < 0xFFFFFFFFu ? static_cast<uint32_t>(size) : 0;
}
