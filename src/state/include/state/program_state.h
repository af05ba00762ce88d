// Process-wide state shared by the start-up, the ROM access, the skin analysis and update,
// and the main window. Plain data, no Windows types, so the rules that read it can be tested
// natively. Every value is zero from program start until the Part of the program that owns
// it sets it; nothing here is ever freed.
#ifndef LUMORA_STATE_PROGRAM_STATE_H
#define LUMORA_STATE_PROGRAM_STATE_H

#include <cstdint>

// A free-space field of a failed query: all bits set. Compared unsigned, it never blocks an
// update; the status panel shows it as unknown.
constexpr uint32_t kFreeSpaceUnknown = 0xFFFFFFFFu;

// What the board offers, read at window creation (ROM dump, then ROM analysis).
struct BoardFeatures {
  int32_t fullScreenLogo;  // bit 0 of the board's additional data byte 1
  int32_t dualRomUsable;   // Bastion BIOS II, narrowed by the analysis to ROMs of 512 KiB or more
  int32_t prismSkin;       // the board supports Prism skins
  int32_t cadenzaSkin;     // the board supports Cadenza skins
  int32_t senseLine;       // GPIO line that tells which ROM is live (1: ROM 2)
  int32_t toggleLine;      // GPIO line pulsed to switch the live ROM
};

// Free compressed-code space in bytes of each untouched ROM image and of each update target,
// kFreeSpaceUnknown for a failed query, 0 in a ROM 2 field when ROM 2 is not in use.
struct SpaceTable {
  uint32_t rom1Image;
  uint32_t rom1Prism;
  uint32_t rom1Cadenza;
  uint32_t rom1FullScreen;
  uint32_t rom2Image;
  uint32_t rom2Prism;
  uint32_t rom2Cadenza;
  uint32_t rom2FullScreen;
  int32_t dualBiosMode;  // DualBiosMode 1 or 2; 0 before (or without) the analysis
};

// The BIOS model name, ", " and the BIOS version.
constexpr int kBiosNameLineSize = 32;

constexpr int kMaxPathText = 260;  // a full path of at most 259 characters and its zero

// What the main window shows. Every value other than kPhaseReady shows a phase text and the
// gauge.
enum UiPhaseValue : int32_t {
  kPhaseLoading = 0,
  kPhaseReady = 1,
  kPhaseUpdatingSkin = -1,
  kPhaseResolvingRom1 = -2,
  kPhaseResolvingRom2 = -3,
  kPhaseCheckingImage = -4,
  kPhaseUpgradingBastion = -5,
  kPhaseRestoringBastion = -6,
};

// The target chosen in the target dialog.
enum SkinTargetValue : int32_t {
  kTargetNone = 0,
  kTargetRom1Prism = 1,
  kTargetRom1Cadenza = 2,
  kTargetRom2Prism = 3,
  kTargetRom2Cadenza = 4,
  kTargetRom1FullScreen = 5,
  kTargetRom2FullScreen = 6,  // never offered
};

// The dual-BIOS switch chosen in the Bastion BIOS mode dialog.
enum ModeSwitchRequestValue : int32_t {
  kSwitchNone = 0,
  kSwitchUpgrade = 1,  // second ROM to Bastion BIOS 2 technology
  kSwitchRestore = 2,  // second ROM back to Bastion BIOS 1 technology
};

// The filled width of the progress gauge, 0 to kGaugeWidth pixels.
constexpr uint32_t kGaugeWidth = 400;

extern BoardFeatures gBoardFeatures;
extern SpaceTable gSpaceTable;
extern char gBiosNameLine[kBiosNameLineSize];
extern int32_t gUiPhase;            // a UiPhaseValue
extern uint32_t gProgressGauge;     // ProgressGauge
extern int32_t gSkinTarget;         // a SkinTargetValue
extern int32_t gModeSwitchRequest;  // a ModeSwitchRequestValue
extern int32_t gRebootFlag;         // 1 once a ROM has been written completely

#endif
