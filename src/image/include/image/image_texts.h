// What the picture check shows the user and writes as diagnostics, written once here.
// The spelling is the program's own and is kept as it is.
#ifndef IMAGE_IMAGE_TEXTS_H
#define IMAGE_IMAGE_TEXTS_H

namespace image_text {

// Errors: the picture's kind and the BMP path.
inline constexpr char kOnlyGifAndBmp[] = "Lumora supports *.GIF and *.BMP only.";
inline constexpr char kBitmapNotLoaded[] = "Lumora runtime error!(012)";
inline constexpr char kBitmapDimension[] = "The bitmap image dimension must be 640x480 (256 color)!";

// Warnings: a refused GIF.
inline constexpr char kNotGif89a[] = "Illigal GIF file : Not GIF89a format!";
inline constexpr char kScreenTooLarge[] = "GIF Size must be 640x480 or smaller!";
inline constexpr char kScreenZero[] = "GIF Size can not be zero !";
inline constexpr char kNoEndMark[] = "Illegal GIF format : No GIF end mark!";
inline constexpr char kImageTooLarge[] = "Image size must be 640x480 or smaller!";
inline constexpr char kImageZero[] = "Image size can not be zero!";
inline constexpr char kLocalColourTable[] =
    "Not allow to use Local Color Table.\nPlease use Global Color Table!";
inline constexpr char kInterlaced[] =
    "Not allow to use interlaced image.\nPlease do not use interlaced image!";
inline constexpr char kSorted[] = "Not allow the image to be sorted!Please do not use sorted image!";
inline constexpr char kUnknownBlock[] =
    "Illegal GIF format : Unknown data in the file!\nPlease save the picture again as a GIF89a file.";

// Error: the loaded picture has gone or cannot be read any more.
inline constexpr char kPictureUnreadable[] =
    "The loaded picture file cannot be read!\nPlease make sure that it still exists and is not in use, "
    "then load it again.";

// Diagnostics on standard output (printf formats); the windowed program shows none of them.
inline constexpr char kDiagFileNotFound[] = "[%s] file not found!";
inline constexpr char kDiagHeader[] = "Gif_Header : %s \n";
inline constexpr char kDiagColourNumber[] = "Gif_Global_Color_Number : %d colors\n";
inline constexpr char kDiagColourSize[] = "Gif_Global_Color_Size   : %d bytes\n";
inline constexpr char kDiagUnknownBlock[] = "\nIllegal GIF format (0x%02X): Data type unknow!";
inline constexpr char kDiagImageNumber[] = "Gif_Image_Number : %d \n";

}  // namespace image_text

#endif
