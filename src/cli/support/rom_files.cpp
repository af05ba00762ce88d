#include "cli/support/rom_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/support/cli_paths.h"
#include "files/file_access.h"
#include "files/path_text.h"
#include "lzh/archive_writer.h"
#include "lzh/messages.h"
#include "modtool/award_rom.h"
#include "modtool/file_io.h"

namespace {
// Two outputs that do not exist yet are one when they name one entry of one folder.
bool SameTarget(const std::string& first, const std::string& second) {
  if (files::SameFile(first, second)) return true;
  const files::FileIdentity a = files::IdentityOf(FolderOfPath(first)),
                            b = files::IdentityOf(FolderOfPath(second));
  std::string nameA = files::PathTail(first), nameB = files::PathTail(second);
#ifdef _WIN32
  for (std::string* name : {&nameA, &nameB})
    for (char& c : *name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
#endif
  return a.exists && b.exists && a.volume == b.volume && a.index == b.index && nameA == nameB;
}

// What path holds now, to put back if a later output fails; missing when there is no file.
struct Earlier {
  bool existed = false;
  std::vector<uint8_t> bytes;
};
}  // namespace

bool ReadRomFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::string reason;
  if (files::ReadWholeFile(path, modtool::kMaxRomSize, *bytes, reason)) return true;
  *error = path + ": " + reason + "; name a ROM image file you can read";
  return false;
}

bool CheckPictureFile(const std::string& path, std::string* error) {
  std::string reason;
  std::FILE* file = files::OpenInputFile(path, kMaxPictureFileSize, nullptr, reason);
  if (file != nullptr) {
    std::fclose(file);
    return true;
  }
  *error = path + ": " + reason + "; name a picture file you can read";
  return false;
}

bool OutputsAreSeparate(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
                        std::string* error) {
  for (size_t i = 0; i < outputs.size(); ++i) {
    for (const std::string& input : inputs) {
      if (!files::SameFile(outputs[i], input)) continue;
      *error = outputs[i] + " is the input " + input + " itself; name another file to write";
      return false;
    }
    for (size_t j = 0; j < i; ++j) {
      if (!SameTarget(outputs[i], outputs[j])) continue;
      *error = outputs[i] + " and " + outputs[j] + " are one file; name a file of its own for each";
      return false;
    }
  }
  return true;
}

bool WriteOutputFiles(const std::vector<OutputFile>& files, std::string* error) {
  OutputWriter writer;
  writer.replace = [](const std::string& path, const std::vector<uint8_t>& bytes, std::string* reason) {
    const std::string target = modtool::EditedPath(path);
    modtool::EditLock lock;
    return lock.Acquire(target, true, *reason) && modtool::ReplaceWholeFile(target, bytes, *reason);
  };
  writer.remove = [](const std::string& path, std::string* reason) {
    const std::string target = modtool::EditedPath(path);
    modtool::EditLock lock;
    if (!lock.Acquire(target, true, *reason)) return false;
    if (std::remove(target.c_str()) == 0) return true;
    *reason = std::strerror(errno);
    return false;
  };
  return WriteOutputFilesWith(files, writer, error);
}

bool WriteOutputFilesWith(const std::vector<OutputFile>& files, const OutputWriter& writer, std::string* error) {
  std::vector<Earlier> earlier(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i].first;
    if (IsFolder(path)) {
      *error = path + " is a folder; name a file to write";
      return false;
    }
    std::string reason;
    earlier[i].existed = files::IdentityOf(path).exists;
    if (earlier[i].existed && !files::ReadWholeFile(path, kMaxPictureFileSize, earlier[i].bytes, reason)) {
      *error = path + " is there and cannot be read back if a write fails (" + reason + "); name a new file";
      return false;
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    std::string reason;
    if (writer.replace(files[i].first, files[i].second, &reason)) continue;
    *error = files[i].first + " not written: " + reason + "; name a file in a folder you can write to";
    // The files written before it are put back; one that cannot be is told, holding the new bytes.
    std::string kept;
    for (size_t k = 0; k < i; ++k) {
      std::string undoReason;
      const bool undone = earlier[k].existed ? writer.replace(files[k].first, earlier[k].bytes, &undoReason)
                                             : writer.remove(files[k].first, &undoReason);
      if (!undone)
        kept += "; " + files[k].first + " could not be put back as it was (" + undoReason +
                ") and holds what this run wrote";
    }
    if (i > 0) *error += kept.empty() ? "; the files written before it are as they were" : kept;
    return false;
  }
  return true;
}

bool WriteOutputFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  return WriteOutputFiles({{path, bytes}}, error);
}

bool RomImagePasses(const std::vector<uint8_t>& image, std::string* problem) {
  return modtool::CheckRom(image, *problem);
}

uint32_t ToolModuleSize(const std::string& path, const char* storedName, std::string& fault) {
  std::vector<uint8_t> picture;
  std::string reason;
  if (!files::ReadWholeFile(path, modtool::kMaxModuleOriginalSize, picture, reason) || picture.empty())
    return 0;
  return ToolModuleSize(picture, storedName, fault);
}

uint32_t ToolModuleSize(const std::vector<uint8_t>& picture, const char* storedName, std::string& fault) {
  if (picture.empty()) return 0;
  bool outOfMemory = false;
  const std::vector<uint8_t> member =
      lzh::BuildLh5Member(picture.data(), picture.size(), storedName, 0, 0, &outOfMemory);
  if (outOfMemory) fault = lzh::kMessageOutOfMemory;
  return member.empty() ? 0 : static_cast<uint32_t>(member.size() + 1);  // and the end of the archive
}
