// Board behaviour shared by the simulation core's tests and the DLL's tests. A Port drives
// one board directory through either; it offers:
//   explicit Port(const BoardDir&);
//   uint32_t Start(), Size();  bool Read(uint8_t* buffer, uint32_t address, uint32_t count);
//   bool EnableWrite(), DisableWrite(), Erase(uint32_t address, uint32_t size);
//   bool Write(const uint8_t* data, uint32_t address);
//   int Gpio(int line);  bool Drive(int line, bool enabled);
#ifndef TESTS_HWLIB_BOARD_CASES_H
#define TESTS_HWLIB_BOARD_CASES_H

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "board_dir.h"

constexpr int kSense = 14;
constexpr int kToggle = 15;
constexpr uint32_t kBlock = 0x10000;

// The program's pulse of the toggle line.
template <typename Port>
void Pulse(Port& port) {
  port.Drive(kToggle, true);
  port.Drive(kToggle, false);
  port.Drive(kToggle, true);
}

template <typename Port>
std::vector<uint8_t> ReadBytes(Port& port, uint32_t offset, uint32_t count, bool* ok = nullptr) {
  std::vector<uint8_t> bytes(count, kUntouched);
  bool result = port.Read(bytes.data(), kTestRomStart + offset, count);
  if (ok) *ok = result;
  return bytes;
}

inline std::vector<uint8_t> Fill(size_t count, uint8_t value) { return std::vector<uint8_t>(count, value); }

inline std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t offset, size_t count) {
  return std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + count);
}

inline std::vector<uint8_t> Pattern(uint8_t seed) {
  std::vector<uint8_t> bytes(16);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(seed * (i + 1) + i);
  return bytes;
}

// Flashes the live ROM as the program does: each block erased just before its first write.
template <typename Port>
bool FlashWhole(Port& port, uint8_t value) {
  const std::vector<uint8_t> data = Fill(16, value);
  const uint32_t start = port.Start(), size = port.Size();
  bool ok = size != 0 && port.EnableWrite();
  for (uint32_t offset = 0; ok && offset < size; offset += 16) {
    if (offset % kBlock == 0) ok = port.Erase(start + offset, kBlock);
    ok = ok && port.Write(data.data(), start + offset);
  }
  return ok;
}

template <typename Port>
class BoardCases : public ::testing::Test {};
TYPED_TEST_SUITE_P(BoardCases);

TYPED_TEST_P(BoardCases, LiveRomSpansTheTopOfTheAddressSpace) {
  BoardDir dir(DualBoardIni());
  TypeParam port(dir);
  EXPECT_EQ(port.Size(), kTestRomSize);
  EXPECT_EQ(port.Start(), kTestRomStart);
  bool ok = false;
  EXPECT_EQ(ReadBytes(port, kTestRomSize - 16, 16, &ok), Fill(16, kRom1Fill));
  EXPECT_TRUE(ok);
}

TYPED_TEST_P(BoardCases, EraseSetsBlockToFFAndWriteOnlyClearsBits) {
  BoardDir dir(DualBoardIni());
  TypeParam port(dir);
  ASSERT_TRUE(port.EnableWrite());
  ASSERT_TRUE(port.Erase(kTestRomStart + kBlock, kBlock));
  // The file changes at once, while the board is still open.
  std::vector<uint8_t> rom = dir.Rom(1);
  EXPECT_EQ(Slice(rom, 0, kBlock), Fill(kBlock, kRom1Fill));
  EXPECT_EQ(Slice(rom, kBlock, kBlock), Fill(kBlock, 0xFF));

  std::vector<uint8_t> first = Pattern(0x35), second = Pattern(0x5B), both(16), onOld(16);
  for (int i = 0; i < 16; ++i) {
    both[i] = first[i] & second[i];
    onOld[i] = kRom1Fill & second[i];
  }
  ASSERT_TRUE(port.Write(first.data(), kTestRomStart + kBlock + 0x10));
  EXPECT_EQ(Slice(dir.Rom(1), kBlock + 0x10, 16), first);
  ASSERT_TRUE(port.Write(second.data(), kTestRomStart + kBlock + 0x10));
  ASSERT_TRUE(port.Write(second.data(), kTestRomStart + 0x20));  // on unerased flash
  rom = dir.Rom(1);
  EXPECT_EQ(Slice(rom, kBlock + 0x10, 16), both);
  EXPECT_EQ(Slice(rom, 0x20, 16), onOld);
  EXPECT_EQ(Slice(rom, kBlock + 0x20, 16), Fill(16, 0xFF));
  EXPECT_EQ(ReadBytes(port, kBlock + 0x10, 16), both);
}

