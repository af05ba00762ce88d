// The Bastion BIOS mode dialog from the program's own resource script, under Wine: its template,
// where it opens, what it offers in each mode and what it records.
#include "ui/bastion_dialog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "dialog_driver.h"
#include "resource.h"
#include "state/process.h"
#include "state/program_state.h"

namespace {

class BastionDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The base class resets the space table but not this global, so it is set whole here to keep
    // one test's values out of the next.
    gBoardFeatures = {1, 1, 1, 1, 14, 15};
  }
};

TEST_F(BastionDialogTest, MatchesItsTemplateAndOpensCentredOnTheMainWindow) {
  gSpaceTable.dualBiosMode = 1;
  std::string caption;
  // The driver has to exist before the dialog is opened: the call that shows it returns only once
  // the dialog has ended, so the checks run from the hook in between.
  DialogDriver driver([&](HWND dialog) {
    caption = Caption(dialog);
    ExpectCentredOn(dialog, owner_);
    ExpectControls(dialog,
                   {{IDOK, "OK", {26, 66, 50, 11}},
                    {IDCANCEL, "Cancel", {98, 65, 50, 12}},
                    {-1, "Select Bastion BIOS mode", {7, 4, 161, 53}},
                    {IDC_UPGRADE_BASTION2, "Upgrade to Bastion BIOS 2 technology", {17, 21, 141, 10}},
                    {IDC_RESTORE_BASTION1, "Restore to Bastion BIOS 1 technology", {17, 36, 141, 10}}});
    RECT client;
    GetClientRect(dialog, &client);
    // The template's size in dialog units. It is compared with the client area because a template
    // size leaves out the frame and caption.
    RECT size = {0, 0, 175, 82};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    // Without this command the modal loop would not end and the test would hang.
    PostCommand(dialog, IDCANCEL);
  });
  ShowBastionModeDialog(owner_);
  // If no dialog came up, the checks in the lambda would be skipped silently; this makes that a
  // failure.
  EXPECT_TRUE(driver.ran);
  EXPECT_EQ(caption, "Bastion BIOS Mode");
}

TEST_F(BastionDialogTest, OffersTheMoveAwayFromTheModeAndRecordsTheChoice) {
  struct {
    const char* name;
    int32_t dualRomUsable, mode;
    int command;  // IDOK, IDCANCEL, or 0 for the close box
    int checked;  // on opening
    bool upgradeEnabled, restoreEnabled;
    int32_t recorded;
  } cases[] = {
      {"mode 1, OK", 1, 1, IDOK, IDC_UPGRADE_BASTION2, true, false, kSwitchUpgrade},
      {"mode 2, OK", 1, 2, IDOK, IDC_RESTORE_BASTION1, false, true, kSwitchRestore},
      {"mode 2, Cancel", 1, 2, IDCANCEL, IDC_RESTORE_BASTION1, false, true, kSwitchNone},
      {"mode 1, close box", 1, 1, 0, IDC_UPGRADE_BASTION2, true, false, kSwitchNone},
      {"no usable second ROM, OK", 0, 1, IDOK, IDC_UPGRADE_BASTION2, false, false, kSwitchNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gBoardFeatures.dualRomUsable = c.dualRomUsable;
    gSpaceTable.dualBiosMode = c.mode;
    // Starting from a value other than kSwitchNone proves that Cancel and the close box clear the
    // request and do not merely leave it alone.
    gModeSwitchRequest = kSwitchRestore;  // an earlier choice
    DialogDriver driver([&](HWND dialog) {
      // Looking at both buttons shows that one is checked and the other is not.
      for (int id : {IDC_UPGRADE_BASTION2, IDC_RESTORE_BASTION1})
        EXPECT_EQ(IsDlgButtonChecked(dialog, id) == BST_CHECKED, id == c.checked) << id;
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDC_UPGRADE_BASTION2)) != FALSE, c.upgradeEnabled);
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDC_RESTORE_BASTION1)) != FALSE, c.restoreEnabled);
      if (c.command)
        PostCommand(dialog, c.command);
      else
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    ShowBastionModeDialog(owner_);
    EXPECT_TRUE(driver.ran);
    EXPECT_EQ(gModeSwitchRequest, c.recorded);
  }
}

}  // namespace
