// The target dialog and the About box from the program's own resource script, under Wine:
// their templates, where they open, what the target dialog offers and what it records.
#include "ui/target_dialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>
#include <string>

#include "app/process.h"
#include "app/program_state.h"
#include "ui/about_dialog.h"
#include "ui/res/resource.h"

namespace {

// Runs `drive` on the first dialog this thread activates (after its WM_INITDIALOG).
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(HWND)> drive) : drive_(std::move(drive)) {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~DialogDriver() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  bool ran = false;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && current_ && !current_->ran) {
      char cls[16] = "";
      GetClassNameA(reinterpret_cast<HWND>(wParam), cls, sizeof cls);
      if (std::string(cls) == "#32770") {
        current_->ran = true;
        current_->drive_(reinterpret_cast<HWND>(wParam));
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline DialogDriver* current_ = nullptr;
  std::function<void(HWND)> drive_;
  HHOOK hook_;
};

void Post(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

struct Control {
  int id;
  const char* text;
  RECT units;  // left, top, width, height in dialog units
};

// Every control of the template with its text sits where the dialog units put it.
void ExpectControls(HWND dialog, const std::vector<Control>& controls) {
  for (const Control& c : controls) {
    SCOPED_TRACE(c.text);
    HWND control = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char text[512] = "";
      GetWindowTextA(child, text, sizeof text);
      if ((GetDlgCtrlID(child) & 0xFFFF) == (c.id & 0xFFFF) && std::string(text) == c.text)
        control = child;
    }
    ASSERT_NE(control, nullptr);
    // The dialog manager maps the position and the size each on its own.
    RECT mapped = c.units;
    MapDialogRect(dialog, &mapped);
    const RECT want = {mapped.left, mapped.top, mapped.left + mapped.right,
                       mapped.top + mapped.bottom};
    RECT got;
    GetWindowRect(control, &got);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&got), 2);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
  }
}

void ExpectCentredOn(HWND dialog, HWND owner) {
  RECT d, o;
  GetWindowRect(dialog, &d);
  GetWindowRect(owner, &o);
  EXPECT_EQ(d.left, o.left + (o.right - o.left) / 2 - (d.right - d.left) / 2);
  EXPECT_EQ(d.top, o.top + (o.bottom - o.top) / 2 - (d.bottom - d.top) / 2);
}

class DialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    gInstance = GetModuleHandleA(nullptr);
    // Off the screen's centre, so that centring on it differs from centring on the screen.
    owner_ = CreateWindowA("STATIC", "main", WS_POPUP | WS_VISIBLE, 40, 30, 516, 383, nullptr,
                           nullptr, nullptr, nullptr);
    gBoardFeatures = {};
    gSpaceTable = {};
  }
  void TearDown() override { DestroyWindow(owner_); }
  HWND owner_ = nullptr;
};

TEST_F(DialogsTest, TargetDialogMatchesItsTemplateAndOpensCentredOnTheMainWindow) {
  gBoardFeatures = {1, 1, 1, 1, 14, 15};
  gSpaceTable.dualBiosMode = 1;
  std::string caption;
  DialogDriver driver([&](HWND dialog) {
    char text[64] = "";
    GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    ExpectCentredOn(dialog, owner_);
    ExpectControls(dialog, {{IDOK, "OK", {51, 65, 50, 12}},
                            {IDCANCEL, "Cancel", {117, 65, 50, 12}},
                            {-1, "First BIOS ROM", {7, 4, 99, 55}},
                            {-1, "Second BIOS ROM", {113, 4, 99, 55}},
                            {IDC_ROM1_FULLSCREEN, "Full Screen Logo", {19, 17, 75, 10}},
                            {IDC_ROM1_PRISM, "Prism BIOS skin", {19, 30, 75, 10}},
                            {IDC_ROM1_CADENZA, "Cadenza skin", {19, 43, 75, 10}},
                            {IDC_ROM2_FULLSCREEN, "Full Screen Logo", {125, 17, 75, 10}},
                            {IDC_ROM2_PRISM, "Prism BIOS skin", {125, 30, 75, 10}},
                            {IDC_ROM2_CADENZA, "Cadenza skin", {125, 43, 75, 10}}});
    Post(dialog, IDCANCEL);
  });
  ShowTargetDialog(owner_);
  EXPECT_TRUE(driver.ran);
  EXPECT_EQ(caption, "Select Target to Update");
}

