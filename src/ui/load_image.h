#ifndef LUMORA_UI_LOAD_IMAGE_H
#define LUMORA_UI_LOAD_IMAGE_H

#include <windows.h>

// The "Load Image" action: lets the user pick a GIF or BMP picture, measures its LH5-compressed
// size and, on success, replaces LoadedPicture and asks for the panel's repaint. window owns
// the Open dialog and the messages. True on success.
bool LoadSkinImage(HWND window);

#endif
