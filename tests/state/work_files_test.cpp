/*
 * Checks the clean-up of work files by filling a throwaway directory with dummy files, running the
 * deletion there and listing what is left. The fixture makes that directory the current one, since
 * files are created and listed by bare name, and goes back before removing it. The other tests
 * need no files: one reads the ROM name slots in clean-up order, the other measures the directory
 * part of a program path.
 */
#include "state/work_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "state/program_directory.h"

namespace fs = std::filesystem;

namespace {

const char* const kEveryWorkFile[] = {
    "~tt@123!.tmp", "~tt@323!.tmp", "~tt@124!.tmp", "~tt@113!.tmp", "~tt@127!.tmp", "~tt@103!.tmp",
    "~tt@120!.tmp", "~tt@107!.tmp", "~td@#00.tmp",  "~!00qq#.tmp",  "kill.exe",     "Prism",
    "Cadenza",      "FullScr",      "file_buf.bin", "bios.rom",     "cpu_file.stv",
};

// Files that are no work files: what ships beside the program, and names close to the work
// files' that must survive the clean-up.
const char* const kKeptFiles[] = {
    "rnd.dat",        "2nd.dat",          "3nd.dat",   "lumora.sys",   "lumora.exe",
    "KorvoCLibA.dll", "~tt@123!.tmp.bak", "prism.gif", "~tt@125!.tmp",
};

class WorkFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/lumora-work-files.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(directory_);
  }
  void TearDown() override {
    // Leaves the directory before it is deleted, so that the process does not stay in a removed
    // one.
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }

  static void Make(const char* name) { std::ofstream(name) << "\xCC"; }

  static std::set<std::string> Left() {
    // A set, because directory iteration has no fixed order.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
    return names;
  }

  fs::path directory_;
  fs::path previous_;
};

TEST_F(WorkFilesTest, DeletesEveryWorkFileAndNothingElse) {
  for (const char* name : kEveryWorkFile) Make(name);
  // Names such as "~tt@125!.tmp" and "~tt@123!.tmp.bak" would be lost if the clean-up matched by
  // pattern or prefix instead of by exact name.
  for (const char* name : kKeptFiles) Make(name);
  DeleteWorkFiles();
  EXPECT_EQ(Left(), std::set<std::string>(std::begin(kKeptFiles), std::end(kKeptFiles)));
}

TEST_F(WorkFilesTest, MissingFilesAreTheNormalCase) {
  // A single-ROM run never made the ROM 2 files; a run without a picture made no copies.
  Make(WorkFiles::kRom1Image);
  Make(WorkFiles::kToolCopy);
  DeleteWorkFiles();
  EXPECT_TRUE(Left().empty());
}

TEST(WorkFileSlotsTest, CleanUpWalksTheSlotsFromLastToFirst) {
  const char* const order[] = {"~tt@123!.tmp", "~tt@124!.tmp", "~tt@127!.tmp", "~tt@113!.tmp",
                               "~tt@323!.tmp", "~tt@103!.tmp", "~tt@107!.tmp", "~tt@120!.tmp"};
  for (int i = 0; i < WorkFiles::kRomSlotCount; ++i) {
    // With i at 0 this is the last slot, so `order` lists the table backwards.
    const char* slot = WorkFiles::kRomNameSlots[WorkFiles::kRomSlotCount - 1 - i];
    EXPECT_STREQ(slot, order[i]);
    // Each name has 12 characters; the rest of its slot must be zero.
    for (int at = 12; at < WorkFiles::kRomSlotSize; ++at) EXPECT_EQ(slot[at], '\0');
  }
}

struct DirectoryCase {
  const char* path;
  size_t length;
};

class ProgramDirectoryPart : public testing::TestWithParam<DirectoryCase> {};

// The length includes the backslash itself: "C:\lumora.exe" gives 3, for "C:\", and a bare file
// name gives 0.
TEST_P(ProgramDirectoryPart, EndsAfterTheLastBackslash) {
  EXPECT_EQ(DirectoryPartLength(GetParam().path), GetParam().length) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramDirectoryPart,
                         testing::Values(DirectoryCase{"C:\\Lumora\\lumora.exe", 10},
                                         DirectoryCase{"C:\\lumora.exe", 3},
                                         DirectoryCase{"\\\\server\\share\\x\\lumora.exe", 17},
                                         DirectoryCase{"lumora.exe", 0}, DirectoryCase{"", 0}),
                         [](const testing::TestParamInfo<DirectoryCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // index stands in for the path.
                           return "Case" + std::to_string(info.index);
                         });

}  // namespace
