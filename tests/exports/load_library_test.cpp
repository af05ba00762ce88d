// lumora.exe loaded into another program as a library, the way a program that uses its exports
// loads it, and its exports called through the names that program asks for. This program
// occupies lumora.exe's image base itself, so the loader must put lumora.exe elsewhere.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lzh/archive_writer.h"

namespace {
using ExpandFunction = void(__cdecl*)(const char*, unsigned long, char*);
using AssignFunction = void*(__thiscall*)(void* self, const void* other);

constexpr char kProgram[] = "lumora.exe";
constexpr uint8_t kUnwritten = 0xCC;  // what no copy should have written
constexpr size_t kMemberOffset = 37;  // where the member starts in its archive file

template <typename Function>
Function As(FARPROC function) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(function));
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    uint8_t buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
  }
  return bytes;
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::fclose(file);
}

std::string TempPath(const char* name) {
  char directory[MAX_PATH];
  GetTempPathA(MAX_PATH, directory);
  return std::string(directory) + "lumora_load_library_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

class LumoraAsLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char path[MAX_PATH];
    ASSERT_NE(SearchPathA(nullptr, kProgram, nullptr, MAX_PATH, path, nullptr), 0u)
        << kProgram << " is not on the search path";
    file_ = ReadFileBytes(path);
    ASSERT_GE(file_.size(), 4096u);
    program_ = LoadLibraryA(path);
    ASSERT_NE(program_, nullptr) << "LoadLibrary failed: " << GetLastError();
  }

  static FARPROC Export(const char* name) { return GetProcAddress(program_, name); }

  static const IMAGE_NT_HEADERS& FileHeaders() {
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(file_.data());
    return *reinterpret_cast<const IMAGE_NT_HEADERS*>(file_.data() + dos->e_lfanew);
  }

  // The file's bytes at an RVA, through its section table; null outside every section's data.
  static const uint8_t* FileAt(DWORD rva) {
    const IMAGE_NT_HEADERS& nt = FileHeaders();
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(&nt);
    for (int i = 0; i < nt.FileHeader.NumberOfSections; ++i, ++section)
      if (rva >= section->VirtualAddress && rva < section->VirtualAddress + section->SizeOfRawData)
        return file_.data() + section->PointerToRawData + (rva - section->VirtualAddress);
    return nullptr;
  }

  static std::vector<uint8_t> file_;  // lumora.exe as it lies on disk
  static HMODULE program_;
};
std::vector<uint8_t> LumoraAsLibrary::file_;
HMODULE LumoraAsLibrary::program_;