TYPED_TEST_P(BoardCases, EraseAndWriteRefusedWhileWritingIsDisabled) {
  const std::vector<uint8_t> zeros = Fill(16, 0);
  for (bool enabledBefore : {false, true}) {
    SCOPED_TRACE(enabledBefore ? "after DisableWrite" : "before EnableWrite");
    BoardDir dir(DualBoardIni());
    TypeParam port(dir);
    if (enabledBefore) {
      ASSERT_TRUE(port.EnableWrite());
      ASSERT_TRUE(port.DisableWrite());
    }
    EXPECT_FALSE(port.Erase(kTestRomStart, kBlock));
    EXPECT_FALSE(port.Write(zeros.data(), kTestRomStart));
    EXPECT_EQ(dir.Rom(1), Fill(kTestRomSize, kRom1Fill));
  }
}

TYPED_TEST_P(BoardCases, RefusesErasesAndWritesOutsideWholeBlocksOfTheRom) {
  struct Case {
    const char* name;
    uint32_t address, size;
    bool erase;
  };
  const Case cases[] = {
      {"erase off a block boundary", kTestRomStart + 0x100, kBlock, true},
      {"erase of half a block", kTestRomStart, kBlock / 2, true},
      {"erase of nothing", kTestRomStart, 0, true},
      {"erase below the ROM", kTestRomStart - kBlock, kBlock, true},
      {"erase past 4 GiB", kTestRomStart + kBlock, 2 * kBlock, true},
      {"write below the ROM", kTestRomStart - 16, 16, false},
      {"write across 4 GiB", 0xFFFFFFF8u, 16, false},
      {"write at address 0", 0, 16, false},
  };
  const std::vector<uint8_t> zeros = Fill(16, 0);
  BoardDir dir(DualBoardIni());
  TypeParam port(dir);
  ASSERT_TRUE(port.EnableWrite());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.erase ? port.Erase(c.address, c.size) : port.Write(zeros.data(), c.address));
    EXPECT_EQ(dir.Rom(1), Fill(kTestRomSize, kRom1Fill));
  }
}

TYPED_TEST_P(BoardCases, ReadsOutsideTheRomComeBackErased) {
  BoardDir dir(DualBoardIni());
  TypeParam port(dir);
  std::vector<uint8_t> below(16, kUntouched), above(16, kUntouched);
  EXPECT_FALSE(port.Read(below.data(), kTestRomStart - 8, 16));
  EXPECT_EQ(Slice(below, 0, 8), Fill(8, 0xFF));
  EXPECT_EQ(Slice(below, 8, 8), Fill(8, kRom1Fill));
  EXPECT_FALSE(port.Read(above.data(), 0xFFFFFFF8u, 16));
  EXPECT_EQ(Slice(above, 0, 8), Fill(8, kRom1Fill));
  EXPECT_EQ(Slice(above, 8, 8), Fill(8, 0xFF));
}

TYPED_TEST_P(BoardCases, OnePulseSwitchesTheLiveRomExactlyOnce) {
  for (int live : {1, 2}) {
    for (int level : {0, 1}) {
      SCOPED_TRACE("ROM " + std::to_string(live) + " live, toggle level " + std::to_string(level));
      BoardDir dir(DualBoardIni());
      dir.Write("state.ini", "[state]\nlive_rom=" + std::to_string(live) +
                                 "\ntoggle_level=" + std::to_string(level) + "\n");
      TypeParam port(dir);
      const int before = live == 2 ? 1 : 0, after = 1 - before;
      EXPECT_EQ(port.Gpio(kSense), before);
      EXPECT_TRUE(port.Drive(kToggle, true));
      EXPECT_EQ(port.Gpio(kSense), before) << "a rising edge switches nothing";
      EXPECT_TRUE(port.Drive(kToggle, false));
      EXPECT_EQ(port.Gpio(kSense), after);
      EXPECT_TRUE(port.Drive(kToggle, true));
      EXPECT_EQ(port.Gpio(kSense), after);
      EXPECT_EQ(port.Gpio(kToggle), 1);
      EXPECT_EQ(ReadBytes(port, 0, 16), Fill(16, after ? kRom2Fill : kRom1Fill));
    }
  }
}

