// The pictures inside the dumped ROM images: which picture modules each holds, and each one
// taken out into a file with the program's own member extractor, so that a user keeps the
// factory pictures and can load them again later.
#ifndef LUMORA_COMMANDS_ROM_PICTURES_H
#define LUMORA_COMMANDS_ROM_PICTURES_H

#include <cstdint>
#include <string>
#include <vector>

struct RomPicture {
  int rom = 0;            // 1 or 2
  uint16_t type = 0;      // the module type: full-screen logo, Prism or Cadenza skin, EPA logo
  const char* kind = "";  // "full-screen logo", "Prism skin", "Cadenza skin", "EPA logo"
  std::string name;       // the member's stored name
  uint32_t offset = 0;    // of the member's header in the image
  uint32_t size = 0;      // header and compressed data: the room it takes in the ROM
};

struct RomPictureList {
  std::vector<RomPicture> pictures;
  std::vector<std::string> problems;  // one line for each image whose modules cannot be read
};

// The picture modules of the image file at path (ROM number rom), in their order in the image.
// False with a one-line problem when the file cannot be read or its modules cannot be walked.
bool ListImagePictures(const char* path, int rom, std::vector<RomPicture>* pictures, std::string* problem);

// The picture modules of the ROM image work files in the current directory (the program
// directory): ROM 1, then ROM 2 when it was dumped.
RomPictureList ListRomPictures();

// Extracts the picture's module from its ROM image work file into destination, which is
// replaced only by a member that decoded whole with its CRC and reads as a picture; EPA cells
// and AWBM bitmaps are written as a GIF of their dots. False
// with one line for the user otherwise, destination then as it was.
bool ExtractRomPicture(const RomPicture& picture, const char* destination, std::string* error);

// A file name for a saved picture: "ROM1-Prism skin" style, with the extension its bytes'
// kind asks for (".gif", ".bmp", or ".bin" for other bytes).
std::string SavedPictureName(const RomPicture& picture, const std::vector<uint8_t>& bytes);

// A line of the list: "ROM 1: Prism skin "name", 12345 bytes".
std::string DescribeRomPicture(const RomPicture& picture);

#endif
