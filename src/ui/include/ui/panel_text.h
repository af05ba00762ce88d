// The texts of the main window's paint: phase messages, the status panel's labels and the
// rules that turn the process-wide state into its values. No Windows types.
#ifndef LUMORA_UI_PANEL_TEXT_H
#define LUMORA_UI_PANEL_TEXT_H

#include <string>

#include "state/program_state.h"
#include "state/rom_records.h"

constexpr int kPanelLineCount = 7;

// The labels, top to bottom. The first doubles its ampersand for prefix processing.
extern const char* const kPanelLabels[kPanelLineCount];

// The label whose width (plus a margin) places the value column.
extern const char kWidestPanelLabel[];

// The message of a busy phase; null for the ready phase and for values no phase uses.
const char* PhaseText(int32_t phase);

// The seven values of the panel, top to bottom.
struct PanelValues {
  std::string line[kPanelLineCount];
};

PanelValues FormatPanelValues(const BoardFeatures& features, const SpaceTable& table,
                              const LoadedPicture& picture, const char* biosNameLine);

// What the panel adds about the ROMs themselves: a damaged ROM after the BIOS name, and a loaded
// ROM image in place of the picture, with its size.
void MarkRomState(PanelValues& values, const RomRecord& rom1, const RomRecord& rom2,
                  const LoadedRomImage& image);

#endif
