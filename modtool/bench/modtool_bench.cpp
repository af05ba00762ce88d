// Times whole runs of the module tool, as the program starts them: a "/d" report and a release
// on a 1 MB image, and "/d" and "--check" on every real image of 256 KB, each a fresh process.
// Prints the median and the slowest run in milliseconds.
// Usage: modtool_bench [RUNS]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"
#include "modtool/award_rom.h"
#include "modtool/file_io.h"
#include "modtool/module_types.h"

extern char** environ;

namespace {

// A 1 MB image in the real layout with a dozen modules of mixed, partly compressible data and a
// Prism skin, each followed by its end byte, the system BIOS also by its checksum byte.
std::vector<uint8_t> MakeImage() {
  const size_t size = modtool::kMaxRomSize;
  std::vector<uint8_t> image(size, modtool::kErasedByte);
  const size_t areaEnd = size - 0x4000;
  std::copy_n(modtool::kDecompressionMarker, 28, image.begin() + areaEnd);
  std::copy_n(modtool::kBootBlockMarker, 20, image.begin() + size - 0x1000);
  uint32_t state = 12345;
  size_t at = 0;
  for (int i = 0; i < 12; ++i) {
    std::vector<uint8_t> data(0x10000);
    for (size_t j = 0; j < data.size(); ++j) {
      state = state * 1103515245u + 12345u;
      data[j] = (state >> 16) % 7 == 0 ? static_cast<uint8_t>(state >> 24) : static_cast<uint8_t>(j / 64);
    }
    uint16_t type = i == 0    ? modtool::kSystemBios
                    : i == 11 ? modtool::kPrismSkin
                              : static_cast<uint16_t>(0x4010 + i);
    std::vector<uint8_t> member =
        lzh::BuildLh5Member(data.data(), data.size(), "module" + std::to_string(i), type, 0);
    if (at + member.size() + 2 >= areaEnd - 16) break;
    std::copy(member.begin(), member.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    at += member.size();
    image[at++] = modtool::kMemberEndByte;
    if (i == 0) {
      unsigned sum = 0;
      for (uint8_t byte : member) sum += byte;
      image[at++] = static_cast<uint8_t>(sum);
    }
  }
  std::string problem;
  if (!modtool::CheckRom(image, problem)) {
    std::fprintf(stderr, "modtool_bench: %s\n", problem.c_str());
    std::exit(1);
  }
  return image;
}

double RunMilliseconds(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1 /* O_WRONLY */, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int status = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
      waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "modtool_bench: the tool run failed\n");
    std::exit(1);
  }
  auto stop = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  return std::chrono::duration<double, std::milli>(stop - start).count();
}

void Print(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("%-30s median %6.2f ms  slowest %6.2f ms  (%zu runs)\n", what, times[times.size() / 2],
              times.back(), times.size());
}

// "/d" and "--check" of each real image of 256 KB, read where it lies (neither edits it).
bool BenchRealImages(int runs) {
  std::vector<std::filesystem::path> images;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(REAL_BIOS_DIR "/machines", error))
    if (entry.is_regular_file() && entry.file_size() == 0x40000) images.push_back(entry.path());
  if (error || images.empty()) {
    std::fprintf(stderr, "modtool_bench: no real images of 256 KB under %s\n", REAL_BIOS_DIR);
    return false;
  }
  std::sort(images.begin(), images.end());
  std::vector<double> allReports, allChecks;
  for (const std::filesystem::path& path : images) {
    std::vector<double> report, check;
    for (int i = 0; i < runs; ++i) {
      report.push_back(RunMilliseconds({MODTOOL_PROGRAM, path.string(), "/d"}));
      check.push_back(RunMilliseconds({MODTOOL_PROGRAM, path.string(), "--check"}));
    }
    const std::string name = path.parent_path().filename().string();
    Print(("/d on " + name).c_str(), report);
    Print(("--check on " + name).c_str(), check);
    allReports.insert(allReports.end(), report.begin(), report.end());
    allChecks.insert(allChecks.end(), check.begin(), check.end());
  }
  Print("/d, every 256 KB real image", allReports);
  Print("--check, every 256 KB real image", allChecks);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 200;
  if (runs < 1) runs = 1;
  char folder[] = "/tmp/modtool_bench.XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string image = std::string(folder) + "/rom.bin";
  const std::vector<uint8_t> bytes = MakeImage();
  std::string error;
  std::vector<double> report, release, absent;
  for (int i = 0; i < runs; ++i) {
    if (!modtool::ReplaceWholeFile(image, bytes, error)) {
      std::fprintf(stderr, "modtool_bench: %s\n", error.c_str());
      return 1;
    }
    report.push_back(RunMilliseconds({MODTOOL_PROGRAM, image, "/d"}));
    release.push_back(RunMilliseconds({MODTOOL_PROGRAM, image, "/logo1", "release"}));
    absent.push_back(RunMilliseconds({MODTOOL_PROGRAM, image, "/logo1", "release"}));
  }
  std::remove(image.c_str());
  rmdir(folder);
  Print("/d on 1 MB", report);
  Print("release on 1 MB", release);
  Print("release of an absent module", absent);
  return BenchRealImages(runs) ? 0 : 1;
}
