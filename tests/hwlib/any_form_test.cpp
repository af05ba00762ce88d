// Window shapes and skin painting of CAnyForm, against small pictures of known pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KorvoCLibA.h"

namespace {

const COLORREF kMask = RGB(252, 254, 252);
const COLORREF kNearMask = RGB(252, 254, 251);  // one step off in blue: not the mask colour
const COLORREF kDark = RGB(16, 32, 48);
const UINT kFormBitmap = 130;  // korvoclib_test.rc: the same picture as kForm

// '.' the mask colour, 'a' dark, 'b' near the mask colour.
const std::vector<std::string> kForm = {"..aaaa..", ".abbbba.", "aaaaaaaa", "...ab..."};

COLORREF FormColour(int x, int y) {
  char c = kForm[y][x];
  return c == '.' ? kMask : c == 'a' ? kDark : kNearMask;
}

// A top-down 32-bit DIB section painted pixel by pixel.
HBITMAP MakeBitmap(int width, int height, const std::function<COLORREF(int, int)>& colour) {
  BITMAPINFO info;
  ZeroMemory(&info, sizeof info);
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  DWORD* pixels = static_cast<DWORD*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      COLORREF c = colour(x, y);
      pixels[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  return bitmap;
}

// Compares region membership with expected over the picture and a one-pixel margin around it.
void ExpectRegion(HRGN region, int width, int height, const std::function<bool(int, int)>& inside) {
  ASSERT_NE(region, (HRGN) nullptr);
  int wrong = 0;
  for (int y = -1; y <= height; ++y)
    for (int x = -1; x <= width; ++x) {
      bool expected = x >= 0 && y >= 0 && x < width && y < height && inside(x, y);
      if ((PtInRegion(region, x, y) != FALSE) != expected && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << (expected ? " missing" : " stray");
    }
  EXPECT_EQ(wrong, 0);
}

bool Char(int x, int y, const char* chars) {
  return std::string(chars).find(kForm[y][x]) != std::string::npos;
}

TEST(AnyForm, BitmapToRegionLeavesOutTheTransparentRange) {
  HBITMAP bitmap = MakeBitmap(8, 4, FormColour);
  HRGN exact = CAnyForm::BitmapToRegion(bitmap, kMask, kMask);
  ExpectRegion(exact, 8, 4, [](int x, int y) { return Char(x, y, "ab"); });
  HRGN range = CAnyForm::BitmapToRegion(bitmap, kNearMask, kMask);
  ExpectRegion(range, 8, 4, [](int x, int y) { return Char(x, y, "a"); });
  DeleteObject(exact);
  DeleteObject(range);
  DeleteObject(bitmap);
}

TEST(AnyForm, BitmapRegionTakesMaskOrOtherPixelsWithinTheRectangle) {
  HBITMAP bitmap = MakeBitmap(8, 4, FormColour);
  const RECT rect = {2, 1, 7, 4};
  auto within = [&](int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
  };
  HRGN others = CAnyForm::BitmapRegion(bitmap, kMask, &rect, TRUE);
  ExpectRegion(others, 8, 4, [&](int x, int y) { return within(x, y) && Char(x, y, "ab"); });
  HRGN masked = CAnyForm::BitmapRegion(bitmap, kMask, &rect, FALSE);
  ExpectRegion(masked, 8, 4, [&](int x, int y) { return within(x, y) && Char(x, y, "."); });
  const RECT beyond = {-10, -10, 100, 100};
  HRGN whole = CAnyForm::BitmapRegion(bitmap, kMask, &beyond, TRUE);
  ExpectRegion(whole, 8, 4, [](int x, int y) { return Char(x, y, "ab"); });
  EXPECT_EQ(CAnyForm::BitmapRegion(bitmap, kMask, nullptr, TRUE), (HRGN) nullptr);
  EXPECT_EQ(CAnyForm::BitmapRegion(nullptr, kMask, &rect, TRUE), (HRGN) nullptr);
  EXPECT_EQ(CAnyForm::BitmapToRegion(nullptr, kMask, kMask), (HRGN) nullptr);
  DeleteObject(others);
  DeleteObject(masked);
  DeleteObject(whole);
  DeleteObject(bitmap);
}

TEST(AnyForm, SkinSizedPictureOfManyRunsGivesTheExactRegion) {
  // Stripes three pixels wide, shifted per row: tens of thousands of runs.
  auto opaque = [](int x, int y) { return (x / 3 + y) % 2 == 0; };
  HBITMAP bitmap = MakeBitmap(516, 383, [&](int x, int y) { return opaque(x, y) ? kDark : kMask; });
  HRGN region = CAnyForm::BitmapToRegion(bitmap, kMask, kMask);
  ExpectRegion(region, 516, 383, opaque);
  DeleteObject(region);
  DeleteObject(bitmap);
}

HWND MakePopup() {
  WNDCLASSA cls;
  ZeroMemory(&cls, sizeof cls);
  cls.lpfnWndProc = DefWindowProcA;
  cls.hInstance = GetModuleHandleA(nullptr);
  cls.lpszClassName = "AnyFormTest";
  RegisterClassA(&cls);
  return CreateWindowExA(0, "AnyFormTest", "form", WS_POPUP, 0, 0, 8, 4, nullptr, nullptr, cls.hInstance,
                         nullptr);
}

TEST(AnyForm, LoadImageShapesTheWindowAndErasePaintsTheSkin) {
  HWND window = MakePopup();
  ASSERT_NE(window, (HWND) nullptr);
  CAnyForm form;
  form.SetMaskColor(252, 254, 252);
  EXPECT_EQ(form.LoadImageA(GetModuleHandleA(nullptr), window, 999), 0) << "no such bitmap";
  ASSERT_NE(form.LoadImageA(GetModuleHandleA(nullptr), window, kFormBitmap), 0);
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window, shape), ERROR);
  ExpectRegion(shape, 8, 4, [](int x, int y) { return Char(x, y, "ab"); });
  DeleteObject(shape);

  HBITMAP canvas = MakeBitmap(8, 4, [](int, int) { return RGB(0xCC, 0xCC, 0xCC); });
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, canvas);
  form.Erase(dc);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixel(dc, x, y), FormColour(x, y)) << x << "," << y;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(canvas);
  DestroyWindow(window);
}

}  // namespace