TEST_F(DialogsTest, TargetDialogOffersWhatTheBoardAllowsAndRecordsTheChoice) {
  struct {
    const char* name;
    BoardFeatures features;
    int32_t mode;
    int click;  // 0: leave the opening choice
    int command;
    int checked;                 // on opening
    std::map<int, bool> enabled; // on opening
    int32_t recorded;
  } cases[] = {
      {"single ROM, all features, OK", {1, 0, 1, 1, 0, 0}, 1, 0, IDOK, IDC_ROM1_FULLSCREEN,
       {{1000, true}, {1001, false}, {1002, true}, {1003, false}, {1004, true}, {1005, false}},
       kTargetRom1FullScreen},
      {"dual ROM mode 2 without logo, OK", {0, 1, 1, 1, 14, 15}, 2, 0, IDOK, IDC_ROM2_PRISM,
       {{1000, true}, {1001, true}, {1002, true}, {1003, true}, {1004, false}, {1005, false}},
       kTargetRom2Prism},
      {"dual ROM, Cadenza of ROM 2 chosen", {1, 1, 1, 1, 14, 15}, 1, IDC_ROM2_CADENZA, IDOK,
       IDC_ROM1_FULLSCREEN,
       {{1000, true}, {1001, true}, {1002, true}, {1003, true}, {1004, true}, {1005, false}},
       kTargetRom2Cadenza},
      {"Cancel", {1, 1, 1, 1, 14, 15}, 1, IDC_ROM1_PRISM, IDCANCEL, IDC_ROM1_FULLSCREEN,
       {{1000, true}, {1001, true}, {1002, true}, {1003, true}, {1004, true}, {1005, false}},
       kTargetNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gBoardFeatures = c.features;
    gSpaceTable.dualBiosMode = c.mode;
    gSkinTarget = kTargetRom1Cadenza;  // an earlier choice
    DialogDriver driver([&](HWND dialog) {
      for (const auto& [id, enabled] : c.enabled) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, id) == BST_CHECKED, id == c.checked) << id;
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE, enabled) << id;
      }
      if (c.click) PostMessageA(GetDlgItem(dialog, c.click), BM_CLICK, 0, 0);
      Post(dialog, c.command);
    });
    ShowTargetDialog(owner_);
    EXPECT_TRUE(driver.ran);
    EXPECT_EQ(gSkinTarget, c.recorded);
  }
}

TEST_F(DialogsTest, TheCloseBoxCancelsTheTargetDialog) {
  gBoardFeatures = {1, 0, 1, 1, 0, 0};
  gSkinTarget = kTargetRom1Prism;
  DialogDriver driver([](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); });
  ShowTargetDialog(owner_);
  EXPECT_TRUE(driver.ran);
  EXPECT_EQ(gSkinTarget, kTargetNone);
}

TEST_F(DialogsTest, AboutBoxMatchesItsTemplateOpensCentredOnTheMainWindowAndEndsWithItsCommand) {
  for (int command : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(command);
    std::string caption;
    DialogDriver driver([&](HWND dialog) {
      char text[64] = "";
      GetWindowTextA(dialog, text, sizeof text);
      caption = text;
      ExpectCentredOn(dialog, owner_);
      ExpectControls(
          dialog,
          {{-1, "Declaration", {5, 59, 183, 78}},
           {-1,
            "    This utility allows you to change your original POST screen for Prism BIOS with "
            "your preferred 256-color pictures in GIF format; and activate Cadenza Skin changing "
            "purpose.",
            {13, 69, 170, 32}},
           {-1,
            "    Before running this utility, you are recommended to close all running programs; "
            "otherwise it may cause serious damage to your system.",
            {13, 105, 170, 25}},
           {IDOK, "Close", {70, 189, 54, 12}}});
      Post(dialog, command);
    });
    const INT_PTR result = DialogBoxParamA(gInstance, MAKEINTRESOURCEA(IDD_ABOUT), owner_,
                                           AboutDialogProc, 0);
    EXPECT_TRUE(driver.ran);
    EXPECT_EQ(result, command);
    EXPECT_EQ(caption, "About Lumora");
  }
}

}  // namespace
