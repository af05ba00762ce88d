#include "commands/backup_contents.h"

#include <cstdio>
#include <cstring>

#include "commands/bios_identity.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"

namespace {
struct PictureKind {
  uint16_t type;
  const char* name;
};
// In the order the name lists them.
constexpr PictureKind kPictureKinds[] = {
    {modtool::kEpaLogo, "EPA"},
    {modtool::kFullScreenLogo, "Logo"},
    {modtool::kPrismSkin, "Prism"},
    {modtool::kFurtherPicture, "Picture2"},
    {modtool::kCadenzaSkin, "Cadenza"},
};
// A level-1 member header ends with the data's CRC-16 (low byte first), the OS id and the
// extended header size: the CRC lies this far before the data.
constexpr size_t kCrcBeforeData = 5;

std::string PictureText(const std::vector<uint8_t>& image, const modtool::Module& module, const char* kind) {
  const size_t data = module.offset + module.headerLength + 2;
  if (data < kCrcBeforeData || data > image.size()) return kind;
  const unsigned crc = image[data - kCrcBeforeData] | (image[data - kCrcBeforeData + 1] << 8);
  char text[32];
  std::snprintf(text, sizeof text, "%s-%04X", kind, crc);
  return text;
}
}  // namespace

std::string SafeForFileName(const std::string& text) {
  std::string safe;
  for (char c : text)
    safe += (c <= ' ' || std::strchr("\\/:*?\"<>|", c) || static_cast<unsigned char>(c) > 0x7E) ? '_' : c;
  return safe;
}

std::string BackupContentsPart(const std::vector<uint8_t>& image, const std::string& model,
                               const std::string& version) {
  modtool::RomLayout layout;
  std::string error;
  if (!modtool::ParseRom(image, layout, error)) return std::string();
  std::string part;
  const std::string identity = ReadBiosIdentity(image);
  if (!identity.empty() && identity != model + " " + version) part = "BIOS-" + SafeForFileName(identity) + "_";
  std::string pictures;
  for (const PictureKind& kind : kPictureKinds)
    for (size_t i = 0; i < layout.modules.size(); ++i)
      if (layout.modules[i].type == kind.type && i != layout.systemBios)
        pictures += (pictures.empty() ? "" : "+") + PictureText(image, layout.modules[i], kind.name);
  return part + (pictures.empty() ? "NoPictures" : pictures);
}
