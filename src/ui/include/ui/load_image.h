#ifndef LUMORA_UI_LOAD_IMAGE_H
#define LUMORA_UI_LOAD_IMAGE_H

#include <windows.h>

#include <cstdint>
#include <vector>

// The "Load Image" action: lets the user pick a picture (GIF, BMP, PNG or JPEG), offers a
// prepared copy when the BIOS does not take it as it is (TakeInPicture), measures its LH5-compressed
// size and, on success, replaces what is loaded (a ROM image too) with it, asks for the
// panel's repaint and shows the picture in the preview. A file ending in ".bin" (the filter "ROM images
// (*.bin)") is taken as a ROM image instead (LoadRomImageFile), to be written whole by "Update to BIOS".
// window owns the Open dialog and the messages. True on success; false when the dialog was cancelled or the
// picture was refused or could not be measured ("Load Skin Image failed!"), what is loaded then unchanged.
bool LoadSkinImage(HWND window);

// "Restore from backup...": the same, opened on the backup folder with the ROM image filter.
bool LoadRomImageFromBackups(HWND window);

// The measuring half of Load Image for the picture at path (a full path), given as bytes read
// from it: writes them as the single member of an LH5 archive into "~!00qq#.tmp" in the program
// directory, takes the archive's size as compressedSize, deletes the archive and replaces what
// is loaded with the picture (fullScreen: prepared on a black 640x480 screen). A path longer
// than the archive header can name (230 bytes) is refused.
bool MeasureSkinImage(HWND window, const char* path, std::vector<uint8_t> bytes, bool fullScreen);

// The same for the file at path as it is, read here.
bool MeasureSkinImage(HWND window, const char* path);

#endif
