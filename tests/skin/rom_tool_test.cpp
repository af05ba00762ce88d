// The module tool's two faces give the same answers on the same bytes: the tool's program run on a
// work file (its command lines and report line) and the calls into its byte edits. A table of
// releases, adds, free-space reports and checks over the generated boards' images and the real
// images, refusals included.
#include "skin/rom_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/module_tool.h"

namespace fs = std::filesystem;

namespace {

enum class Op { kRelease, kAdd, kFreeSpace, kCheck };

struct ToolCase {
  std::string image;  // path of the ROM image
  Op op;
  SlotId slot;
  std::vector<uint8_t> picture;  // for an add
  bool ok;                       // what both faces must answer
};

void PrintTo(const ToolCase& c, std::ostream* out) {
  static const char* const kOps[] = {"release", "add", "free space", "check"};
  *out << kOps[static_cast<int>(c.op)] << " " << Slot(c.slot).name << " on " << c.image;
}

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Bytes that pack well, in the way a picture does, and ones that do not pack at all.
std::vector<uint8_t> Packable(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i / 64) % 7);
  return bytes;
}
std::vector<uint8_t> Unpackable(size_t size) {
  std::vector<uint8_t> bytes(size);
  uint32_t state = 12345;
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
  return bytes;
}

std::string Board(const char* relative) { return std::string(BOARDS_DIR) + "/" + relative; }
std::string Real(const char* relative) { return std::string(REAL_BIOS_DIR) + "/machines/" + relative; }

struct Outcome {
  ToolResult result;
  uint32_t free = 0;
  std::vector<uint8_t> rom;
};

Outcome Apply(RomTool& tool, const ToolCase& c) {
  Outcome outcome;
  outcome.rom = Bytes(c.image);
  const PictureSlot& slot = Slot(c.slot);
  switch (c.op) {
    case Op::kRelease: outcome.result = tool.Release(outcome.rom, slot); break;
    case Op::kAdd: outcome.result = tool.Add(outcome.rom, slot, c.picture); break;
    case Op::kCheck: outcome.result = tool.Check(outcome.rom); break;
    case Op::kFreeSpace: {
      const SpaceResult space = tool.FreeSpace(outcome.rom);
      outcome.result = {space.free != kFreeSpaceUnknown, space.reason};
      outcome.free = space.free;
      break;
    }
  }
  return outcome;
}

class RomToolFaces : public testing::TestWithParam<ToolCase> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("lumora-rom-tool-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
    toolName_ = MODTOOL_PROGRAM;
    gToolFileName = toolName_.data();
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  fs::path folder_, previous_;
  std::string toolName_;
};

TEST_P(RomToolFaces, AgreeOnTheSameBytes) {
  const ToolCase& c = GetParam();
  ASSERT_TRUE(fs::exists(c.image)) << c.image << " is missing";
  DirectRomTool direct;
  ProcessRomTool process;
  const Outcome called = Apply(direct, c), run = Apply(process, c);
  EXPECT_EQ(called.result.ok, c.ok) << called.result.reason;
  EXPECT_EQ(run.result.ok, c.ok) << run.result.reason;
  EXPECT_TRUE(called.rom == run.rom) << "the faces leave different bytes";
  EXPECT_EQ(called.free, run.free);
  // Every refusal tells why; an answer that is no refusal tells nothing.
  EXPECT_EQ(called.result.reason.empty(), c.ok) << called.result.reason;
  EXPECT_EQ(run.result.reason.empty(), c.ok) << run.result.reason;
  // A refused edit leaves the bytes alone; an edit that is made changes them (no case releases a
  // slot the image lacks, so each edit shows).
  if (c.op == Op::kRelease || c.op == Op::kAdd) EXPECT_EQ(called.rom == Bytes(c.image), !c.ok);
}

std::vector<ToolCase> Cases() {
  std::vector<ToolCase> cases = {
      {Board("default/rom1.bin"), Op::kFreeSpace, SlotId::kPrism, {}, true},
      {Board("default/rom1.bin"), Op::kCheck, SlotId::kPrism, {}, true},
      {Board("default/rom1.bin"), Op::kRelease, SlotId::kPrism, {}, true},
      {Board("default/rom1.bin"), Op::kRelease, SlotId::kFullScreen, {}, true},
      {Board("default/rom1.bin"), Op::kAdd, SlotId::kCadenza, Packable(4096), true},
      {Board("default/rom1.bin"), Op::kAdd, SlotId::kPrism, Packable(30000), true},
      // Nothing to pack: no module of no bytes.
      {Board("default/rom1.bin"), Op::kAdd, SlotId::kCadenza, {}, false},
      // Bytes that do not shrink would be stored, which a BIOS that holds no stored module may not
      // walk past; the generated boards hold one.
      {Real("430vx/55XWUQ0E.BIN"), Op::kAdd, SlotId::kCadenza, Unpackable(2048), false},
      {Board("default/rom1.bin"), Op::kAdd, SlotId::kCadenza, Unpackable(2048), true},
      // More than the image has room for.
      {Board("tight-256k/rom1.bin"), Op::kAdd, SlotId::kFullScreen, Packable(4 << 20), false},
      {Board("tight-256k/rom1.bin"), Op::kFreeSpace, SlotId::kPrism, {}, true},
      {Board("bastion-level2/rom2.bin"), Op::kFreeSpace, SlotId::kPrism, {}, true},
      {Board("no-skins/rom1.bin"), Op::kAdd, SlotId::kPrism, Packable(8192), true},
      // The check fails a damaged image, no room is told for it, and it is not edited.
      {Board("damaged-rom1/rom1.bin"), Op::kCheck, SlotId::kPrism, {}, false},
      {Board("damaged-rom1/rom1.bin"), Op::kFreeSpace, SlotId::kPrism, {}, false},
      {Board("damaged-rom1/rom1.bin"), Op::kRelease, SlotId::kPrism, {}, false},
      {Board("damaged-rom1/rom1.bin"), Op::kAdd, SlotId::kPrism, Packable(4096), false},
      // An EPA logo goes in only in a form the BIOS takes.
      {Real("4dps/4DPS172G.BIN"), Op::kAdd, SlotId::kEpa, Packable(600), false},
      {Real("4dps/4DPS172G.BIN"), Op::kRelease, SlotId::kFullScreen, {}, true},
      {Real("430vx/55XWUQ0E.BIN"), Op::kRelease, SlotId::kEpa, {}, true},
      {Real("430vx/55XWUQ0E.BIN"), Op::kAdd, SlotId::kPrism, Packable(3000), true},
  };
  // Every real image: its room and its check, told alike by both faces.
  std::ifstream manifest(std::string(REAL_BIOS_DIR) + "/MANIFEST.tsv");
  std::string line;
  std::getline(manifest, line);  // the heading
  while (std::getline(manifest, line)) {
    const std::string path = std::string(REAL_BIOS_DIR) + "/" + line.substr(0, line.find('\t'));
    for (Op op : {Op::kFreeSpace, Op::kCheck}) cases.push_back({path, op, SlotId::kPrism, {}, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, RomToolFaces, testing::ValuesIn(Cases()));

}  // namespace
