#include "ui/about_dialog.h"

#include "resource.h"
#include "state/process.h"
#include "ui/dialog_centre.h"
#include "ui/ui_texts.h"

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // Centred on the main window, like the other dialogs.
      CentreOnWindow(dialog, GetWindow(dialog, GW_OWNER));
      SetDlgItemTextA(dialog, IDC_ABOUT_VERSION, AboutVersionText().c_str());
      SetDlgItemTextA(dialog, IDC_ABOUT_BACKUPS, BackupsText().c_str());
      return TRUE;  // the default focus
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      break;
  }
  return FALSE;
}

void ShowAboutDialog(HWND window) {
  DialogBoxParamA(gInstance, MAKEINTRESOURCEA(IDD_ABOUT), window, AboutDialogProc, 0);
}