uint32_t Word(const uint8_t* at) {
  uint32_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// After the first call of an export, lumora.exe in memory is what a loader makes of it: every
// address its base relocations list is moved by the distance from its image base, and every
// slot of its import table holds the function that the named DLL exports.
TEST_F(LumoraAsLibrary, AnExportCallLeavesTheImageRelocatedAndBound) {
  const IMAGE_NT_HEADERS& nt = FileHeaders();
  auto* image = reinterpret_cast<const uint8_t*>(program_);
  ASSERT_NE(reinterpret_cast<uintptr_t>(image), nt.OptionalHeader.ImageBase);
  alignas(4) uint8_t object[316] = {}, other[316] = {};
  As<AssignFunction>(Export("??4CSingleModuleBin@@QAEAAV0@ABV0@@Z"))(object, other);

  const uint32_t delta = reinterpret_cast<uintptr_t>(image) - nt.OptionalHeader.ImageBase;
  const IMAGE_DATA_DIRECTORY& relocations = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC];
  ASSERT_NE(relocations.Size, 0u) << "lumora.exe has no relocation table";
  size_t sites = 0, wrong = 0;
  for (DWORD at = 0; at + sizeof(IMAGE_BASE_RELOCATION) <= relocations.Size;) {
    auto* block = reinterpret_cast<const IMAGE_BASE_RELOCATION*>(FileAt(relocations.VirtualAddress + at));
    ASSERT_NE(block, nullptr);
    if (block->SizeOfBlock < sizeof *block) break;
    auto* entry = reinterpret_cast<const WORD*>(block + 1);
    for (; reinterpret_cast<const uint8_t*>(entry) <
           reinterpret_cast<const uint8_t*>(block) + block->SizeOfBlock;
         ++entry) {
      if ((*entry >> 12) != IMAGE_REL_BASED_HIGHLOW) continue;
      const DWORD rva = block->VirtualAddress + (*entry & 0xFFF);
      const uint8_t* onDisk = FileAt(rva);
      if (!onDisk) continue;
      ++sites;
      if (Word(image + rva) != Word(onDisk) + delta && ++wrong <= 5)
        ADD_FAILURE() << "relocation at RVA " << std::hex << rva << ": " << Word(image + rva) << ", expected "
                      << Word(onDisk) + delta;
    }
    at += block->SizeOfBlock;
  }
  EXPECT_GT(sites, 0u);
  EXPECT_EQ(wrong, 0u) << "of " << sites << " relocated addresses";

  const IMAGE_DATA_DIRECTORY& imports = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  size_t slots = 0;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image + imports.VirtualAddress); d->Name;
       ++d) {
    const char* library = reinterpret_cast<const char*>(image + d->Name);
    HMODULE module = GetModuleHandleA(library);
    ASSERT_NE(module, nullptr) << library << " was not loaded";
    auto* lookup = reinterpret_cast<const DWORD*>(image + d->OriginalFirstThunk);
    auto* slot = reinterpret_cast<const DWORD*>(image + d->FirstThunk);
    for (; *lookup; ++lookup, ++slot, ++slots) {
      const char* name = IMAGE_SNAP_BY_ORDINAL32(*lookup)
                             ? MAKEINTRESOURCEA(IMAGE_ORDINAL32(*lookup))
                             : reinterpret_cast<const char*>(
                                   reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(image + *lookup)->Name);
      EXPECT_EQ(*slot, reinterpret_cast<DWORD>(GetProcAddress(module, name))) << library << "!" << name;
    }
  }
  EXPECT_GT(slots, 0u);
}

// Text with long repeats: its -lh5- stream has matches that cross the 8192-byte pieces.
std::vector<uint8_t> RepetitiveText(size_t size) {
  const std::string line = "Award BootBlock Bios, Award Decompression Bios, module ";
  std::vector<uint8_t> text;
  for (size_t i = 0; text.size() < size; ++i) {
    const std::string piece = line + std::to_string(i % 97) + "\r\n";
    text.insert(text.end(), piece.begin(), piece.end());
  }
  text.resize(size);
  return text;
}

// Bytes the encoder cannot shrink: the member is stored ("-lh0-").
std::vector<uint8_t> NoiseBytes(size_t size) {
  std::vector<uint8_t> noise(size);
  uint32_t state = 2463534242u;
  for (uint8_t& byte : noise) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<uint8_t>(state >> 24);
  }
  return noise;
}

struct MemberCase {
  const char* label;
  const char* exportName;
  std::vector<uint8_t> data;
  const char* method;  // the method the member is written with; null: either
};