TYPED_TEST_P(BoardCases, StateAndFlashAreKeptAcrossInstances) {
  BoardDir dir(DualBoardIni());
  const std::vector<uint8_t> data = Pattern(0x47);
  {
    TypeParam first(dir);
    Pulse(first);
    ASSERT_TRUE(first.EnableWrite());
    ASSERT_TRUE(first.Erase(kTestRomStart, kBlock));
    ASSERT_TRUE(first.Write(data.data(), kTestRomStart + 0x40));
  }
  TypeParam second(dir);
  EXPECT_EQ(second.Gpio(kSense), 1);
  EXPECT_EQ(second.Gpio(kToggle), 1);
  EXPECT_EQ(ReadBytes(second, 0x40, 16), data);
  EXPECT_EQ(ReadBytes(second, 0x50, 16), Fill(16, 0xFF));
  EXPECT_EQ(dir.Rom(1), Fill(kTestRomSize, kRom1Fill));
  // A falling edge seen by the second instance switches back.
  second.Drive(kToggle, false);
  EXPECT_EQ(ReadBytes(second, 0x40, 16), Fill(16, kRom1Fill));
}

TYPED_TEST_P(BoardCases, SingleRomBoardNeverSwitches) {
  BoardDir dir("[board]\nrom_size=" + std::to_string(kTestRomSize) + "\ndual_rom=0\n", 1);
  TypeParam port(dir);
  Pulse(port);
  EXPECT_EQ(port.Gpio(kSense), 0);
  EXPECT_EQ(ReadBytes(port, 0, 16), Fill(16, kRom1Fill));
}

TYPED_TEST_P(BoardCases, SenseLineFaults) {
  for (const char* fault : {"stuck", "fail"}) {
    SCOPED_TRACE(fault);
    BoardDir dir(DualBoardIni("", std::string("sense=") + fault));
    TypeParam port(dir);
    const int reading = std::string(fault) == "stuck" ? 0 : -1;
    EXPECT_EQ(port.Gpio(kSense), reading);
    Pulse(port);
    EXPECT_EQ(port.Gpio(kSense), reading);
    EXPECT_EQ(ReadBytes(port, 0, 16), Fill(16, kRom2Fill)) << "the switch itself works";
  }
}

TYPED_TEST_P(BoardCases, AbsentRomReadsErasedAndRefusesFlashing) {
  struct Case {
    const char* name;
    const char* faults;
    void (*spoil)(const BoardDir&);
  };
  const Case cases[] = {
      {"missing_rom switch", "missing_rom=2", [](const BoardDir&) {}},
      {"no rom2.bin", "", [](const BoardDir& d) { std::remove(d.File("rom2.bin").c_str()); }},
      {"short rom2.bin", "", [](const BoardDir& d) { d.Write("rom2.bin", std::string(1000, '\0')); }},
  };
  const std::vector<uint8_t> zeros = Fill(16, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardDir dir(DualBoardIni("", c.faults));
    c.spoil(dir);
    TypeParam port(dir);
    EXPECT_EQ(port.Size(), kTestRomSize) << "ROM 1 is there";
    Pulse(port);
    EXPECT_EQ(port.Gpio(kSense), 1);
    EXPECT_EQ(port.Size(), 0u);
    EXPECT_EQ(port.Start(), 0u);
    bool ok = true;
    EXPECT_EQ(ReadBytes(port, 0, 16, &ok), Fill(16, 0xFF));
    EXPECT_FALSE(ok);
    ASSERT_TRUE(port.EnableWrite());
    EXPECT_FALSE(port.Erase(kTestRomStart, kBlock));
    EXPECT_FALSE(port.Write(zeros.data(), kTestRomStart));
  }
}

TYPED_TEST_P(BoardCases, EraseAndWriteFailFromTheFaultOffsetOfTheFaultRom) {
  struct Case {
    const char* faults;
    int rom;
    bool erase;
    uint32_t offset;
    bool ok;
  };
  const Case cases[] = {
      {"erase_fail_at=0x10000", 1, true, 0, true},
      {"erase_fail_at=0x10000", 1, true, kBlock, false},
      {"erase_fail_at=0x10000\nfault_rom=2", 1, true, kBlock, true},
      {"erase_fail_at=0x10000\nfault_rom=2", 2, true, kBlock, false},
      {"write_fail_at=0x100", 1, false, 0xF0, true},
      {"write_fail_at=0x100", 1, false, 0xF8, false},
      {"write_fail_at=0x100", 1, false, 0x100, false},
      {"write_fail_at=0x100\nfault_rom=2", 1, false, 0x100, true},
      {"write_fail_at=0x100\nfault_rom=2", 2, false, 0x100, false},
  };
  const std::vector<uint8_t> zeros = Fill(16, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.faults) + (c.erase ? ", erase" : ", write") + " at " +
                 std::to_string(c.offset) + " of ROM " + std::to_string(c.rom));
    BoardDir dir(DualBoardIni("", c.faults));
    TypeParam port(dir);
    if (c.rom == 2) Pulse(port);
    ASSERT_TRUE(port.EnableWrite());
    uint32_t address = kTestRomStart + c.offset;
    EXPECT_EQ(c.erase ? port.Erase(address, kBlock) : port.Write(zeros.data(), address), c.ok);
    const uint8_t fill = c.rom == 1 ? kRom1Fill : kRom2Fill;
    const uint32_t count = c.erase ? kBlock : 16;
    const uint8_t changed = c.erase ? 0xFF : 0x00;
    EXPECT_EQ(Slice(dir.Rom(c.rom), c.offset, count), Fill(count, c.ok ? changed : fill));
  }
}

