/*
 * Builds window regions from the colours of a bitmap, and shapes and paints a window with one. A
 * bitmap is read as 32-bit pixels, reduced to rectangles of wanted pixels, and these are joined
 * into a single region. The mask colour must be set before the skin is loaded, because loading
 * builds the region from it straight away. The object keeps the skin for later painting, while the
 * region passes to the window; the static functions keep nothing and leave their region to the
 * caller.
 */
#include <vector>

#include "KorvoCLibA.h"
#include "pixel_runs.h"

namespace {

// Rectangles per region call: Windows 9x refuses regions of many more rectangles at once.
const size_t kRectsPerBatch = 2000;

// A COLORREF has red in its lowest byte, while the pixels read below have blue there. RGB(0x12,
// 0x34, 0x56) is 0x00563412 and becomes 0x00123456.
uint32_t ToRgb(COLORREF colour) {
  return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// The bitmap as top-down 0x00RRGGBB pixels.
bool ReadPixels(HBITMAP bitmap, std::vector<uint32_t>* pixels, int* width, int* height) {
  BITMAP info;
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight == 0)
    return false;
  *width = info.bmWidth;
  *height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  BITMAPINFO request;
  ZeroMemory(&request, sizeof request);
  request.bmiHeader.biSize = sizeof request.bmiHeader;
  request.bmiHeader.biWidth = *width;
  // A negative height asks for the top row first, which matches region coordinates, where y grows
  // downwards.
  request.bmiHeader.biHeight = -*height;
  request.bmiHeader.biPlanes = 1;
  request.bmiHeader.biBitCount = 32;
  request.bmiHeader.biCompression = BI_RGB;
  // Rows of 32-bit pixels need no padding, so width times height elements hold the bitmap exactly.
  pixels->assign(static_cast<size_t>(*width) * *height, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  // GetDIBits needs a bitmap that is not selected into a device context. It returns the number of
  // rows copied, and fewer than all counts as failure.
  int rows = GetDIBits(dc, bitmap, 0, *height, &(*pixels)[0], &request, DIB_RGB_COLORS);
  DeleteDC(dc);
  return rows == *height;
}

// One region made of the rectangles, in batches that every Windows accepts.
HRGN RegionOf(const std::vector<hwsim::PixelRect>& rects) {
  // Starts empty, so a list without rectangles gives an empty region and not nullptr, which is
  // kept for failure.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (!region) return nullptr;
  std::vector<BYTE> data(sizeof(RGNDATAHEADER) + sizeof(RECT) * kRectsPerBatch);
  for (size_t first = 0; first < rects.size(); first += kRectsPerBatch) {
    // The last batch takes what is left: 4500 rectangles go as 2000, 2000 and 500. The buffer is
    // sized for a full batch and reused.
    size_t count = rects.size() - first < kRectsPerBatch ? rects.size() - first : kRectsPerBatch;
    RGNDATA* rgn = reinterpret_cast<RGNDATA*>(&data[0]);
    RECT* out = reinterpret_cast<RECT*>(rgn->Buffer);
    // The header needs the box around the batch's rectangles, so it starts as the first one and
    // grows with each that reaches further.
    RECT bounds = {rects[first].left, rects[first].top, rects[first].right, rects[first].bottom};
    for (size_t i = 0; i < count; ++i) {
      const hwsim::PixelRect& r = rects[first + i];
      RECT rect = {r.left, r.top, r.right, r.bottom};
      out[i] = rect;
      if (r.left < bounds.left) bounds.left = r.left;
      if (r.top < bounds.top) bounds.top = r.top;
      if (r.right > bounds.right) bounds.right = r.right;
      if (r.bottom > bounds.bottom) bounds.bottom = r.bottom;
    }
    rgn->rdh.dwSize = sizeof(RGNDATAHEADER);
    rgn->rdh.iType = RDH_RECTANGLES;
    rgn->rdh.nCount = static_cast<DWORD>(count);
    rgn->rdh.nRgnSize = static_cast<DWORD>(sizeof(RECT) * count);
    rgn->rdh.rcBound = bounds;
    HRGN part =
        ExtCreateRegion(nullptr, static_cast<DWORD>(sizeof(RGNDATAHEADER) + sizeof(RECT) * count), rgn);
    // CombineRgn copies the part's shape into region, so the part has to be deleted on success as
    // well as on failure.
    if (!part || CombineRgn(region, region, part, RGN_OR) == ERROR) {
      if (part) DeleteObject(part);
      DeleteObject(region);
      return nullptr;
    }
    DeleteObject(part);
  }
  return region;
}

// Without an area the whole bitmap is searched. inRange selects whether pixels inside or outside
// the colour range form the region.
HRGN RegionOfPixels(HBITMAP bitmap, const hwsim::ColourRange& range, const RECT* area, bool inRange) {
  std::vector<uint32_t> pixels;
  int width, height;
  if (!ReadPixels(bitmap, &pixels, &width, &height)) return nullptr;
  hwsim::PixelRect bounds = {0, 0, width, height};
  if (area) {
    hwsim::PixelRect a = {area->left, area->top, area->right, area->bottom};
    bounds = a;
  }
  return RegionOf(hwsim::PixelRuns(&pixels[0], width, height, bounds, range, inRange));
}

}  // namespace

CAnyForm::CAnyForm() : skin_(nullptr), maskRed_(0), maskGreen_(0), maskBlue_(0) {}

CAnyForm::~CAnyForm() {
  if (skin_) DeleteObject(skin_);
}

void CAnyForm::SetMaskColor(BYTE red, BYTE green, BYTE blue) {
  maskRed_ = red;
  maskGreen_ = green;
  maskBlue_ = blue;
}

int CAnyForm::LoadImageA(HINSTANCE instance, HWND window, UINT bitmapId) {
  // A DIB section keeps the artwork's exact colours whatever the display's depth.
  HBITMAP skin = static_cast<HBITMAP>(
      ::LoadImageA(instance, MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!skin) return 0;
  // The old skin goes only once the new one has loaded, so a failed load leaves the former skin in
  // use.
  if (skin_) DeleteObject(skin_);
  skin_ = skin;
  COLORREF mask = RGB(maskRed_, maskGreen_, maskBlue_);
  // Low and high are the same colour, so just the exact mask colour is cut away.
  HRGN region = BitmapToRegion(skin_, mask, mask);
  if (!region) return 0;
  if (!SetWindowRgn(window, region, TRUE)) {  // on success the window owns the region
    DeleteObject(region);
    return 0;
  }
  return 1;
}

void CAnyForm::Erase(HDC dc) {
  BITMAP info;
  if (!skin_ || !dc || !GetObjectA(skin_, sizeof info, &info)) return;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return;
  HGDIOBJ old = SelectObject(memory, skin_);
  BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  // The skin must be selected out again: a bitmap still selected into a device context can be
  // neither deleted nor read with GetDIBits.
  SelectObject(memory, old);
  DeleteDC(memory);
}

HRGN CAnyForm::BitmapToRegion(HBITMAP bitmap, COLORREF transparentLow, COLORREF transparentHigh) {
  hwsim::ColourRange range = {ToRgb(transparentLow), ToRgb(transparentHigh)};
  return RegionOfPixels(bitmap, range, nullptr, false);
}

HRGN CAnyForm::BitmapRegion(HBITMAP bitmap, COLORREF maskColor, const RECT* rect, BOOL inside) {
  if (!rect) return nullptr;
  hwsim::ColourRange range = {ToRgb(maskColor), ToRgb(maskColor)};
  // The flag is turned round: a nonzero inside asks for pixels that are not of the mask colour,
  // which lie outside the range.
  return RegionOfPixels(bitmap, range, rect, !inside);
}
