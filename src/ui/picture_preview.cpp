#include "ui/picture_preview.h"

#include <cstring>
#include <vector>

#include "picture/decode_picture.h"
#include "picture/fit_picture.h"
#include "platform/files.h"
#include "resource.h"
#include "state/loaded_file.h"
#include "state/process.h"
#include "state/program_state.h"
#include "ui/dialog_centre.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "ui/preview_layout.h"
#include "ui/ui_texts.h"

namespace {


struct Preview {
  const PreviewSubject* subject;
  RgbPicture picture;
  std::vector<uint8_t> bgr;  // rows of the picture as a top-down DIB wants them
  BITMAPINFO info;
  bool fullScreen;
  bool centred;  // a GIF: the update may centre it on the screen
};

void MakeBitmap(Preview& preview) {
  const RgbPicture& picture = preview.picture;
  const size_t stride = (static_cast<size_t>(picture.width) * 3 + 3) & ~static_cast<size_t>(3);
  preview.bgr.assign(stride * static_cast<size_t>(picture.height), 0);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* from = picture.At(x, y);
      uint8_t* to = &preview.bgr[stride * static_cast<size_t>(y) + static_cast<size_t>(x) * 3];
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  BITMAPINFOHEADER& header = preview.info.bmiHeader;
  header = {};
  header.biSize = sizeof header;
  header.biWidth = picture.width;
  header.biHeight = -picture.height;  // top-down
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
}

RECT Area() {
  return {kPreviewMargin, kPreviewMargin, kPreviewMargin + kPreviewWidth, kPreviewMargin + kPreviewHeight};
}

void Paint(HWND dialog, const Preview& preview) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  const RECT area = Area();
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  const PreviewPlacement place =
      PlacePreview(preview.picture.width, preview.picture.height, preview.fullScreen, preview.centred,
                   kPreviewWidth, kPreviewHeight);
  const int saved = SaveDC(dc);
  if (preview.fullScreen) {
    const RECT screen = {area.left + place.screen.left, area.top + place.screen.top,
                         area.left + place.screen.left + place.screen.width,
                         area.top + place.screen.top + place.screen.height};
    FillRect(dc, &screen, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    IntersectClipRect(dc, screen.left, screen.top, screen.right, screen.bottom);
  }
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, area.left + place.picture.left, area.top + place.picture.top, place.picture.width,
                place.picture.height, 0, 0, preview.picture.width, preview.picture.height, preview.bgr.data(),
                &preview.info, DIB_RGB_COLORS, SRCCOPY);
  RestoreDC(dc, saved);
  EndPaint(dialog, &paint);
}

void ShowView(HWND dialog, const Preview& preview) {
  SetDlgItemTextA(dialog, IDC_PREVIEW_VIEW, preview.fullScreen ? kLogoViewText : kSkinViewText);
  const RECT area = Area();
  InvalidateRect(dialog, &area, FALSE);
}

void Place(HWND dialog, int id, const PreviewRect& rect) {
  SetWindowPos(GetDlgItem(dialog, id), nullptr, rect.left, rect.top, rect.width, rect.height, SWP_NOZORDER);
}

// The facts and the buttons laid out for the facts as the dialog's font draws them.
PreviewDialogLayout LayOutFor(HWND dialog, const std::string& facts) {
  HDC dc = GetDC(dialog);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  const PreviewDialogLayout layout =
      LayOutPreviewDialog(facts, static_cast<int>(metrics.tmHeight), [dc](const std::string& text) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
      });
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  return layout;
}

// Sizes the dialog in pixels to its layout and shows the facts as laid out.
void Lay(HWND dialog, const Preview& preview, const std::string& facts) {
  const PreviewDialogLayout layout = LayOutFor(dialog, facts);
  RECT frame = {0, 0, layout.clientWidth, layout.clientHeight};
  AdjustWindowRect(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE);
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
  Place(dialog, IDC_PREVIEW_FACTS, layout.facts);
  SetDlgItemTextA(dialog, IDC_PREVIEW_FACTS, layout.factsText.c_str());
  const int buttons[kPreviewButtonCount] = {IDOK, IDC_PREVIEW_SAVE, IDC_PREVIEW_VIEW};
  for (int i = 0; i < kPreviewButtonCount; ++i) Place(dialog, buttons[i], layout.buttons[i]);
  ShowWindow(GetDlgItem(dialog, IDC_PREVIEW_SAVE), preview.subject->saveName.empty() ? SW_HIDE : SW_SHOW);
}

std::string Facts(const Preview& preview) {
  const RgbPicture& picture = preview.picture;
  const int colours = CountColours(
      picture.rgb.data(), static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height), 256);
  const PreviewSubject& subject = *preview.subject;
  return PreviewFacts(subject.fileName, picture.width, picture.height, colours, subject.compressedSize,
                      FittingTargets(gBoardFeatures, gSpaceTable, subject.compressedSize),
                      TargetRooms(gBoardFeatures, gSpaceTable));
}

void SaveAs(HWND dialog, const PreviewSubject& subject) {
  char path[kMaxPathText];
  if (!ChooseSaveFile(dialog, kSaveTitle, kSaveFilter, subject.saveName.c_str(), path)) return;
  if (!CopyWholeFile(subject.path.c_str(), path)) {
    ShowError(dialog, (std::string(path) + " cannot be written. Choose a folder you can write to, with room "
                                           "for the picture.")
                          .c_str());
    return;
  }
  ShowInformation(dialog, PictureSavedText(path).c_str());
}

INT_PTR CALLBACK PreviewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Preview* preview = reinterpret_cast<Preview*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      preview = reinterpret_cast<Preview*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      Lay(dialog, *preview, Facts(*preview));
      CentreOnWindow(dialog, GetWindow(dialog, GW_OWNER));
      ShowView(dialog, *preview);
      return TRUE;
    case WM_PAINT:
      if (!preview) break;
      Paint(dialog, *preview);
      return TRUE;
    case WM_COMMAND:
      if (!preview) break;
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
        case IDC_PREVIEW_VIEW:
          preview->fullScreen = !preview->fullScreen;
          ShowView(dialog, *preview);
          return TRUE;
        case IDC_PREVIEW_SAVE:
          SaveAs(dialog, *preview->subject);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

void ShowPicturePreview(HWND window, const PreviewSubject& subject) {
  Preview preview = {};
  preview.subject = &subject;
  std::string error;
  std::vector<uint8_t> read;
  if (!subject.bytes && !ReadPictureBytes(subject.path, &read, &error)) {
    ShowError(window, error.c_str());
    return;
  }
  const std::vector<uint8_t>& bytes = subject.bytes ? *subject.bytes : read;
  if (!DecodePictureOf(subject.path, bytes, &preview.picture, &error)) {
    ShowError(window, error.c_str());
    return;
  }
  MakeBitmap(preview);
  preview.fullScreen = subject.fullScreen ||
                       (preview.picture.width == kScreenWidth && preview.picture.height == kScreenHeight);
  preview.centred = PictureFormatOf(bytes.data(), bytes.size()) == PictureFormat::kGif;
  DialogBoxParamA(gInstance, MAKEINTRESOURCEA(IDD_PICTURE_PREVIEW), window, PreviewProc,
                  reinterpret_cast<LPARAM>(&preview));
}

void ShowLoadedPicture(HWND window) {
  const LoadedPicture& picture = gLoadedFile.picture;
  const PreviewSubject subject = {picture.path,       picture.fileName, picture.compressedSize,
                                  picture.fullScreen, std::string(),    &picture.bytes};
  ShowPicturePreview(window, subject);
}
