// KorvoCLibA: the board maker's hardware-access library.
//
// Gives the program the flash ROM, the PCI GPIO lines that choose the live ROM, CMOS RAM,
// the board's identity and features, the platform, and the skinned window shape. Every
// object is used from one thread. Hardware operations never throw: when the hardware (or
// the driver) is unavailable they fail as documented below.
#ifndef KORVOCLIBA_H
#define KORVOCLIBA_H

#include <windows.h>

#ifdef KORVOCLIBA_BUILD
#define KORVOCLIBA_API __declspec(dllexport)
#else
#define KORVOCLIBA_API __declspec(dllimport)
#endif

// Opens the library's kernel driver. Everything that reaches hardware is built on its handle.
class KORVOCLIBA_API CMemoryIo {
 public:
  // serviceName: the driver's service name; driverPath: full path of the driver file.
  CMemoryIo(const char* serviceName, const char* driverPath);
  // Unloads the driver: the hardware objects built on its handle fail from then on.
  ~CMemoryIo();
  // The handle to pass to the hardware objects; nullptr when the driver could not be loaded
  // (no service name, or no driver file at driverPath).
  HANDLE GetDriverHandle() const;

 private:
  CMemoryIo(const CMemoryIo&);
  CMemoryIo& operator=(const CMemoryIo&);
  HANDLE driver_;
};

// The live flash ROM of the board (on dual-ROM boards, the one the GPIO lines select).
class KORVOCLIBA_API CAwardBiosRom {
 public:
  // chipSelect: the flash chip, 1 on the maker's boards; any other chip has no ROM.
  CAwardBiosRom(HANDLE driver, int chipSelect);
  ~CAwardBiosRom();
  // Absolute address of the ROM's first byte (4 GiB minus its size); 0 without a ROM.
  DWORD GetStartAddress();
  // ROM size in bytes, a multiple of 64 KB; 0 without a ROM.
  DWORD GetSize();
  // Copies count bytes of the live ROM at an absolute address into buffer. Bytes that
  // cannot be read (outside the ROM, or no ROM) come back as 0xFF. Nonzero when every
  // byte was read.
  int Read(BYTE* buffer, DWORD address, DWORD count);
  // Opens and closes the flash for Erase and Write. Write access belongs to the board, not
  // to the ROM: it holds across a switch of the live ROM. Nonzero on success.
  int EnableWrite();
  int DisableWrite();
  // Erases the 64 KB blocks of size bytes (0x10000 per block) at a block-aligned absolute
  // address to 0xFF. Refused (0) while writing is disabled. Nonzero on success; 0 also
  // when the blocks lie outside the ROM or the flash fails to erase them.
  int Erase(DWORD address, DWORD size);
  // Programs the 16 bytes of data at an absolute address. Flash can only clear bits: each
  // byte becomes old AND new. Refused (0) while writing is disabled. Nonzero on success; 0
  // also when the bytes lie outside the ROM or the flash fails to program them.
  int Write(const BYTE* data, DWORD address);

 private:
  CAwardBiosRom(const CAwardBiosRom&);
  CAwardBiosRom& operator=(const CAwardBiosRom&);
  HANDLE driver_;
  int chipSelect_;
};

// The board's identity and features.
class KORVOCLIBA_API CMbInformation {
 public:
  explicit CMbInformation(HANDLE driver);
  ~CMbInformation();
  // Nonzero on the maker's own boards.
  int IsKorvoMb();
  // selector 0: BIOS model name, 1: BIOS version, as zero-ended text of at most size - 1
  // characters in buffer. Nonzero on success, 0 when the board data cannot be read.
  int Function(int selector, char* buffer, int size);
  // Additional board data bytes: 1 (bit 0: full-screen logo supported), 4 (low six bits:
  // the GPIO line that senses the live ROM), 5 (low six bits: the line that toggles it).
  // 0xFF for any other index and when the board data cannot be read.
  BYTE GetAddData(int index);
  // Nonzero if the board has the feature.
  int SupportBastionBiosII();
  int SupportPrismBios();
  int SupportCadenza();

