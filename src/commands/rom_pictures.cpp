#include "commands/rom_pictures.h"

#include <cstdio>

#include "commands/award_module.h"
#include "lzh/expand.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"
#include "picture/decode_picture.h"
#include "platform/files.h"
#include "state/work_files.h"

namespace {

struct PictureModuleKind {
  uint16_t type;
  const char* kind;
};
constexpr PictureModuleKind kPictureModules[] = {
    {modtool::kFullScreenLogo, "full-screen logo"},
    {modtool::kPrismSkin, "Prism skin"},
    {modtool::kCadenzaSkin, "Cadenza skin"},
    {modtool::kEpaLogo, "EPA logo"},
};

const char* PictureKindOfType(uint16_t type) {
  for (const PictureModuleKind& module : kPictureModules)
    if (module.type == type) return module.kind;
  return nullptr;
}

std::string RomLabel(int rom) { return "ROM " + std::to_string(rom); }

// The extracted bytes go first to a file of their own, so that a module that is no picture
// never reaches the destination.
std::string ScratchName(const char* destination) { return std::string(destination) + ".part"; }

}  // namespace

bool ListImagePictures(const char* path, int rom, std::vector<RomPicture>* pictures, std::string* problem) {
  std::vector<uint8_t> image;
  if (!ReadWholeFile(path, image)) {
    *problem = RomLabel(rom) + ": its dumped image cannot be read. Start Lumora again to dump it anew.";
    return false;
  }
  modtool::RomLayout layout;
  std::string reason;
  if (!modtool::ParseRom(image, layout, reason)) {
    *problem =
        RomLabel(rom) + ": its modules cannot be read (" + reason + "), so no picture is shown from it.";
    return false;
  }
  for (const modtool::Module& module : layout.modules) {
    const char* kind = PictureKindOfType(module.type);
    if (!kind) continue;
    RomPicture picture;
    picture.rom = rom;
    picture.type = module.type;
    picture.kind = kind;
    picture.name = module.name;
    picture.offset = static_cast<uint32_t>(module.offset);
    picture.size = static_cast<uint32_t>(module.size);
    pictures->push_back(picture);
  }
  return true;
}

RomPictureList ListRomPictures() {
  RomPictureList list;
  for (int rom = 1; rom <= 2; ++rom) {
    const char* image = WorkFiles::RomImageOf(rom);
    if (rom == 2 && !FileExists(image)) break;  // a single ROM, or ROM 2 not in use
    std::string problem;
    if (!ListImagePictures(image, rom, &list.pictures, &problem)) list.problems.push_back(problem);
  }
  return list;
}

bool ExtractRomPicture(const RomPicture& picture, const char* destination, std::string* error) {
  const std::string scratch = ScratchName(destination);
  const std::string what = RomLabel(picture.rom) + ": the " + picture.kind;
  std::string reason;
  if (!lzh::ExtractMemberToFile(WorkFiles::RomImageOf(picture.rom), picture.offset, scratch.c_str(),
                                reason)) {
    RemoveFile(scratch.c_str());
    *error = what + " cannot be extracted (" + reason + "). Start Lumora again to dump the ROM anew.";
    return false;
  }
  std::vector<uint8_t> bytes;
  RgbPicture pixels;
  const bool read = ReadWholeFile(scratch.c_str(), bytes);
  // A picture in the BIOS's own form is kept as a GIF of its dots, which any viewer shows.
  AwardPicture award;
  if (read && DecodeAwardPicture(bytes.data(), bytes.size(), &award, &reason)) {
    bytes = AwardPictureAsGif(award);
    if (!WriteWholeFile(scratch.c_str(), bytes)) {
      RemoveFile(scratch.c_str());
      *error = what + " cannot be written to " + destination + ". Choose a folder you can write to.";
      return false;
    }
  }
  if (!read || !DecodePicture(bytes.data(), bytes.size(), &pixels, &reason)) {
    RemoveFile(scratch.c_str());
    *error = what + " is not a picture Lumora can read (" + reason + "); it is left in the ROM as it is.";
    return false;
  }
  RemoveFile(destination);
  if (std::rename(scratch.c_str(), destination) != 0) {
    RemoveFile(scratch.c_str());
    *error = what + " cannot be written to " + destination + ". Choose a folder you can write to.";
    return false;
  }
  return true;
}

std::string SavedPictureName(const RomPicture& picture, const std::vector<uint8_t>& bytes) {
  const PictureFormat format = PictureFormatOf(bytes.data(), bytes.size());
  const char* extension = format == PictureFormat::kGif   ? ".gif"
                          : format == PictureFormat::kBmp ? ".bmp"
                                                          : ".bin";
  return "ROM" + std::to_string(picture.rom) + " " + picture.kind + extension;
}

std::string DescribeRomPicture(const RomPicture& picture) {
  return RomLabel(picture.rom) + ": " + picture.kind + " \"" + picture.name + "\", " +
         std::to_string(picture.size) + " bytes";
}
