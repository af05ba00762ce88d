// KorvoCLibA.dll as the program uses it, on boards made by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "board_cases.h"
#include "board_dir.h"
#include "dll_port.h"

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(Dll, BoardCases, DllPort);

TEST(KorvoCLibA, BoardIdentityAndFeatures) {
  BoardDir dir(
      DualBoardIni("bios_model=W6330VMS\nbios_version=V1.2 052103\nprism=1\ncadenza=0\n"
                   "fullscreen_logo=1\npci_vendor=0x8086\n[cmos]\n59=0x04"));
  DllPort port(dir);
  EXPECT_NE(port.mb_.IsKorvoMb(), 0);
  char text[32];
  std::memset(text, kUntouched, sizeof text);
  EXPECT_NE(port.mb_.Function(0, text, sizeof text), 0);
  EXPECT_STREQ(text, "W6330VMS");
  EXPECT_NE(port.mb_.Function(1, text, sizeof text), 0);
  EXPECT_STREQ(text, "V1.2 052103");
  EXPECT_NE(port.mb_.Function(1, text, 5), 0);
  EXPECT_STREQ(text, "V1.2") << "cut to the buffer";
  EXPECT_EQ(port.mb_.Function(2, text, sizeof text), 0);
  EXPECT_EQ(port.mb_.Function(0, nullptr, 32), 0);
  EXPECT_EQ(port.mb_.Function(0, text, 0), 0);
  EXPECT_EQ(port.mb_.GetAddData(1) & 1, 1);
  EXPECT_EQ(port.mb_.GetAddData(4) & 0x3F, kSense);
  EXPECT_EQ(port.mb_.GetAddData(5) & 0x3F, kToggle);
  EXPECT_NE(port.mb_.SupportBastionBiosII(), 0);
  EXPECT_NE(port.mb_.SupportPrismBios(), 0);
  EXPECT_EQ(port.mb_.SupportCadenza(), 0);
  EXPECT_EQ(port.pci_.GetVendorID(), 0x8086);
  EXPECT_EQ(port.cmos_.ReadCMOS(59), 0x04);
  EXPECT_EQ(port.cmos_.ReadCMOS(58), 0);
  EXPECT_EQ(port.cmos_.ReadCMOS(128), 0xFF);
}

TEST(KorvoCLibA, ForeignMakerIsNotTheMakersBoard) {
  BoardDir dir(DualBoardIni("maker=Someone Else"));
  DllPort port(dir);
  EXPECT_EQ(port.mb_.IsKorvoMb(), 0);
  EXPECT_EQ(port.Size(), kTestRomSize) << "the rest of the board works";
}

// Every hardware operation of a port whose board cannot be reached fails as documented.
void ExpectHardwareFails(DllPort& port) {
  std::vector<uint8_t> bytes(16, kUntouched);
  EXPECT_EQ(port.rom_.Read(bytes.data(), kTestRomStart, 16), 0);
  EXPECT_EQ(bytes, Fill(16, 0xFF));
  EXPECT_EQ(port.rom_.GetSize(), 0u);
  EXPECT_EQ(port.rom_.GetStartAddress(), 0u);
  EXPECT_EQ(port.rom_.EnableWrite(), 0);
  EXPECT_EQ(port.rom_.Erase(kTestRomStart, kBlock), 0);
  EXPECT_EQ(port.rom_.Write(bytes.data(), kTestRomStart), 0);
  char text[32] = "untouched";
  EXPECT_EQ(port.mb_.Function(0, text, sizeof text), 0);
  EXPECT_EQ(port.mb_.IsKorvoMb(), 0);
  EXPECT_EQ(port.mb_.GetAddData(4), 0xFF);
  EXPECT_EQ(port.mb_.SupportBastionBiosII(), 0);
  EXPECT_EQ(port.pci_.IsGPIOEnable(kSense), -1);
  EXPECT_EQ(port.pci_.EnableGPIO(kToggle), 0);
  EXPECT_EQ(port.pci_.GetVendorID(), 0xFFFF);
  EXPECT_EQ(port.cmos_.ReadCMOS(59), 0xFF);
}

