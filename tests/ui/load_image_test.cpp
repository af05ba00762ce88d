// Measuring a loaded picture: its compressed size is the size of the archive that "lh5 pack"
// (run under Wine beside this test) writes for the same path, and refusals leave the loaded
// picture as it was.
#include "ui/load_image.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "message_catcher.h"
#include "state/loaded_file.h"
#include "state/program_state.h"
#include "state/work_files.h"
#include "test_folders.h"

namespace {
namespace fs = std::filesystem;

constexpr char kLoadFailed[] = "Load Skin Image failed!";

// A 640x480 256-colour BMP with broad stripes: compresses well.
std::vector<uint8_t> StripedBitmap() {
  const uint32_t width = 640, height = 480, palette = 256 * 4, pixels = width * height;
  const uint32_t offset = 14 + 40 + palette;
  std::vector<uint8_t> bmp(offset + pixels);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, offset);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  bmp[26] = 1;
  bmp[28] = 8;
  for (uint32_t i = 0; i < 256; ++i) put32(54 + 4 * i, i * 0x010101u);
  for (uint32_t i = 0; i < pixels; ++i) bmp[offset + i] = static_cast<uint8_t>((i % width) / 40);
  return bmp;
}

// Bytes without structure: the encoder gives up and the data is stored.
std::vector<uint8_t> Noise(size_t size) {
  std::vector<uint8_t> bytes(size);
  uint32_t state = 0x12345678u;
  for (uint8_t& b : bytes) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(state >> 24);
  }
  return bytes;
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Runs "lh5 pack path archive" and returns the archive's size; 0 when it did not run.
uintmax_t Lh5PackSize(const std::string& path, const fs::path& archive) {
  std::string command = "lh5.exe pack \"" + path + "\" \"" + archive.string() + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return 0;
  WaitForSingleObject(process.hProcess, 60000);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::error_code error;
  const uintmax_t size = fs::file_size(archive, error);
  return status == 0 && !error ? size : 0;
}

std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

class LoadImageTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowA("STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    gLoadedFile = LoadedFile();
  }
  void TearDown() override { DestroyWindow(window_); }
  // A full path of exactly length bytes to a copy of bytes (length 0: a short name).
  std::string PictureAt(const std::vector<uint8_t>& bytes, const std::string& name, size_t length = 0) {
    fs::path folder = dir_;
    const size_t fixed = folder.string().size() + 2 + name.size();
    if (length) {
      EXPECT_GT(length, fixed);
      folder /= std::string(length - fixed, 'd');
      fs::create_directories(folder);
    }
    const fs::path path = folder / name;
    WriteBytes(path, bytes);
    return path.string();
  }

  const TestFolder folder_{"load"};
  const fs::path dir_ = folder_.path();
  HWND window_ = nullptr;
};

TEST_F(LoadImageTest, CompressedSizeIsTheSizeOfTheArchiveLh5PackWritesForTheSamePath) {
  const fs::path program = RunningProgramDirectory();
  struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } pictures[] = {
      {"stripes.bmp", StripedBitmap()},
      {"noise.gif", Noise(5000)},
      {"empty.gif", {}},
  };
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.name);
    const std::string path = PictureAt(picture.bytes, picture.name);
    const std::set<std::string> before = Listing(program);
    MessageCatcher messages;

    ASSERT_TRUE(MeasureSkinImage(window_, path.c_str()));

    EXPECT_TRUE(messages.texts.empty());
    const uintmax_t packed = Lh5PackSize(path, dir_ / "packed.lzh");
    ASSERT_NE(packed, 0u) << "lh5 pack did not run";
    EXPECT_EQ(gLoadedFile.picture.compressedSize, packed);
    EXPECT_STREQ(gLoadedFile.picture.path, path.c_str());
    EXPECT_STREQ(gLoadedFile.picture.fileName, picture.name);
    // Neither the archive nor a temporary file stays behind.
    EXPECT_EQ(Listing(program), before);
    EXPECT_FALSE(fs::exists(dir_ / WorkFiles::kPictureArchive));
  }
  // An empty picture is stored: the header, the name and the end byte.
  EXPECT_EQ(gLoadedFile.picture.compressedSize, std::strlen(gLoadedFile.picture.path) + 28);
}

TEST_F(LoadImageTest, ALongerPathMakesTheSizeLargerByTheExtraLength) {
  const std::vector<uint8_t> bmp = StripedBitmap();
  ASSERT_TRUE(MeasureSkinImage(window_, PictureAt(bmp, "logo.bmp", 100).c_str()));
  const uint32_t shorter = gLoadedFile.picture.compressedSize;
  ASSERT_TRUE(MeasureSkinImage(window_, PictureAt(bmp, "logo.bmp", 110).c_str()));
  EXPECT_EQ(gLoadedFile.picture.compressedSize, shorter + 10);
}

TEST_F(LoadImageTest, RefusalsShowTheFailureAndKeepTheLoadedPicture) {
  const std::vector<uint8_t> bmp = StripedBitmap();
  const std::string loaded = PictureAt(bmp, "loaded.bmp");
  ASSERT_TRUE(MeasureSkinImage(window_, loaded.c_str()));
  const LoadedPicture before = gLoadedFile.picture;
  // An archive that an earlier run left behind must not be measured as the new picture's.
  WriteBytes(RunningProgramDirectory() / WorkFiles::kPictureArchive, Noise(777));

  struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"path of 231 bytes", PictureAt(bmp, "long.bmp", 231)},
      {"missing file", (dir_ / "missing.gif").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageCatcher messages;
    EXPECT_FALSE(MeasureSkinImage(window_, c.path.c_str()));
    EXPECT_EQ(messages.texts, std::vector<std::string>{kLoadFailed});
    EXPECT_EQ(messages.captions, std::vector<std::string>{"Error"});
    EXPECT_STREQ(gLoadedFile.picture.path, before.path);
    EXPECT_STREQ(gLoadedFile.picture.fileName, before.fileName);
    EXPECT_EQ(gLoadedFile.picture.compressedSize, before.compressedSize);
  }
  fs::remove(RunningProgramDirectory() / WorkFiles::kPictureArchive);

  // The longest path the header can name is measured.
  MessageCatcher messages;
  EXPECT_TRUE(MeasureSkinImage(window_, PictureAt(bmp, "edge.bmp", 230).c_str()));
  EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
