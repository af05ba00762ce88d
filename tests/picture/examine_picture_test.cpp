// Any picture in, end to end: real pictures made by ImageMagick, judged and prepared for each
// target. Every prepared GIF passes the program's own check, ImageMagick reads it at the
// expected size and place with at most 256 colours, and it looks like its source scaled the
// same way.
#include "picture/examine_picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "image/check_image.h"
#include "image/image_texts.h"
#include "image_test_files.h"
#include "picture/decode_picture.h"
#include "magick_arguments.h"
#include "picture/picture_texts.h"
#include "recording_host.h"

namespace {

// Mean absolute error a channel allowed between a prepared picture and its source scaled by
// ImageMagick in linear light to the same size. Diffusion of 256 colours adds 2 to 4 levels
// of noise on photo-like content, the two resampling filters differ by 1 to 2 on its fine
// detail; a lost row, swapped channels or a wrong palette cost tens.
constexpr double kLooksLikeItsSource = 8.0;

struct Source {
  const char* what;
  const char* file;
  const char* make;  // ImageMagick arguments that write OUT; ( ) are escaped for the shell
};

const Source kSources[] = {
    {"PNG with alpha", "alpha.png",
     "-size 800x600 plasma:orange-purple -seed 1 ( -size 800x600 radial-gradient: -negate ) "
     "-compose CopyOpacity -composite PNG32:OUT"},
    {"progressive JPEG", "progressive.jpg",
     "-seed 2 -size 1024x768 plasma:skyblue-darkgreen -fill white -draw 'rectangle 100,100 400,300' "
     "-quality 85 -interlace JPEG OUT"},
    {"24-bit BMP", "true.bmp", "-seed 3 -size 320x200 plasma:tan-brown -type TrueColor BMP3:OUT"},
    {"RLE BMP", "rle.bmp",
     "-seed 4 -size 640x480 plasma:gold-navy -colors 100 -type Palette -compress RLE BMP3:OUT"},
    {"interlaced GIF", "interlaced.gif",
     "-seed 5 -size 500x400 plasma:red-green -colors 200 -interlace GIF OUT"},
    {"several frames", "frames.gif",
     "-seed 6 ( -size 300x200 plasma:white-blue -colors 64 ) ( -size 300x200 xc:red ) ( -size 300x200 "
     "xc:lime ) OUT"},
    {"1920x1080 photo", "photo.png",
     "-seed 7 -size 1920x1080 plasma:sienna-lightblue -region 400x500+700+300 -fill black -colorize 100 "
     "+region -region 300x200+1500+100 -fill yellow -colorize 100 +region OUT"},
    {"16x16 icon", "icon.png",
     "-size 16x16 xc:white -fill red -draw 'rectangle 2,2 9,9' -fill blue -draw 'circle 11,11 11,14' "
     "PNG24:OUT"},
};

class AnyPictureIn : public testing::Test {
 protected:
  std::string Make(const Source& source) {
    const std::string file = dir_.Path(source.file);
    RunPeer(kConvert + " " + MagickArguments(source.make, file));
    return file;
  }
  ScratchDir dir_;
};

struct Expected {
  const char* source;
  PictureTarget target;
  bool enlarge;
  int screenWidth, screenHeight, width, height, left, top;
};

const Expected kExpected[] = {
    {"alpha.png", PictureTarget::kLogo, false, 640, 480, 640, 480, 0, 0},
    {"progressive.jpg", PictureTarget::kPrism, false, 640, 480, 640, 480, 0, 0},
    {"true.bmp", PictureTarget::kLogo, false, 640, 480, 320, 200, 160, 140},
    {"true.bmp", PictureTarget::kCadenza, false, 320, 200, 320, 200, 0, 0},
    {"rle.bmp", PictureTarget::kPrism, false, 640, 480, 640, 480, 0, 0},
    {"interlaced.gif", PictureTarget::kCadenza, false, 500, 400, 500, 400, 0, 0},
    {"frames.gif", PictureTarget::kLogo, false, 640, 480, 300, 200, 170, 140},
    {"photo.png", PictureTarget::kLogo, false, 640, 480, 640, 360, 0, 60},
    {"photo.png", PictureTarget::kPrism, false, 640, 360, 640, 360, 0, 0},
    {"icon.png", PictureTarget::kLogo, false, 640, 480, 16, 16, 312, 232},
    {"icon.png", PictureTarget::kPrism, false, 16, 16, 16, 16, 0, 0},
    {"icon.png", PictureTarget::kLogo, true, 640, 480, 480, 480, 80, 0},
};

TEST_F(AnyPictureIn, PreparedPicturesPassTheCheckAndLookLikeTheirSources) {
  for (const Source& source : kSources) Make(source);
  for (const Expected& e : kExpected) {
    const std::string what = std::string(e.source) + " as target " +
                             std::to_string(static_cast<int>(e.target)) + (e.enlarge ? ", enlarged" : "");
    const std::string input = dir_.Path(e.source), prepared = dir_.Path("prepared.gif");
    const Bytes before = ReadFile(input);
    PictureRequest request;
    request.target = e.target;
    request.enlarge = e.enlarge;
    request.preparedPath = prepared;
    PictureOutcome outcome;
    std::string error;
    ASSERT_TRUE(ExaminePicture(input, request, &outcome, &error)) << what << ": " << error;
    EXPECT_TRUE(outcome.prepared) << what;
    EXPECT_EQ(ReadFile(input), before) << what << ": the picture itself changed";

    RecordingHost host;
    EXPECT_EQ(host.Check(prepared.c_str(), "prepared.gif"), 1) << what;

    std::istringstream info(RunPeer(kIdentify + " -format '%W %H %w %h %X %Y %k\\n' '" + prepared + "'"));
    int screenWidth, screenHeight, width, height, left, top, colours;
    info >> screenWidth >> screenHeight >> width >> height >> left >> top >> colours;
    EXPECT_EQ(screenWidth, e.screenWidth) << what;
    EXPECT_EQ(screenHeight, e.screenHeight) << what;
    EXPECT_EQ(width, e.width) << what;
    EXPECT_EQ(height, e.height) << what;
    EXPECT_EQ(left, e.left) << what;
    EXPECT_EQ(top, e.top) << what;
    EXPECT_LE(colours, 256) << what;

    const std::string ours = dir_.Path("ours.rgb"), theirs = dir_.Path("theirs.rgb");
    RunPeer(kConvert + " '" + prepared + "' +repage -depth 8 'rgb:" + ours + "'");
    RunPeer(kConvert + " '" + input +
            "[0]' -background black -alpha remove -alpha off -colorspace RGB -resize " +
            std::to_string(e.width) + "x" + std::to_string(e.height) +
            "! -colorspace sRGB -depth 8 'rgb:" + theirs + "'");
    const double difference = MeanAbsoluteError(ReadFile(ours), ReadFile(theirs));
    EXPECT_LT(difference, kLooksLikeItsSource) << what;
    std::printf("%-40s mean absolute error %.2f\n", what.c_str(), difference);
  }
}

// The check's message as the verdict gives it: its lines joined by a space.
std::string OnOneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

TEST_F(AnyPictureIn, TheVerdictSaysInOneLineWhyThePictureIsNotTakenAsItIs) {
  const std::string taken = dir_.Path("screen.gif");
  RunPeer(kConvert + " -size 640x480 xc:navy -colors 16 " + MagickArguments("GIF:OUT", taken));
  const std::string small = dir_.Path("small.gif");
  RunPeer(kConvert + " -size 320x200 xc:navy -colors 16 " + MagickArguments("GIF:OUT", small));
  const std::string readOnly = dir_.Path("readonly.gif");
  RunPeer(kConvert + " -size 64x64 xc:navy " + MagickArguments("GIF:OUT", readOnly));
  chmod(readOnly.c_str(), 0444);
  const std::string unknownBlock = dir_.Path("unknown.gif");
  WriteFile(unknownBlock, GifBytes("GIF89a", 8, 8, 0).Raw({0x99}).Trailer().bytes());
  const std::string notTaken = std::string(picture_text::kNotTakenAsIs);
  const struct {
    std::string path;
    PictureTarget target;
    bool takenAsIs;
    std::string line;
  } cases[] = {
      {taken, PictureTarget::kLogo, true, picture_text::kTakenAsIs},
      {small, PictureTarget::kLogo, true, picture_text::kTakenAsIs},
      {small, PictureTarget::kPrism, true, picture_text::kPrismNotFullScreen},
      {Make(kSources[0]), PictureTarget::kLogo, false, notTaken + image_text::kOnlyGifAndBmp},
      {Make(kSources[4]), PictureTarget::kCadenza, false,
       notTaken + "Not allow to use interlaced image. Please do not use interlaced image!"},
      {Make(kSources[5]), PictureTarget::kLogo, false,
       notTaken + "Not allow to use Local Color Table. Please use Global Color Table!"},
      {Make(kSources[2]), PictureTarget::kLogo, false, notTaken + image_text::kBitmapDimension},
      {Make(kSources[3]), PictureTarget::kLogo, true, picture_text::kTakenAsIs},
      {unknownBlock, PictureTarget::kLogo, false, notTaken + OnOneLine(image_text::kUnknownBlock)},
      {readOnly, PictureTarget::kLogo, true, picture_text::kTakenAsIs},
  };
  for (const auto& c : cases) {
    PictureOutcome outcome;
    std::string error;
    ASSERT_TRUE(ExaminePicture(c.path, PictureRequest{c.target, false, ""}, &outcome, &error)) << error;
    EXPECT_EQ(outcome.verdict.takenAsIs, c.takenAsIs) << c.path;
    EXPECT_EQ(outcome.verdict.line, c.line) << c.path;
    EXPECT_EQ(outcome.verdict.line.find('\n'), std::string::npos) << c.path;
    EXPECT_FALSE(outcome.prepared);
  }
}

TEST_F(AnyPictureIn, NothingIsWrittenOverThePictureOrWhereItCannotBeUsed) {
  const std::string input = Make(kSources[7]);
  const std::string copy = dir_.Path("copy.gif");
  WriteFile(copy, ReadFile(input));  // the picture's bytes under a GIF name, as a link would show them
  const struct {
    std::string out;
    const char* what;
  } cases[] = {
      {input, picture_text::kNameNotGif},
      {copy, picture_text::kSameAsPicture},
      {dir_.Path("prepared.png"), picture_text::kNameNotGif},
      {dir_.Path("missing/prepared.gif"), picture_text::kCannotWrite},
  };
  for (const auto& c : cases) {
    const Bytes before = ReadFile(c.out);
    PictureOutcome outcome;
    std::string error;
    EXPECT_FALSE(ExaminePicture(input, PictureRequest{PictureTarget::kLogo, false, c.out}, &outcome, &error))
        << c.out;
    EXPECT_FALSE(outcome.prepared);
    EXPECT_EQ(error.rfind(c.out + " " + c.what, 0), 0u) << error;
    EXPECT_EQ(ReadFile(c.out), before) << c.out;
  }
  PictureOutcome outcome;
  std::string error;
  EXPECT_FALSE(ExaminePicture(dir_.Path("absent.png"), PictureRequest{}, &outcome, &error));
  EXPECT_NE(error.find(picture_text::kChooseReadable), std::string::npos) << error;
  const std::string text = dir_.Path("notes.gif");
  WriteFile(text, {'n', 'o', 't', 'e', 's'});
  EXPECT_FALSE(ExaminePicture(text, PictureRequest{PictureTarget::kLogo, false, dir_.Path("out.gif")},
                              &outcome, &error));
  EXPECT_NE(error.find(picture_text::kUnknownFormat), std::string::npos) << error;
  EXPECT_NE(error.find(picture_text::kChoosePicture), std::string::npos) << error;
}

// A copy made to fit comes in the most colours whose measured size is within the room: one
// colour more does not fit. The measure here is the GIF's own length, which grows with the
// colours as the compressed size does.
TEST_F(AnyPictureIn, ACopyMadeToFitHasTheMostColoursThatFitTheRoom) {
  const std::string input = Make(kSources[6]);  // the 1920x1080 photo
  const GifMeasure length = [](const std::vector<uint8_t>& gif) { return static_cast<uint32_t>(gif.size()); };
  RgbPicture picture;
  std::string error;
  ASSERT_TRUE(ReadPicture(input, &picture, &error)) << error;
  auto sizeIn = [&](int colours) {
    std::vector<uint8_t> gif;
    EXPECT_TRUE(PrepareGif(picture, PrepareOptions{PictureTarget::kLogo, false, colours}, &gif, &error));
    return static_cast<uint32_t>(gif.size());
  };
  const uint32_t full = sizeIn(256), fewest = sizeIn(kFewestColours);
  ASSERT_LT(fewest, full / 4) << "the photo must shrink with fewer colours";
  for (const uint32_t room : {full, (full + fewest) / 2, fewest + (full - fewest) / 8, fewest}) {
    SCOPED_TRACE(room);
    PictureRequest request{PictureTarget::kLogo, false, dir_.Path("fitted.gif"), length, room};
    PictureOutcome outcome;
    ASSERT_TRUE(ExaminePicture(input, request, &outcome, &error)) << error;
    ASSERT_TRUE(outcome.prepared);
    EXPECT_EQ(outcome.fitSize, outcome.preparedBytes.size());
    EXPECT_LE(outcome.fitSize, room);
    if (outcome.colours < 256) {
      EXPECT_GT(sizeIn(outcome.colours + 1), room) << outcome.colours;
    }
    RecordingHost host;
    EXPECT_EQ(host.Check(request.preparedPath.c_str(), "fitted.gif"), 1);
    const int colours = std::stoi(RunPeer(kIdentify + " -format '%k' '" + request.preparedPath + "'"));
    EXPECT_LE(colours, outcome.colours);
  }
  // A room smaller than the copy in the fewest colours: refused with both figures, nothing written.
  PictureRequest request{PictureTarget::kLogo, false, dir_.Path("none.gif"), length, fewest - 1};
  PictureOutcome outcome;
  EXPECT_FALSE(ExaminePicture(input, request, &outcome, &error));
  EXPECT_FALSE(outcome.prepared);
  EXPECT_EQ(outcome.fitSize, fewest);
  EXPECT_NE(error.find(picture_text::FewestColoursLine(kFewestColours, fewest, fewest - 1)), std::string::npos)
      << error;
  EXPECT_TRUE(ReadFile(request.preparedPath).empty());
}

}  // namespace