TYPED_TEST_P(BoardCases, ReadsFailFromTheFaultOffsetOfTheFaultRomAndComeBackErased) {
  struct Case {
    const char* faults;
    int rom;
    uint32_t offset;
    bool ok;
  };
  const Case cases[] = {
      {"read_fail_at=0x100", 1, 0xF0, true},
      {"read_fail_at=0x100", 1, 0xF8, false},
      {"read_fail_at=0x100", 1, 0x100, false},
      {"read_fail_at=0x100\nfault_rom=2", 1, 0x100, true},
      {"read_fail_at=0x100\nfault_rom=2", 2, 0x100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.faults) + ", read at " + std::to_string(c.offset) + " of ROM " +
                 std::to_string(c.rom));
    BoardDir dir(DualBoardIni("", c.faults));
    TypeParam port(dir);
    if (c.rom == 2) Pulse(port);
    bool ok = true;
    const std::vector<uint8_t> read = ReadBytes(port, c.offset, 16, &ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(read, Fill(16, c.ok ? (c.rom == 1 ? kRom1Fill : kRom2Fill) : 0xFF));
  }
}

TYPED_TEST_P(BoardCases, FaultThatFailsAGivenNumberOfTimesIsGotPastByRetrying) {
  for (bool erase : {true, false}) {
    SCOPED_TRACE(erase ? "erase" : "write");
    BoardDir dir(DualBoardIni("", erase ? "erase_fail_at=0x10000\nerase_fail_times=2"
                                        : "write_fail_at=0x10000\nwrite_fail_times=2"));
    const std::vector<uint8_t> zeros = Fill(16, 0);
    auto at = [&](TypeParam& port, uint32_t offset) {
      return erase ? port.Erase(kTestRomStart + offset, kBlock)
                   : port.Write(zeros.data(), kTestRomStart + offset);
    };
    const uint32_t count = erase ? kBlock : 16;
    const uint8_t changed = erase ? 0xFF : 0x00;
    {
      TypeParam port(dir);
      ASSERT_TRUE(port.EnableWrite());
      EXPECT_TRUE(at(port, 0)) << "below the fault offset nothing fails, nor is counted";
      EXPECT_FALSE(at(port, kBlock));
      EXPECT_FALSE(at(port, kBlock));
      EXPECT_EQ(Slice(dir.Rom(1), kBlock, count), Fill(count, kRom1Fill)) << "failures change nothing";
      EXPECT_TRUE(at(port, kBlock));
      EXPECT_EQ(Slice(dir.Rom(1), kBlock, count), Fill(count, changed));
      EXPECT_TRUE(at(port, kBlock)) << "once got past, the block keeps working";
    }
    TypeParam next(dir);
    ASSERT_TRUE(next.EnableWrite());
    EXPECT_FALSE(at(next, kBlock)) << "each driver handle meets the fault anew";
  }
}

REGISTER_TYPED_TEST_SUITE_P(BoardCases, LiveRomSpansTheTopOfTheAddressSpace,
                            EraseSetsBlockToFFAndWriteOnlyClearsBits,
                            EraseAndWriteRefusedWhileWritingIsDisabled,
                            RefusesErasesAndWritesOutsideWholeBlocksOfTheRom,
                            ReadsOutsideTheRomComeBackErased, OnePulseSwitchesTheLiveRomExactlyOnce,
                            StateAndFlashAreKeptAcrossInstances, SingleRomBoardNeverSwitches, SenseLineFaults,
                            AbsentRomReadsErasedAndRefusesFlashing,
                            EraseAndWriteFailFromTheFaultOffsetOfTheFaultRom,
                            ReadsFailFromTheFaultOffsetOfTheFaultRomAndComeBackErased,
                            FaultThatFailsAGivenNumberOfTimesIsGotPastByRetrying);

#endif
