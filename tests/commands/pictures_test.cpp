// Load Image's picture intake and the ROM's own pictures out, against copies of generated
// boards, with real pictures made by ImageMagick.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/picture_check.h"
#include "commands/picture_intake.h"
#include "commands/rom_pictures.h"
#include "commands_fixture.h"
#include "files/whole_file.h"
#include "image/check_image.h"
#include "image/image_texts.h"
#include "skin/picture_measure.h"
#include "lzh/archive_writer.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"

namespace {

// Runs the intake and the extraction in the fixture's folder and has ImageMagick, through RunPeer,
// make the input pictures and measure saved ones.
class PicturesTest : public CommandsTest {
 public:
  // A picture made by ImageMagick in a folder of the user's; its full path.
  std::string Make(const std::string& name, const std::string& arguments) {
    const fs::path path = dir_ / "user" / name;
    fs::create_directories(path.parent_path());
    // A trailing "KIND:" of the arguments names the output's kind.
    const std::string gap = arguments.back() == ':' ? "" : " ";
    // A kind given last is joined to the path: "GIF:" becomes GIF:'.../user/logo.gif'. With other
    // arguments a space parts the two. The arguments must not be empty, as their last character is
    // read. The single quotes keep a path with spaces in one piece.
    RunPeer(kConvert + " " + arguments + gap + "'" + path.string() + "'");
    return path.string();
  }
  // Gives the image's own size, then its canvas with the offset in it: a full-screen GIF reads
  // "640x480 640x480+0+0".
  std::string Size(const std::string& path) {
    return RunPeer(kIdentify + " -format '%wx%h %g' '" + path + "'");
  }
};

TEST_F(PicturesTest, APictureTheBiosTakesIsLoadedAsItIsWithoutAQuestion) {
  const std::string gif = Make("logo.gif", "-size 640x480 xc:navy -colors 16 +dither GIF:");
  const PictureIntake intake = TakeInPicture(host_, gif);
  EXPECT_TRUE(intake.take);
  EXPECT_EQ(intake.path, gif);
  EXPECT_TRUE(host_.asked.empty() && host_.shown.empty()) << testing::PrintToString(host_.Texts());
  EXPECT_FALSE(fs::exists(dir_ / kPicturesFolder));
}

// The same file is taken in twice. The second pass finds the first copy in the folder and must get
// the next free name, "photo (2).gif", instead of replacing it. 800x600 and 640x480 are both 4:3,
// so the copy fills the screen and only the question about preparing is asked.
TEST_F(PicturesTest, APngIsPreparedAsANewGifInThePicturesFolder_TheUsersFileUnchanged) {
  const std::string png = Make("photo.png", "-seed 1 -size 800x600 plasma:orange-purple PNG32:");
  const std::vector<char> before = Contents(png);
  for (const char* expected : {"photo.gif", "photo (2).gif"}) {
    host_ = RecordingHost();
    const PictureIntake intake = TakeInPicture(host_, png);
    ASSERT_TRUE(intake.take) << testing::PrintToString(host_.Texts());
    EXPECT_EQ(intake.path, (dir_ / kPicturesFolder / expected).string());
    ASSERT_EQ(host_.asked.size(), 1u) << "a picture of the screen's proportions needs no screen question";
    // rfind with start 0 can match only at the start, so this is a test of how the text begins.
    EXPECT_EQ(host_.asked[0].rfind("The BIOS does not take this picture as it is: ", 0), 0u)
        << host_.asked[0];
    EXPECT_EQ(host_.asked[0].find('\n'), std::string::npos) << host_.asked[0];
    EXPECT_TRUE(intake.fullScreen);
    EXPECT_EQ(Size(intake.path), "640x480 640x480+0+0");
    RecordingHost check;
    EXPECT_EQ(CheckPictureForUpdate(check, intake.path.c_str(), expected), 1)
        << testing::PrintToString(check.Texts());
  }
  EXPECT_EQ(Contents(png), before);
}

// The check's own word that it takes only GIF and BMP files comes first; the offer goes on from it.
TEST_F(PicturesTest, TheOfferAfterTheGifAndBmpOnlyWordReadsAsItsContinuation) {
  const std::string png = Make("photo.png", "-size 640x480 gradient:red-blue PNG24:");
  host_.yes = false;
  EXPECT_FALSE(TakeInPicture(host_, png).take);
  ASSERT_EQ(host_.asked.size(), 1u);
  // Compared whole, so that the join is checked as well: the check's sentence, one space, then the
  // offer.
  EXPECT_EQ(host_.asked[0], std::string("The BIOS does not take this picture as it is: ") + image_text::kOnlyGifAndBmp +
                                " The BIOS takes GIF and BMP pictures, so Lumora can prepare a GIF copy of this "
                                "one that it takes. Prepare it? The copy is saved in the folder \"pictures\" "
                                "beside Lumora; your file stays as it is.");
}

// A prepared photo larger than every target's room is offered in the most colours that fit the
// largest room; No keeps the larger copy, and a room that not even the fewest colours fit is told.
TEST_F(PicturesTest, APhotoThatFitsNoTargetIsOfferedInFewerColoursThatFit) {
  const std::string photo = Make("photo.png", "-seed 7 -size 640x480 plasma:sienna-lightblue PNG24:");
  auto archiveSize = [](const PictureIntake& intake) {
    std::string fault;
    return PictureArchiveSize(intake.path.c_str(), intake.bytes, fault);
  };
  auto colours = [this](const PictureIntake& intake) {
    return std::stoi(RunPeer(kIdentify + " -format '%k' '" + intake.path + "'"));
  };
  // Taken in without rooms to learn the size of the 256-colour copy. Half of it is then the
  // largest room, so that copy cannot fit: if it takes 60000 bytes, the rooms are 30000 for the
  // logo and 15000 for the Prism skin.
  const PictureIntake full = TakeInPicture(host_, photo);
  ASSERT_TRUE(full.take);
  const uint32_t fullSize = archiveSize(full);
  const uint32_t room = fullSize / 2;
  const std::vector<TargetRoom> rooms = {{"ROM 1 Prism skin", room / 2}, {"ROM 1 full-screen logo", room}};
  struct Case {
    bool fewer;  // the answer to the offer
    std::vector<TargetRoom> rooms;
    size_t questions, messages;
  };
  // In turn: the offer accepted, the offer refused, a target whose room is unknown, and a room of
  // 100 bytes. An unknown room stops the offer, as the copy cannot be said to fit no target. In
  // 100 bytes even 2 colours do not fit, so a warning takes the place of the second question.
  const Case cases[] = {
      {true, rooms, 2, 0},
      {false, rooms, 2, 0},
      {true, {{"ROM 1 full-screen logo", room}, {"ROM 2 Prism skin", kFreeSpaceUnknown}}, 1, 0},
      {true, {{"ROM 1 full-screen logo", 100}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(host_.Texts()));
    struct AnswerHost : RecordingHost {
      bool fewer = false;
      // The question is stored before it is counted, so size 1 means the first question, whether
      // to prepare a copy: that is answered Yes in each case. A later one gets the case's answer.
      bool AskYesNo(const char* question) override {
        asked.push_back(question);
        return asked.size() == 1 || fewer;
      }
    } host;
    host.fewer = c.fewer;
    const PictureIntake intake = TakeInPicture(host, photo, c.rooms);
    ASSERT_TRUE(intake.take) << testing::PrintToString(host.Texts());
    ASSERT_EQ(host.asked.size(), c.questions) << testing::PrintToString(host.Texts());
    ASSERT_EQ(host.shown.size(), c.messages) << testing::PrintToString(host.Texts());
    EXPECT_EQ(std::vector<char>(intake.bytes.begin(), intake.bytes.end()), Contents(intake.path));
    const bool fewer = c.questions == 2 && c.fewer;
    if (fewer) {
      EXPECT_LE(archiveSize(intake), room);
      EXPECT_LT(colours(intake), 256);
    } else {
      // The first copy was photo.gif, so the ones made here carry four more characters: a space,
      // two brackets and a digit. The archive size grows by the name's four bytes as long as N has
      // one digit.
      EXPECT_EQ(archiveSize(intake), fullSize + 4) << "the 256-colour copy, named \"photo (N).gif\"";
    }
    if (c.questions == 2) {
      const std::string& offer = host.asked[1];
      // The sizes named here can be worked out, those of the smaller copy cannot: the text is
      // checked in pieces around its number of colours and the bytes it takes.
      EXPECT_NE(offer.find("The prepared copy in 256 colours takes " + std::to_string(fullSize + 4) +
                           " bytes compressed, more than the room of any target (ROM 1 Prism skin " +
                           std::to_string(room / 2) + " bytes, ROM 1 full-screen logo " + std::to_string(room) +
                           " bytes). A copy in "),
                std::string::npos)
          << offer;
      EXPECT_NE(offer.find(" bytes and fits ROM 1 full-screen logo. Use the "), std::string::npos) << offer;
      EXPECT_NE(offer.find("-colour copy? (No keeps the 256-colour copy.)"), std::string::npos) << offer;
    }
    if (c.messages) {
      EXPECT_EQ(host.shown[0].kind, MessageKind::kWarning);
      EXPECT_NE(host.shown[0].text.find("Even in 2 colours it takes "), std::string::npos) << host.shown[0].text;
    }
  }
}

TEST_F(PicturesTest, ASmallPictureGoesOnTheBlackScreenOrStaysAtItsOwnSize_AsTheUserAnswers) {
  const std::string icon = Make("icon.png", "-size 100x80 gradient:red-blue PNG24:");
  struct Case {
    bool logo;
    const char* size;
  };
  for (const Case c : {Case{true, "100x80 640x480+0+0"}, Case{false, "100x80 100x80+0+0"}}) {
    struct AnswerHost : RecordingHost {
      bool logo = false;
      bool AskYesNo(const char* question) override {
        asked.push_back(question);
        // Yes to preparing the copy; the second question, about the black screen, gets the answer
        // under test.
        return asked.size() == 1 || logo;
      }
    } host;
    host.logo = c.logo;
    const PictureIntake intake = TakeInPicture(host, icon);
    ASSERT_TRUE(intake.take) << testing::PrintToString(host.Texts());
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(intake.fullScreen, c.logo);
    // ImageMagick gives the image's size and its place on the logical screen.
    const std::string size = Size(intake.path);
    // The first six characters are "100x80" for both answers: the picture itself is not scaled up
    // in either pass. What the answer changes is the screen size, checked on the next line.
    EXPECT_EQ(size.substr(0, 6), std::string(c.size).substr(0, 6)) << size;
    EXPECT_EQ(IsFullScreenSize(intake.path.c_str()), c.logo ? 1 : 0) << size;
  }
}

std::vector<std::string> readPaths;

// What the intake loads comes with the bytes it read or prepared, for the measure and the
// preview to use without reading the file again: the chosen file is read once.
TEST_F(PicturesTest, TheIntakeReadsTheChosenFileOnceAndHandsOnTheBytesOfWhatItLoads) {
  const std::string gif = Make("logo.gif", "-size 640x480 xc:navy -colors 16 +dither GIF:");
  const std::string bmp = Make("logo.bmp", "-size 640x480 xc:navy -colors 16 -type Palette BMP3:");
  const std::string png = Make("photo.png", "-size 640x480 gradient:red-blue PNG24:");
  for (const std::string& picture : {gif, bmp, png}) {
    SCOPED_TRACE(picture);
    host_ = RecordingHost();
    readPaths.clear();
    files::ObserveWholeFileReads([](const std::string& path) { readPaths.push_back(path); });
    const PictureIntake intake = TakeInPicture(host_, picture);
    // Taken off again at once, so that the reads made below to compare the bytes cannot be
    // counted.
    files::ObserveWholeFileReads(nullptr);
    EXPECT_EQ(std::count(readPaths.begin(), readPaths.end(), picture), 1)
        << testing::PrintToString(readPaths);
    ASSERT_TRUE(intake.take) << testing::PrintToString(host_.Texts());
    EXPECT_EQ(intake.path == picture, picture != png);
    const std::vector<char> file = Contents(intake.path);
    EXPECT_EQ(std::vector<char>(intake.bytes.begin(), intake.bytes.end()), file);
    EXPECT_FALSE(file.empty());
  }
}

// One host serves both pictures, so two questions in all means one for each. After the No the BMP
// still stays loaded, for the update's own check to judge, while the JPEG is of no use without a
// copy and is not taken.
TEST_F(PicturesTest, NoToPreparingKeepsAGifOrBmpForTheUpdatesCheckAndLoadsNothingElse) {
  const std::string bmp = Make("true.bmp", "-size 64x48 gradient:red-blue -type TrueColor BMP3:");
  const std::string jpeg = Make("photo.jpg", "-size 64x48 gradient:red-blue JPEG:");
  host_.yes = false;
  PictureIntake intake = TakeInPicture(host_, bmp);
  EXPECT_TRUE(intake.take);
  EXPECT_EQ(intake.path, bmp);
  intake = TakeInPicture(host_, jpeg);
  EXPECT_FALSE(intake.take);
  EXPECT_EQ(host_.asked.size(), 2u);
  EXPECT_TRUE(host_.shown.empty());
  EXPECT_FALSE(fs::exists(dir_ / kPicturesFolder / "photo.gif"));
}

TEST_F(PicturesTest, APictureThatCannotBeReadIsToldAndNothingIsLoaded) {
  const fs::path broken = dir_ / "user" / "broken.png";
  fs::create_directories(broken.parent_path());
  // The first eight bytes are a correct PNG signature, so the file looks like a PNG and fails only
  // when what follows is read.
  std::ofstream(broken, std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
  const PictureIntake intake = TakeInPicture(host_, broken.string());
  EXPECT_FALSE(intake.take);
  ASSERT_EQ(host_.shown.size(), 1u);
  EXPECT_NE(host_.shown[0].text.find("broken.png cannot be read as a picture: "), std::string::npos)
      << host_.shown[0].text;
  EXPECT_EQ(host_.shown[0].kind, MessageKind::kError);
}

TEST_F(PicturesTest, TheDefaultBoardsPicturesAreListedAndExtractAsTheGifsTheyAre) {
  UseBoard("default");
  StartUp();
  const RomPictureList list = ListRomPictures();
  EXPECT_TRUE(list.problems.empty()) << testing::PrintToString(list.problems);
  std::vector<std::string> lines;
  // Thirty characters reach into the quoted name, as in ROM 1: full-screen logo "FullS, which is
  // exactly 30. What DescribeRomPicture says after that is not compared.
  for (const RomPicture& picture : list.pictures) lines.push_back(DescribeRomPicture(picture).substr(0, 30));
  const std::vector<std::string> expected = {
      "ROM 1: EPA logo \"AWARDEPA.BIN", "ROM 1: full-screen logo \"FullS", "ROM 1: Prism skin \"Prism\", ",
      "ROM 1: Cadenza skin \"Cadenza\"", "ROM 2: EPA logo \"AWARDEPA.BIN", "ROM 2: full-screen logo \"FullS",
      "ROM 2: Prism skin \"Prism\", ",     "ROM 2: Cadenza skin \"Cadenza\""};
  // Runs before the count is asserted, up to the end of the shorter list, so a missing or extra
  // picture still shows which lines differ.
  for (size_t i = 0; i < expected.size() && i < lines.size(); ++i)
    EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]);
  ASSERT_EQ(lines.size(), expected.size()) << testing::PrintToString(lines);
  // The generated boards' EPA logo is in the BIOS's cell form, saved as a GIF of its dots.
  const char* sizes[] = {"136x84", "640x480", "640x480", "400x300"};
  for (size_t i = 0; i < 4; ++i) {
    const std::string out = (dir_ / ("out" + std::to_string(i))).string();
    std::string error;
    ASSERT_TRUE(ExtractRomPicture(list.pictures[i], out.c_str(), &error)) << error;
    const std::string size = Size(out);
    EXPECT_EQ(size.substr(0, size.find(' ')), sizes[i]);
    EXPECT_EQ(SavedPictureName(list.pictures[i], ReadFile(out)),
              std::string("ROM1 ") + list.pictures[i].kind + ".gif");
    EXPECT_FALSE(fs::exists(out + ".part"));
  }
}

TEST_F(PicturesTest, AnImageWhoseModulesCannotBeWalkedIsReported) {
  UseBoard("damaged-rom1");
  ASSERT_EQ(RunStartUp(host_, *board_), 1);
  const RomPictureList list = ListRomPictures();
  ASSERT_EQ(list.problems.size(), 1u);
  EXPECT_EQ(list.problems[0].rfind("ROM 1: its modules cannot be read (", 0), 0u) << list.problems[0];
  // A ROM 1 that cannot be walked does not end the listing: ROM 2's pictures still come, and no
  // entry of ROM 1 is among them.
  for (const RomPicture& picture : list.pictures) EXPECT_EQ(picture.rom, 2);
  EXPECT_EQ(list.pictures.size(), 4u);  // EPA logo, full-screen logo, Prism and Cadenza skins
}

// A Prism module that is no picture, and one whose data is damaged: neither reaches the
// destination, which keeps what it held.
TEST_F(PicturesTest, AModuleThatIsNoPictureOrIsDamagedIsReportedNeverWritten) {
  UseBoard("default");
  StartUp();
  const std::string junk = std::string(3000, 'x') + "not a picture";
  // A properly packed module that carries the Prism type but holds text: 3000 times x and 13 more
  // characters, 3013 bytes. It can be walked and unpacked, so only the look at its content can
  // refuse it.
  const std::vector<uint8_t> member = lzh::BuildLh5Member(reinterpret_cast<const uint8_t*>(junk.data()),
                                                          junk.size(), "Prism", modtool::kPrismSkin, 0);
  std::vector<uint8_t> image = ReadFile(WorkFiles::kRom1Image);
  modtool::RomLayout layout;
  std::string error;
  // ParseRom fills the layout that AddModule needs, so it comes first; the changed image then has
  // to be written to the work file, which is where ListImagePictures reads it.
  ASSERT_TRUE(modtool::ParseRom(image, layout, error)) << error;
  ASSERT_TRUE(modtool::AddModule(image, layout, member, error)) << error;
  WriteFile(WorkFiles::kRom1Image, image);

  std::vector<RomPicture> pictures;
  ASSERT_TRUE(ListImagePictures(WorkFiles::kRom1Image, 1, &pictures, &error)) << error;
  ASSERT_FALSE(pictures.empty());
  // The board's own modules end with the Cadenza skin, so a Prism skin at the back is the one
  // added here.
  const RomPicture prism = pictures.back();
  ASSERT_EQ(prism.type, modtool::kPrismSkin);
  WriteFile("kept.gif", Bytes{1, 2, 3});
  EXPECT_FALSE(ExtractRomPicture(prism, "kept.gif", &error));
  EXPECT_NE(error.find("ROM 1: the Prism skin is not a picture Lumora can read"), std::string::npos) << error;

  // One byte of its data changed: the CRC no longer matches.
  image[prism.offset + prism.size - 5] ^= 0x40;
  WriteFile(WorkFiles::kRom1Image, image);
  EXPECT_FALSE(ExtractRomPicture(prism, "kept.gif", &error));
  // The content is still no picture, but the message is now the other one: the damage is found
  // before the content is looked at.
  EXPECT_NE(error.find("ROM 1: the Prism skin cannot be extracted ("), std::string::npos) << error;
  EXPECT_EQ(ReadFile("kept.gif"), (Bytes{1, 2, 3}));
  EXPECT_FALSE(fs::exists("kept.gif.part"));
}

}  // namespace

