#include "platform/tool_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/tool_switches.h"
#include "state/program_state.h"

namespace {

struct ReportCase {
  const char* name;
  std::string report;
  uint32_t expected;
};

class FreeSpaceReport : public testing::TestWithParam<ReportCase> {};

TEST_P(FreeSpaceReport, GivesTheValueAfterTheMarker) {
  const ReportCase& c = GetParam();
  EXPECT_EQ(ParseFreeSpaceReport(c.report.data(), c.report.size()), c.expected);
}

const std::string kMarker = "Remain compress code space = ";

INSTANTIATE_TEST_SUITE_P(
    Cases, FreeSpaceReport,
    testing::Values(ReportCase{"UpperCaseWithSuffix", "Total\r\n" + kMarker + "0FFFFh\r\n", 0xFFFF},
                    ReportCase{"LowerCaseDigits", kMarker + "7ff\n", 0x7FF},
                    ReportCase{"OnlyFiveCharactersRead", kMarker + "100000", 0x10000},
                    ReportCase{"LeadingBlanksSkipped", kMarker + "  3Ah", 0x3A},
                    ReportCase{"BlanksUseUpTheFiveCharacters", kMarker + "    12345", 0x1},
                    ReportCase{"FirstMarkerCounts", kMarker + "00010h\n" + kMarker + "00020h\n", 0x10},
                    ReportCase{"NoMarker", "Remain compress code space: 1234h\n", kFreeSpaceUnknown},
                    ReportCase{"NoDigit", kMarker + "h\n", kFreeSpaceUnknown},
                    ReportCase{"MarkerAtEnd", kMarker, kFreeSpaceUnknown},
                    ReportCase{"SignIsNoDigit", kMarker + "-1", kFreeSpaceUnknown},
                    ReportCase{"EmptyReport", "", kFreeSpaceUnknown},
                    ReportCase{"TextAfterNulByte", std::string("x\0y", 3) + kMarker + "00400h", 0x400}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

struct CommandCase {
  const char* name;
  bool ntFamily;
  const char* arguments;
  const char* reportFile;
  const char* expected;
};

class ToolCommandLine : public testing::TestWithParam<CommandCase> {};

TEST_P(ToolCommandLine, IsBuiltForTheFamily) {
  const CommandCase& c = GetParam();
  char line[kToolCommandSize];
  ASSERT_EQ(BuildToolCommandLine(c.ntFamily, "kill.exe", c.arguments, c.reportFile, line, sizeof line), 1);
  EXPECT_STREQ(line, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolCommandLine,
    testing::Values(CommandCase{"NtQueryRedirectsIntoTheReport", true, "~tt@123!.tmp /d", "~td@#00.tmp",
                                "cmd /c kill.exe ~tt@123!.tmp /d > ~td@#00.tmp"},
                    CommandCase{"DosQueryHasNoInterpreterPrefix", false, "~tt@123!.tmp /d", "~td@#00.tmp",
                                "kill.exe ~tt@123!.tmp /d > ~td@#00.tmp"},
                    CommandCase{"ReleaseEndsWithItsSwitch", true, "~tt@124!.tmp /logo1 release", nullptr,
                                "cmd /c kill.exe ~tt@124!.tmp /logo1 release"},
                    CommandCase{"AddNamesThePicture", true, "~tt@323!.tmp /logo7 Cadenza", nullptr,
                                "cmd /c kill.exe ~tt@323!.tmp /logo7 Cadenza"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST(ToolCommandLineTest, TooLongForTheBufferIsRefusedAndLeftEmpty) {
  const std::string arguments(kToolCommandSize, 'a');
  char line[kToolCommandSize];
  std::memset(line, 0xCC, sizeof line);
  EXPECT_EQ(BuildToolCommandLine(true, "kill.exe", arguments.c_str(), nullptr, line, sizeof line), 0);
  EXPECT_STREQ(line, "");
}

TEST(ToolCommandLineTest, LongestFittingLineIsKept) {
  // "cmd /c kill.exe " is 16 characters; 243 more make 259, the most the buffer holds.
  const std::string arguments(kToolCommandSize - 1 - 16, 'a');
  char line[kToolCommandSize];
  ASSERT_EQ(BuildToolCommandLine(true, "kill.exe", arguments.c_str(), nullptr, line, sizeof line), 1);
  EXPECT_EQ(std::strlen(line), kToolCommandSize - 1);
  const std::string tooLong = arguments + "a";
  EXPECT_EQ(BuildToolCommandLine(true, "kill.exe", tooLong.c_str(), nullptr, line, sizeof line), 0);
}

struct ProcessCase {
  const char* executable;
  bool stray;
};

class StrayProcess : public testing::TestWithParam<ProcessCase> {};

TEST_P(StrayProcess, IsToldByItsName) {
  EXPECT_EQ(IsStrayProcessName(GetParam().executable), GetParam().stray) << GetParam().executable;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrayProcess,
    testing::Values(ProcessCase{"C:\\WINDOWS\\SYSTEM\\WINOA386.MOD", true},
                    ProcessCase{"c:\\windows\\system\\winoa386.mod", true}, ProcessCase{"kill.exe", true},
                    ProcessCase{"KILL.EXE", true}, ProcessCase{"C:\\Lumora\\Kill.Exe", true},
                    ProcessCase{"skill.exe", false}, ProcessCase{"killer.exe", false},
                    ProcessCase{"kill.exe.bak", false}, ProcessCase{"C:\\kill.exe\\tool.exe", false},
                    ProcessCase{"lumora.exe", false}, ProcessCase{"", false}),
    [](const testing::TestParamInfo<ProcessCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
