// Generates the simulated boards and the level-2 images into OUTPUT_DIR:
//   OUTPUT_DIR/<board>/board.ini, rom1.bin[, rom2.bin] and OUTPUT_DIR/2nd.dat, 3nd.dat.
// Everything comes from fixed seeds, so every build writes the same bytes.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "board_image.h"
#include "image/gif_writer.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"
#include "pictures.h"
#include "synthetic_code.h"

namespace {

constexpr size_t kKiB = 1024;

// Further module types a board carries, kept by the tool byte for byte.
constexpr uint16_t kAcpiTables = 0x4003;  // 4002 is the EPA logo
constexpr uint16_t kVideoBios = 0x4027;
constexpr uint16_t kRaidBios = 0x4028;
constexpr uint16_t kNetworkBoot = 0x4029;
constexpr uint16_t kUsbSupport = 0x402A;
constexpr uint16_t kSetupFont = 0x402B;
constexpr uint16_t kSataBoot = 0x402C;
constexpr uint16_t kHardwareMonitor = 0x402D;
constexpr uint16_t kRecovery = 0x4030;  // the level-2 images' own feature module

// The picture copies' names, as the program hands them to the tool.
const char kFullScreenName[] = "FullScr";
const char kPrismName[] = "Prism";
const char kCadenzaName[] = "Cadenza";

struct Pictures {
  std::vector<uint8_t> fullScreen, prism, cadenza, epa;
};

Pictures MakePictures() {
  Pictures pictures;
  pictures.fullScreen = EncodeGif(DrawScreen(640, 480, 0x4000));
  pictures.prism = EncodeGif(DrawScreen(640, 480, 0x4F01));
  pictures.cadenza = EncodeGif(DrawScreen(400, 300, 0x4F07));
  pictures.epa = MakeEpaLogo(136 / kEpaCellWidth, 84 / kEpaCellHeight, 0x4002);
  return pictures;
}

ModulePlan Code(uint16_t type, const char* name, size_t size, uint64_t seed,
                const std::vector<std::string>& texts = {}) {
  return ModulePlan{type, name, MakeCodeLikeData(size, seed, texts)};
}

ModulePlan Data(uint16_t type, const char* name, const std::vector<uint8_t>& data) {
  return ModulePlan{type, name, data};
}

struct BoardIdentity {
  const char* maker;
  const char* model;
  const char* version;
};

// The system BIOS carries the board's name and version among its texts.
ModulePlan SystemBios(const BoardIdentity& board, uint64_t seed) {
  return Code(modtool::kSystemBios, "sysbios.bin", 128 * kKiB, seed,
              {board.model, board.version, std::string(board.maker) + " Computer Corp."});
}

// A 512 KB board's modules before its pictures.
std::vector<ModulePlan> LargeBoardModules(const BoardIdentity& board, uint64_t seed) {
  return {SystemBios(board, seed),
          Code(modtool::kExtensionBios, "extbios.bin", 96 * kKiB, seed + 1),
          Code(kAcpiTables, "acpitbl.bin", 32 * kKiB, seed + 2),
          Code(kVideoBios, "vgabios.bin", 48 * kKiB, seed + 3),
          Code(kRaidBios, "raidbios.bin", 48 * kKiB, seed + 4),
          Code(kNetworkBoot, "pxeboot.bin", 56 * kKiB, seed + 5),
          Code(kUsbSupport, "usbkbd.bin", 24 * kKiB, seed + 6),
          Code(kSetupFont, "setupfnt.bin", 40 * kKiB, seed + 7),
          Code(kSataBoot, "sataboot.bin", 56 * kKiB, seed + 8),
          Code(kHardwareMonitor, "hwmon.bin", 32 * kKiB, seed + 9)};
}

// A 256 KB board's: no onboard video, RAID or network boot.
std::vector<ModulePlan> SmallBoardModules(const BoardIdentity& board, uint64_t seed) {
  return {SystemBios(board, seed), Code(modtool::kExtensionBios, "extbios.bin", 32 * kKiB, seed + 1),
          Code(kAcpiTables, "acpitbl.bin", 12 * kKiB, seed + 2)};
}

void AddPictures(std::vector<ModulePlan>& modules, const Pictures& pictures, bool fullScreen, bool skins) {
  modules.push_back(Data(modtool::kEpaLogo, "AWARDEPA.BIN", pictures.epa));
  if (fullScreen) modules.push_back(Data(modtool::kFullScreenLogo, kFullScreenName, pictures.fullScreen));
  if (skins) {
    modules.push_back(Data(modtool::kPrismSkin, kPrismName, pictures.prism));
    modules.push_back(Data(modtool::kCadenzaSkin, kCadenzaName, pictures.cadenza));
  }
}

struct BoardFiles {
  std::string name;
  BoardIdentity identity;
  size_t romSize;
  bool dualRom, prism, cadenza, fullScreenLogo;
  unsigned pciVendor;
  std::vector<uint8_t> rom1, rom2;  // rom2 empty on single-ROM boards
};

bool MakeDirectory(const std::string& path) { return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST; }

bool WriteFile(const std::string& path, const void* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && ok;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  return WriteFile(path, bytes.data(), bytes.size());
}

std::string BoardIni(const BoardFiles& board) {
  char text[2048];
  std::snprintf(text, sizeof text,
                "; Simulated board \"%s\", written by the board generator.\n"
                "[board]\n"
                "maker=%s\n"
                "bios_model=%s\n"
                "bios_version=%s\n"
                "rom_size=%zu\n"
                "dual_rom=%d\n"
                "prism=%d\n"
                "cadenza=%d\n"
                "fullscreen_logo=%d\n"
                "sense_line=14\n"
                "toggle_line=15\n"
                "pci_vendor=0x%04X\n"
                "\n[cmos]\n"
                "59=0x00\n"
                "\n[cpu]\n"
                "hyperthreading=auto\n"
                "\n[faults]\n"
                "sense=ok\n"
                "missing_rom=0\n"
                "fault_rom=1\n"
                "erase_fail_at=-1\n"
                "write_fail_at=-1\n",
                board.name.c_str(), board.identity.maker, board.identity.model, board.identity.version,
                board.romSize, board.dualRom, board.prism, board.cadenza, board.fullScreenLogo,
                board.pciVendor);
  return text;
}

bool WriteBoard(const std::string& root, const BoardFiles& board) {
  const std::string folder = root + "/" + board.name;
  std::string ini = BoardIni(board);
  if (!MakeDirectory(folder) || !WriteFile(folder + "/board.ini", ini.data(), ini.size()) ||
      !WriteFile(folder + "/rom1.bin", board.rom1))
    return false;
  if (!board.rom2.empty()) return WriteFile(folder + "/rom2.bin", board.rom2);
  std::remove((folder + "/rom2.bin").c_str());
  return true;
}

bool Build(const char* what, const ImagePlan& plan, std::vector<uint8_t>& image) {
  std::string error;
  if (BuildImage(plan, image, error)) return true;
  std::fprintf(stderr, "boards: %s: %s\n", what, error.c_str());
  return false;
}

size_t FreeSpace(const std::vector<uint8_t>& image) {
  modtool::RomLayout layout;
  std::string error;
  modtool::ParseRom(image, layout, error);
  return layout.FreeSpace();
}

// ROM 1 as an upgrade to level 2 leaves it: Prism skin, further picture and Cadenza skin released.
std::vector<uint8_t> AfterUpgrade(std::vector<uint8_t> image) {
  for (uint16_t type : {modtool::kPrismSkin, modtool::kFurtherPicture, modtool::kCadenzaSkin}) {
    modtool::RomLayout layout;
    std::string error;
    size_t removed = 0;
    if (!modtool::ParseRom(image, layout, error) ||
        !modtool::ReleaseModules(image, layout, type, removed, error))
      std::fprintf(stderr, "boards: %s\n", error.c_str());
  }
  return image;
}

// A flash fault in ROM 1: the header size byte of its middle module cleared. The system BIOS
// and its checksum byte are untouched, so that the broken module list is the image's only fault.
std::vector<uint8_t> WithDamagedMiddleHeader(std::vector<uint8_t> image) {
  modtool::RomLayout layout;
  std::string error;
  if (!modtool::ParseRom(image, layout, error) || layout.modules.size() < 3) {
    std::fprintf(stderr, "boards: damaged-rom1: %s\n", error.c_str());
    return {};
  }
  image[layout.modules[layout.modules.size() / 2].offset] = 0x00;
  if (modtool::JudgeRom(image, error) != modtool::Verdict::kDamaged) {
    std::fprintf(stderr, "boards: damaged-rom1 is not judged damaged: %s\n", error.c_str());
    return {};
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: boards OUTPUT_DIR\n");
    return 2;
  }
  const std::string root = argv[1];
  if (!MakeDirectory(root)) {
    std::fprintf(stderr, "boards: cannot make %s\n", root.c_str());
    return 1;
  }
  const Pictures pictures = MakePictures();
  const BoardIdentity korvo{"Korvo", "KV8-ProII", "V1.3 071204"};
  const BoardIdentity korvoSmall{"Korvo", "KM6-Lite", "V2.1 030515"};
  const BoardIdentity foreignMaker{"Tarvex", "TX845-M", "R1.07 021119"};

  ImagePlan level1{512 * kKiB, 1, LargeBoardModules(korvo, 100), 0x9C1A, 2, 900};
  AddPictures(level1.modules, pictures, true, true);
  // Level 2: another system BIOS, so the free space differs from level 1; no skins.
  ImagePlan level2{512 * kKiB, 2, LargeBoardModules(korvo, 200), 0x7E36, 2, 901};
  level2.modules.push_back(Code(kRecovery, "recovery.bin", 96 * kKiB, 210));
  AddPictures(level2.modules, pictures, true, false);
  // The variant for the other chipset.
  ImagePlan level2Other{512 * kKiB, 3, LargeBoardModules(korvo, 300), 0x7312, 2, 902};
  level2Other.modules.push_back(Code(kRecovery, "recovery.bin", 104 * kKiB, 310));
  AddPictures(level2Other.modules, pictures, true, false);

  ImagePlan single{256 * kKiB, 4, SmallBoardModules(korvoSmall, 400), 0x5B2E, 2, 903};
  AddPictures(single.modules, pictures, true, true);
  // Tight: every code module of a large board squeezed into 256 KB, no pictures but the EPA logo.
  std::vector<ModulePlan> tightModules = SmallBoardModules(korvoSmall, 500);
  tightModules.push_back(Code(kVideoBios, "vgabios.bin", 40 * kKiB, 505));
  tightModules.push_back(Code(kNetworkBoot, "pxeboot.bin", 48 * kKiB, 506));
  ImagePlan tight{256 * kKiB, 5, tightModules, 0x0C52, 2, 904};
  AddPictures(tight.modules, pictures, false, false);
  ImagePlan foreign{512 * kKiB, 6, LargeBoardModules(foreignMaker, 600), 0x8D44, 2, 905};
  AddPictures(foreign.modules, pictures, true, true);
  ImagePlan noSkins{512 * kKiB, 7, LargeBoardModules(korvo, 700), 0xB3E6, 2, 906};
  AddPictures(noSkins.modules, pictures, true, false);
  ImagePlan bastionSmall{256 * kKiB, 8, SmallBoardModules(korvoSmall, 800), 0x4E8A, 2, 907};
  AddPictures(bastionSmall.modules, pictures, true, true);

  std::vector<uint8_t> level1Image, level2Image, level2OtherImage, singleImage, tightImage, foreignImage,
      noSkinsImage, bastionSmallImage;
  if (!Build("level 1", level1, level1Image) || !Build("2nd.dat", level2, level2Image) ||
      !Build("3nd.dat", level2Other, level2OtherImage) || !Build("single-256k", single, singleImage) ||
      !Build("tight-256k", tight, tightImage) || !Build("foreign", foreign, foreignImage) ||
      !Build("no-skins", noSkins, noSkinsImage) || !Build("bastion-256k", bastionSmall, bastionSmallImage))
    return 1;

  // The program reads level 2 from different free space in the two ROMs, also after an upgrade
  // has released ROM 1's skins.
  const std::vector<uint8_t> upgradedRom1 = AfterUpgrade(level1Image);
  for (const std::vector<uint8_t>* image : {&level2Image, &level2OtherImage}) {
    if (FreeSpace(*image) == FreeSpace(level1Image) || FreeSpace(*image) == FreeSpace(upgradedRom1)) {
      std::fprintf(stderr, "boards: a level-2 image has the free space of level 1\n");
      return 1;
    }
  }

  const std::vector<uint8_t> damagedRom1 = WithDamagedMiddleHeader(level1Image);
  if (damagedRom1.empty()) return 1;

  const std::vector<BoardFiles> boards = {
      {"default", korvo, 512 * kKiB, true, true, true, true, 0x1106, level1Image, level1Image},
      {"single-256k", korvoSmall, 256 * kKiB, false, true, true, true, 0x1106, singleImage, {}},
      {"tight-256k", korvoSmall, 256 * kKiB, false, true, true, true, 0x1039, tightImage, {}},
      {"foreign", foreignMaker, 512 * kKiB, false, true, true, true, 0x8086, foreignImage, {}},
      {"no-skins", korvo, 512 * kKiB, false, false, false, true, 0x1106, noSkinsImage, {}},
      {"bastion-256k", korvoSmall, 256 * kKiB, true, true, true, true, 0x1106, bastionSmallImage,
       bastionSmallImage},
      {"bastion-level2", korvo, 512 * kKiB, true, true, true, true, 0x1106, upgradedRom1, level2Image},
      {"damaged-rom1", korvo, 512 * kKiB, true, true, true, true, 0x1106, damagedRom1, level1Image},
  };
  for (const BoardFiles& board : boards) {
    if (!WriteBoard(root, board)) {
      std::fprintf(stderr, "boards: cannot write board %s in %s\n", board.name.c_str(), root.c_str());
      return 1;
    }
  }
  if (!WriteFile(root + "/2nd.dat", level2Image) || !WriteFile(root + "/3nd.dat", level2OtherImage)) {
    std::fprintf(stderr, "boards: cannot write the level-2 images in %s\n", root.c_str());
    return 1;
  }
  return 0;
}