TEST(KorvoCLibA, MissingOrUnreadableBoardGivesFailingHardware) {
  // Each case spoils the board and answers the directory the library is pointed at.
  const struct {
    const char* name;
    std::string (*spoil)(const BoardDir&);
  } cases[] = {
      {"no board.ini",
       [](const BoardDir& d) {
         DeleteFileA(d.File("board.ini").c_str());
         return d.Path();
       }},
      {"no such directory", [](const BoardDir& d) { return d.File("elsewhere"); }},
      {"board directory is a file",
       [](const BoardDir& d) {
         d.Write("not-a-dir", "x");
         return d.File("not-a-dir");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoardDir dir(DualBoardIni());
    DllPort port(dir, c.spoil(dir));
    EXPECT_NE(port.io_.GetDriverHandle(), (HANDLE) nullptr) << "the driver itself loads";
    ExpectHardwareFails(port);
  }
}

TEST(KorvoCLibA, ObjectsFailWithoutALoadedDriver) {
  BoardDir dir(DualBoardIni());
  DeleteFileA(dir.File("lumora.sys").c_str());
  DllPort noDriver(dir);
  EXPECT_EQ(noDriver.io_.GetDriverHandle(), (HANDLE) nullptr);
  ExpectHardwareFails(noDriver);

  CMemoryIo unnamed("", dir.File("board.ini").c_str());
  EXPECT_EQ(unnamed.GetDriverHandle(), (HANDLE) nullptr);
  CMemoryIo noPath("Lumora", nullptr);
  EXPECT_EQ(noPath.GetDriverHandle(), (HANDLE) nullptr);

  // A handle the library never gave out, or gave out and took back.
  CAwardBiosRom forged(reinterpret_cast<HANDLE>(&dir), 1);
  EXPECT_EQ(forged.GetSize(), 0u);
  HANDLE closed;
  {
    BoardDir other(DualBoardIni());
    DllPort port(other);
    closed = port.io_.GetDriverHandle();
    EXPECT_EQ(CAwardBiosRom(closed, 1).GetSize(), kTestRomSize);
  }
  EXPECT_EQ(CAwardBiosRom(closed, 1).GetSize(), 0u);
  BoardDir chip(DualBoardIni());
  DllPort port(chip);
  EXPECT_EQ(CAwardBiosRom(port.io_.GetDriverHandle(), 2).GetSize(), 0u) << "no second flash chip";
}

TEST(KorvoCLibA, WriteAccessHoldsAcrossTheRomSwitch) {
  BoardDir dir(DualBoardIni());
  DllPort port(dir);
  ASSERT_NE(port.rom_.EnableWrite(), 0);
  Pulse(port);
  EXPECT_NE(port.rom_.Erase(kTestRomStart, kBlock), 0);
  EXPECT_EQ(Slice(dir.Rom(2), 0, 16), Fill(16, 0xFF));
  EXPECT_EQ(dir.Rom(1), Fill(kTestRomSize, kRom1Fill));
}

// The folder of the test programs, with the trailing backslash.
std::string TestBinDir() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string path(self);
  return path.substr(0, path.find_last_of('\\') + 1);
}

// Runs the peer program (by default the one beside the tests): it makes its own library objects.
void RunPeer(const std::string& arguments, std::string path = "", DWORD expectedCode = 0) {
  if (path.empty()) path = TestBinDir() + "korvoclib_peer.exe";
  std::string command = "\"" + path + "\" " + arguments;
  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  ASSERT_TRUE(CreateProcessA(path.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  WaitForSingleObject(process.hProcess, 30000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ASSERT_EQ(code, expectedCode) << command;
}

TEST(KorvoCLibA, AnotherProcessSharesTheBoard) {
  BoardDir dir(DualBoardIni());
  DllPort port(dir);
  ASSERT_EQ(port.Gpio(kSense), 0);
  RunPeer("pulse");
  EXPECT_EQ(port.Gpio(kSense), 1) << "the other process switched to ROM 2";
  EXPECT_EQ(ReadBytes(port, 0, 16), Fill(16, kRom2Fill));
  RunPeer("program 0x100 0x0F");  // erases block 0 of the live ROM and writes 16 bytes of 0x0F
  EXPECT_EQ(ReadBytes(port, 0x100, 16), Fill(16, 0x0F)) << "seen without reopening";
  EXPECT_EQ(ReadBytes(port, 0x110, 16), Fill(16, 0xFF));
  EXPECT_EQ(dir.Rom(1), Fill(kTestRomSize, kRom1Fill));
}

TEST(KorvoCLibA, PowerCutEndsTheWritingProcessOnceAndLeavesTheRomHalfWritten) {
  constexpr DWORD kPowerCutExitCode = 99;  // as the board directory's description gives it
  constexpr uint32_t kCut = 0x8008;
  BoardDir dir(DualBoardIni("", "power_cut_at=0x8008"));
  UseBoard(dir.Path());
  RunPeer("flash 0x00", "", kPowerCutExitCode);
  std::vector<uint8_t> rom = dir.Rom(1);
  EXPECT_EQ(Slice(rom, 0, kCut), Fill(kCut, 0x00));
  EXPECT_EQ(Slice(rom, kCut, kBlock - kCut), Fill(kBlock - kCut, 0xFF)) << "the block was erased";
  EXPECT_EQ(Slice(rom, kBlock, kBlock), Fill(kBlock, kRom1Fill)) << "the next block never was";
  EXPECT_NE(dir.Text("state.ini").find("power_cut_done=1"), std::string::npos);
  RunPeer("flash 0x00");
  EXPECT_EQ(dir.Rom(1), Fill(kTestRomSize, 0x00)) << "the cut strikes once";
}

TEST(KorvoCLibA, WithoutTheVariableTheBoardBesideTheLibraryIsUsed) {
  // The peer runs from one folder and finds the library in another, through PATH: the
  // board is the one beside the library, not beside the program.
  BoardDir program("");
  BoardDir library("");
  BoardDir source(DualBoardIni());
  const std::string board = library.File("board");
  ASSERT_TRUE(CreateDirectoryA(board.c_str(), nullptr));
  for (const char* name : {"board.ini", "rom1.bin", "rom2.bin"})
    ASSERT_TRUE(CopyFileA(source.File(name).c_str(), (board + "\\" + name).c_str(), FALSE));
  const std::string peer = program.File("korvoclib_peer.exe");
  ASSERT_TRUE(CopyFileA((TestBinDir() + "korvoclib_peer.exe").c_str(), peer.c_str(), FALSE));
  char dll[MAX_PATH];
  ASSERT_NE(GetModuleFileNameA(GetModuleHandleA("KorvoCLibA.dll"), dll, sizeof dll), 0u);
  ASSERT_TRUE(CopyFileA(dll, library.File("KorvoCLibA.dll").c_str(), FALSE));

  char path[32768];
  DWORD n = GetEnvironmentVariableA("PATH", path, sizeof path);
  ASSERT_LT(n, sizeof path);
  const std::string oldPath(path, n);
  SetEnvironmentVariableA("PATH", (library.Path() + ";" + oldPath).c_str());
  SetEnvironmentVariableA("LUMORA_BOARD", nullptr);
  RunPeer("pulse", peer);
  SetEnvironmentVariableA("PATH", oldPath.c_str());
  EXPECT_NE(library.Text("board\\state.ini").find("live_rom=2"), std::string::npos);
}

// Catches the library's debugger output in this process.
std::vector<std::string>* g_debugOutput;

LONG CALLBACK CatchDebugOutput(EXCEPTION_POINTERS* info) {
  const DWORD kDebugPrint = 0x40010006;  // the exception OutputDebugStringA raises
  EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (record->ExceptionCode != kDebugPrint || record->NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
  g_debugOutput->push_back(std::string(reinterpret_cast<const char*>(record->ExceptionInformation[1]),
                                       static_cast<size_t>(record->ExceptionInformation[0])));
  return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(KorvoCLibA, BadBoardKeyIsReportedOnceOnTheDebuggerOutput) {
  std::vector<std::string> output;
  g_debugOutput = &output;
  PVOID handler = AddVectoredExceptionHandler(1, CatchDebugOutput);
  {
    BoardDir dir(DualBoardIni("sense_line=99"));
    for (int instance = 0; instance < 2; ++instance) {
      DllPort port(dir);
      EXPECT_EQ(port.mb_.GetAddData(4), 14) << "the default line";
    }
  }
  RemoveVectoredExceptionHandler(handler);
  int mentions = 0;
  for (const std::string& line : output) mentions += line.find("sense_line=99") != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

TEST(KorvoCLibA, HyperThreadingSettingOverridesTheProcessor) {
  for (const char* setting : {"0", "1"}) {
    BoardDir dir(DualBoardIni("\n[cpu]\nhyperthreading=" + std::string(setting)));
    UseBoard(dir.Path());
    EXPECT_EQ(CCpu().IsHyperThreadingCPU() != 0, setting[0] == '1') << setting;
  }
}

TEST(KorvoCLibA, PlatformCodeAgreesWithTheVersionFamily) {
  int code = COSInformation().GetPlatformID();
  const int codes[] = {COSInformation::kPlatformWin95,
                       COSInformation::kPlatformWin98,
                       COSInformation::kPlatformWin98SE,
                       COSInformation::kPlatformWinME,
                       COSInformation::kPlatformNT4,
                       COSInformation::kPlatformWin2000,
                       COSInformation::kPlatformWinXP,
                       COSInformation::kPlatformWinServer2003,
                       COSInformation::kPlatformWinVistaOrLater};
  EXPECT_NE(std::find(std::begin(codes), std::end(codes), code), std::end(codes)) << code;
  EXPECT_EQ(COSInformation::IsNT() != 0, code >= COSInformation::kPlatformNT4);
}

}  // namespace
