#include "modtool/command.h"

#include <gtest/gtest.h>

#include <sstream>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#endif

#include "image/award_picture.h"
#include "rom_fixture.h"
#include "modtool/file_io.h"
#include "modtool/module_types.h"
#include "temp_folder.h"

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Command(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  int status = modtool::RunCommand(arguments, out, err);
  return {status, out.str(), err.str()};
}

size_t Lines(const std::string& text) {
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

modtool::RomLayout Parse(const std::vector<uint8_t>& image) {
  modtool::RomLayout layout;
  std::string error;
  EXPECT_TRUE(modtool::ParseRom(image, layout, error)) << error;
  return layout;
}

// Runs a job on a second thread, joined on destruction. MinGW's threading model has no std::thread.
class Aside {
 public:
  explicit Aside(std::function<void()> job) : job_(std::move(job)) {
#ifdef _WIN32
    thread_ = CreateThread(nullptr, 0, &Aside::Run, this, 0, nullptr);
#else
    thread_ = std::thread(job_);
#endif
  }
  ~Aside() {
#ifdef _WIN32
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
#else
    thread_.join();
#endif
  }
  static void Pause(unsigned ms) {
#ifdef _WIN32
    Sleep(ms);
#else
    usleep(ms * 1000);
#endif
  }

 private:
#ifdef _WIN32
  static DWORD WINAPI Run(LPVOID self) {
    static_cast<Aside*>(self)->job_();
    return 0;
  }
  HANDLE thread_;
#else
  std::thread thread_;
#endif
  std::function<void()> job_;
};

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = folder_.File("rom.bin");
    WriteBytes(image_, fixture::TypicalImage());
  }
  TempFolder folder_;
  std::string image_;
};

TEST_F(CommandTest, EveryFailureLeavesTheImageAsItWasAndSaysWhatIsWrongOnOneLine) {
  const std::string picture = folder_.File("logo.gif");
  WriteBytes(picture, fixture::Compressible(3000, 5));
  const std::string empty = folder_.File("empty.gif");
  WriteBytes(empty, {});
  const std::string huge = folder_.File("huge.gif");
  WriteBytes(huge, fixture::Incompressible(0x20000, 6));
  const std::string other = folder_.File("notes.txt");
  WriteBytes(other, std::vector<uint8_t>(0x20000, 'a'));
  const std::string missing = folder_.File("missing.bin");
  const std::string longName = folder_.File(std::string(230, 'n'));
  struct Case {
    std::vector<std::string> arguments;
    std::string file;    // the file that must stay as it was (or stay absent)
    const char* reason;  // a part of the message
  } cases[] = {
      {{missing, "/d"}, missing, "cannot open"},
      {{missing, "/logo1", "release"}, missing, "cannot open"},
      {{missing, "/logo", picture}, missing, "cannot open"},
      {{missing, "--check"}, missing, "cannot open"},
      {{other, "/d"}, other, modtool::kNotAwardImage},
      {{other, "/logo7", "release"}, other, modtool::kNotAwardImage},
      {{other, "/logo7", picture}, other, modtool::kNotAwardImage},
      {{image_, "/logo", huge}, image_, "image full"},
      {{image_, "/logo1", folder_.File("absent.gif")}, image_, "cannot open"},
      {{image_, "/logo1", empty}, image_, "empty"},
      {{image_, "/logo1", longName}, image_, "longer than 229"},
      {{image_, "/logo9", "release"}, image_, "unknown switch /logo9"},
      {{image_, "/x"}, image_, "unknown switch /x"},
      {{image_, "/logo1"}, image_, "needs \"release\" or a picture file"},
      {{image_, "/logo1", "release", "now"}, image_, "unexpected argument"},
      {{image_, "/d", "all"}, image_, "unexpected argument"},
      {{image_}, image_, "expected an image file and a switch"},
      {{}, image_, "expected an image file and a switch"},
  };
  for (const Case& c : cases) {
    const bool existed = std::filesystem::exists(c.file);
    const std::vector<uint8_t> before = existed ? ReadBytes(c.file) : std::vector<uint8_t>();
    const std::set<std::string> names = folder_.Names();
    const Outcome run = Command(c.arguments);
    const std::string what = c.arguments.empty() ? "(none)" : c.arguments.back();
    EXPECT_NE(run.status, 0) << what;
    EXPECT_EQ(Lines(run.err), 1u) << what << ": " << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << what << ": " << run.err;
    EXPECT_EQ(std::filesystem::exists(c.file), existed) << what;
    if (existed) {
      EXPECT_EQ(ReadBytes(c.file), before) << what;
    }
    EXPECT_EQ(folder_.Names(), names) << what << ": a file was left behind";
  }
}

