/*
 * Checks which pictures are accepted and what is shown or logged for them. A RecordingHost takes
 * the place of the message display and the bitmap loader, and a check run through it is boiled
 * down to an Outcome. GIFs are real files, built by hand at the limits or made by ImageMagick and
 * gifbuild, while bitmaps exist only as sizes the host reports. Further tests hold the verdict on
 * bytes against the verdict on the file, and look at the name rule and the full-screen test by
 * themselves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "image/check_image.h"
#include "image/image_texts.h"
#include "image_test_files.h"
#include "recording_host.h"

namespace {

namespace text = image_text;

// Holds copies of what the host recorded, so it outlives the host; CheckGifFile relies on that, as
// its host is local.
struct Outcome {
  int result;
  std::vector<ShownMessage> shown;
  std::string diagnostics;
};

Outcome RunCheck(RecordingHost& host, const std::string& path, const std::string& fileName) {
  const int result = host.Check(path.c_str(), fileName.c_str());
  return {result, host.shown, host.diagnostics};
}

// Shows the file as logo.gif whatever it is called on disk, so that it gets the GIF check. Each
// call has a new host, which keeps messages of earlier cases out of the count.
Outcome CheckGifFile(const std::string& path) {
  RecordingHost host;
  return RunCheck(host, path, "logo.gif");
}

// Uses the program's own format text, so the limit cases survive a change of wording. The exact
// lines are pinned in WritesTheDiagnosticLinesOfAnAcceptedFile.
std::string ImageCount(int count) {
  char line[64];
  std::snprintf(line, sizeof line, text::kDiagImageNumber, count);
  return line;
}

std::string UnknownBlock(int byte) {
  char line[64];
  std::snprintf(line, sizeof line, text::kDiagUnknownBlock, byte);
  return line;
}

// Accepted without a message (warning nullptr, result 1), refused with one warning, or
// refused with only a diagnostic line (warning nullptr, result 0).
void ExpectGifOutcome(const Outcome& outcome, int result, const char* warning,
                      const std::string& diagnostic) {
  EXPECT_EQ(outcome.result, result);
  if (warning) {
    // Guards shown[0] below. ASSERT leaves only this helper, so the caller's loop still goes on to
    // its next case.
    ASSERT_EQ(outcome.shown.size(), 1u);
    EXPECT_EQ(outcome.shown[0].text, warning);
    EXPECT_EQ(outcome.shown[0].kind, MessageKind::kWarning);
  } else {
    EXPECT_TRUE(outcome.shown.empty()) << outcome.shown[0].text;
  }
  // The line may stand anywhere in the output. An empty string is found in any text, so cases with
  // an empty diagnostic leave the output open.
  EXPECT_NE(outcome.diagnostics.find(diagnostic), std::string::npos)
      << "diagnostics were: " << outcome.diagnostics;
}

constexpr int kTwoColours = 0x80;  // global table flag, 2 entries

// The 320x240 screen is within the limits, so the verdict depends on the image's own fields. In
// packed, 0x80 is the local table flag, 0x40 interlaced, 0x20 sorted and 0x07 the table size bits.
Bytes OneImage(int left, int top, int width, int height, int packed) {
  GifBytes gif("GIF89a", 320, 240, kTwoColours);
  gif.Image(left, top, width, height, packed);
  return gif.Trailer().bytes();
}

Bytes Screen(int width, int height) {
  GifBytes gif("GIF89a", width, height, kTwoColours);
  gif.Image(0, 0, 1, 1);
  return gif.Trailer().bytes();
}

struct HandMadeCase {
  const char* name;
  Bytes bytes;
  int result;
  const char* warning;
  std::string diagnostic;
};

std::vector<HandMadeCase> HandMadeCases() {
  const Bytes comment = {'h', 'i'};
  // The table fixes the limits and the order of the tests. Each image field is held against 640 or
  // 480 by itself, so left 600 with width 640 passes though it reaches 1240. Width 0 at left 641
  // is reported as too large, so size comes before zero; flags 0x60 are reported as interlaced, so
  // that comes before sorted. Several files that break off have a trailer put in front of the
  // broken block, so that a missing end mark is not what decides their verdict.
  std::vector<HandMadeCase> cases = {
      {"ImageAtLeft640", OneImage(640, 0, 1, 1, 0), 1, nullptr, ImageCount(1)},
      {"ImageAtLeft641", OneImage(641, 0, 1, 1, 0), 0, text::kImageTooLarge, ""},
      {"ImageAtTop480", OneImage(0, 480, 1, 1, 0), 1, nullptr, ImageCount(1)},
      {"ImageAtTop481", OneImage(0, 481, 1, 1, 0), 0, text::kImageTooLarge, ""},
      {"Image640x480", OneImage(0, 0, 640, 480, 0), 1, nullptr, ImageCount(1)},
      {"ImageWidth641", OneImage(0, 0, 641, 1, 0), 0, text::kImageTooLarge, ""},
      {"ImageHeight481", OneImage(0, 0, 1, 481, 0), 0, text::kImageTooLarge, ""},
      {"ImageOverScreenEdgeSinceBoundsAreSeparate", OneImage(600, 400, 640, 480, 0), 1, nullptr,
       ImageCount(1)},
      {"ImageWidthZero", OneImage(0, 0, 0, 1, 0), 0, text::kImageZero, ""},
      {"ImageHeightZero", OneImage(0, 0, 1, 0, 0), 0, text::kImageZero, ""},
      {"SizeTestedBeforeZero", OneImage(641, 0, 0, 1, 0), 0, text::kImageTooLarge, ""},
      {"LocalTableSizeBitsWithoutFlag", OneImage(0, 0, 1, 1, 0x01), 0, text::kLocalColourTable, ""},
      {"LocalTableFlag", OneImage(0, 0, 1, 1, 0x80), 0, text::kLocalColourTable, ""},
      {"ReservedBitsNotLookedAt", OneImage(0, 0, 1, 1, 0x18), 1, nullptr, ImageCount(1)},
      {"Interlaced", OneImage(0, 0, 1, 1, 0x40), 0, text::kInterlaced, ""},
      {"Sorted", OneImage(0, 0, 1, 1, 0x20), 0, text::kSorted, ""},
      {"InterlacedTestedBeforeSorted", OneImage(0, 0, 1, 1, 0x60), 0, text::kInterlaced, ""},
      {"Screen640x480", Screen(640, 480), 1, nullptr, ImageCount(1)},
      {"Screen1x1", Screen(1, 1), 1, nullptr, ImageCount(1)},
      {"Screen641x1", Screen(641, 1), 0, text::kScreenTooLarge, ""},
      {"Screen640x481", Screen(640, 481), 0, text::kScreenTooLarge, ""},
      {"Screen0x480", Screen(0, 480), 0, text::kScreenZero, ""},
      {"Screen0x500SizeTestedFirst", Screen(0, 500), 0, text::kScreenTooLarge, ""},
      {"Gif87a", GifBytes("GIF87a", 1, 1, kTwoColours).Trailer().bytes(), 0, text::kNotGif89a,
       "Gif_Header : GIF87a \n"},
      {"EmptyFile", {}, 0, text::kNotGif89a, "Gif_Header :  \n"},
      {"HeaderOnlyReadsMissingScreenAsZero", GifBytes("GIF89a", 0, 0, 0).bytes(), 0, text::kScreenZero, ""},
      {"NoImages", GifBytes("GIF89a", 1, 1, kTwoColours).Trailer().bytes(), 1, nullptr, ImageCount(0)},
      {"TrailerThenTrailer", GifBytes("GIF89a", 1, 1, 0).Trailer().Trailer().bytes(), 1, nullptr,
       ImageCount(0)},
      {"TrailerThenUnknownByte", GifBytes("GIF89a", 1, 1, 0).Trailer().Raw({0x00}).bytes(), 0,
       text::kUnknownBlock, UnknownBlock(0x00)},
      {"UnknownByteBeforeTrailer", GifBytes("GIF89a", 1, 1, 0).Raw({0x99}).Trailer().bytes(), 0,
       text::kUnknownBlock, UnknownBlock(0x99)},
      {"NothingAfterColourTable", GifBytes("GIF89a", 1, 1, 0).bytes(), 0, text::kNoEndMark, ""},
      {"SemicolonInsideExtensionIsNoTrailer",
       GifBytes("GIF89a", 1, 1, 0).Extension(0xFE, {';', ';', 0x00, ';'}).bytes(), 0, text::kNoEndMark, ""},
      {"ExtensionsAroundImages",
       [&] {
         // Extensions stand before, between and after the two images; the count of 2 shows that
         // they are stepped over and not counted.
         GifBytes gif("GIF89a", 64, 64, kTwoColours);
         gif.Extension(0xF9, {0, 0, 0, 0});
         gif.Image(0, 0, 8, 8);
         gif.Extension(0xFE, comment);
         gif.Image(8, 8, 8, 8);
         return gif.Extension(0xFE, comment).Trailer().bytes();
       }(),
       1, nullptr, ImageCount(2)},
      {"ImagesAfterTrailerAreStillChecked",
       [] {
         // The interlace flag 0x40 sits on an image behind the trailer, so the refusal shows that
         // the check walks on past it, whereas CentreGif stops there.
         GifBytes gif("GIF89a", 64, 64, kTwoColours);
         gif.Trailer();
         gif.Image(0, 0, 1, 1, 0x40);
         return gif.bytes();
       }(),
       0, text::kInterlaced, ""},
      {"EndsInsideImageDescriptor", GifBytes("GIF89a", 64, 64, 0).Trailer().Raw({0x2C, 0, 0, 1}).bytes(), 0,
       text::kImageZero, ""},
      {"EndsBeforeImagePackedField",
       GifBytes("GIF89a", 64, 64, 0).Trailer().Raw({0x2C, 0, 0, 0, 0, 1, 0, 1, 0}).bytes(), 0,
       text::kLocalColourTable, ""},
      {"EndsInsideImageDataAfterTrailer",
       GifBytes("GIF89a", 64, 64, 0).Trailer().Raw({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 9}).bytes(), 1,
       nullptr, ImageCount(1)},
      {"EndsInsideExtensionWithoutTrailer",
       GifBytes("GIF89a", 64, 64, 0).Raw({0x21, 0xFE, 200, 'a', 'b'}).bytes(), 0, text::kNoEndMark, ""},
      {"EndsInsideExtensionAfterTrailer",
       GifBytes("GIF89a", 64, 64, 0).Trailer().Raw({0x21, 0xFE, 200, 'a', 'b'}).bytes(), 1, nullptr,
       ImageCount(0)},
  };
  // Bit 7 of the screen's packed field clear: the 256-entry table is skipped all the same
  // (its bytes hold every value, introducers among them).
  GifBytes unflagged("GIF89a", 320, 240, 0x07);
  unflagged.Image(0, 0, 1, 1);
  // Size bits 7 mean 2 << 7 = 256 entries, 768 bytes to step over before the image. The expected
  // line shows that the count comes from those bits even with the flag clear.
  cases.push_back({"ColourTableSkippedWithoutFlag", unflagged.Trailer().bytes(), 1, nullptr,
                   "Gif_Global_Color_Number : 256 colors\n"});
  return cases;
}

TEST(CheckImageGif, HandMadeFilesAtTheLimits) {
  ScratchDir dir;
  for (const HandMadeCase& c : HandMadeCases()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Path(std::string(c.name) + ".gif");
    WriteFile(path, c.bytes);
    ExpectGifOutcome(CheckGifFile(path), c.result, c.warning, c.diagnostic);
    EXPECT_EQ(ReadFile(path), c.bytes) << "the check changed the file";
  }
}

// A one-image GIF from gifbuild; the comment after the image makes giflib write GIF89a.
void Gifbuild(const std::string& path, const std::string& screenMap, const std::string& image) {
  const std::string spec = path + ".txt";
  // Both arguments are pasted in as whole lines, so each must be empty or end in a newline. Their
  // places matter: a sort flag in screenMap belongs to the global table, while image can carry a
  // position or a colour map of its own.
  const std::string textBody = "screen width 64\nscreen height 48\nscreen map\n" + screenMap +
                               "\trgb 000 000 000 is a\n\trgb 255 255 255 is b\nend\n\n"
                               "image\n" +
                               image +
                               "image bits 4 by 2\nabab\nbaba\n\n"
                               "comment\nmade by gifbuild\nend\n";
  WriteFile(spec, Bytes(textBody.begin(), textBody.end()));
  RunPeer(kGifbuild + " '" + spec + "' > '" + path + "'");
}

struct PeerCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  int result;
  const char* warning;
  std::string diagnostic;
};

// Puts the quoted path last, as the output, where its .gif ending picks the format. A prefix such
// as gif87: has to stand directly before the path inside the quotes, so that case calls RunPeer
// itself.
std::string Convert(const std::string& arguments, const std::string& path) {
  return RunPeer(kConvert + " " + arguments + " '" + path + "'");
}

// Each -page applies to the image made after it, so the frames sit at 0,0, at 100,50 and at
// 250,160. The last one ends at 300,200, the corner of the canvas. Having one colour each, the
// frames get palettes of their own unless -remap gives them a common one.
const char* const kThreeFrames =
    "-delay 10 -page 300x200+0+0 -size 50x40 xc:red -page +100+50 xc:blue -page +250+160 xc:lime";

TEST(CheckImageGif, RealFilesFromImageMagickAndGiflib) {
  ScratchDir dir;
  const std::string palette = dir.Path("palette.gif");
  // Made before the cases run, because the one with the shared palette reads this file through
  // -remap.
  Convert("-size 3x1 xc:red xc:blue xc:lime +append", palette);
  const std::vector<PeerCase> cases = {
      {"ImageMagick320x240", [](auto& p) { Convert("-size 320x240 xc:red", p); }, 1, nullptr, ImageCount(1)},
      {"ImageMagick640x480Gradient", [](auto& p) { Convert("-size 640x480 gradient:red-blue", p); }, 1,
       nullptr, "Gif_Global_Color_Number : 256 colors\n"},
      {"ImageMagickGif87a", [](auto& p) { RunPeer(kConvert + " -size 64x48 gradient: 'gif87:" + p + "'"); },
       0, text::kNotGif89a, "Gif_Header : GIF87a \n"},
      {"ImageMagickInterlaced", [](auto& p) { Convert("-size 64x48 gradient:red-blue -interlace GIF", p); },
       0, text::kInterlaced, ""},
      {"ImageMagickScreen641x1", [](auto& p) { Convert("-size 641x1 xc:white", p); }, 0,
       text::kScreenTooLarge, ""},
      {"ImageMagickImageAtLeft641", [](auto& p) { Convert("-size 64x48 xc:red -page 100x100+641+0", p); }, 0,
       text::kImageTooLarge, ""},
      {"ImageMagickFramesWithOwnPalettes", [](auto& p) { Convert(kThreeFrames, p); }, 0,
       text::kLocalColourTable, ""},
      {"ImageMagickFramesSharingGlobalPalette",
       [&](auto& p) { Convert(std::string(kThreeFrames) + " -remap '" + palette + "'", p); }, 1, nullptr,
       ImageCount(3)},
      {"ImageMagickWithoutTrailer",
       [](auto& p) {
         Convert("-size 320x240 xc:red", p);
         Bytes bytes = ReadFile(p);
         // Makes sure the byte taken off is the trailer; otherwise the case would say nothing
         // about a missing end mark.
         ASSERT_EQ(bytes.back(), 0x3B);
         bytes.pop_back();
         WriteFile(p, bytes);
       },
       0, text::kNoEndMark, ""},
      {"GifbuildCommentAfterImage", [](auto& p) { Gifbuild(p, "", ""); }, 1, nullptr, ImageCount(1)},
      {"GifbuildImageAtLeft640", [](auto& p) { Gifbuild(p, "", "image left 640\n"); }, 1, nullptr,
       ImageCount(1)},
      {"GifbuildImageAtTop481", [](auto& p) { Gifbuild(p, "", "image top 481\n"); }, 0, text::kImageTooLarge,
       ""},
      {"GifbuildSortedGlobalTableNotLookedAt", [](auto& p) { Gifbuild(p, "\tsort flag on\n", ""); }, 1,
       nullptr, ImageCount(1)},
      {"GifbuildSortedLocalTable",
       [](auto& p) {
         // The local table is refused before its sort flag matters, so the warning is about the
         // table and not about sorting.
         Gifbuild(p, "", "image map\n\tsort flag on\n\trgb 000 000 000 is a\n\trgb 255 255 255 is b\nend\n");
       },
       0, text::kLocalColourTable, ""},
  };
  for (const PeerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Path(std::string(c.name) + ".gif");
    c.make(path);
    ExpectGifOutcome(CheckGifFile(path), c.result, c.warning, c.diagnostic);
  }
}

TEST(CheckImageGif, WritesTheDiagnosticLinesOfAnAcceptedFile) {
  ScratchDir dir;
  const std::string path = dir.Path("logo.gif");
  WriteFile(path, OneImage(0, 0, 1, 1, 0));
  EXPECT_EQ(CheckGifFile(path).diagnostics,
            "Gif_Header : GIF89a \n"
            "Gif_Global_Color_Number : 2 colors\n"
            "Gif_Global_Color_Size   : 6 bytes\n"
            "Gif_Image_Number : 1 \n");
}

TEST(CheckImageGif, FileThatCannotBeOpenedIsToldAsAnError) {
  ScratchDir dir;
  const std::string missing = dir.Path("missing.gif");
  // ExpectGifOutcome does not fit here, as it wants a warning and this is an error. The diagnostic
  // names the path, not the displayed logo.gif.
  const Outcome outcome = CheckGifFile(missing);
  EXPECT_EQ(outcome.result, 0);
  ASSERT_EQ(outcome.shown.size(), 1u);
  EXPECT_EQ(outcome.shown[0].text, text::kPictureUnreadable);
  EXPECT_EQ(outcome.shown[0].kind, MessageKind::kError);
  EXPECT_EQ(outcome.diagnostics, "[" + missing + "] file not found!");
}

// The check only reads: a read-only picture passes, and the size test reads it too.
TEST(CheckImageGif, ReadOnlyFilePasses) {
  ScratchDir dir;
  const std::string readOnly = dir.Path("read-only.gif");
  WriteFile(readOnly, Screen(640, 480));
  // Done after writing, since WriteFile needs write permission. The screen is 640x480 so that the
  // check and the size test both have to answer 1.
  chmod(readOnly.c_str(), 0444);
  ExpectGifOutcome(CheckGifFile(readOnly), 1, nullptr, ImageCount(1));
  EXPECT_EQ(IsFullScreenSize(readOnly.c_str()), 1);
}

// Load Image judges the bytes it read once; they get the verdict the file gets.
TEST(CheckImageGif, BytesGetTheVerdictOfTheFile) {
  GifBytes twoImages("GIF89a", 640, 480, kTwoColours);
  twoImages.Image(0, 0, 320, 240);
  twoImages.Image(320, 240, 320, 240);
  twoImages.Trailer();
  GifBytes unknown("GIF89a", 320, 240, kTwoColours);
  unknown.Trailer().Raw({0x00});
  GifBytes open("GIF89a", 320, 240, kTwoColours);
  open.Image(0, 0, 1, 1);
  const Bytes noTrailer = open.bytes();
  // Accepted files and different refusals are mixed, so that both ways of reading are compared at
  // several exits. The piece of 8 bytes ends after the screen width (6 + 2), so an absent height
  // has to be treated alike in memory and in a file.
  const Bytes cases[] = {
      OneImage(0, 0, 1, 1, 0),
      twoImages.bytes(),
      unknown.bytes(),
      OneImage(641, 0, 1, 1, 0),
      OneImage(0, 0, 1, 1, 0x40),
      noTrailer,
      Bytes(noTrailer.begin(), noTrailer.begin() + 8),
      Screen(640, 480),
      GifBytes("GIF87a", 1, 1, 0).bytes(),
  };
  ScratchDir dir;
  const std::string path = dir.Path("logo.gif");
  // A loader that fails without touching its outputs; the name is logo.gif throughout, so no
  // verdict here should rest on it.
  const auto noBitmap = [](int*, int*) { return false; };
  for (const Bytes& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes.size()));
    WriteFile(path, bytes);
    const ImageVerdict file = CheckPicture(path.c_str(), "logo.gif", noBitmap);
    const ImageVerdict read = CheckPictureBytes(bytes, "logo.gif", noBitmap);
    EXPECT_EQ(read.accepted, file.accepted);
    EXPECT_STREQ(read.message ? read.message : "", file.message ? file.message : "");
    EXPECT_EQ(read.kind, file.kind);
    EXPECT_EQ(read.diagnostics, file.diagnostics);
    EXPECT_EQ(IsFullScreenSize(bytes), IsFullScreenSize(path.c_str()) == 1);
  }
  // The loop shows only that both forms agree, which two equal mistakes would pass as well. These
  // lines fix the answers themselves: 479 rows instead of 480 already fail.
  EXPECT_TRUE(CheckPictureBytes(Screen(640, 480), "logo.gif", noBitmap).accepted);
  EXPECT_TRUE(IsFullScreenSize(Screen(640, 480)));
  EXPECT_FALSE(IsFullScreenSize(Screen(640, 479)));
}

// The displayed name alone picks the check; the file itself is a valid GIF.
TEST(CheckImage, KindComesFromTheDisplayedName) {
  struct NameCase {
    const char* fileName;
    PictureKind kind;
  };
  // The extension counts in all lower or all upper case, while a mixture is unknown. It need not
  // come last, as my.gif.png is taken for a GIF, and where both occur bmp wins, as in
  // logo.bmp.gif.
  const NameCase cases[] = {
      {"logo.gif", PictureKind::kGif},     {"logo.GIF", PictureKind::kGif},
      {"logo.Gif", PictureKind::kUnknown}, {"logo.bmp.gif", PictureKind::kBmp},
      {"LOGO.BMP", PictureKind::kBmp},     {"logo.Bmp", PictureKind::kUnknown},
      {"my.gif.png", PictureKind::kGif},   {"logo", PictureKind::kUnknown},
  };
  ScratchDir dir;
  const std::string path = dir.Path("picture");
  WriteFile(path, OneImage(0, 0, 1, 1, 0));
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.fileName);
    EXPECT_EQ(PictureKindOf(c.fileName), c.kind);
    RecordingHost host;
    const Outcome outcome = RunCheck(host, path, c.fileName);
    switch (c.kind) {
      case PictureKind::kGif:
        EXPECT_EQ(outcome.result, 1);
        EXPECT_TRUE(host.loadedPaths.empty());
        break;
      case PictureKind::kBmp:
        // The loader gets the path and not the displayed name, and is called once. The result is
        // left open here, since it hangs on the size the host reports.
        EXPECT_EQ(host.loadedPaths, std::vector<std::string>{path});
        EXPECT_TRUE(outcome.diagnostics.empty());
        break;
      case PictureKind::kUnknown:
        EXPECT_EQ(outcome.result, 0);
        ASSERT_EQ(outcome.shown.size(), 1u);
        EXPECT_EQ(outcome.shown[0].text, text::kOnlyGifAndBmp);
        EXPECT_EQ(outcome.shown[0].kind, MessageKind::kError);
        EXPECT_TRUE(host.loadedPaths.empty());
        break;
    }
  }
}

TEST(CheckImageBmp, OnlyExactly640x480Passes) {
  struct BmpCase {
    bool loads;
    int width;
    int height;
    int result;
    const char* error;
  };
  // The wrong sizes fail in different ways: both sides, too tall, too narrow, and swapped, which a
  // test of the area would let through. The last row has the right size but does not load, so that
  // failure needs its own error.
  const BmpCase cases[] = {
      {true, 640, 480, 1, nullptr},
      {true, 800, 600, 0, text::kBitmapDimension},
      {true, 640, 481, 0, text::kBitmapDimension},
      {true, 320, 480, 0, text::kBitmapDimension},
      {true, 480, 640, 0, text::kBitmapDimension},
      {false, 640, 480, 0, text::kBitmapNotLoaded},
  };
  for (const BmpCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.loads ? "" : " not loading"));
    RecordingHost host;
    host.bitmapLoads = c.loads;
    host.bitmapWidth = c.width;
    host.bitmapHeight = c.height;
    // This file need not exist: the host answers with the size set above and records the path.
    const Outcome outcome = RunCheck(host, "C:\\pictures\\logo.bmp", "logo.bmp");
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(host.loadedPaths, std::vector<std::string>{"C:\\pictures\\logo.bmp"});
    if (c.error) {
      ASSERT_EQ(outcome.shown.size(), 1u);
      EXPECT_EQ(outcome.shown[0].text, c.error);
      EXPECT_EQ(outcome.shown[0].kind, MessageKind::kError);
    } else {
      EXPECT_TRUE(outcome.shown.empty());
    }
  }
}

TEST(IsFullScreenSize, ReadsTheLogicalScreenOnly) {
  struct SizeCase {
    const char* name;
    Bytes bytes;
    int result;
  };
  GifBytes smallImages("GIF89a", 640, 480, kTwoColours);
  // A small image on a full screen: the answer 1 shows that the image size plays no part.
  smallImages.Image(10, 10, 20, 20);
  const Bytes fullScreen = smallImages.Trailer().bytes();
  // Cut to 9 bytes, a file holds the width at 6 and 7 but only the low byte of the height at 8,
  // 0xE0 of 0x01E0 (480), and that must not pass.
  const std::vector<SizeCase> cases = {
      {"640x480WithSmallImage", fullScreen, 1},
      {"320x240", Screen(320, 240), 0},
      {"640x479", Screen(640, 479), 0},
      {"479x640", Screen(479, 640), 0},
      {"EndsInsideHeight", Bytes(fullScreen.begin(), fullScreen.begin() + 9), 0},
  };
  ScratchDir dir;
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Path(c.name);
    WriteFile(path, c.bytes);
    EXPECT_EQ(IsFullScreenSize(path.c_str()), c.result);
  }
  EXPECT_EQ(IsFullScreenSize(dir.Path("missing").c_str()), 0);

  const std::string real = dir.Path("real.gif");
  // -page sets the canvas, which ImageMagick writes as the logical screen.
  Convert("-size 640x480 xc:red -page 640x480+0+0", real);
  EXPECT_EQ(IsFullScreenSize(real.c_str()), 1);
}

}  // namespace
