// The check before a flash, with the real module tool (rnd.dat run as kill.exe) on copies of a
// generated board's ROM images: failed edits and unsound images stop with "(010)".
#include "commands/image_course.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "message_catcher.h"
#include "platform/hardware.h"
#include "state/picture_slots.h"
#include "state/program_state.h"
#include "state/work_files.h"
#include "test_folders.h"
#include "ui/window_host.h"

namespace {
namespace fs = std::filesystem;
using namespace WorkFiles;
const char* const kReleaseCadenza = Slot(SlotId::kCadenza).releaseSwitch;
const char* const kReleasePrism = Slot(SlotId::kPrism).releaseSwitch;
const char* const kAddPrism = Slot(SlotId::kPrism).addSwitch;

constexpr char kImageCheckFailed[] = "Lumora runtime error!(010)";

// A program folder, made current, with the tool as kill.exe and the default board's ROMs as
// the two image work files.
class ImageEditsTest : public testing::Test {
 public:
  // Puts the folder into a known state and points the global state at it. A test may call TearDown
  // and SetUp again in the same folder, so the copies overwrite images that an earlier case
  // damaged, and bring back one it removed.
  void SetUp() override {
    fs::copy_file(BuildBinDirectory() / "rnd.dat", dir_ / kToolCopy, fs::copy_options::overwrite_existing);
    const fs::path board = fs::path(WindowsPath(LUMORA_BOARDS_DIR)) / "default";
    fs::copy_file(board / "rom1.bin", dir_ / kRom1Image, fs::copy_options::overwrite_existing);
    fs::copy_file(board / "rom2.bin", dir_ / kRom2Image, fs::copy_options::overwrite_existing);
    GetCurrentDirectoryA(MAX_PATH, previous_);
    SetCurrentDirectoryA(dir_.string().c_str());
    // Static, because the tests use the name through gToolFileName after SetUp has returned.
    static char toolName[] = "kill.exe";
    gToolFileName = toolName;
    // The features are global, so they are cleared first: a test that ran before may have left the
    // single-ROM setting behind.
    gBoardFeatures = {};
    gBoardFeatures.dualRomUsable = 1;
    window_ = CreateWindowA("STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    host_ = WindowHost(window_);
  }
  // Each SetUp needs its own TearDown: without the return to previous_, the next SetUp would
  // record the test's folder as the one to go back to.
  void TearDown() override {
    DestroyWindow(window_);
    SetCurrentDirectoryA(previous_);
  }
  // Flips one byte inside the system BIOS module of an image: its data no longer decodes.
  void Corrupt(const char* image) {
    std::fstream file(dir_ / image, std::ios::binary | std::ios::in | std::ios::out);
    file.seekg(0x100);
    char byte = 0;
    file.get(byte);
    // The read and the write share one file position, so it is set back to 0x100 before the put.
    file.seekp(0x100);
    file.put(static_cast<char>(byte ^ 0x5A));
  }

  const TestFolder folder_{"edits"};
  // Declared after folder_, because members are initialised in the order of declaration and this
  // one reads folder_.
  const fs::path dir_ = folder_.path();
  HWND window_ = nullptr;
  WindowHost host_{nullptr};
  char previous_[MAX_PATH] = "";
};

// The cases share one setup: the second finds a ROM 1 image already without its Cadenza skin and
// no ROM 2 image, and both releases must still count as successes.
TEST_F(ImageEditsTest, SoundEditsPassIncludingAbsentModulesAndTheAbsentSecondImageOfOneRom) {
  struct {
    const char* name;
    bool dualRom;
    bool removeRom2;
  } cases[] = {
      {"dual ROM", true, false},
      {"single ROM, no ROM 2 image", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gBoardFeatures.dualRomUsable = c.dualRom;
    if (c.removeRom2) fs::remove(dir_ / kRom2Image);
    RomEdits edits;
    for (const char* image : {kRom1Image, kRom2Image}) {
      EXPECT_TRUE(edits.Run(image, kReleaseCadenza));
      EXPECT_TRUE(edits.Run(image, kReleaseCadenza));  // now absent: still a sound release
    }
    MessageCatcher messages;
    EXPECT_EQ(VerifyImagesForFlash(host_, edits), 1);
    EXPECT_TRUE(messages.texts.empty());
  }
}

// The first two cases fail in an edit that was run through RomEdits; the other three run no edit,
// so there the stop can come only from what VerifyImagesForFlash finds in the image files.
TEST_F(ImageEditsTest, AFailedEditOrAnUnsoundImageStopsWithError010) {
  struct {
    const char* name;
    void (*prepare)(ImageEditsTest&, RomEdits&);
  } cases[] = {
      {"add of a picture that is not there",
       [](ImageEditsTest&, RomEdits& edits) {
         EXPECT_FALSE(edits.Run(kRom1Image, kAddPrism, kPrismPicture));
       }},
      {"edit of a malformed image",
       [](ImageEditsTest& t, RomEdits& edits) {
         std::ofstream(t.dir_ / kRom2Image, std::ios::trunc) << "not a ROM image";
         EXPECT_FALSE(edits.Run(kRom2Image, kReleasePrism));
       }},
      {"ROM 1 image that would not start", [](ImageEditsTest& t, RomEdits&) { t.Corrupt(kRom1Image); }},
      {"ROM 2 image that would not start", [](ImageEditsTest& t, RomEdits&) { t.Corrupt(kRom2Image); }},
      {"ROM 2 image missing on a dual-ROM board",
       [](ImageEditsTest& t, RomEdits&) { fs::remove(t.dir_ / kRom2Image); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh set of images for each case, so that damage from one cannot cause the failure of the
    // next.
    TearDown();
    SetUp();
    RomEdits edits;
    c.prepare(*this, edits);
    MessageCatcher messages;
    EXPECT_EQ(VerifyImagesForFlash(host_, edits), 0);
    EXPECT_EQ(messages.texts, std::vector<std::string>{kImageCheckFailed});
  }
}

TEST_F(ImageEditsTest, ASnapshotPutsBackTheImagesAsTheyWereBeforeTheEdits) {
  auto bytes = [this](const char* image) {
    std::ifstream in(dir_ / image, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string rom1 = bytes(kRom1Image), rom2 = bytes(kRom2Image);
  // Must be made before the edits: Restore puts back what the folder held at this point.
  const RomSnapshot before;
  RomEdits edits;
  for (const char* image : {kRom1Image, kRom2Image}) EXPECT_TRUE(edits.Run(image, kReleasePrism));
  // Shows that the edits did change the file; otherwise the comparisons after Restore would prove
  // nothing.
  ASSERT_NE(bytes(kRom1Image), rom1);
  before.Restore();
  EXPECT_EQ(bytes(kRom1Image), rom1);
  EXPECT_EQ(bytes(kRom2Image), rom2);

  // An image that was not there is not made.
  fs::remove(dir_ / kRom2Image);
  const RomSnapshot single;
  single.Restore();
  EXPECT_FALSE(fs::exists(dir_ / kRom2Image));
}

}  // namespace
