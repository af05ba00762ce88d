#include "ui/rom_pictures_dialog.h"

#include <string>
#include <vector>

#include "commands/rom_pictures.h"
#include "modtool/module_types.h"
#include "platform/files.h"
#include "resource.h"
#include "state/process.h"
#include "state/program_directory.h"
#include "ui/dialog_centre.h"
#include "ui/message_box.h"
#include "ui/picture_preview.h"
#include "ui/ui_texts.h"

namespace {

// The module taken out for the preview; removed again when the preview closes.
constexpr char kExtractedPicture[] = "~pv@001!.tmp";

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

void ShowPicture(HWND dialog, const RomPicture& picture) {
  std::string error;
  if (!ExtractRomPicture(picture, kExtractedPicture, &error)) {
    ShowError(dialog, error.c_str());
    return;
  }
  std::vector<uint8_t> bytes;
  ReadWholeFile(kExtractedPicture, bytes);
  const PreviewSubject subject = {ProgramDirectoryPath() + kExtractedPicture, DescribeRomPicture(picture),
                                  picture.size, picture.type == modtool::kFullScreenLogo,
                                  SavedPictureName(picture, bytes)};
  ShowPicturePreview(dialog, subject);
  RemoveFile(subject.path.c_str());  // by its full path: the preview's Save dialog is a file dialog
}

void ShowChosen(HWND dialog, const RomPictureList& list) {
  const LRESULT chosen = SendDlgItemMessageA(dialog, IDC_ROM_PICTURE_LIST, LB_GETCURSEL, 0, 0);
  if (chosen >= 0 && static_cast<size_t>(chosen) < list.pictures.size())
    ShowPicture(dialog, list.pictures[static_cast<size_t>(chosen)]);
}

INT_PTR CALLBACK RomPicturesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const RomPictureList* list = reinterpret_cast<const RomPictureList*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      list = reinterpret_cast<const RomPictureList*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      CentreOnWindow(dialog, GetWindow(dialog, GW_OWNER));
      for (const RomPicture& picture : list->pictures)
        SendDlgItemMessageA(dialog, IDC_ROM_PICTURE_LIST, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(DescribeRomPicture(picture).c_str()));
      SendDlgItemMessageA(dialog, IDC_ROM_PICTURE_LIST, LB_SETCURSEL, 0, 0);
      std::vector<std::string> notes = list->problems;
      if (list->pictures.empty()) notes.insert(notes.begin(), kNoPictures);
      SetDlgItemTextA(dialog, IDC_ROM_PICTURE_PROBLEMS, Joined(notes).c_str());
      EnableWindow(GetDlgItem(dialog, IDC_ROM_PICTURE_SHOW), !list->pictures.empty());
      return TRUE;
    }
    case WM_COMMAND:
      if (!list) break;
      if (LOWORD(wParam) == IDCANCEL || (LOWORD(wParam) == IDOK && list->pictures.empty())) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (LOWORD(wParam) == IDC_ROM_PICTURE_SHOW || LOWORD(wParam) == IDOK ||
          (LOWORD(wParam) == IDC_ROM_PICTURE_LIST && HIWORD(wParam) == LBN_DBLCLK)) {
        ShowChosen(dialog, *list);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

void ShowRomPictures(HWND window) {
  const RomPictureList list = ListRomPictures();
  DialogBoxParamA(gInstance, MAKEINTRESOURCEA(IDD_ROM_PICTURES), window, RomPicturesProc,
                  reinterpret_cast<LPARAM>(&list));
}
