#include "board_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
  hwsim::BoardConfig config;
  std::vector<std::string> reports;
};

Parsed Parse(const std::string& text) {
  Parsed p;
  p.config = hwsim::ParseBoardConfig(text, [&](const std::string& s) { p.reports.push_back(s); });
  return p;
}

TEST(BoardConfig, ReadsEveryKeyOfAFullBoardIni) {
  Parsed p = Parse(
      "[board]\n"
      "maker=Other Maker   ; comment\n"
      "bios_model=W1234ABC\nbios_version=V9.9 010101\n"
      "rom_size=0x40000\ndual_rom=0\nprism=0\ncadenza=0\nfullscreen_logo=0\n"
      "sense_line=0\ntoggle_line=63\npci_vendor=0x8086\n"
      "[CMOS]\n59=0x04\n0x7F=255\n"
      "[cpu]\nhyperthreading=1\n"
      "[faults]\nsense=fail\nmissing_rom=2\nfault_rom=2\nerase_fail_at=0x20000\nwrite_fail_at=16\n"
      "erase_fail_times=3\nwrite_fail_times=0\npower_cut_at=0x7FF8\n");
  const hwsim::BoardConfig& c = p.config;
  EXPECT_TRUE(p.reports.empty());
  EXPECT_EQ(c.maker, "Other Maker");
  EXPECT_EQ(c.biosModel, "W1234ABC");
  EXPECT_EQ(c.biosVersion, "V9.9 010101");
  EXPECT_EQ(c.romSize, 0x40000u);
  EXPECT_FALSE(c.dualRom || c.prism || c.cadenza || c.fullscreenLogo);
  EXPECT_EQ(c.senseLine, 0);
  EXPECT_EQ(c.toggleLine, 63);
  EXPECT_EQ(c.pciVendor, 0x8086);
  EXPECT_EQ(c.cmos[59], 0x04);
  EXPECT_EQ(c.cmos[127], 0xFF);
  EXPECT_EQ(c.cmos[58], 0);
  EXPECT_EQ(c.hyperThreading, hwsim::HyperThreading::kOn);
  EXPECT_EQ(c.sense, hwsim::SenseFault::kFail);
  EXPECT_EQ(c.missingRom, 2);
  EXPECT_EQ(c.faultRom, 2);
  EXPECT_EQ(c.eraseFailAt, 0x20000);
  EXPECT_EQ(c.writeFailAt, 16);
  EXPECT_EQ(c.eraseFailTimes, 3);
  EXPECT_EQ(c.writeFailTimes, 0);
  EXPECT_EQ(c.powerCutAt, 0x7FF8);
}

TEST(BoardConfig, EmptyFileGivesTheDefaultBoard) {
  Parsed p = Parse("");
  const hwsim::BoardConfig d;
  EXPECT_TRUE(p.reports.empty());
  EXPECT_EQ(p.config.maker, "Korvo");
  EXPECT_EQ(p.config.romSize, 524288u);
  EXPECT_TRUE(p.config.dualRom && p.config.prism && p.config.cadenza && p.config.fullscreenLogo);
  EXPECT_EQ(p.config.senseLine, d.senseLine);
  EXPECT_EQ(p.config.eraseFailAt, hwsim::kNever);
  EXPECT_EQ(p.config.hyperThreading, hwsim::HyperThreading::kAuto);
}

TEST(BoardConfig, ValueOutOfRangeIsReportedOnceAndKeepsTheDefault) {
  const char* cases[] = {
      "[board]\nrom_size=65536",
      "[board]\nrom_size=2097152",
      "[board]\nrom_size=200000",
      "[board]\nrom_size=big",
      "[board]\ndual_rom=2",
      "[board]\nsense_line=64",
      "[board]\ntoggle_line=-1",
      "[board]\npci_vendor=0x10000",
      "[cmos]\n128=1",
      "[cmos]\n5=256",
      "[cpu]\nhyperthreading=yes",
      "[faults]\nsense=loose",
      "[faults]\nmissing_rom=3",
      "[faults]\nfault_rom=0",
      "[faults]\nerase_fail_at=-2",
      "[faults]\nwrite_fail_at=0x100000000",
      "[faults]\nerase_fail_times=-2",
      "[faults]\npower_cut_at=0x100000000",
      "[board]\nrom_sise=131072",
  };
  const hwsim::BoardConfig d;
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    Parsed p = Parse(text);
    ASSERT_EQ(p.reports.size(), 1u);
    EXPECT_EQ(p.config.romSize, d.romSize);
    EXPECT_EQ(p.config.dualRom, d.dualRom);
    EXPECT_EQ(p.config.senseLine, d.senseLine);
    EXPECT_EQ(p.config.toggleLine, d.toggleLine);
    EXPECT_EQ(p.config.pciVendor, d.pciVendor);
    EXPECT_EQ(p.config.cmos[5], 0);
    EXPECT_EQ(p.config.hyperThreading, d.hyperThreading);
    EXPECT_EQ(p.config.sense, d.sense);
    EXPECT_EQ(p.config.missingRom, d.missingRom);
    EXPECT_EQ(p.config.faultRom, d.faultRom);
    EXPECT_EQ(p.config.eraseFailAt, d.eraseFailAt);
    EXPECT_EQ(p.config.writeFailAt, d.writeFailAt);
    EXPECT_EQ(p.config.eraseFailTimes, d.eraseFailTimes);
    EXPECT_EQ(p.config.powerCutAt, d.powerCutAt);
  }
}

TEST(BoardState, ReadsBackWhatItWritesAndFallsBackOnBadValues) {
  for (int live : {1, 2})
    for (int level : {0, 1})
      for (bool cut : {false, true}) {
        hwsim::BoardState s{live, level, cut};
        hwsim::BoardState back = hwsim::ParseBoardState(hwsim::FormatBoardState(s), nullptr);
        EXPECT_EQ(back.liveRom, live);
        EXPECT_EQ(back.toggleLevel, level);
        EXPECT_EQ(back.powerCutDone, cut);
      }
  int reports = 0;
  hwsim::BoardState bad =
      hwsim::ParseBoardState("[state]\nlive_rom=3\ntoggle_level=7\n", [&](const std::string&) { ++reports; });
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(bad.liveRom, 1);
  EXPECT_EQ(bad.toggleLevel, 0);
}

}  // namespace
