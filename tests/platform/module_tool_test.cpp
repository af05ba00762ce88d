// The tool runner under Wine: a hidden console run through "cmd /c", its redirected report,
// its exit status, and the end of a run that outlives the wait.
#include "platform/module_tool.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <tlhelp32.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/hardware.h"
#include "state/program_state.h"
#include "state/work_files.h"
#include "test_folders.h"

namespace {

bool ToolProcessRuns() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (lstrcmpiA(entry.szExeFile, WorkFiles::kToolCopy) == 0) found = true;
  CloseHandle(snapshot);
  return found;
}

// A fresh program directory holding the stand-in as "kill.exe", made current.
class ModuleToolTest : public testing::Test {
 protected:
  void SetUp() override {
    static char toolName[260];
    std::strcpy(toolName, WorkFiles::kToolCopy);
    gToolFileName = toolName;
    GetCurrentDirectoryA(MAX_PATH, previous_);
    ASSERT_TRUE(CopyFileA((RunningProgramDirectory() / "tool_stand_in.exe").string().c_str(),
                          folder_.File(WorkFiles::kToolCopy).c_str(), FALSE));
    SetCurrentDirectoryA(folder_.Path().c_str());
  }
  void TearDown() override { SetCurrentDirectoryA(previous_); }

  TestFolder folder_{"tool"};
  char previous_[MAX_PATH];
};

TEST_F(ModuleToolTest, QueryReadsTheReportOfAHiddenRun) {
  EXPECT_EQ(QueryFreeSpace("space-0ABCD"), 0xABCDu);
  EXPECT_EQ(QueryFreeSpace("space-7ff"), 0x7FFu);
}

TEST_F(ModuleToolTest, ExitStatusOfTheToolIsPassedOn) {
  unsigned long status = 0;
  EXPECT_EQ(RunToolOnImage("status-3", " /logo1 release", nullptr, &status), 1);
  EXPECT_EQ(status, 3u);
  EXPECT_EQ(RunToolOnImage("status-0", " --check", nullptr, &status), 1);
  EXPECT_EQ(status, 0u);
}

TEST_F(ModuleToolTest, EarlierReportIsNeverReadAsThisOne) {
  std::ofstream(WorkFiles::kToolReport) << "Remain compress code space = 01000h\n";
  EXPECT_EQ(QueryFreeSpace("status-0"), kFreeSpaceUnknown);  // reports nothing
  DeleteFileA(WorkFiles::kToolCopy);                         // the tool is gone: no report at all
  EXPECT_EQ(QueryFreeSpace("space-02000"), kFreeSpaceUnknown);
}

TEST_F(ModuleToolTest, OverlongArgumentsAreRefusedWithoutARun) {
  unsigned long status = 0;
  const std::string image(300, 'a');
  EXPECT_EQ(RunToolOnImage(image.c_str(), " /d", nullptr, &status), 0);
  EXPECT_EQ(status, kToolStatusUnknown);
  EXPECT_EQ(QueryFreeSpace(image.c_str()), kFreeSpaceUnknown);
}

TEST_F(ModuleToolTest, RunThatOutlivesTheWaitIsEndedWithTheToolCopy) {
  unsigned long status = 0;
  EXPECT_EQ(RunToolOnImage("hang", " /d", nullptr, &status), 1);
  EXPECT_EQ(status, kToolStatusUnknown);
  EXPECT_FALSE(ToolProcessRuns());
}

}  // namespace