 private:
  CMbInformation(const CMbInformation&);
  CMbInformation& operator=(const CMbInformation&);
  HANDLE driver_;
};

// PCI configuration: the chipset's GPIO lines and vendor.
class KORVOCLIBA_API CPci {
 public:
  explicit CPci(HANDLE driver);
  ~CPci();
  // GPIO lines are numbered 0 to 63. On dual-ROM boards the sense line reads 1 while ROM 2
  // is live, and each falling edge of the toggle line (enabled to disabled) switches the
  // live ROM.
  // 1 when the GPIO line is enabled (driven high), 0 when not, -1 on failure.
  int IsGPIOEnable(int line);
  // Drive the GPIO line enabled or disabled. Nonzero on success.
  int EnableGPIO(int line);
  int DisableGPIO(int line);
  // The chipset's 16-bit PCI vendor id; 0xFFFF when it cannot be read.
  WORD GetVendorID();

 private:
  CPci(const CPci&);
  CPci& operator=(const CPci&);
  HANDLE driver_;
};

// CMOS RAM.
class KORVOCLIBA_API CCmos {
 public:
  explicit CCmos(HANDLE driver);
  ~CCmos();
  // The CMOS byte at index (0 to 127); 0xFF when it cannot be read.
  BYTE ReadCMOS(int index);

 private:
  CCmos(const CCmos&);
  CCmos& operator=(const CCmos&);
  HANDLE driver_;
};

// The processor.
class KORVOCLIBA_API CCpu {
 public:
  CCpu();
  ~CCpu();
  // Nonzero when the processor runs with Hyper-Threading.
  int IsHyperThreadingCPU();
};

// The running Windows version.
class KORVOCLIBA_API COSInformation {
 public:
  // Platform codes of GetPlatformID.
  enum {
    kPlatformUnknown = 0,
    kPlatformWin95 = 1,
    kPlatformWin98 = 3,
    kPlatformWin98SE = 4,
    kPlatformWinME = 5,
    kPlatformNT4 = 7,
    kPlatformWin2000 = 8,
    kPlatformWinXP = 9,
    kPlatformWinServer2003 = 10,
    kPlatformWinVistaOrLater = 11
  };
  COSInformation();
  ~COSInformation();
  int GetPlatformID();
  // Nonzero on the NT family.
  static int IsNT();
};

// Shapes a popup window to a skin bitmap and paints the skin.
class KORVOCLIBA_API CAnyForm {
 public:
  CAnyForm();
  ~CAnyForm();
  // The colour whose pixels lie outside the window's shape.
  void SetMaskColor(BYTE red, BYTE green, BYTE blue);
  // Loads bitmap resource bitmapId of instance as the skin and gives window the region
  // of its non-mask pixels. Nonzero on success.
  int LoadImageA(HINSTANCE instance, HWND window, UINT bitmapId);
  // Paints the skin into dc at the window's origin.
  void Erase(HDC dc);
  // Region of the bitmap's pixels whose colour lies outside the transparent range: a pixel
  // is transparent when each of its channels lies between those of transparentLow and
  // transparentHigh. Passing one colour twice leaves out exactly that colour. nullptr on
  // failure. The caller owns the region.
  static HRGN BitmapToRegion(HBITMAP bitmap, COLORREF transparentLow, COLORREF transparentHigh);
  // Region, in bitmap coordinates, of the pixels within rect that are not of maskColor
  // (inside nonzero) or that are (inside 0); nullptr on failure. The caller owns the region.
  static HRGN BitmapRegion(HBITMAP bitmap, COLORREF maskColor, const RECT* rect, BOOL inside);

 private:
  CAnyForm(const CAnyForm&);
  CAnyForm& operator=(const CAnyForm&);
  HBITMAP skin_;
  BYTE maskRed_, maskGreen_, maskBlue_;
};

#endif
