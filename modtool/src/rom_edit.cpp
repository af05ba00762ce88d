#include "modtool/rom_edit.h"

#include "lzh/archive_writer.h"
#include "lzh/member_decoder.h"
#include "lzh/messages.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"
#include "picture_form.h"
#include "text_util.h"

namespace modtool {
namespace {

const char kStoredMethod[] = "-lh0-";

bool SoundLayout(const std::vector<uint8_t>& image, RomLayout& layout, std::string& error) {
  std::string problem;
  if (!CheckRom(image, problem)) {
    error = "the image fails the check, so it is not edited: " + problem;
    return false;
  }
  return ParseRom(image, layout, error);
}

// Real images carry only -lh5- modules, and a 4.51PG BIOS does not walk past a stored one: the
// modules after it are lost (modtool/award-layout.md). A stored module goes only into an image
// whose own modules show that its BIOS reads them.
bool StoredModuleFits(const RomLayout& layout, const std::vector<uint8_t>& member, std::string& error) {
  Module added;
  std::string reason;
  if (!ParseMember(member.data(), member.size(), added, reason) || added.method != kStoredMethod) return true;
  for (const Module& module : layout.modules)
    if (module.method == kStoredMethod) return true;
  error = "the picture does not shrink, so it would be stored (-lh0-); this image holds no stored module, "
          "and a BIOS that does not walk past one would lose every module added after it; use a picture that "
          "packs smaller than its file, such as a BMP";
  return false;
}

// The form of the image's EPA logo; kNone when it has none.
EpaForm EpaFormInImage(const std::vector<uint8_t>& image, const RomLayout& layout) {
  for (const Module& module : layout.modules) {
    if (module.type != kEpaLogo) continue;
    std::vector<uint8_t> data;
    std::string reason;
    if (lzh::DecodeLh5Member(image.data() + module.offset, module.size, data, reason))
      return EpaFormOf(data.data(), data.size());
  }
  return EpaForm::kNone;
}

}  // namespace

bool EpaPictureFits(const std::vector<uint8_t>& image, const std::vector<uint8_t>& picture, std::string& error) {
  RomLayout layout;
  std::string unread;
  if (!ParseRom(image, layout, unread)) return true;  // the add refuses it with the check's reason
  const EpaForm form = EpaFormOf(picture.data(), picture.size());
  const EpaForm replaced = EpaFormInImage(image, layout);
  const bool either = replaced == EpaForm::kNone || replaced == EpaForm::kBareGlyphs;
  if ((form == EpaForm::kCells || form == EpaForm::kBitmap) && (either || form == replaced)) return true;
  if (either)
    error = Format("the file is in %s, not in a form the BIOS takes for its EPA logo (EPA cells or AWBM)",
                   DescribeEpaForm(form));
  else
    error = Format("the file is in %s, not in the form of the EPA logo it replaces (%s)", DescribeEpaForm(form),
                   DescribeEpaForm(replaced));
  return false;
}

bool ReleaseFromRom(std::vector<uint8_t>& image, uint16_t type, size_t& removed, std::string& error) {
  removed = 0;
  RomLayout layout;
  return SoundLayout(image, layout, error) && ReleaseModules(image, layout, type, removed, error);
}

bool FreeSpaceOfRom(const std::vector<uint8_t>& image, size_t& free, std::string& error) {
  RomLayout layout;
  if (!ParseRom(image, layout, error) || !CheckRom(image, error)) return false;
  free = layout.FreeSpace();
  return true;
}

bool StoredNameFits(const std::string& storedName, std::string& error) {
  if (storedName.size() <= kMaxStoredName) return true;
  error = Format("picture file name longer than %lu bytes", Long(kMaxStoredName));
  return false;
}

bool AddPicture(std::vector<uint8_t>& image, uint16_t type, const std::vector<uint8_t>& picture,
                const std::string& storedName, std::string& error, bool* pictureFault, size_t* memberSize) {
  const auto refusePicture = [&](const std::string& reason) {
    error = reason;
    if (pictureFault) *pictureFault = true;
    return false;
  };
  if (pictureFault) *pictureFault = false;
  if (!StoredNameFits(storedName, error)) return refusePicture(error);
  if (picture.empty()) return refusePicture("picture file is empty");
  if (type == kEpaLogo && !EpaPictureFits(image, picture, error)) return refusePicture(error);
  bool outOfMemory = false;
  const std::vector<uint8_t> member =
      lzh::BuildLh5Member(picture.data(), picture.size(), storedName, type, 0, &outOfMemory);
  if (outOfMemory) return refusePicture(lzh::kMessageOutOfMemory);
  if (memberSize) *memberSize = member.size();
  return AddToRom(image, member, error);
}

bool AddToRom(std::vector<uint8_t>& image, const std::vector<uint8_t>& member, std::string& error) {
  RomLayout layout;
  return SoundLayout(image, layout, error) && StoredModuleFits(layout, member, error) &&
         AddModule(image, layout, member, error);
}

}  // namespace modtool
