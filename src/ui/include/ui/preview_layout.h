// Where the preview window draws a picture and what it says about it: portable, tested natively.
#ifndef LUMORA_UI_PREVIEW_LAYOUT_H
#define LUMORA_UI_PREVIEW_LAYOUT_H

#include <cstdint>
#include <string>
#include <vector>

#include "skin/update_targets.h"
#include "state/program_state.h"
#include "ui/panel_layout.h"

// The preview's drawing area holds the BIOS's whole 640x480 screen at its own size.
inline constexpr int kPreviewWidth = 640;
inline constexpr int kPreviewHeight = 480;
// The drawing area's distance from the dialog's edges, and the gap between rows.
inline constexpr int kPreviewMargin = 8;

struct PreviewRect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct PreviewPlacement {
  PreviewRect screen;   // the black screen of a full-screen logo; empty for a skin
  PreviewRect picture;  // the picture, scaled as the screen is
};

// A full-screen logo: the black 640x480 screen scaled to fit the area, the picture on it at
// the place centring gives a GIF (its logical screen's middle on the screen's middle), a BMP
// at the top left. A skin: the picture at its own size, scaled down only when it is larger
// than the area; both centred in the area.
PreviewPlacement PlacePreview(int pictureWidth, int pictureHeight, bool fullScreen, bool centred,
                              int areaWidth, int areaHeight);

// The distinct colours of rgb (3 bytes a pixel), counted up to limit + 1.
int CountColours(const uint8_t* rgb, size_t pixels, int limit);

// The targets the board offers, in the target dialog's order, each with its room by the space
// table.
std::vector<TargetRoom> OfferedRooms(const BoardFeatures& features, const SpaceTable& table);

// The targets the board offers whose free space holds compressedSize bytes, by the space
// table: "ROM 1 full-screen logo, ROM 1 Prism skin"; "none" when no offered target has room.
std::string FittingTargets(const BoardFeatures& features, const SpaceTable& table, uint32_t compressedSize);

// Each offered target with its room: "ROM 1 Prism skin 3000 bytes, ROM 2 Prism skin Unknown";
// "none" when the board offers none.
std::string TargetRooms(const BoardFeatures& features, const SpaceTable& table);

// The preview's facts, one to a line: file name; pixel size and colours; compressed size; the
// targets it fits; the room of each target, so the size can be set against them.
std::string PreviewFacts(const std::string& fileName, int width, int height, int colours,
                         uint32_t compressedSize, const std::string& fits, const std::string& rooms);

// The preview dialog's client area: the drawing area, the facts in a row of the whole width
// under it, and the buttons (Close, Save as..., the view) from the right in a row of their own
// under the facts, so that no line of the facts runs under a button.
inline constexpr int kPreviewButtonCount = 3;

struct PreviewDialogLayout {
  int clientWidth = 0, clientHeight = 0;
  PreviewRect area;
  PreviewRect facts;
  std::string factsText;                     // the facts broken into lines that each fit facts.width
  PreviewRect buttons[kPreviewButtonCount];  // Close, Save as..., the view
};

// Lays the dialog out for facts (lines separated by "\r\n") in a font of lineHeight pixels a
// line, measured by measure. A line wider than the row is broken after its last ", " that fits
// (a list of targets keeps each name whole), else after its last blank that fits, else within a
// word, so every character of it shows.
PreviewDialogLayout LayOutPreviewDialog(const std::string& facts, int lineHeight, const TextWidth& measure);

#endif
