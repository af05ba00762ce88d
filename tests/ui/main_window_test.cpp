// The main window in this process under Wine: creation on generated boards up to the ready
// phase (dump, probes, space table), then hit testing, button lighting and Exit. The other
// buttons open modal windows and are left to the end-to-end scenarios.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "message_catcher.h"
#include "platform/hardware.h"
#include "resource.h"
#include "rom/rom_select.h"
#include "state/process.h"
#include "state/program_state.h"
#include "state/work_files.h"
#include "test_folders.h"
#include "ui/buttons.h"
#include "ui/window_resources.h"

namespace {

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Text(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A fresh program folder with the shipped files and a copy of a generated board, made current,
// the hardware objects built on that board and the process-wide state as at start.
class MainWindowTest : public testing::Test {
 protected:
  // Creates the main window on a copy of board; blockedProbe names a probe copy that cannot be
  // made (a folder stands in its way). Returns what CreateMainWindow returned.
  int Start(const char* board, const char* blockedProbe = nullptr) {
    int created = 0;
    Prepare(board, blockedProbe, created);
    return created;
  }

  void Prepare(const char* board, const char* blockedProbe, int& created) {
    for (const char* name : {"rnd.dat", "2nd.dat", "3nd.dat", "lumora.sys"})
      ASSERT_TRUE(CopyFileA((BuildBinDirectory() / name).string().c_str(), File(name).c_str(), FALSE))
          << name;
    const std::string source = WindowsPath(LUMORA_BOARDS_DIR) + "\\" + board + "\\";
    ASSERT_TRUE(CreateDirectoryA(File("board").c_str(), nullptr));
    for (const char* name : {"board.ini", "rom1.bin", "rom2.bin"})
      CopyFileA((source + name).c_str(), File((std::string("board\\") + name).c_str()).c_str(), FALSE);
    ASSERT_TRUE(Exists(File("board\\board.ini"))) << source;

    SetEnvironmentVariableA("LUMORA_BOARD", File("board").c_str());
    SetCurrentDirectoryA(folder_.Path().c_str());
    CreateHardwareObjects(File("lumora.sys").c_str());
    gBoardFeatures = BoardFeatures{};
    gSpaceTable = SpaceTable{};
    gBiosNameLine[0] = '\0';
    gUiPhase = kPhaseLoading;
    gProgressGauge = 0;
    gRebootFlag = 0;

    static bool registered = false;
    if (!registered) {
      gInstance = GetModuleHandleA(nullptr);
      LoadStringA(gInstance, IDS_WINDOW_TITLE, gWindowTitle, kWindowTextSize);
      LoadStringA(gInstance, IDS_WINDOW_CLASS, gWindowClassName, kWindowTextSize);
      ASSERT_NE(RegisterMainWindowClass(gInstance), 0);
      registered = true;
    }
    if (blockedProbe) {
      ASSERT_TRUE(CreateDirectoryA(File(blockedProbe).c_str(), nullptr));
    }
    created = CreateMainWindow(gInstance, SW_SHOWNORMAL);
    window_ = FindWindowA(gWindowClassName, gWindowTitle);
  }

  void TearDown() override {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    char system[MAX_PATH];
    GetTempPathA(MAX_PATH, system);
    SetCurrentDirectoryA(system);  // out of the folder, so that it can go
  }

  std::string File(const char* name) const { return folder_.File(name); }

  LRESULT HitTest(int x, int y) {
    POINT point = {x, y};
    ClientToScreen(window_, &point);
    return SendMessageA(window_, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
  }
  void Mouse(UINT message, int x, int y) { SendMessageA(window_, message, 0, MAKELPARAM(x, y)); }
  int State(int button) const { return gWindowResources.buttons[button].state; }

  TestFolder folder_{"window"};
  HWND window_ = nullptr;
};

TEST_F(MainWindowTest, DualBoardWithEqualRomsIsReadyInBastionBios1ThenExits) {
  ASSERT_EQ(Start("default"), 1);
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(gUiPhase, kPhaseReady);
  EXPECT_EQ(gProgressGauge, kGaugeWidth);
  EXPECT_STREQ(gBiosNameLine, "KV8-ProII, V1.3 071204");
  EXPECT_EQ(gBoardFeatures.dualRomUsable, 1);
  EXPECT_EQ(gBoardFeatures.senseLine, 14);
  EXPECT_EQ(gBoardFeatures.toggleLine, 15);
  const SpaceTable& t = gSpaceTable;
  EXPECT_NE(t.rom1Image, kFreeSpaceUnknown);
  EXPECT_NE(t.rom1Image, 0u);
  // Releasing pictures frees space; the Prism and full-screen probes release the same modules.
  EXPECT_GT(t.rom1Prism, t.rom1Image);
  EXPECT_GT(t.rom1Cadenza, t.rom1Image);
  EXPECT_EQ(t.rom1FullScreen, t.rom1Prism);
  // Both ROMs hold the same image.
  EXPECT_EQ(t.rom2Image, t.rom1Image);
  EXPECT_EQ(t.rom2Prism, t.rom1Prism);
  EXPECT_EQ(t.rom2Cadenza, t.rom1Cadenza);
  EXPECT_EQ(t.rom2FullScreen, t.rom1FullScreen);
  EXPECT_EQ(t.dualBiosMode, 1);
  for (int slot = 0; slot < WorkFiles::kRomSlotCount; ++slot)
    EXPECT_TRUE(Exists(File(WorkFiles::kRomNameSlots[slot]))) << WorkFiles::kRomNameSlots[slot];
  EXPECT_TRUE(Exists(File(WorkFiles::kToolCopy)));
  EXPECT_NE(Text(File("board\\state.ini")).find("live_rom=1"), std::string::npos);

  // The ready window: the body drags, buttons light, Exit makes ROM 1 live and ends.
  constexpr POINT kBody = {258, 150}, kLoad = {118, 316}, kUpdate = {265, 316}, kExit = {414, 343};
  EXPECT_EQ(HitTest(kBody.x, kBody.y), HTCAPTION);
  EXPECT_EQ(HitTest(kLoad.x, kLoad.y), HTCLIENT);
  EXPECT_EQ(HitTest(100, 381), HTCLIENT);  // the bottom strip belongs to Load Image

  Mouse(WM_MOUSEMOVE, kLoad.x, kLoad.y);
  EXPECT_EQ(State(kButtonLoadImage), kButtonLit);
  Mouse(WM_MOUSEMOVE, kUpdate.x, kUpdate.y);  // straight onto the next button
  EXPECT_EQ(State(kButtonLoadImage), kButtonIdle);
  EXPECT_EQ(State(kButtonUpdate), kButtonLit);
  HitTest(kBody.x, kBody.y);  // over the body every lit button goes idle
  EXPECT_EQ(State(kButtonUpdate), kButtonIdle);

  Mouse(WM_LBUTTONDOWN, kExit.x, kExit.y);  // a press lights like a movement
  EXPECT_EQ(State(kButtonExit), kButtonLit);

  ASSERT_EQ(SelectRom(2), 1);
  Mouse(WM_LBUTTONUP, kExit.x, kExit.y);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_NE(Text(File("board\\state.ini")).find("live_rom=1"), std::string::npos);
  MSG quit;
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 0u);
}

TEST_F(MainWindowTest, DifferentSecondRomIsBastionBios2) {
  ASSERT_EQ(Start("bastion-level2"), 1);
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(gUiPhase, kPhaseReady);
  EXPECT_EQ(gBoardFeatures.dualRomUsable, 1);
  EXPECT_NE(gSpaceTable.rom2Image, gSpaceTable.rom1Image);
  EXPECT_EQ(gSpaceTable.dualBiosMode, 2);
}

TEST_F(MainWindowTest, SmallBastionRomIsDumpedButNotUsed) {
  ASSERT_EQ(Start("bastion-256k"), 1);
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(gUiPhase, kPhaseReady);
  EXPECT_EQ(gBoardFeatures.dualRomUsable, 0);
  EXPECT_TRUE(Exists(File(WorkFiles::kRom2Image)));
  EXPECT_TRUE(Exists(File(WorkFiles::kRom2PrismProbe)));
  const SpaceTable& t = gSpaceTable;
  EXPECT_EQ(t.rom2Image | t.rom2Prism | t.rom2Cadenza | t.rom2FullScreen, 0u);
  EXPECT_EQ(t.dualBiosMode, 1);
}

struct ProbeFailure {
  const char* board;
  const char* blockedProbe;
  const char* message;
};

class MainWindowProbeFailure : public MainWindowTest, public testing::WithParamInterface<ProbeFailure> {};

TEST_P(MainWindowProbeFailure, EndsCreationWithItsMessageAndRom1Live) {
  MessageCatcher messages;
  EXPECT_EQ(Start(GetParam().board, GetParam().blockedProbe), 0);
  EXPECT_EQ(window_, nullptr);
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], GetParam().message);
  EXPECT_EQ(messages.captions[0], "Error");
  EXPECT_NE(Text(File("board\\state.ini")).find("live_rom=1"), std::string::npos);
  MSG quit;
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

INSTANTIATE_TEST_SUITE_P(
    Copies, MainWindowProbeFailure,
    testing::Values(ProbeFailure{"bastion-256k", "~tt@120!.tmp", "Get motherboard information failed!(003)"},
                    ProbeFailure{"single-256k", "~tt@127!.tmp", "Get motherboard information failed!(002)"}),
    [](const testing::TestParamInfo<ProbeFailure>& info) {
      return info.index == 0 ? "Rom2Probe" : "Rom1Probe";
    });

}  // namespace
