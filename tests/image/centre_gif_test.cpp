/*
 * Checks that centring a GIF on a 640x480 screen rewrites image positions in the file and nothing
 * else. One half builds GIFs byte by byte, notes where the position fields lie and compares the
 * whole result with a patched copy. The other half lets ImageMagick and gifbuild make the files,
 * compares positions and pixels from before and after CentreGif, then traces each changed byte
 * back to a position field. CentreGif works in place, so both halves write a scratch file first
 * and read it again afterwards.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "image/centre_gif.h"
#include "image_test_files.h"

namespace {

constexpr int kTwoColours = 0x80;

// The position expected after centring, as absolute values and not as distances: an image at 5, 7
// that shifts by 1 is listed as 6, 8.
struct Move {
  size_t offset;  // of the descriptor's left field
  int left;
  int top;
};

// Patches its own copy, so the caller's bytes stay as they were. GIF stores 16-bit values low byte
// first: left 270 (0x010E) becomes 0x0E, 0x01. The offset must leave room for four bytes.
Bytes Moved(Bytes bytes, const std::vector<Move>& moves) {
  for (const Move& m : moves) {
    bytes[m.offset] = static_cast<uint8_t>(m.left & 0xFF);
    bytes[m.offset + 1] = static_cast<uint8_t>((m.left >> 8) & 0xFF);
    bytes[m.offset + 2] = static_cast<uint8_t>(m.top & 0xFF);
    bytes[m.offset + 3] = static_cast<uint8_t>((m.top >> 8) & 0xFF);
  }
  return bytes;
}

struct CentreCase {
  std::string name;
  Bytes before;
  Bytes after;
  int result;
};

std::vector<CentreCase> HandMadeCases() {
  std::vector<CentreCase> cases;
  // Images the walk reaches move by 320 minus half the screen width and 240 minus half its height,
  // whatever their own size. An image without an entry in moves must come through unchanged.
  auto add = [&](const std::string& name, const GifBytes& gif, const std::vector<Move>& moves) {
    cases.push_back({name, gif.bytes(), Moved(gif.bytes(), moves), 1});
  };
  {
    GifBytes gif("GIF89a", 320, 240, kTwoColours);
    const size_t image = gif.Image(0, 0, 320, 240);
    add("Screen320x240", gif.Trailer(), {{image, 160, 120}});
  }
  {
    GifBytes gif("GIF89a", 639, 479, kTwoColours);
    // 320 - 639 / 2 is 320 - 319 = 1, and 240 - 479 / 2 is 240 - 239 = 1. Halving the difference
    // instead, (640 - 639) / 2, would give 0.
    const size_t image = gif.Image(5, 7, 10, 10);
    add("Screen639x479HalvesRoundDown", gif.Trailer(), {{image, 6, 8}});
  }
  {
    GifBytes gif("GIF89a", 640, 480, kTwoColours);
    gif.Image(3, 4, 10, 10);
    add("FullScreenUnchanged", gif.Trailer(), {});
  }
  {
    GifBytes gif("GIF89a", 100, 50, 0xF7);  // 256 entries: first block at 781
    const size_t image = gif.Image(1, 2, 10, 10);
    // Image() returns the offset of the left field, one past the 0x2C: 13 + 256 * 3 = 781 for the
    // introducer, so 782.
    EXPECT_EQ(image, 782u);
    add("FullColourTable", gif.Trailer(), {{image, 1 + 270, 2 + 215}});
  }
  {
    GifBytes gif("GIF89a", 100, 50, 0x07);  // no table flag: the table is there all the same
    const size_t image = gif.Image(0, 0, 10, 10);
    add("TableWithoutFlag", gif.Trailer(), {{image, 270, 215}});
  }
  {
    GifBytes gif("GIF89a", 300, 200, kTwoColours);
    gif.Extension(0xFF, {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'});
    gif.Extension(0xF9, {0x04, 0, 0, 0});
    const size_t first = gif.Image(0, 0, 50, 40);
    gif.Extension(0xF9, {0x04, 0, 0, 0});
    const size_t second = gif.Image(100, 50, 50, 40);
    const size_t third = gif.Image(250, 160, 50, 40);
    gif.Extension(0xFE, {'e', 'n', 'd'});
    add("SeveralImagesAmongExtensions", gif.Trailer(),
        {{first, 170, 140}, {second, 270, 190}, {third, 420, 300}});
  }
  {
    // Extension data that looks like a block boundary and a descriptor after it.
    const Bytes lookalike = {0x00, 0x2C, 1, 0, 1, 0, 8, 0, 8, 0, 0, 0x00, 0x21, 0x00, 0x2C};
    GifBytes gif("GIF89a", 320, 240, kTwoColours);
    gif.Extension(0xFF, lookalike);
    // A sub-block holds at most 255 bytes, so a second length byte stands in the midst of the 0x2C
    // run. A walk that missed it would take data for images.
    gif.Extension(0xFE, Bytes(300, 0x2C));  // two sub-blocks
    const size_t image = gif.Image(0, 0, 8, 8);
    add("ExtensionDataLookingLikeBlocks", gif.Trailer(), {{image, 160, 120}});
  }
  {
    GifBytes gif("GIF89a", 320, 240, kTwoColours);
    // 65535 + 160 - 65536 = 159, and 65500 + 120 - 65536 = 84.
    const size_t image = gif.Image(65535, 65500, 8, 8);
    add("PositionsWrapAt65536", gif.Trailer(), {{image, 159, 84}});
  }
  {
    GifBytes gif("GIF89a", 320, 240, kTwoColours);
    const size_t before = gif.Image(0, 0, 8, 8);
    gif.Trailer();
    gif.Image(0, 0, 8, 8);
    add("StopsAtTheTrailer", gif, {{before, 160, 120}});
  }
  {
    GifBytes gif("GIF89a", 320, 240, kTwoColours);
    const size_t image = gif.Image(0, 0, 8, 8);
    gif.Extension(0xFE, {'x'});
    gif.Trailer();
    gif.Image(0, 0, 8, 8);
    add("StopsAtTheTrailerAfterAnExtension", gif, {{image, 160, 120}});
  }
  {
    GifBytes gif("GIF89a", 320, 240, kTwoColours);
    const size_t image = gif.Image(0, 0, 8, 8);
    gif.Raw({0x99});
    gif.Image(0, 0, 8, 8);
    add("StopsAtAnUnknownBlock", gif, {{image, 160, 120}});
  }
  {
    GifBytes gif("GIF89a", 320, 240, kTwoColours);
    const size_t image = gif.Image(0, 0, 8, 8);
    add("NoTrailer", gif, {{image, 160, 120}});
  }
  {
    GifBytes gif("GIF89a", 320, 240, kTwoColours);
    const size_t image = gif.Image(0, 0, 8, 8);
    // Left 1 and top 2 are complete, but the height lacks its high byte and the packed field is
    // absent, so the position must stay.
    gif.Raw({0x2C, 0x01, 0x00, 0x02, 0x00, 0x08, 0x00, 0x08});  // descriptor cut short
    add("IncompleteDescriptorLeftAlone", gif, {{image, 160, 120}});
  }
  {
    GifBytes gif("GIF89a", 320, 240, kTwoColours);
    const size_t image = gif.Image(0, 0, 8, 8);
    gif.Raw({0x21, 0xFE, 0xFF, 'a'});  // extension running past the end
    add("ExtensionPastTheEnd", gif, {{image, 160, 120}});
  }
  add("NoImages", GifBytes("GIF89a", 320, 240, kTwoColours).Trailer(), {});
  add("ScreenCutShort", GifBytes("GIF89a", 320, 240, kTwoColours).Raw({}), {});
  // Nine bytes end after the low byte of the screen height. Both copies are cut, since the file
  // may neither change nor grow; the answer is still 1.
  cases.back().before.resize(9);
  cases.back().after.resize(9);

  // A BMP taken for a GIF by its name (logo.bmp.gif) must not be touched.
  Bytes bitmap = {'B', 'M', 0x36, 0x10, 0x0E, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
  // The 0x2C filling offers image introducers nearly everywhere, so a walk begun without testing
  // the signature could change bytes.
  bitmap.resize(2000, 0x2C);
  cases.push_back({"NotAGif", bitmap, bitmap, 0});
  return cases;
}

TEST(CentreGif, MovesOnlyImagePositions) {
  ScratchDir dir;
  for (const CentreCase& c : HandMadeCases()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Path(c.name + ".gif");
    WriteFile(path, c.before);
    EXPECT_EQ(CentreGif(path.c_str()), c.result);
    const Bytes after = ReadFile(path);
    ASSERT_EQ(after.size(), c.after.size());
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i], c.after[i]) << "at offset " << i;
    }
  }
}

TEST(CentreGif, MissingFileAnswers0) {
  ScratchDir dir;
  EXPECT_EQ(CentreGif(dir.Path("missing.gif").c_str()), 0);
}

// Frames of a real GIF as ImageMagick reads them: position and pixels of each.
struct Frame {
  int left;
  int top;
  std::string pixels;
};

// identify prints one signed pair per frame, such as +160 +120, which the stream reads as
// integers. For the pixels, +repage drops the canvas offset, so that they can be compared across a
// move.
std::vector<Frame> Frames(const std::string& path, int count) {
  std::vector<Frame> frames;
  std::istringstream positions(RunPeer(kIdentify + " -format '%X %Y\\n' '" + path + "'"));
  for (int i = 0; i < count; ++i) {
    Frame frame{};
    positions >> frame.left >> frame.top;
    frame.pixels = RunPeer(kConvert + " '" + path + "[" + std::to_string(i) + "]' +repage rgb:-");
    frames.push_back(frame);
  }
  EXPECT_TRUE(positions) << "fewer than " << count << " frames in " << path;
  return frames;
}

void Gifbuild(const std::string& path, const std::string& body) {
  const std::string text =
      "screen width 200\nscreen height 100\nscreen map\n"
      "\trgb 000 000 000 is a\n\trgb 255 255 255 is b\nend\n\n" +
      body;
  WriteFile(path + ".txt", Bytes(text.begin(), text.end()));
  RunPeer(kGifbuild + " '" + path + ".txt' > '" + path + "'");
}

struct RealCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  int frames;
  int dx;
  int dy;
};

TEST(CentreGif, RealFilesKeepTheirPicturesAndMoveByHalfTheFreeScreen) {
  ScratchDir dir;
  const std::string palette = dir.Path("palette.gif");
  RunPeer(kConvert + " -size 3x1 xc:red xc:blue xc:lime +append '" + palette + "'");
  const std::string image = "image\nimage left 3\nimage top 4\nimage bits 4 by 2\nabab\nbaba\n\n";
  const std::vector<RealCase> cases = {
      {"ImageMagick320x240",
       [](auto& p) { RunPeer(kConvert + " -size 320x240 gradient:red-blue '" + p + "'"); }, 1, 160, 120},
      {"ImageMagick640x480",
       [](auto& p) { RunPeer(kConvert + " -size 640x480 gradient:red-blue '" + p + "'"); }, 1, 0, 0},
      {"ImageMagickThreeFrames",
       [&](auto& p) {
         RunPeer(kConvert +
                 " -delay 10 -page 301x201+0+0 -size 50x40 xc:red -page +100+50 xc:blue"
                 " -page +250+160 xc:lime -remap '" +
                 palette + "' '" + p + "'");
       },
       3, 170, 140},
      {"GifbuildCommentsAroundImages",
       [&](auto& p) {
         // The escapes spell a zero byte, a comma (0x2C) and the fields of a descriptor at 1, 2
         // sized 3 by 4, which must not be taken for an image.
         Gifbuild(p, "comment\nbefore\\000,\\001\\000\\002\\000\\003\\000\\004\\000\\000\nend\n\n" + image +
                         "comment\nbetween last image and trailer\nend\n");
       },
       1, 220, 190},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Path(std::string(c.name) + ".gif");
    c.make(path);
    const Bytes before = ReadFile(path);
    const std::vector<Frame> original = Frames(path, c.frames);

    ASSERT_EQ(CentreGif(path.c_str()), 1);

    const std::vector<Frame> centred = Frames(path, c.frames);
    for (int i = 0; i < c.frames; ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      EXPECT_EQ(centred[i].left, original[i].left + c.dx);
      EXPECT_EQ(centred[i].top, original[i].top + c.dy);
      EXPECT_EQ(centred[i].pixels, original[i].pixels);
    }
    // Every changed byte lies in the left and top fields, after a 0x2C, of some image.
    const Bytes after = ReadFile(path);
    ASSERT_EQ(after.size(), before.size());
    std::vector<Move> moves;
    for (const Frame& f : original) moves.push_back({0, f.left, f.top});
    for (size_t i = 0; i < after.size(); ++i) {
      if (after[i] == before[i]) continue;
      bool explained = false;
      // A position takes four bytes, so a change at i may belong to one starting anywhere from i -
      // 3 to i. The start stays at 1 or above because the byte before it is read.
      for (size_t start = i >= 4 ? i - 3 : 1; start <= i; ++start) {
        if (before[start - 1] != 0x2C || start + 4 > before.size()) continue;
        for (const Frame& f : original) {
          // The four bytes at start must have held this frame's position before and must hold the
          // shifted one now. They are compared together, as a shift may change only one byte of a
          // value.
          const Bytes was = Moved(before, {{start, f.left, f.top}});
          const Bytes now = Moved(before, {{start, f.left + c.dx, f.top + c.dy}});
          if (std::equal(was.begin() + start, was.begin() + start + 4, before.begin() + start) &&
              std::equal(now.begin() + start, now.begin() + start + 4, after.begin() + start)) {
            explained = true;
          }
        }
      }
      EXPECT_TRUE(explained) << "byte at offset " << i << " changed";
    }
  }
}

}  // namespace
