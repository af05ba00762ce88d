// The target dialog and the About box from the program's own resource script, under Wine:
// their templates, where they open, what the target dialog offers and what it records.
#include "state/version.h"
#include "ui/target_dialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>

#include "dialog_driver.h"
#include "resource.h"
#include "state/process.h"
#include "state/program_state.h"
#include "ui/about_dialog.h"

namespace {

class DialogsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Clears what an earlier test stored in this global; each test then sets the features it
    // needs.
    gBoardFeatures = {};
  }
};

TEST_F(DialogsTest, TargetDialogMatchesItsTemplateAndOpensCentredOnTheMainWindow) {
  gBoardFeatures = {1, 1, 1, 1, 14, 15};
  gSpaceTable.dualBiosMode = 1;
  std::string caption;
  DialogDriver driver([&](HWND dialog) {
    caption = Caption(dialog);
    ExpectCentredOn(dialog, owner_);
    // Controls are found by id and text together. Both are needed: the two group boxes share the
    // id -1, and the skin captions appear once for each ROM.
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
    PostCommand(dialog, IDCANCEL);
  });
  ShowTargetDialog(owner_);
  EXPECT_TRUE(driver.ran);
  EXPECT_EQ(caption, "Select Target to Update");
}

TEST_F(DialogsTest, TargetDialogOffersWhatTheBoardAllowsAndRecordsTheChoice) {
  // The opening choice depends on the mode and the features. Mode 1 with the logo available opens
  // on the full screen logo of ROM 1; the row in mode 2 without the logo opens on the Prism skin
  // of ROM 2 instead.
  struct {
    const char* name;
    BoardFeatures features;
    int32_t mode;
    int click;  // 0: leave the opening choice
    int command;
    int checked;                  // on opening
    std::map<int, bool> enabled;  // on opening
    int32_t recorded;
  } cases[] = {
      {"single ROM, all features, OK",
       {1, 0, 1, 1, 0, 0},
       1,
       0,
       IDOK,
       IDC_ROM1_FULLSCREEN,
       {{1000, true}, {1001, false}, {1002, true}, {1003, false}, {1004, true}, {1005, false}},
       kTargetRom1FullScreen},
      {"dual ROM mode 2 without logo, OK",
       {0, 1, 1, 1, 14, 15},
       2,
       0,
       IDOK,
       IDC_ROM2_PRISM,
       {{1000, true}, {1001, true}, {1002, true}, {1003, true}, {1004, false}, {1005, false}},
       kTargetRom2Prism},
      {"dual ROM, Cadenza of ROM 2 chosen",
       {1, 1, 1, 1, 14, 15},
       1,
       IDC_ROM2_CADENZA,
       IDOK,
       IDC_ROM1_FULLSCREEN,
       {{1000, true}, {1001, true}, {1002, true}, {1003, true}, {1004, true}, {1005, false}},
       kTargetRom2Cadenza},
      {"Cancel",
       {1, 1, 1, 1, 14, 15},
       1,
       IDC_ROM1_PRISM,
       IDCANCEL,
       IDC_ROM1_FULLSCREEN,
       {{1000, true}, {1001, true}, {1002, true}, {1003, true}, {1004, true}, {1005, false}},
       kTargetNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gBoardFeatures = c.features;
    gSpaceTable.dualBiosMode = c.mode;
    // Differs from every expected result below, so a dialog that records nothing fails in each
    // case, Cancel included.
    gSkinTarget = kTargetRom1Cadenza;  // an earlier choice
    DialogDriver driver([&](HWND dialog) {
      // The map drives both checks: for each id listed, whether it is enabled and whether it is
      // the one checked on opening.
      for (const auto& [id, enabled] : c.enabled) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, id) == BST_CHECKED, id == c.checked) << id;
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE, enabled) << id;
      }
      // Posted ahead of the command, so the dialog handles the click first and the new choice is
      // in place when OK is processed. In the Cancel case the click must have no effect on the
      // recorded target.
      if (c.click) PostMessageA(GetDlgItem(dialog, c.click), BM_CLICK, 0, 0);
      PostCommand(dialog, c.command);
    });
    ShowTargetDialog(owner_);
    EXPECT_TRUE(driver.ran);
    EXPECT_EQ(gSkinTarget, c.recorded);
  }
}

TEST_F(DialogsTest, TheCloseBoxCancelsTheTargetDialog) {
  gBoardFeatures = {1, 0, 1, 1, 0, 0};
  // Set beforehand so that the test passes only if closing resets the target; a dialog that left
  // the old value would fail.
  gSkinTarget = kTargetRom1Prism;
  DialogDriver driver([](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); });
  ShowTargetDialog(owner_);
  EXPECT_TRUE(driver.ran);
  EXPECT_EQ(gSkinTarget, kTargetNone);
}

TEST_F(DialogsTest, AboutBoxMatchesItsTemplateOpensCentredOnTheMainWindowAndEndsWithItsCommand) {
  // Built from the version constant, so the text in the dialog must agree with it. The string
  // lives outside the loop because the control list below holds only a pointer to its characters.
  const std::string version = std::string("Lumora version ") + kLumoraVersion;
  // The template's listed button sends IDOK, but a dialog also gets IDCANCEL, for instance from
  // the Escape key, so both have to end it.
  for (int command : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(command);
    // Fresh for each round, so that a caption from the first dialog cannot satisfy the check for
    // the second.
    std::string caption;
    DialogDriver driver([&](HWND dialog) {
      caption = Caption(dialog);
      ExpectCentredOn(dialog, owner_);
      ExpectControls(dialog,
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
                      {IDC_ABOUT_VERSION, version.c_str(), {8, 142, 180, 10}},
                      {IDOK, "Close", {70, 201, 54, 12}}});
      PostCommand(dialog, command);
    });
    // Opened directly with its dialog procedure, because the return value is under test: it is
    // whatever the procedure passes to EndDialog, and must equal the command. gInstance comes from
    // the fixture's SetUp and is the module whose resources hold the template.
    const INT_PTR result =
        DialogBoxParamA(gInstance, MAKEINTRESOURCEA(IDD_ABOUT), owner_, AboutDialogProc, 0);
    // Checked apart from the result, since a dialog that could not be created returns without the
    // lambda having run.
    EXPECT_TRUE(driver.ran);
    EXPECT_EQ(result, command);
    EXPECT_EQ(caption, "About Lumora");
  }
}

}  // namespace
