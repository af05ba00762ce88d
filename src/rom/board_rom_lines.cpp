#include "rom/board_rom_lines.h"

#include <windows.h>

namespace {
constexpr LONGLONG kDelayMicroseconds = 2;
}

void BusDelay() {
  LARGE_INTEGER frequency, start, now;
  if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&start)) return;
  const LONGLONG ticks = frequency.QuadPart * kDelayMicroseconds / 1000000 + 1;
  do {
    QueryPerformanceCounter(&now);
  } while (now.QuadPart - start.QuadPart < ticks);
}

int SelectRom(int rom) {
  BoardRomLines lines;
  return SelectRom(lines, rom);
}
