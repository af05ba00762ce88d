// ROM image files, pictures and the files lumora-rom writes.
#ifndef LUMORA_CLI_SUPPORT_ROM_FILES_H
#define LUMORA_CLI_SUPPORT_ROM_FILES_H

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cli/support/cli_paths.h"
#include "picture/decode_picture.h"  // kMaxPictureFileSize

// Reads a ROM image file (a regular file of at most the largest ROM size). False with a one-line reason.
bool ReadRomFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

// Whether path is a regular file of at most kMaxPictureFileSize bytes. False with a one-line reason.
bool CheckPictureFile(const std::string& path, std::string* error);

// Refuses, before anything is read, an output that is the same file as an input or as another
// output (the files themselves are compared, links resolved, not their names). False with a
// one-line reason naming both.
bool OutputsAreSeparate(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs,
                        std::string* error);

// Writes each file beside its final name and renames it into place: all of them or none, an
// earlier one put back as it was when a later one fails. A folder is refused. False with a
// one-line reason, which names an earlier file that could not be put back as holding what the
// run wrote.
using OutputFile = std::pair<std::string, std::vector<uint8_t>>;
bool WriteOutputFiles(const std::vector<OutputFile>& files, std::string* error);

// How WriteOutputFiles reaches the files: replace writes a whole file under the module tool's
// edit lock, remove deletes one; each false with a reason. Given apart for tests of the undo.
struct OutputWriter {
  std::function<bool(const std::string& path, const std::vector<uint8_t>& bytes, std::string* reason)> replace;
  std::function<bool(const std::string& path, std::string* reason)> remove;
};
bool WriteOutputFilesWith(const std::vector<OutputFile>& files, const OutputWriter& writer, std::string* error);
bool WriteOutputFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

// Whether the ROM image would start (the module tool's check). False with the problem found.
bool RomImagePasses(const std::vector<uint8_t>& image, std::string* problem);

// The bytes the module tool's module takes for the picture at path when it is added as
// storedName (the work-file copy the program adds), its end byte counted: the size of the whole
// archive the encoder makes for it, the figure the room is compared with. 0 when the picture
// cannot be read; 0 with the encoder's reason in `fault` when its memory cannot be had.
uint32_t ToolModuleSize(const std::string& path, const char* storedName, std::string& fault);
// The same for the picture's bytes; 0 for none.
uint32_t ToolModuleSize(const std::vector<uint8_t>& picture, const char* storedName, std::string& fault);

#endif
