// The update as a request and a result: the button's one command over what is loaded, and the
// edits taking their choices from the request alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/command_texts.h"
#include "commands/skin_update.h"
#include "commands/update_to_bios.h"
#include "commands_fixture.h"

namespace {
using namespace WorkFiles;

// The left and top fields of the first image descriptor of a GIF without extensions.
std::pair<int, int> FirstImagePlace(const std::vector<char>& gif) {
  if (gif.size() < 13) return {-1, -1};
  const size_t blocks = 13 + 3 * (2u << (static_cast<uint8_t>(gif[10]) & 7));
  if (gif.size() < blocks) return {-1, -1};
  const auto at = std::find(gif.begin() + blocks, gif.end(), ',');
  if (at == gif.end() || gif.end() - at < 5) return {-1, -1};
  const auto word = [](auto p) { return static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8; };
  return {word(at + 1), word(at + 3)};
}

TEST_F(CommandsTest, TheUpdateButtonDoesWhatTheLoadedFileAsksFor) {
  // Nothing loaded: the update's own message, no target asked for, nothing written.
  StartAfresh("default");
  const std::vector<char> rom1 = Rom(1), rom2 = Rom(2);
  host_.target = kTargetRom1Cadenza;
  EXPECT_EQ(RunUpdateToBios(host_, *board_, LoadedFile()), 0);
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{kNoPictureMessage});
  EXPECT_TRUE(host_.plans.empty());

  // A ROM image: the restore's questions, never the picture's; No to both writes nothing.
  host_ = RecordingHost();
  host_.yes = false;
  LoadedRomImage image;
  image.fileName = "saved.bin";
  image.bytes.assign(rom1.begin(), rom1.end());
  EXPECT_EQ(RunUpdateToBios(host_, *board_, LoadedFile::Of(image)), 0);
  EXPECT_EQ(host_.asked, (std::vector<std::string>{RestoreRomQuestion(1, "saved.bin"),
                                                   RestoreRomQuestion(2, "saved.bin")}));
  EXPECT_EQ(host_.Texts(), std::vector<std::string>{kNoRomChosenText});
  EXPECT_EQ(Rom(1), rom1);
  EXPECT_EQ(Rom(2), rom2);

  // A picture: into the target chosen, flashed and verified, the window closed.
  host_ = RecordingHost();
  host_.target = kTargetRom1Cadenza;
  LoadPicture();
  EXPECT_EQ(RunUpdateToBios(host_, *board_, LoadedFile::Of(picture_)), 1)
      << testing::PrintToString(host_.Texts());
  EXPECT_TRUE(host_.asked.empty());
  EXPECT_EQ(host_.plans.size(), 1u);
  EXPECT_NE(Rom(1), rom1);
  EXPECT_EQ(Rom(1), Work(kRom1Image));
  EXPECT_TRUE(host_.closed);
}

// Nobody is asked: the centring is the request's, and only a GIF full-screen logo is centred.
TEST_F(CommandsTest, TheEditsTakeTheCentringFromTheRequest) {
  struct Case {
    int32_t target;
    bool centre;
    const char* copy;
    std::pair<int, int> place;
  };
  const Case cases[] = {
      {kTargetRom1FullScreen, false, kFullScreenPicture, {0, 0}},
      {kTargetRom1FullScreen, true, kFullScreenPicture, {160, 140}},
      {kTargetRom1Prism, true, kPrismPicture, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + (c.centre ? " centred" : ""));
    StartAfresh("default");
    LoadPicture("logo.gif", 320, 200);
    SkinUpdateRequest request;
    request.target = c.target;
    request.picturePath = picture_.path;
    request.fileName = picture_.fileName;
    request.centre = c.centre;
    const std::vector<char> rom1 = Work(kRom1Image);
    RomEdits edits;
    ASSERT_EQ(ApplySkinUpdate(request, edits), 1);
    EXPECT_FALSE(edits.Failed());
    EXPECT_EQ(FirstImagePlace(Work(c.copy)), c.place);
    EXPECT_NE(Work(kRom1Image), rom1);
    EXPECT_EQ(FirstImagePlace(Contents(picture_.path)), std::make_pair(0, 0)) << "the user's picture changed";
  }
  SkinUpdateRequest none;
  RomEdits edits;
  EXPECT_EQ(ApplySkinUpdate(none, edits), 0);
}
}  // namespace
