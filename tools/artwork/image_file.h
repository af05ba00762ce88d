// Writers of 256-colour (8-bit palettised) BMP and ICO files.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace artwork {

// The canvas's colours in ascending order; fails (empty result) above 256 colours.
std::vector<Rgb> BuildPalette(const std::vector<const Canvas*>& canvases);

// Returns "" on success, otherwise a message naming the file.
std::string WriteBmp8(const std::string& path, const Canvas& canvas);

// One icon file holding each canvas as an image (square sizes such as 32 and 16);
// pixels of the mask colour become transparent.
std::string WriteIco8(const std::string& path, const std::vector<const Canvas*>& images);

}  // namespace artwork
