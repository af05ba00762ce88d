// Times the program's ROM traffic through KorvoCLibA.dll on a 512 KB board (a dump in
// 16-byte reads, a flash in 64 KB erases and 16-byte writes) and the window region of a
// skin-sized picture. Prints one line per figure; run under Wine.
#include <cstdio>
#include <vector>

#include "KorvoCLibA.h"
#include "board_dir.h"

namespace {

double Seconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

HBITMAP SkinPicture(int w, int h) {
  BITMAPINFO info;
  ZeroMemory(&info, sizeof info);
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  DWORD* pixels = static_cast<DWORD*>(bits);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int dx = x < 40 ? 40 - x : x > w - 41 ? x - (w - 41) : 0;
      int dy = y < 40 ? 40 - y : y > h - 41 ? y - (h - 41) : 0;
      bool mask = dx * dx + dy * dy > 1600 || (y < 30 && x > 150 && x < 366);
      pixels[y * w + x] = mask ? 0xFCFEFC : 0x203040;
    }
  return bitmap;
}

}  // namespace

int main() {
  const DWORD kRomSize = 0x80000;
  BoardDir dir("[board]\nrom_size=524288\ndual_rom=1\n", 2, kRomSize);
  SetEnvironmentVariableA("LUMORA_BOARD", dir.Path().c_str());
  CMemoryIo io("Lumora", dir.File("lumora.sys").c_str());
  CAwardBiosRom rom(io.GetDriverHandle(), 1);
  std::vector<BYTE> image(kRomSize);

  double t0 = Seconds();
  DWORD address = rom.GetStartAddress();
  for (DWORD offset = 0; offset < rom.GetSize(); offset += 16, address += 16)
    rom.Read(&image[offset], address, 16);
  double dump = Seconds() - t0;

  const DWORD start = rom.GetStartAddress();
  t0 = Seconds();
  rom.EnableWrite();
  for (DWORD offset = 0; offset < rom.GetSize(); offset += 16) {
    if ((offset & 0xFFFF) == 0) rom.Erase(start + offset, 0x10000);
    rom.Write(&image[offset], start + offset);
  }
  rom.DisableWrite();
  double flash = Seconds() - t0;

  HBITMAP skin = SkinPicture(516, 383);
  t0 = Seconds();
  HRGN region = CAnyForm::BitmapToRegion(skin, RGB(252, 254, 252), RGB(252, 254, 252));
  double shape = Seconds() - t0;
  DeleteObject(region);
  DeleteObject(skin);

  std::printf("dump 512 KB in 16-byte reads: %.1f ms\n", dump * 1000);
  std::printf("flash 512 KB (8 erases, 32768 writes): %.1f ms\n", flash * 1000);
  std::printf("region of a 516 x 383 skin: %.1f ms\n", shape * 1000);
  return 0;
}