// The BIOS draws its EPA logo as it finds it: a file in another form would paint junk or stop
// the board, so /epa takes EPA cells or AWBM, and where the image has one, only its form.
TEST_F(CommandTest, TheEpaLogoIsAddedOnlyInAFormTheBiosTakes) {
  std::vector<uint8_t> cells = {17, 2};  // 17x2 cells, their attributes and glyphs, the small logo
  for (size_t i = 0; i < 34 * 15 + kEpaTrailerSize; ++i) cells.push_back(static_cast<uint8_t>(i < 34 ? 0x1E : i));
  AwardPicture bitmap;
  bitmap.picture.width = bitmap.picture.height = 16;
  bitmap.picture.colourCount = 16;
  bitmap.picture.pixels.assign(256, 3);
  std::vector<uint8_t> awbm;
  std::string error;
  ASSERT_TRUE(EncodeAwardPicture(bitmap, &awbm, &error)) << error;
  const std::string cellsFile = folder_.File("epa.bin"), awbmFile = folder_.File("epa.awbm"),
                    textFile = folder_.File("epa.txt");
  WriteBytes(cellsFile, cells);
  WriteBytes(awbmFile, awbm);
  WriteBytes(textFile, std::vector<uint8_t>(600, 'a'));

  Outcome run = Command({image_, "/epa", textFile});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("not in a form the BIOS takes for its EPA logo (EPA cells or AWBM)"), std::string::npos)
      << run.err;
  run = Command({image_, "/epa", cellsFile});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<uint8_t> withCells = ReadBytes(image_);
  run = Command({image_, "/epa", awbmFile});
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("in AWBM, not in the form of the EPA logo it replaces (EPA cells)"), std::string::npos)
      << run.err;
  EXPECT_EQ(ReadBytes(image_), withCells);
  run = Command({image_, "/epa", "release"});
  ASSERT_EQ(run.status, 0) << run.err;
  run = Command({image_, "/epa", awbmFile});
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(CommandTest, SwitchesIgnoreCase) {
  const std::string picture = folder_.File("Cadenza");
  WriteBytes(picture, fixture::Compressible(2000, 8));
  const std::vector<std::vector<std::string>> commands = {{image_, "/D"},
                                                          {image_, "--CHECK"},
                                                          {image_, "/LOGO7", picture},
                                                          {image_, "/Logo7", "RELEASE"},
                                                          {image_, "/lOgO1", "Release"}};
  for (const auto& command : commands) {
    const Outcome run = Command(command);
    EXPECT_EQ(run.status, 0) << command[1] << ": " << run.err;
  }
  EXPECT_EQ(Parse(ReadBytes(image_)).modules.size(), 3u);  // both pictures gone again
}