TEST_F(LumoraAsLibrary, ExpandExtractsAMemberAtAnOffsetOfAFile) {
  const MemberCase cases[] = {
      {"lh5 over pieces", "?Expand@@YAXPBDKPAD@Z", RepetitiveText(40000), "-lh5-"},
      {"stored", "?Expand@@YAXPBDKPAD@Z", NoiseBytes(3000), "-lh0-"},
      {"empty", "?Expand@@YAXPBDKPAD@Z", {}, nullptr},
      {"our compiler's name", "_Z6ExpandPKcmPc", RepetitiveText(5000), "-lh5-"},
  };
  const std::string archive = TempPath("archive.lzh"), destination = TempPath("member.out");
  for (const MemberCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<uint8_t> member =
        lzh::BuildLh5Member(c.data.data(), c.data.size(), "PICTURE.GIF", 0x4000, 0x0000);
    if (c.method) {
      ASSERT_EQ(std::string(member.begin() + 2, member.begin() + 7), c.method);
    }
    // Other members' bytes before it, the end-of-archive mark after it.
    std::vector<uint8_t> file(kMemberOffset + member.size() + 1, 0x5A);
    std::copy(member.begin(), member.end(), file.begin() + kMemberOffset);
    file.back() = 0;
    WriteFileBytes(archive, file);
    WriteFileBytes(destination, std::vector<uint8_t>(10, kUnwritten));

    auto expand = As<ExpandFunction>(Export(c.exportName));
    ASSERT_NE(expand, nullptr);
    std::vector<char> destinationName(destination.begin(), destination.end());
    destinationName.push_back('\0');
    expand(archive.c_str(), kMemberOffset, destinationName.data());
    EXPECT_EQ(ReadFileBytes(destination), c.data);
  }
  std::remove(archive.c_str());
  std::remove(destination.c_str());
}

TEST_F(LumoraAsLibrary, ExpandAtTheEndOfArchiveMarkCreatesAnEmptyDestination) {
  const std::string archive = TempPath("end.lzh"), destination = TempPath("end.out");
  WriteFileBytes(archive, {0x5A, 0x5A, 0x00});
  WriteFileBytes(destination, std::vector<uint8_t>(10, kUnwritten));
  std::vector<char> destinationName(destination.begin(), destination.end());
  destinationName.push_back('\0');
  As<ExpandFunction>(Export("?Expand@@YAXPBDKPAD@Z"))(archive.c_str(), 2, destinationName.data());
  EXPECT_TRUE(ReadFileBytes(destination).empty());
  std::remove(archive.c_str());
  std::remove(destination.c_str());
}

struct AssignmentCase {
  const char* decoratedName;
  const char* ourCompilersName;
  size_t objectSize;
};

TEST_F(LumoraAsLibrary, CopyAssignmentCopiesTheWholeObjectAndNothingMore) {
  const AssignmentCase cases[] = {
      {"??4CAwardBiosFile@@QAEAAV0@ABV0@@Z", "_ZN14CAwardBiosFileaSERKS_", 832},
      {"??4CCompleteModuleBin@@QAEAAV0@ABV0@@Z", "_ZN18CCompleteModuleBinaSERKS_", 1052},
      {"??4CSingleModuleBin@@QAEAAV0@ABV0@@Z", "_ZN16CSingleModuleBinaSERKS_", 316},
  };
  constexpr size_t kGuard = 64;
  for (const AssignmentCase& c : cases) {
    SCOPED_TRACE(c.decoratedName);
    FARPROC decorated = Export(c.decoratedName);
    ASSERT_NE(decorated, nullptr);
    EXPECT_EQ(Export(c.ourCompilersName), decorated);
    alignas(4) uint8_t source[2048], target[2048];
    for (size_t i = 0; i < sizeof source; ++i) source[i] = static_cast<uint8_t>(i * 7 + 1);
    for (uint8_t& byte : target) byte = kUnwritten;
    void* result = As<AssignFunction>(decorated)(target + kGuard, source + kGuard);
    EXPECT_EQ(result, target + kGuard);
    size_t firstDifferent = 0;
    while (firstDifferent < c.objectSize &&
           target[kGuard + firstDifferent] == source[kGuard + firstDifferent])
      ++firstDifferent;
    EXPECT_EQ(firstDifferent, c.objectSize);
    size_t written = 0;
    for (size_t i = 0; i < sizeof target; ++i)
      if ((i < kGuard || i >= kGuard + c.objectSize) && target[i] != kUnwritten) ++written;
    EXPECT_EQ(written, 0u) << "bytes written outside the object";
  }
}
}  // namespace
