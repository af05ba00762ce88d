// What the picture reading and preparing tells the user, written once here. Reasons are
// phrases that complete the error lines; the error lines say what to do.
#ifndef PICTURE_PICTURE_TEXTS_H
#define PICTURE_PICTURE_TEXTS_H

#include <cstdint>
#include <string>

namespace picture_text {

// The verdict on a picture, one line.
inline constexpr char kTakenAsIs[] = "The BIOS takes this picture as it is.";
inline constexpr char kPrismNotFullScreen[] =
    "The BIOS takes this picture as it is, though as a Prism skin smaller than 640x480 it does not fill "
    "the screen.";
inline constexpr char kNotTakenAsIs[] = "The BIOS does not take this picture as it is: ";
// The check tells every refusal; should one come without a message, the verdict still says no.
inline constexpr char kRefusedWithoutReason[] = "the picture check refuses it";

// Why a picture cannot be read.
inline constexpr char kUnknownFormat[] = "it is not a PNG, JPEG, BMP or GIF picture";
inline constexpr char kTooManyPixels[] = "it has more than 40 million pixels";
inline constexpr char kRleBmpForm[] = "its run-length coded pixels have a depth or size a BMP cannot have";
inline constexpr char kBmpPixelsPastEnd[] = "its BMP header puts the pixels past the end of the file";
inline constexpr char kNoPictureInside[] = "it is damaged or holds no picture";
inline constexpr char kJpegTables[] = "its JPEG Huffman tables are damaged";
inline constexpr char kOutOfMemory[] = "there is not enough memory to scale it";
inline constexpr char kAwardPictureUnreadable[] = "its prepared module does not read back as the prepared picture";

// Errors: "<path>: <what>. <what to do>"
inline constexpr char kCannotOpen[] = "cannot be opened";
inline constexpr char kChooseReadable[] = "Choose a picture file that exists and can be read.";
inline constexpr char kCannotDecode[] = "cannot be read as a picture";
inline constexpr char kChoosePicture[] =
    "Choose a PNG, JPEG, BMP or GIF picture of at most 40 million pixels.";
inline constexpr char kSameAsPicture[] = "holds the same bytes as the picture itself";
inline constexpr char kNameNotGif[] = "is not named as a GIF picture";
inline constexpr char kChooseOutput[] = "Choose another file, named *.gif, for the prepared picture.";
inline constexpr char kCannotPrepare[] = "cannot be prepared";
inline constexpr char kFreeMemory[] = "Close other programs and try again.";
inline constexpr char kCannotWrite[] = "cannot be written";
inline constexpr char kChooseWritable[] = "Choose a folder you can write to, with room for the picture.";
inline constexpr char kPreparedRefused[] = "was prepared but the picture check refuses it";
inline constexpr char kFitsNoRoom[] = "cannot be prepared to fit the room";
inline constexpr char kChooseSimpler[] = "Choose a simpler or smaller picture, or make room in the ROM first.";
// Why not even the copy in the fewest colours fits.
inline std::string FewestColoursLine(int colours, uint32_t size, uint32_t room) {
  return "even in " + std::to_string(colours) + " colours it takes " + std::to_string(size) + " bytes compressed, the room is " +
         std::to_string(room) + " bytes";
}
inline constexpr char kReportFault[] = "This is a fault in Lumora; please report it with the picture.";

}  // namespace picture_text

#endif