TEST_F(CommandTest, ReleasingAnAbsentModuleSucceedsWithoutTouchingTheFile) {
#ifndef _WIN32
  struct stat before;
  ASSERT_EQ(stat(image_.c_str(), &before), 0);
#endif
  const std::vector<uint8_t> bytes = ReadBytes(image_);
  for (const char* switchText : {"/logo", "/logo2", "/logo7"}) {
    const Outcome run = Command({image_, switchText, "release"});
    EXPECT_EQ(run.status, 0) << switchText << ": " << run.err;
    EXPECT_EQ(run.err, "");
  }
  EXPECT_EQ(ReadBytes(image_), bytes);
#ifndef _WIN32
  struct stat after;
  ASSERT_EQ(stat(image_.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the image was rewritten";
#endif
}

TEST_F(CommandTest, AddStoresThePictureUnderTheNameAsGivenAndReleaseRemovesIt) {
  const std::vector<uint8_t> original = ReadBytes(image_);
  const std::vector<uint8_t> data = fixture::Compressible(4000, 9);
  const std::string picture = folder_.File("FullScr");
  WriteBytes(picture, data);
  Outcome run = Command({image_, "/logo", picture});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<uint8_t> image = ReadBytes(image_);
  const modtool::RomLayout layout = Parse(image);
  const modtool::Module& logo = layout.modules.back();
  EXPECT_EQ(logo.type, modtool::kFullScreenLogo);
  EXPECT_EQ(logo.name, picture);
  const std::vector<uint8_t> expected = fixture::Member(modtool::kFullScreenLogo, data, picture);
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(logo.offset),
                                 image.begin() + static_cast<std::ptrdiff_t>(logo.offset + logo.size)),
            expected);
  run = Command({image_, "--check"});
  EXPECT_EQ(run.status, 0) << run.err;
  run = Command({image_, "/logo", "release"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(image_), original);
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"rom.bin", "FullScr"}));
}

