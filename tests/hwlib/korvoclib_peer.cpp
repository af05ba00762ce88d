// A second process on the board of LUMORA_BOARD (else the library's own board beside it),
// for the tests; its driver file is lumora.sys in that board directory, else beside it:
//   korvoclib_peer pulse                  pulses the toggle line once
//   korvoclib_peer program OFFSET VALUE   erases the live ROM's block holding OFFSET and
//                                         writes 16 bytes of VALUE at OFFSET
//   korvoclib_peer flash VALUE            erases the live ROM block by block and fills it with VALUE
// Exit status 0 when every library call succeeded.
#include <cstdlib>
#include <cstring>
#include <string>

#include "KorvoCLibA.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string driver;
  if (const char* board = std::getenv("LUMORA_BOARD")) {
    driver = std::string(board) + "\\lumora.sys";
  } else {
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    if (n == 0 || n >= sizeof self) return 2;
    driver = std::string(self, n);
    driver = driver.substr(0, driver.find_last_of('\\') + 1) + "lumora.sys";
  }
  CMemoryIo io("Lumora", driver.c_str());
  HANDLE handle = io.GetDriverHandle();
  CMbInformation mb(handle);
  CPci pci(handle);
  CAwardBiosRom rom(handle, 1);
  const int toggle = mb.GetAddData(5) & 0x3F;
  if (std::strcmp(argv[1], "pulse") == 0)
    return pci.EnableGPIO(toggle) && pci.DisableGPIO(toggle) && pci.EnableGPIO(toggle) ? 0 : 1;
  if (std::strcmp(argv[1], "program") == 0 && argc == 4) {
    DWORD offset = std::strtoul(argv[2], nullptr, 0);
    BYTE data[16];
    std::memset(data, static_cast<int>(std::strtoul(argv[3], nullptr, 0)), sizeof data);
    DWORD start = rom.GetStartAddress();
    bool ok = rom.EnableWrite() && rom.Erase(start + (offset & ~0xFFFFu), 0x10000) &&
              rom.Write(data, start + offset) && rom.DisableWrite();
    return ok ? 0 : 1;
  }
  if (std::strcmp(argv[1], "flash") == 0 && argc == 3) {
    BYTE data[16];
    std::memset(data, static_cast<int>(std::strtoul(argv[2], nullptr, 0)), sizeof data);
    DWORD start = rom.GetStartAddress(), size = rom.GetSize();
    bool ok = size != 0 && rom.EnableWrite();
    for (DWORD offset = 0; ok && offset < size; offset += 16) {
      if (offset % 0x10000 == 0) ok = rom.Erase(start + offset, 0x10000);
      ok = ok && rom.Write(data, start + offset);
    }
    return ok && rom.DisableWrite() ? 0 : 1;
  }
  return 2;
}
