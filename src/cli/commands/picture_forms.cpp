#include "cli/commands/picture_forms.h"

#include "commands/award_module.h"
#include "modtool/award_rom.h"
#include "picture/fit_picture.h"
#include "state/picture_slots.h"

namespace {

// The picture slots info tells, in its order; the further picture module is none the program shows.
constexpr std::initializer_list<SlotId> kToldSlots = {SlotId::kEpa, SlotId::kFullScreen, SlotId::kPrism,
                                                      SlotId::kCadenza};

std::string Colours(const AwardPicture& picture) {
  switch (picture.format) {
    case AwardPictureFormat::kEpaCells: return "2 of 16 colours a cell";
    case AwardPictureFormat::kBitmap4: return "16 colours";
    case AwardPictureFormat::kBitmap8: return "256 colours";
  }
  return std::string();
}

// A GIF by its logical screen and global colour table; empty when the data is no GIF.
std::string GifForm(const std::vector<uint8_t>& data) {
  // The header, then the logical screen: width, height, the packed field with the table's size.
  if (data.size() < 11 || data[0] != 'G' || data[1] != 'I' || data[2] != 'F') return std::string();
  const int width = data[6] | data[7] << 8, height = data[8] | data[9] << 8;
  const bool table = data[10] & 0x80;
  return "GIF " + std::to_string(width) + "x" + std::to_string(height) + ", " +
         (table ? std::to_string(2 << (data[10] & 7)) + " colours" : std::string("no global colour table"));
}

std::string FormOf(const ImageModule& module) {
  if (module.isAwardPicture) return DescribeAwardPicture(module.picture) + ", " + Colours(module.picture);
  const std::string gif = GifForm(module.data);
  return gif.empty() ? "a module that holds no picture Lumora reads" : gif;
}

}  // namespace

std::vector<PictureForm> PictureFormsOf(const std::vector<uint8_t>& image) {
  std::vector<PictureForm> forms;
  modtool::RomLayout layout;
  std::string reason;
  if (!modtool::ParseRom(image, layout, reason)) return forms;
  for (const PictureSlot* slot : SlotsInOrder(~SlotSet{0}, kToldSlots)) {
    ImageModule module;
    std::string error;
    const bool read = ReadImageModule(image, slot->moduleType, &module, &error);
    if (read && !module.found) continue;
    forms.push_back({slot->name, slot->what, slot->moduleType, read ? FormOf(module) : "not readable: " + error});
  }
  return forms;
}

bool HoldsPicture(const std::vector<PictureForm>& forms, uint16_t type) {
  for (const PictureForm& form : forms)
    if (form.type == type) return true;
  return false;
}

std::string OrientationNote(int width, int height, int areaWidth, int areaHeight, bool enlarge) {
  const bool landscape = width > height, portraitArea = areaHeight > areaWidth;
  const bool portrait = height > width, landscapeArea = areaWidth > areaHeight;
  if (!(landscape && portraitArea) && !(portrait && landscapeArea)) return std::string();
  const PictureSize fitted = FitIntoArea(width, height, {areaWidth, areaHeight}, enlarge);
  return std::string("the ") + (landscape ? "landscape" : "portrait") + " picture " + std::to_string(width) + "x" +
         std::to_string(height) + " is shrunk to " + std::to_string(fitted.width) + "x" +
         std::to_string(fitted.height) + " to fit the " + (landscape ? "portrait" : "landscape") + " " +
         std::to_string(areaWidth) + "x" + std::to_string(areaHeight) + " area";
}