// The program runs the tool in a new console, where each line written makes it wait.
TEST_F(CommandTest, SuccessfulEditsAndChecksSayNothingUnlessVerboseComesFirst) {
  const std::string picture = folder_.File("Cadenza");
  WriteBytes(picture, fixture::Compressible(2500, 11));
  const std::vector<uint8_t> original = ReadBytes(image_);
  struct Case {
    std::vector<std::string> switches;
    const char* said;  // a part of the --verbose line
  } cases[] = {
      {{"/logo1", "release"}, "Prism skin released"},
      {{"/logo7", "release"}, "no Cadenza skin module"},
      {{"/logo7", picture}, "Cadenza skin added"},
      {{"--check"}, "image is sound"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {image_};
    arguments.insert(arguments.end(), c.switches.begin(), c.switches.end());
    WriteBytes(image_, original);
    const Outcome quiet = Command(arguments);
    EXPECT_EQ(quiet.status, 0) << c.said << ": " << quiet.err;
    EXPECT_EQ(quiet.out, "") << c.said;
    EXPECT_EQ(quiet.err, "") << c.said;
    const std::vector<uint8_t> edited = ReadBytes(image_);

    WriteBytes(image_, original);
    arguments.insert(arguments.begin(), "--verbose");
    const Outcome verbose = Command(arguments);
    EXPECT_EQ(verbose.status, 0) << c.said << ": " << verbose.err;
    EXPECT_EQ(Lines(verbose.out), 1u) << verbose.out;
    EXPECT_NE(verbose.out.find(c.said), std::string::npos) << verbose.out;
    EXPECT_EQ(verbose.err, "") << c.said;
    EXPECT_EQ(ReadBytes(image_), edited) << c.said << ": --verbose changed what the command does";
  }
  const Outcome failed = Command({"--verbose", folder_.File("missing.bin"), "/logo1", "release"});
  EXPECT_NE(failed.status, 0);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(Lines(failed.err), 1u) << failed.err;
}

TEST_F(CommandTest, CheckFailsWithStatusOneOnABrokenImage) {
  std::vector<uint8_t> image = ReadBytes(image_);
  image[100] ^= 0x01;
  WriteBytes(image_, image);
  const Outcome run = Command({image_, "--check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.err), 1u);
  EXPECT_NE(run.err.find("checksum"), std::string::npos) << run.err;
}

// An edit would otherwise carry the damage into a flash, or hide it behind a fresh checksum.
TEST_F(CommandTest, EditsOfAnImageThatFailsTheCheckAreRefusedWithItsReason) {
  const std::vector<uint8_t> sound = ReadBytes(image_);
  const modtool::RomLayout layout = Parse(sound);
  const modtool::Module& extension = layout.modules[1];
  std::vector<uint8_t> badData = sound, badSum = sound, junk = sound;
  badData[extension.offset + extension.headerLength + 60] ^= 0x20;
  badSum[layout.ChecksumOffset()] ^= 0x01;
  std::fill(junk.begin() + static_cast<std::ptrdiff_t>(layout.modulesEnd),
            junk.begin() + static_cast<std::ptrdiff_t>(layout.modulesEnd + 32), 0x00);
  const std::string picture = folder_.File("Prism");
  WriteBytes(picture, fixture::Compressible(2000, 12));
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    const char* reason;
  } cases[] = {
      {"module data", badData, "module 1 (4100)"},
      {"checksum", badSum, "checksum byte"},
      {"junk just after the last module", junk, "nor erased flash"},
  };
  for (const Case& c : cases) {
    for (const std::vector<std::string>& switches :
         {std::vector<std::string>{"/logo1", "release"}, {"/logo7", "release"}, {"/logo1", picture}}) {
      WriteBytes(image_, c.image);
      const Outcome run = Command({image_, switches[0], switches[1]});
      EXPECT_EQ(run.status, 1) << c.what << " " << switches[0];
      EXPECT_EQ(Lines(run.err), 1u) << run.err;
      EXPECT_NE(run.err.find("fails the check"), std::string::npos) << c.what << ": " << run.err;
      EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.what << ": " << run.err;
      EXPECT_EQ(ReadBytes(image_), c.image) << c.what;
      EXPECT_EQ(folder_.Names(), (std::set<std::string>{"rom.bin", "Prism"})) << c.what;
    }
  }
}

TEST_F(CommandTest, AnEditClearsWhatAnEndedEditLeftBesideTheImage) {
  WriteBytes(image_ + modtool::kNewSuffix, std::vector<uint8_t>(0x20000, 0xA5));
  WriteBytes(image_ + modtool::kLockSuffix, {});
  const Outcome run = Command({image_, "/logo1", "release"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Parse(ReadBytes(image_)).modules.size(), 3u);
  EXPECT_EQ(folder_.Names(), std::set<std::string>{"rom.bin"});
}

// What a replacement on Windows 9x leaves when it is ended between its two renames: no image,
// the old one moved aside and the new one complete. Every run, even --check, puts back the
// newest copy that passes the check and says so; none is deleted while none passes.
TEST_F(CommandTest, AMissingImageIsPutBackFromTheNewestSoundCopyBesideIt) {
  const std::vector<uint8_t> old = fixture::TypicalImage();
  std::vector<uint8_t> edited = old;
  {
    const std::string scratch = folder_.File("edited.bin");
    WriteBytes(scratch, old);
    ASSERT_EQ(Command({scratch, "/logo1", "release"}).status, 0);
    edited = ReadBytes(scratch);
    std::remove(scratch.c_str());
  }
  ASSERT_NE(edited, old);
  const std::vector<uint8_t> damaged(old.begin(), old.begin() + 0x8000);
  const std::string fresh = image_ + modtool::kNewSuffix, aside = image_ + ".mt-old";
  const struct {
    const char* what;
    const std::vector<uint8_t>* fresh;
    const std::vector<uint8_t>* aside;
    bool asideNewer;
    std::vector<std::string> command;
    int status;
    const char* says;
    const std::vector<uint8_t>* image;  // nullptr: still missing
  } cases[] = {
      {"both sound, new newer",
       &edited,
       &old,
       false,
       {image_, "--check"},
       0,
       "rom.bin.mt-new, the newest copy that passes",
       &edited},
      {"both sound, old newer",
       &edited,
       &old,
       true,
       {image_, "--check"},
       0,
       "rom.bin.mt-old, the newest copy that passes",
       &old},
      {"new cut short",
       &damaged,
       &old,
       false,
       {image_, "/d"},
       0,
       "rom.bin.mt-old, the newest copy that passes",
       &old},
      {"only new",
       &edited,
       nullptr,
       false,
       {image_, "/logo7", "release"},
       0,
       "rom.bin.mt-new, the newest copy that passes",
       &edited},
      {"neither sound", &damaged, &damaged, false, {image_, "--check"}, 1, "kept as they are", nullptr},
  };
  for (const auto& c : cases) {
    std::remove(image_.c_str());
    WriteBytes(fresh, *c.fresh);
    if (c.aside) WriteBytes(aside, *c.aside);
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(fresh, now - std::chrono::hours(c.asideNewer ? 2 : 1));
    if (c.aside) std::filesystem::last_write_time(aside, now - std::chrono::hours(c.asideNewer ? 1 : 2));
    const Outcome run = Command(c.command);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
    if (c.image) {
      EXPECT_EQ(ReadBytes(image_), *c.image) << c.what;
      EXPECT_EQ(folder_.Names(), std::set<std::string>{"rom.bin"}) << c.what;
    } else {
      EXPECT_EQ(ReadBytes(fresh), *c.fresh) << c.what;
      EXPECT_EQ(ReadBytes(aside), *c.aside) << c.what;
      EXPECT_EQ(folder_.Names().count("rom.bin"), 0u) << c.what;
    }
    for (const std::string& name : folder_.Names()) std::remove(folder_.File(name).c_str());
    WriteBytes(image_, old);
  }
}

// A lock whose holder has ended is taken over, and a reading run removes it.
TEST_F(CommandTest, ALeftLockIsClearedByACheck) {
  WriteBytes(image_ + modtool::kLockSuffix, {});
  const Outcome run = Command({image_, "--check"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(folder_.Names(), std::set<std::string>{"rom.bin"});
}

TEST_F(CommandTest, ASecondEditWaitsUntilTheFirstHasEnded) {
  auto first = std::make_unique<modtool::EditLock>();
  std::string error;
  ASSERT_TRUE(first->Acquire(image_, false, error)) << error;
  modtool::EditLock second;
  EXPECT_FALSE(second.Acquire(image_, false, error));
  EXPECT_NE(error.find("another edit of this image is running"), std::string::npos) << error;
  Outcome run;
  {
    Aside ending([&] {
      Aside::Pause(300);
      first.reset();
    });
    run = Command({image_, "/logo1", "release"});
  }
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Parse(ReadBytes(image_)).modules.size(), 3u);
  EXPECT_EQ(folder_.Names(), std::set<std::string>{"rom.bin"});
}

#ifndef _WIN32
TEST_F(CommandTest, AnEditReplacesWhatASymbolicLinkPointsTo) {
  const std::string link = folder_.File("link.bin");
  ASSERT_EQ(symlink(image_.c_str(), link.c_str()), 0);
  const Outcome run = Command({link, "/logo1", "release"});
  ASSERT_EQ(run.status, 0) << run.err;
  struct stat info;
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced by a file";
  EXPECT_EQ(Parse(ReadBytes(image_)).modules.size(), 3u) << "the link's target was not edited";
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"rom.bin", "link.bin"}));
}

// Neither would end: a FIFO without a writer blocks its reader, a device never runs dry.
TEST_F(CommandTest, AFifoOrDeviceIsRefusedAsImageOrPicture) {
  const std::string fifo = folder_.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<uint8_t> before = ReadBytes(image_);
  const std::vector<std::vector<std::string>> commands = {{fifo, "/d"},
                                                          {fifo, "--check"},
                                                          {fifo, "/logo1", "release"},
                                                          {fifo, "/logo", image_},
                                                          {image_, "/logo", fifo},
                                                          {image_, "/logo", "/dev/zero"},
                                                          {"/dev/zero", "/d"}};
  for (const auto& command : commands) {
    const Outcome run = Command(command);
    EXPECT_EQ(run.status, 1) << command[0] << " " << command.back();
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadBytes(image_), before);
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"rom.bin", "fifo"}));
}
#endif

TEST_F(CommandTest, HelpDescribesEveryForm) {
  const Outcome run = Command({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* form : {"/d", "/logo  release", "/logo1 release", "/logo2 release", "/logo7 release",
                           "--check", "--list", "--verbose"})
    EXPECT_NE(run.out.find(form), std::string::npos) << form;
}

}  // namespace
