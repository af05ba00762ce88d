// "Pictures in ROM...": the picture modules of each dumped ROM, each shown in the preview and
// saved to a file from there.
#ifndef LUMORA_UI_ROM_PICTURES_DIALOG_H
#define LUMORA_UI_ROM_PICTURES_DIALOG_H

#include <windows.h>

void ShowRomPictures(HWND window);

#endif
