#include "ui/panel_text.h"

#include "ui/ui_texts.h"

#include <cstdio>
#include <cstring>

const char* const kPanelLabels[kPanelLineCount] = {
    "BIOS Model Name && Version: ",   "Bastion BIOS Tec. Mode: ",     "Available for Full Screen Logo: ",
    "Available for PrismBIOS Skin: ", "Available for Cadenza Skin: ", "Selected Image File: ",
    "Compressed Image Size: ",
};

const char kWidestPanelLabel[] = "Available for Full Screen Logo: ";

namespace {
constexpr double kKilobytesPerByte = 0.0009765625;  // 1/1024

struct PhaseMessage {
  int32_t phase;
  const char* text;
};

const PhaseMessage kPhaseMessages[] = {
    {kPhaseLoading, "Loading BIOS ROM information, please wait ....."},
    {kPhaseResolvingRom2, "Resolving BIOS ROM 2 information, please wait ....."},
    {kPhaseResolvingRom1, "Resolving BIOS ROM 1 information, please wait ....."},
    {kPhaseCheckingImage, "Checking image file, please wait ....."},
    {kPhaseUpdatingSkin, "Updating skin to BIOS ROM, please wait ....."},
    {kPhaseUpgradingBastion, "Upgrading to Bastion BIOS II technology, please wait ....."},
    {kPhaseRestoringBastion, "Restoring to Bastion BIOS I technology, please wait ....."},
};

std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A free-space field as kilobytes with the given format ("%.2f KB"), or "Unknown" for a
// failed query.
std::string Kilobytes(const char* format, uint32_t bytes) {
  if (bytes == kFreeSpaceUnknown) return kUnknownText;
  return Printf(format, static_cast<double>(bytes) * kKilobytesPerByte);
}

// A skin line: both ROMs when the second is usable and its image was measured, else ROM 1.
std::string SkinSpace(int32_t supported, const BoardFeatures& features, const SpaceTable& table,
                      uint32_t rom1Field, uint32_t rom2Field) {
  if (!supported) return kUnavailableText;
  if (features.dualRomUsable && table.rom2Image != kFreeSpaceUnknown)
    return Kilobytes("%.1f KB", rom1Field) + "(BIOS 1), " + Kilobytes("%.1f KB", rom2Field) + "(BIOS 2)";
  return Kilobytes("%.2f KB", rom1Field);
}

std::string DualBiosModeText(int32_t mode) {
  if (mode == 1) return "Bastion BIOS 1";
  if (mode == 2) return "Bastion BIOS 2";
  return kUnknownText;
}

std::string CompressedSizeText(uint32_t compressedSize) {
  if (compressedSize == 0) return kNoneText;
  const int32_t size = static_cast<int32_t>(compressedSize);
  char text[64];
  std::snprintf(text, sizeof text, "%d Bytes (%.2f KB)", static_cast<int>(size),
                static_cast<double>(size) * kKilobytesPerByte);
  return text;
}
}  // namespace

const char* PhaseText(int32_t phase) {
  for (const PhaseMessage& message : kPhaseMessages)
    if (message.phase == phase) return message.text;
  return nullptr;
}

PanelValues FormatPanelValues(const BoardFeatures& features, const SpaceTable& table,
                              const LoadedPicture& picture, const char* biosNameLine) {
  PanelValues values;
  values.line[0] = biosNameLine;
  values.line[1] = DualBiosModeText(table.dualBiosMode);
  values.line[2] = features.fullScreenLogo && table.rom1Image != kFreeSpaceUnknown
                       ? Kilobytes("%.2f KB", table.rom1FullScreen)
                       : kUnavailableText;
  values.line[3] = SkinSpace(features.prismSkin, features, table, table.rom1Prism, table.rom2Prism);
  values.line[4] = SkinSpace(features.cadenzaSkin, features, table, table.rom1Cadenza, table.rom2Cadenza);
  values.line[5] = picture.compressedSize
                       ? std::string(picture.fileName, strnlen(picture.fileName, sizeof picture.fileName))
                       : kNoneText;
  values.line[6] = CompressedSizeText(picture.compressedSize);
  return values;
}

void MarkRomState(PanelValues& values, const RomRecord& rom1, const RomRecord& rom2,
                  const LoadedRomImage& image) {
  if (rom1.damaged && rom2.damaged)
    values.line[0] += "  (ROM 1 and ROM 2 damaged)";
  else if (rom1.damaged || rom2.damaged)
    values.line[0] += rom1.damaged ? "  (ROM 1 damaged)" : "  (ROM 2 damaged)";
  if (image.bytes.empty()) return;
  values.line[5] = "ROM image " + image.fileName;
  values.line[6] = std::to_string(image.bytes.size()) + " Bytes (whole ROM)";
}