namespace {
// A file the decoder cannot read is refused with the reason, and no copy is offered of it.
TEST_F(PicturesTest, AFileTheDecoderCannotReadIsRefusedWithoutAnOffer) {
  // Despite the .gif name the file is refused, so the content decides, not the ending.
  const fs::path text = dir_ / "user" / "notes.gif";
  fs::create_directories(text.parent_path());
  std::ofstream(text) << "not a picture at all, only some text\n";
  const PictureIntake intake = TakeInPicture(host_, text.string());
  EXPECT_FALSE(intake.take);
  EXPECT_TRUE(host_.asked.empty()) << testing::PrintToString(host_.asked);
  ASSERT_EQ(host_.shown.size(), 1u);
  EXPECT_EQ(host_.shown[0].kind, MessageKind::kError);
  EXPECT_FALSE(fs::exists(dir_ / kPicturesFolder));
}

// A 640x480 BMP of more than 256 colours passes the check, but gets the offer of a 256-colour
// copy; No keeps it as it is.
TEST_F(PicturesTest, ABmpOfMoreThan256ColoursIsOfferedACopyAndMayBeKeptAsItIs) {
  const std::string bmp = Make("photo.bmp", "-seed 2 -size 640x480 plasma:red-blue -type TrueColor BMP3:");
  // No comes first. As the Yes pass then gets the plain name photo.gif and not "photo (2).gif",
  // the refused offer left no copy in the folder.
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    host_ = RecordingHost();
    host_.yes = yes;
    const PictureIntake intake = TakeInPicture(host_, bmp);
    ASSERT_TRUE(intake.take) << testing::PrintToString(host_.Texts());
    ASSERT_EQ(host_.asked.size(), 1u);
    EXPECT_NE(host_.asked[0].find("more than 256 colours"), std::string::npos) << host_.asked[0];
    EXPECT_EQ(intake.path, yes ? (dir_ / kPicturesFolder / "photo.gif").string() : bmp);
    RecordingHost check;
    EXPECT_EQ(CheckPictureForUpdate(check, intake.path.c_str(), yes ? "photo.gif" : "photo.bmp"), 1);
  }
}
}  // namespace
