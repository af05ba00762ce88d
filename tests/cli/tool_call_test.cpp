// lumora-rom's module-tool runs, made as calls of the tool's code in its own process, give what
// the tool's program gives as a process through the shell: the same exit status, the same free
// space and report, the same files left in the folder, for edits, checks and refusals on the
// generated boards' images.
#include "tool_call.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <unistd.h>

#include "platform/module_tool.h"
#include "platform/tool_switches.h"
#include "state/program_state.h"
#include "state/work_files.h"

namespace fs = std::filesystem;

namespace {

struct RunCase {
  const char* name;
  const char* board;  // the image staged as ROM 1's work file; null: none is
  const char* switchText;
  const char* picture;  // for an add
  unsigned long status;  // the process's exit status (a report: 0 when it gives a figure)
};

struct Outcome {
  int started = 0;
  unsigned long status = kToolStatusUnknown;
  uint32_t freeSpace = 0;
  std::map<std::string, std::string> files;  // the folder's files after the run, name to bytes
};

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ToolCall : public testing::TestWithParam<RunCase> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("lumora-tool-call-" + std::to_string(::getpid()));
    fs::create_directories(root_);
    previous_ = fs::current_path();
    toolName_ = MODTOOL_PROGRAM;
    gToolFileName = toolName_.data();
    gToolErrorsDiscarded = true;
  }
  void TearDown() override {
    RunModuleToolInProcess(nullptr);
    fs::current_path(previous_);
    fs::remove_all(root_);
  }

  // Stages the case in a folder of its own and runs it there, as a process or as a call.
  Outcome Run(const RunCase& c, bool inProcess) {
    const fs::path folder = root_ / (inProcess ? "call" : "process");
    fs::create_directories(folder);
    if (c.board) fs::copy_file(fs::path(BOARDS_DIR) / c.board, folder / WorkFiles::kRom1Image);
    std::ofstream(folder / WorkFiles::kPrismPicture, std::ios::binary) << std::string(4096, 'P') + "rism";
    fs::current_path(folder);
    RunModuleToolInProcess(inProcess ? CallModuleTool : nullptr);
    Outcome outcome;
    if (std::string(c.switchText) == ToolSwitch::kReport)
      outcome.freeSpace = QueryFreeSpace(WorkFiles::kRom1Image);
    else
      outcome.started = RunToolOnImage(WorkFiles::kRom1Image, c.switchText, c.picture, &outcome.status);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      outcome.files[entry.path().filename().string()] = Bytes(entry.path());
    return outcome;
  }

  fs::path root_, previous_;
  std::string toolName_;
};

TEST_P(ToolCall, GivesWhatTheToolsProcessGives) {
  const RunCase& c = GetParam();
  const Outcome process = Run(c, false), call = Run(c, true);
  EXPECT_EQ(call.started, process.started);
  EXPECT_EQ(call.status, process.status);
  EXPECT_EQ(call.freeSpace, process.freeSpace);
  EXPECT_EQ(call.files.size(), process.files.size());
  for (const auto& [name, bytes] : process.files) {
    ASSERT_TRUE(call.files.count(name)) << name << " is missing after the call";
    EXPECT_TRUE(call.files.at(name) == bytes) << name << " differs";
  }
  // Both outcomes of a run are reached, or the comparison would prove little.
  if (std::string(c.switchText) == ToolSwitch::kReport)
    EXPECT_EQ(process.freeSpace == kFreeSpaceUnknown, c.status != 0);
  else
    EXPECT_EQ(process.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolCall,
    testing::Values(RunCase{"Report", "default/rom1.bin", ToolSwitch::kReport, nullptr, 0},
                    RunCase{"ReportOfALevel2Rom", "bastion-level2/rom2.bin", ToolSwitch::kReport, nullptr, 0},
                    RunCase{"ReportOfADamagedImage", "damaged-rom1/rom1.bin", ToolSwitch::kReport, nullptr, 1},
                    RunCase{"ReportOfAnAbsentImage", nullptr, ToolSwitch::kReport, nullptr, 1},
                    RunCase{"Check", "default/rom1.bin", ToolSwitch::kCheck, nullptr, 0},
                    RunCase{"CheckOfADamagedImage", "damaged-rom1/rom1.bin", ToolSwitch::kCheck, nullptr, 1},
                    RunCase{"ReleasePrism", "default/rom1.bin", ToolSwitch::kReleasePrism, nullptr, 0},
                    RunCase{"ReleaseFullScreen", "default/rom1.bin", ToolSwitch::kReleaseFullScreen, nullptr, 0},
                    RunCase{"ReleaseAbsentModule", "no-skins/rom1.bin", ToolSwitch::kReleaseCadenza, nullptr, 0},
                    RunCase{"ReleaseFromADamagedImage", "damaged-rom1/rom1.bin", ToolSwitch::kReleasePrism,
                            nullptr, 1},
                    RunCase{"ReleaseFromAnAbsentImage", nullptr, ToolSwitch::kReleasePrism, nullptr, 1},
                    RunCase{"Add", "no-skins/rom1.bin", ToolSwitch::kAddCadenza, WorkFiles::kPrismPicture, 0},
                    RunCase{"AddToADamagedImage", "damaged-rom1/rom1.bin", ToolSwitch::kAddPrism,
                            WorkFiles::kPrismPicture, 1},
                    RunCase{"UnknownSwitch", "default/rom1.bin", " /logo9 release", nullptr, 1}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

}  // namespace
