// The program's pictures: the window skin, the six button bitmaps, the two About
// banners and the two icons. Every function is deterministic.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace artwork {

constexpr int kSkinWidth = 516;
constexpr int kSkinHeight = 383;

// Where the program draws over the skin (client coordinates, inclusive).
constexpr Box kPanelText{80, 85, 467, 284};
constexpr Box kGauge{62, 280, 461, 289};
// Every button bitmap carries this strip besides its face.
constexpr Box kBottomStrip{0, 381, 510, 382};

struct ButtonArt {
  const char* fileName;
  Box face;
};

// In the program's button order: Load Image, Update to BIOS, Bastion BIOS,
// Korvo WebSite, About, Exit.
extern const ButtonArt kButtons[6];

Canvas DrawSkin();
// A skin-sized picture, all mask colour except the face and the bottom strip,
// which are copied from the skin.
Canvas DrawButton(const Canvas& skin, const Box& face);
Canvas DrawCadenzaBanner();  // 325 x 70
Canvas DrawBrandBanner();    // 322 x 49
Canvas DrawAppIcon(int size);
Canvas DrawBoardIcon(int size);

// Writes every picture into `dir`; returns "" or the first failure.
std::string WriteAll(const std::string& dir);

}  // namespace artwork
