// lumora-rom against the program's own course: the commands run natively on the simulated
// board give the bytes and figures that lumora-rom must give for the board's ROM files.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "commands/dual_bios_switch.h"
#include "commands/skin_update.h"
#include "commands_fixture.h"
#include "lzh/member_decoder.h"
#include "skin/picture_measure.h"
#include "state/version.h"

namespace {
using namespace WorkFiles;

struct ToolRun {
  int status = -1;
  std::string out, err;
};

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Runs lumora-rom (or another tool of the build) with arguments made of paths the test controls.
ToolRun Start(const std::string& program, const std::string& arguments, const fs::path& scratch) {
  const fs::path errFile = scratch / "stderr.txt";
  const std::string line = Quote(program) + " " + arguments + " 2>" + Quote(errFile.string());
  ToolRun run;
  std::FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::vector<char> err = Contents(errFile);
  run.err.assign(err.begin(), err.end());
  return run;
}

size_t Lines(const std::string& text) {
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

class RomCliTest : public CommandsTest {
 protected:
  // Pictures and outputs outlive the program directory, which each board's start makes anew.
  RomCliTest() : scratch_(fs::temp_directory_path() / ("lumora-rom-cli-" + std::to_string(getpid()))) {
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  ~RomCliTest() override { fs::remove_all(scratch_); }
  ToolRun Cli(const std::string& arguments) { return Start(LUMORA_ROM, arguments, scratch_); }
  std::string Board(const char* board, const char* file) const {
    return (fs::path(BOARDS_DIR) / board / file).string();
  }
  // A picture made by ImageMagick: a disc on a plain ground, small enough for every target.
  std::string Picture(const std::string& name, int width, int height) {
    const std::string path = (scratch_ / name).string();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string disc = "circle " + std::to_string(width / 2) + "," + std::to_string(height / 2) + " " +
                             std::to_string(width / 2) + "," + std::to_string(height / 5);
    const std::string line =
        "convert -size " + size + " xc:navy -fill gold -draw " + Quote(disc) + " " + Quote(path);
    EXPECT_EQ(std::system(line.c_str()), 0);
    return path;
  }
  // What the program's update writes into rom for target, from the board's start on.
  std::vector<char> ProgramUpdate(const char* board, int32_t target, const std::string& picture) {
    TearDown();
    SetUp();
    UseBoard(board);
    StartUp();
    std::snprintf(picture_.path, sizeof picture_.path, "%s", picture.c_str());
    std::snprintf(picture_.fileName, sizeof picture_.fileName, "%s", fs::path(picture).filename().c_str());
    std::string fault;
    picture_.compressedSize = MeasurePictureArchive(picture.c_str(), fault);
    EXPECT_EQ(fault, "");
    host_.target = target;
    host_.yes = true;  // centred
    EXPECT_TRUE(RunSkinUpdate(host_, *board_, picture_).plan) << testing::PrintToString(host_.Texts());
    const bool rom2 = target == kTargetRom2Prism || target == kTargetRom2Cadenza;
    return Work(rom2 ? kRom2Image : kRom1Image);
  }
  // What a Python expression of the parsed JSON object d gives, printed by Python.
  std::string JsonValue(const std::string& json, const std::string& expression) {
    std::ofstream(scratch_ / "value.json") << json;
    std::ofstream(scratch_ / "value.py") << "import json,sys\nd=json.load(open(sys.argv[1]))\nprint(" + expression +
                                                ")\n";
    return Start("python3", Quote((scratch_ / "value.py").string()) + " " + Quote((scratch_ / "value.json").string()),
                 scratch_)
        .out;
  }
  // Figures read back through Python's JSON reader, one line per ROM: image logo prism cadenza.
  std::string JsonFigures(const std::string& json) {
    const fs::path file = scratch_ / "out.json";
    std::ofstream(file) << json;
    const std::string script =
        "import json,sys\n"
        "d=json.load(open(sys.argv[1]))\n"
        "for r in d['roms']:\n"
        "  s=r['free_space']\n"
        "  print(' '.join(str(-1 if s is None or s[k] is None else s[k]) for k in "
        "('image','logo','prism','cadenza')))\n"
        "print(d.get('bios_level',0))\n";
    std::ofstream(scratch_ / "figures.py") << script;
    return Start("python3", Quote((scratch_ / "figures.py").string()) + " " + Quote(file.string()), scratch_)
        .out;
  }
  fs::path scratch_;
};

std::string Figures(uint32_t image, uint32_t logo, uint32_t prism, uint32_t cadenza) {
  std::string line;
  for (uint32_t value : {image, logo, prism, cadenza})
    line +=
        (line.empty() ? "" : " ") + (value == kFreeSpaceUnknown ? std::string("-1") : std::to_string(value));
  return line + "\n";
}

// The module tool run by hand on a copy of rom, as the update's course is known for the
// target: the releases one after the other (a release of a module the image lacks changes
// nothing), then the picture added under its module name. The edited copy's bytes.
std::vector<char> HandEdit(const fs::path& scratch, const std::string& rom,
                           const std::vector<std::string>& releases, const std::string& add,
                           const std::string& storedName, const std::string& picture) {
  const fs::path dir = scratch / "hand";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(rom, dir / "rom.bin");
  fs::copy_file(picture, dir / storedName);
  const std::string tool = "cd " + Quote(dir.string()) + " && " + Quote(MODTOOL_PROGRAM) + " rom.bin ";
  for (const std::string& release : releases) std::system((tool + release + " release 2>/dev/null").c_str());
  EXPECT_EQ(std::system((tool + add + " " + Quote(storedName)).c_str()), 0) << add;
  return Contents(dir / "rom.bin");
}

TEST_F(RomCliTest, PutWritesWhatTheModuleToolWritesByHandAndWhatTheProgramWrites) {
  const std::string logo = Picture("logo.gif", 320, 200), skin = Picture("skin.gif", 640, 480);
  struct Case {
    const char* option;
    int32_t target;
    int rom;
    const std::string* picture;
    std::vector<std::string> releases;  // a Prism skin and a full-screen logo exclude each other
    const char* add;
    const char* stored;  // the module's name, as the BIOS looks it up
    const char* type;    // as --list prints it
  };
  const std::vector<std::string> logoOrPrism = {"/logo", "/logo1", "/logo2"};
  // The program offers no full-screen logo in ROM 2.
  const Case cases[] = {{"--logo", kTargetRom1FullScreen, 1, &logo, logoOrPrism, "/logo", "FullScr", "4000"},
                        {"--prism", kTargetRom1Prism, 1, &skin, logoOrPrism, "/logo1", "Prism", "4F01"},
                        {"--cadenza", kTargetRom1Cadenza, 1, &skin, {"/logo7"}, "/logo7", "Cadenza", "4F07"},
                        {"--prism", kTargetRom2Prism, 2, &skin, logoOrPrism, "/logo1", "Prism", "4F01"},
                        {"--cadenza", kTargetRom2Cadenza, 2, &skin, {"/logo7"}, "/logo7", "Cadenza", "4F07"}};
  for (const char* board : {"default", "bastion-level2"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(board) + " " + c.option + " ROM " + std::to_string(c.rom));
      const std::string rom = Board(board, c.rom == 2 ? "rom2.bin" : "rom1.bin");
      const fs::path out = scratch_ / "out.bin";
      const std::string put = "put " + Quote(rom) + " " + c.option + " " + Quote(*c.picture) + " --rom " +
                              std::to_string(c.rom) + " -o " + Quote(out.string());
      // Placed as it is: the module tool's own edit by hand, and the module as --list tells it.
      ToolRun run = Cli(put + " --no-centre");
      ASSERT_EQ(run.status, 0) << run.err;
      const std::vector<char> byHand = HandEdit(scratch_, rom, c.releases, c.add, c.stored, *c.picture);
      EXPECT_NE(byHand, Contents(rom));
      EXPECT_EQ(Contents(out), byHand);
      const ToolRun list = Start(MODTOOL_PROGRAM, Quote(out.string()) + " --list", scratch_);
      const std::string module = std::string(" ") + c.type + " ";
      const size_t at = list.out.find(module);
      ASSERT_NE(at, std::string::npos) << list.out;
      const std::string line = list.out.substr(at, list.out.find('\n', at) - at);
      const std::string size = std::to_string(fs::file_size(*c.picture));
      EXPECT_NE(line.find(" " + size + " " + c.stored), std::string::npos)
          << line << " (original size " << size << ")";
      EXPECT_EQ(list.out.find(module, at + 1), std::string::npos) << "one such module: " << list.out;
      // As the program writes it, a GIF logo centred.
      const std::vector<char> expected = ProgramUpdate(board, c.target, *c.picture);
      run = Cli(put);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(Contents(out), expected);
      EXPECT_NE(run.out.find("Write plan for ROM " + std::to_string(c.rom)), std::string::npos) << run.out;
    }
  }
}

TEST_F(RomCliTest, InfoGivesThePanelFiguresOfEveryGeneratedBoard) {
  for (const char* board : {"default", "single-256k", "tight-256k", "foreign", "no-skins", "bastion-256k",
                            "bastion-level2", "damaged-rom1"}) {
    SCOPED_TRACE(board);
    TearDown();
    SetUp();
    UseBoard(board);
    RunStartUp(host_, *board_);
    const SpaceTable panel = gSpaceTable;
    const bool twoRoms = identity_->SupportsBastionBiosII();
    std::string files = Quote(Board(board, "rom1.bin"));
    if (twoRoms) files += " " + Quote(Board(board, "rom2.bin"));
    const ToolRun run = Cli("info --json " + files);
    // The whole report is told either way; an image that fails the check makes it a failure.
    ASSERT_EQ(run.status, std::string(board) == "damaged-rom1" ? 1 : 0) << run.err;
    std::string expected = Figures(panel.rom1Image, panel.rom1FullScreen, panel.rom1Prism, panel.rom1Cadenza);
    if (twoRoms) {
      // A second ROM below 512 KiB is not in use: the panel's zeros, no figures from lumora-rom.
      expected += gBoardFeatures.dualRomUsable
                      ? Figures(panel.rom2Image, panel.rom2FullScreen, panel.rom2Prism, panel.rom2Cadenza)
                      : "-1 -1 -1 -1\n";
      expected += std::to_string(panel.dualBiosMode) + "\n";
    } else {
      expected += "0\n";
    }
    EXPECT_EQ(JsonFigures(run.out), expected) << run.out;
  }
}

// info names each picture the BIOS shows in its module's form and size, and the room of only
// those targets whose picture the BIOS has, unless --all asks for every one.
TEST_F(RomCliTest, InfoTellsEachPicturesFormAndTheRoomOfThePicturesTheBiosHas) {
  const std::string real = (fs::path(REAL_BIOS_DIR) / "machines" / "ms6119" / "ms6119.331").string();
  const struct {
    std::string rom, options;
    std::vector<std::string> says, saysNot;
  } cases[] = {
      {Board("default", "rom1.bin"), "",
       {"    EPA logo (4002): EPA cells 17x6 (136x84), 2 of 16 colours a cell\n",
        "    Prism skin (4F01): GIF 640x480, 256 colours\n", "    Cadenza skin (4F07): GIF 400x300, 256 colours\n",
        "room for a full-screen logo ", ", a Prism skin ", ", a Cadenza skin "},
       {}},
      {Board("no-skins", "rom1.bin"), "", {"    full-screen logo (4000): GIF 640x480", "room for a full-screen logo "},
       {"Prism", "Cadenza"}},
      {Board("no-skins", "rom1.bin"), "--all ", {", a Prism skin ", ", a Cadenza skin "}, {"Prism skin (4F01)"}},
      {real, "",
       {"    EPA logo (4002): 4-bit AWBM 136x84, 16 colours\n",
        "    full-screen logo (4000): 4-bit AWBM 640x480, 16 colours\n", "room for a full-screen logo "},
       {"Prism", "Cadenza"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rom + " " + c.options);
    const ToolRun run = Cli("info " + c.options + Quote(c.rom));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& text : c.says) EXPECT_NE(run.out.find(text), std::string::npos) << text << run.out;
    for (const std::string& text : c.saysNot) EXPECT_EQ(run.out.find(text), std::string::npos) << text << run.out;
  }
  const ToolRun json = Cli("info --json " + Quote(real));
  EXPECT_NE(json.out.find("\"pictures\":[{\"picture\":\"epa\",\"type\":\"4002\",\"form\":\"4-bit AWBM 136x84, "
                          "16 colours\"},{\"picture\":\"logo\""),
            std::string::npos)
      << json.out;
}

// check --target epa: a picture is taken as it is only in the BIOS's own form; --image IMAGE
// prepares it in the form of IMAGE's module, and a picture of the other orientation is said so.
TEST_F(RomCliTest, CheckPreparesForTheFormOfTheImagesOwnPicture) {
  const std::string real = (fs::path(REAL_BIOS_DIR) / "machines" / "ms6119" / "ms6119.331").string();
  const std::string tall = Picture("tall.png", 300, 600), out = (scratch_ / "epa.gif").string();
  const ToolRun plain = Cli("check " + Quote(tall) + " --target epa");
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(Lines(plain.err), 1u) << plain.err;
  EXPECT_NE(plain.err.find("--image IMAGE"), std::string::npos) << plain.err;
  EXPECT_EQ(Cli("check " + Quote(tall) + " --target epa --prepare " + Quote(out)).status, 2);

  const struct {
    const char* target;
    const char* form;
    const char* size;
    const char* note;
  } cases[] = {
      {"epa", "4-bit AWBM 136x84", "136x84", "the portrait picture 300x600 is shrunk to 42x84 to fit the landscape 136x84 area"},
      {"logo", "4-bit AWBM 640x480", "640x480", "the portrait picture 300x600 is shrunk to 240x480 to fit the landscape 640x480 area"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    fs::remove(out);
    const ToolRun run = Cli("check " + Quote(tall) + " --target " + c.target + " --image " + Quote(real) +
                            " --prepare " + Quote(out));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(std::string("Prepared ") + out + " as " + c.form), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.note), std::string::npos) << run.out;
    const ToolRun size = Start("identify", "-format '%wx%h' " + Quote(out), scratch_);
    EXPECT_EQ(size.out, c.size);
    // put takes the prepared picture for that module.
    const ToolRun put = Cli("put " + Quote(real) + " --" + c.target + " " + Quote(out) + " -o " +
                            Quote((scratch_ / "out.bin").string()));
    EXPECT_EQ(put.status, 0) << put.err;
  }
}

// Each verdict of the check is told as its own, in the text and in the JSON.
TEST_F(RomCliTest, InfoTellsEachVerdictAsItsOwn) {
  const fs::path text = scratch_ / "notes.bin";
  std::ofstream(text, std::ios::binary) << std::string(0x20000, 'a');
  const struct {
    std::string file;
    const char* verdict;
    const char* said;
  } cases[] = {
      {Board("default", "rom1.bin"), "sound", "check: passes"},
      {Board("damaged-rom1", "rom1.bin"), "damaged", "check: FAILS: "},
      {text.string(), "not an Award BIOS image", "this program reads and edits Award BIOS images only"},
  };
  for (const auto& c : cases) {
    const ToolRun json = Cli("info --json " + Quote(c.file));
    EXPECT_NE(json.out.find(std::string("\"verdict\":\"") + c.verdict + "\""), std::string::npos) << json.out;
    const ToolRun run = Cli("info " + Quote(c.file));
    EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
  }
}

TEST_F(RomCliTest, ExtractGivesWhatLh5ExpandGivesAtTheListedOffset) {
  const std::string rom = Board("default", "rom1.bin");
  const ToolRun list = Start(MODTOOL_PROGRAM, Quote(rom) + " --list", scratch_);
  ASSERT_EQ(list.status, 0) << list.err;
  for (const auto& [name, type] :
       {std::pair<const char*, const char*>{"logo", "4000"}, {"prism", "4F01"}, {"cadenza", "4F07"}}) {
    SCOPED_TRACE(name);
    std::istringstream lines(list.out);
    std::string number, offset, listedType, rest, found;
    while (lines >> number >> offset >> listedType && std::getline(lines, rest))
      if (listedType == type && found.empty()) found = offset;
    ASSERT_FALSE(found.empty()) << list.out;
    const fs::path expanded = scratch_ / "expanded", extracted = scratch_ / "extracted";
    ASSERT_EQ(
        Start(LH5_PROGRAM, "expand " + Quote(rom) + " " + found + " " + Quote(expanded.string()), scratch_)
            .status,
        0);
    const ToolRun run = Cli("extract " + Quote(rom) + " " + name + " " + Quote(extracted.string()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(Contents(expanded).empty());
    EXPECT_EQ(Contents(extracted), Contents(expanded));
  }
}

// Every refusal: exit status 1 (2 for a usage fault), one line on standard error, no OUT, and
// with --json an object that parses and says why.
TEST_F(RomCliTest, EveryRefusalWritesNothingAndSaysWhyInOneLine) {
  const std::string rom = Quote(Board("default", "rom1.bin"));
  const std::string skin = Picture("skin.gif", 640, 480);
  const std::string old = (scratch_ / "old.gif").string();
  ASSERT_EQ(std::system(("convert -size 64x48 xc:red " + Quote("gif87:" + old)).c_str()), 0);
  const std::string big = (scratch_ / "noise.gif").string();
  ASSERT_EQ(std::system(("convert -size 640x480 xc: +noise Random -colors 256 " + Quote(big)).c_str()), 0);
  const std::string out = (scratch_ / "out.bin").string();
  const std::string missingFolder = (scratch_ / "no-such-folder" / "out.bin").string();
  struct Case {
    const char* what;
    std::string arguments;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"picture refused", "put " + rom + " --logo " + Quote(old) + " -o " + Quote(out), 1, "Not GIF89a"},
      {"too big",
       "put " + Quote(Board("tight-256k", "rom1.bin")) + " --logo " + Quote(big) + " -o " + Quote(out), 1,
       "Space insufficient in first BIOS ROM(002)!"},
      {"damaged image",
       "put " + Quote(Board("damaged-rom1", "rom1.bin")) + " --cadenza " + Quote(skin) + " -o " + Quote(out),
       1, "fails the check"},
      {"unreadable ROM",
       "put " + Quote((scratch_ / "none.bin").string()) + " --cadenza " + Quote(skin) + " -o " + Quote(out),
       1, "cannot open"},
      {"OUT not writable", "put " + rom + " --cadenza " + Quote(skin) + " -o " + Quote(missingFolder), 1,
       "not written"},
      {"level-2 image of another size",
       "upgrade " + Quote(Board("default", "rom2.bin")) + " --level2 " +
           Quote(Board("single-256k", "rom1.bin")) + " -o " + Quote(out),
       1, "made for this board"},
      {"no module", "extract " + Quote(Board("no-skins", "rom1.bin")) + " prism " + Quote(out), 1,
       "no prism"},
      {"no OUT named", "put " + rom + " --cadenza " + Quote(skin), 2, "-o OUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool json : {false, true}) {
      const ToolRun run = Cli(c.arguments + (json ? " --json" : ""));
      EXPECT_EQ(run.status, c.status) << run.out << run.err;
      EXPECT_EQ(Lines(run.err), 1u) << run.err;
      EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
      EXPECT_FALSE(fs::exists(out));
      EXPECT_FALSE(fs::exists(missingFolder));
      if (json && c.status == 1) {
        std::ofstream(scratch_ / "refusal.json") << run.out;
        const ToolRun parsed = Start(
            "python3",
            "-c " + Quote("import json,sys; d=json.load(open(sys.argv[1])); print(d[\"ok\"], d[\"error\"])") +
                " " + Quote((scratch_ / "refusal.json").string()),
            scratch_);
        EXPECT_EQ(parsed.out.rfind("False ", 0), 0u) << run.out;
      }
    }
  }
}

TEST_F(RomCliTest, UpgradeAndRestoreWriteWhatTheDualBiosSwitchPrepares) {
  UseBoard("default");
  StartUp();
  host_.modeSwitch = kSwitchUpgrade;
  ASSERT_TRUE(RunDualBiosSwitch(host_, *board_)) << testing::PrintToString(host_.Texts());
  const std::vector<char> upgraded1 = Work(kRom1Image), upgraded2 = Work(kRom2Image);
  const fs::path out1 = scratch_ / "new1.bin", out2 = scratch_ / "new2.bin";
  ToolRun run = Cli("upgrade " + Quote(Board("default", "rom2.bin")) + " --level2 " +
                    Quote(Board("", ShippedFiles::kLevel2Image)) + " -o " + Quote(out2.string()) +
                    " --rom1 " + Quote(Board("default", "rom1.bin")) + " --out1 " + Quote(out1.string()));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Contents(out1), upgraded1);
  EXPECT_EQ(Contents(out2), upgraded2);

  TearDown();
  SetUp();
  UseBoard("bastion-level2");
  StartUp();
  host_.modeSwitch = kSwitchRestore;
  ASSERT_TRUE(RunDualBiosSwitch(host_, *board_)) << testing::PrintToString(host_.Texts());
  run = Cli("restore " + Quote(Board("bastion-level2", "rom1.bin")) + " " +
            Quote(Board("bastion-level2", "rom2.bin")) + " -o " + Quote(out2.string()) + " --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Contents(out2), Work(kRom2Image));
  EXPECT_NE(run.out.find("\"rom\":2"), std::string::npos) << run.out;
}

// An output that is an input (or another output) under another name, an input that is no
// regular file, or a second file that is no ROM of the board: refused with one line before
// anything is written, every input and any earlier OUT byte for byte as before.
TEST_F(RomCliTest, OutputsThatAreInputsAndInputsThatAreNoFilesAreRefused) {
  const fs::path rom = scratch_ / "bios.bin", rom2 = scratch_ / "rom2.bin", level2 = scratch_ / "2nd.dat";
  fs::copy_file(Board("default", "rom1.bin"), rom);
  fs::copy_file(Board("default", "rom2.bin"), rom2);
  fs::copy_file(Board("", ShippedFiles::kLevel2Image), level2);
  const std::string skin = Picture("c.gif", 640, 480);
  const fs::path out = scratch_ / "out.bin";
  std::ofstream(out) << "earlier OUT";
  fs::create_directory(scratch_ / "sub");
  fs::create_symlink(rom, scratch_ / "link.bin");
  ASSERT_EQ(std::system(("mkfifo " + Quote((scratch_ / "fifo").string())).c_str()), 0);
  const std::string r = Quote(rom.string()), o = Quote(out.string()), c = Quote(skin);
  const std::string upgrade = "upgrade " + Quote(rom2.string()) + " --level2 " + Quote(level2.string());
  const struct {
    const char* what;
    std::string arguments;
    const char* says;
  } cases[] = {
      {"extract over ./ROM", "extract " + r + " logo " + Quote((scratch_ / "." / "bios.bin").string()),
       "itself"},
      {"extract over sub/../ROM", "extract " + r + " logo " + Quote((scratch_ / "sub/../bios.bin").string()),
       "itself"},
      {"extract over a link to ROM", "extract " + r + " logo " + Quote((scratch_ / "link.bin").string()),
       "itself"},
      {"put over its picture", "put " + r + " --cadenza " + c + " -o " + c, "itself"},
      {"put over its ROM", "put " + r + " --cadenza " + c + " -o " + Quote((scratch_ / "link.bin").string()),
       "itself"},
      {"prepare over the picture", "check " + c + " --target prism --prepare " + c, "itself"},
      {"restore over ROM 2", "restore " + r + " " + Quote(rom2.string()) + " -o " + Quote(rom2.string()),
       "itself"},
      {"upgrade with one file for both", upgrade + " -o " + o + " --rom1 " + r + " --out1 " + o, "one file"},
      {"upgrade with OUT1 unwritable",
       upgrade + " -o " + o + " --rom1 " + r + " --out1 " + Quote((scratch_ / "none/x.bin").string()),
       "not written"},
      {"check of a device", "check /dev/zero --target logo", "not a regular file"},
      {"check of a FIFO", "check " + Quote((scratch_ / "fifo").string()) + " --target logo",
       "not a regular file"},
      {"put of a FIFO picture", "put " + r + " --logo " + Quote((scratch_ / "fifo").string()) + " -o " + o,
       "not a regular file"},
      {"info with a picture as ROM 2", "info " + r + " " + c, "name both ROMs of one board"},
      {"info with a ROM of another size", "info " + r + " " + Quote(Board("single-256k", "rom1.bin")),
       "name both ROMs of one board"},
  };
  const std::vector<fs::path> kept = {rom, rom2, level2, skin, out};
  std::vector<std::vector<char>> before;
  for (const fs::path& file : kept) before.push_back(Contents(file));
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    const ToolRun run = Start("timeout", "20 " + Quote(LUMORA_ROM) + " " + row.arguments, scratch_);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(Contents(kept[i]), before[i]) << kept[i];
  }
}

// A photo too large for the room: check tells why once, naming --prepare; --fit makes the copy
// in the most colours whose compressed size fits the image's room, and put takes that copy.
TEST_F(RomCliTest, CheckPreparesTheCopyInTheMostColoursThatFitsTheImagesRoom) {
  const std::string photo = (scratch_ / "photo.png").string();
  ASSERT_EQ(std::system(("convert -seed 7 -size 640x480 plasma:sienna-lightblue " + Quote(photo)).c_str()), 0);
  const ToolRun refused = Cli("check " + Quote(photo) + " --target logo");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(Lines(refused.err), 1u) << refused.err;
  EXPECT_NE(refused.err.find("--prepare"), std::string::npos) << refused.err;

  const std::string rom = Board("default", "rom1.bin"), fitted = (scratch_ / "fitted.gif").string();
  const ToolRun full = Cli("check " + Quote(photo) + " --target logo --prepare " + Quote(fitted) + " --json");
  const ToolRun fit = Cli("check " + Quote(photo) + " --target logo --prepare " + Quote(fitted) + " --fit " +
                          Quote(rom) + " --json");
  ASSERT_EQ(fit.status, 0) << fit.err;
  std::ofstream(scratch_ / "full.json") << full.out;
  std::ofstream(scratch_ / "fit.json") << fit.out;
  std::ofstream(scratch_ / "read.py") << "import json,sys\n"
                                         "a=json.load(open(sys.argv[1]));b=json.load(open(sys.argv[2]))\n"
                                         "print(a['colours'],a['compressed_size']>b['room'],"
                                         "1<b['colours']<256,b['compressed_size']<=b['room'])\n";
  const ToolRun read = Start("python3",
                             Quote((scratch_ / "read.py").string()) + " " + Quote((scratch_ / "full.json").string()) +
                                 " " + Quote((scratch_ / "fit.json").string()),
                             scratch_);
  EXPECT_EQ(read.out, "256 True True True\n") << full.out << fit.out << read.err;
  const ToolRun put = Cli("put " + Quote(rom) + " --logo " + Quote(fitted) + " -o " +
                          Quote((scratch_ / "out.bin").string()));
  EXPECT_EQ(put.status, 0) << put.out << put.err;

  // Where even the fewest colours do not fit, nothing is prepared and both figures are told.
  const fs::path none = scratch_ / "none.gif";
  const ToolRun tight = Cli("check " + Quote(photo) + " --target prism --prepare " + Quote(none.string()) +
                            " --fit " + Quote(Board("tight-256k", "rom1.bin")));
  EXPECT_EQ(tight.status, 1);
  EXPECT_NE(tight.err.find("even in 2 colours it takes "), std::string::npos) << tight.err;
  EXPECT_FALSE(fs::exists(none));
  EXPECT_EQ(Cli("check " + Quote(photo) + " --target logo --fit " + Quote(rom)).status, 2);
}

// check and put tell one compressed size for one picture, the module the tool writes with its
// end byte: the whole archive lh5 makes of it under the module's name, and the size the write
// plan adds; --json names come back as given: UTF-8 as it is, other bytes through surrogate
// escapes.
TEST_F(RomCliTest, OneCompressedSizePerPictureAndNamesReadBackAsGiven) {
  const std::string skin = Picture("c.gif", 640, 480);
  const std::string rom = Quote(Board("default", "rom1.bin"));
  const ToolRun check = Cli("check " + Quote(skin) + " --target cadenza --json");
  ASSERT_EQ(check.status, 0) << check.err;
  const ToolRun packed = Start(
      LH5_PROGRAM, "pack " + Quote(skin) + " " + Quote((scratch_ / "c.lzh").string()) + " --name Cadenza", scratch_);
  ASSERT_EQ(packed.status, 0) << packed.err;
  EXPECT_EQ(JsonValue(check.out, "d['compressed_size']"), std::to_string(std::stoul(packed.out)) + "\n")
      << check.out;
  for (const std::string name : {"out-\xc3\xbc.bin", "out-\xff\xfe.bin"}) {
    const fs::path out = scratch_ / name;
    const ToolRun put =
        Cli("put " + rom + " --cadenza " + Quote(skin) + " -o " + Quote(out.string()) + " --json");
    ASSERT_EQ(put.status, 0) << put.err;
    std::ofstream(scratch_ / "check.json") << check.out;
    std::ofstream(scratch_ / "put.json") << put.out;
    const std::string script =
        "import json,os,sys\n"
        "c=json.load(open(sys.argv[1],encoding='utf-8'))\n"
        "p=json.load(open(sys.argv[2],encoding='utf-8'))\n"
        "print(c['compressed_size']==p['compressed_size']==p['plan'][0]['adds'][0]['size'])\n"
        "print(os.fsencode(p['plan'][0]['file'])==os.fsencode(sys.argv[3]))\n";
    std::ofstream(scratch_ / "read.py") << script;
    const ToolRun read =
        Start("python3",
              Quote((scratch_ / "read.py").string()) + " " + Quote((scratch_ / "check.json").string()) + " " +
                  Quote((scratch_ / "put.json").string()) + " " + Quote(out.string()),
              scratch_);
    EXPECT_EQ(read.out, "True\nTrue\n") << check.out << put.out << read.err;
  }
}

// A run ended by a signal removes its work folder; one ended without a chance to (SIGKILL)
// leaves it, and the next run removes it, while the folder of a run that still goes on stays.
TEST_F(RomCliTest, WorkFoldersOfEndedRunsAreRemoved) {
  const fs::path temporary = scratch_ / "tmp";
  fs::create_directories(temporary);
  auto folders = [&] {
    size_t n = 0;
    for (const auto& entry : fs::directory_iterator(temporary))
      n += entry.path().filename().string().rfind("lumora-rom-", 0) == 0;
    return n;
  };
  // A picture the BIOS does not take as it is: check prepares a copy of it in a work folder.
  const std::string skin = Picture("c.png", 640, 480);
  const std::string prepared = (scratch_ / "prepared.gif").string();
  for (int signal : {SIGTERM, SIGINT, SIGKILL}) {
    SCOPED_TRACE(signal);
    const pid_t child = fork();
    if (child == 0) {
      setenv("TMPDIR", temporary.c_str(), 1);
      execl(LUMORA_ROM, LUMORA_ROM, "check", skin.c_str(), "--target", "prism", "--prepare", prepared.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int wait = 0; wait < 2000 && folders() == 0; ++wait) usleep(1000);
    ASSERT_EQ(folders(), 1u);
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(folders(), signal == SIGKILL ? 1u : 0u);
  }
  fs::create_directory(temporary / ("lumora-rom-" + std::to_string(getpid()) + "-7"));  // this run goes on
  const ToolRun run = Start("env",
                            "TMPDIR=" + Quote(temporary.string()) + " " + Quote(LUMORA_ROM) + " check " +
                                Quote(skin) + " --target prism --prepare " + Quote(prepared),
                            scratch_);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folders(), 1u);
  EXPECT_TRUE(fs::exists(temporary / ("lumora-rom-" + std::to_string(getpid()) + "-7")));
}

TEST_F(RomCliTest, EveryCommandHasItsOwnManualPage) {
  for (const char* command : {"info", "check", "put", "extract", "upgrade", "restore"}) {
    SCOPED_TRACE(command);
    const ToolRun run = Cli(std::string(command) + " --help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(std::string("lumora-rom ") + command + " - "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("SYNOPSIS"), std::string::npos);
  }
  EXPECT_EQ(Cli("frobnicate").status, 2);
  EXPECT_EQ(Cli("--version").out, std::string("lumora-rom ") + kLumoraVersion + "\n");
}

}  // namespace

// A generated board's ROM 1 carrying a real BIOS's picture module instead of its own: the
// module's data decoded from the real image and added with the module tool.
class AwardPictureCliTest : public RomCliTest {
 protected:
  std::string WithRealModule(const char* board, const char* image, uint32_t offset, const char* switchText,
                             const char* name) {
    const std::vector<char> real = Contents(fs::path(REAL_BIOS_DIR) / "machines" / image);
    std::vector<uint8_t> data;
    std::string error;
    EXPECT_LT(offset, real.size());
    EXPECT_TRUE(lzh::DecodeLh5Member(reinterpret_cast<const uint8_t*>(real.data()) + offset, real.size() - offset,
                                     data, error))
        << error;
    const fs::path module = scratch_ / name, rom = scratch_ / (std::string(name) + ".bin");
    std::ofstream(module, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                  static_cast<std::streamsize>(data.size()));
    fs::copy_file(Board(board, "rom1.bin"), rom, fs::copy_options::overwrite_existing);
    const std::string tool = Quote(MODTOOL_PROGRAM) + " " + Quote(rom.string()) + " " + switchText;
    // From the scratch folder, so that the module is stored under its bare name.
    EXPECT_EQ(std::system(("cd " + Quote(scratch_.string()) + " && " + tool + " release && " + tool + " " +
                           Quote(name)).c_str()),
              0);
    return rom.string();
  }
  // The pixels of two pictures as ImageMagick reads them are the same.
  void ExpectSamePixels(const std::string& a, const std::string& b) {
    const ToolRun run = Start("compare", "-metric AE " + Quote(a) + " " + Quote(b) + " null:", scratch_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "0");
  }
  std::string Identify(const std::string& path) {
    return Start("identify", "-format '%w %h' " + Quote(path), scratch_).out;
  }
};

TEST_F(AwardPictureCliTest, PutWritesTheFormOfTheReplacedModuleAndExtractShowsThePreparedPicture) {
  const std::string picture = Picture("photo.png", 300, 200);
  const struct {
    const char* what;
    std::string rom;
    const char* option;
    const char* target;
    const char* form;
    const char* size;
  } cases[] = {
      {"EPA cells", WithRealModule("default", "p55t2p4/0207_j2.bin", 0x172DD, "/epa", "awardepa.epa"), "--epa",
       "epa", "EPA cells 17x6 (136x84)", "136 84"},
      {"4-bit AWBM EPA logo", WithRealModule("default", "686bx/6BX.F2a", 0x72F7, "/epa", "AwardBmp.bmp"), "--epa",
       "epa", "4-bit AWBM 136x84", "136 84"},
      {"4-bit AWBM full-screen logo", WithRealModule("no-skins", "ms6119/ms6119.331", 0xB932, "/logo", "LG.BMP"),
       "--logo", "logo", "4-bit AWBM 640x480", "640 480"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = (scratch_ / "out.bin").string(), prepared = (scratch_ / "prepared.gif").string(),
                      extracted = (scratch_ / "extracted.gif").string();
    fs::remove(out);
    const ToolRun put = Cli(std::string("put ") + Quote(c.rom) + " " + c.option + " " + Quote(picture) + " -o " +
                            Quote(out) + " --prepared-out " + Quote(prepared));
    ASSERT_EQ(put.status, 0) << put.err;
    EXPECT_NE(put.out.find(std::string("prepared as ") + c.form), std::string::npos) << put.out;
    // One size for the prepared module: the one compared with the room, and the one the plan adds.
    fs::remove(out);
    const ToolRun json = Cli(std::string("put ") + Quote(c.rom) + " " + c.option + " " + Quote(picture) + " -o " +
                             Quote(out) + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(JsonValue(json.out, "d['compressed_size'] == d['plan'][0]['adds'][0]['size']"), "True\n") << json.out;
    EXPECT_EQ(Start(MODTOOL_PROGRAM, Quote(out) + " --check", scratch_).status, 0);
    const ToolRun extract = Cli(std::string("extract ") + Quote(out) + " " + c.target + " " + Quote(extracted));
    ASSERT_EQ(extract.status, 0) << extract.err;
    EXPECT_NE(extract.out.find(c.form), std::string::npos) << extract.out;
    EXPECT_EQ(Identify(extracted), c.size);
    ExpectSamePixels(prepared, extracted);
  }
}

TEST_F(AwardPictureCliTest, ImagesWithoutAModuleOfTheFormAreRefusedWithTheReason) {
  const std::string picture = Picture("photo.png", 300, 200);
  const std::string out = (scratch_ / "out.bin").string();
  const std::string withoutEpa = (scratch_ / "no-epa.bin").string();
  fs::copy_file(Board("default", "rom1.bin"), withoutEpa);
  ASSERT_EQ(std::system((Quote(MODTOOL_PROGRAM) + " " + Quote(withoutEpa) + " /epa release").c_str()), 0);
  // A BMP, which no BIOS of these generations shows as its EPA logo, is not even stored as one.
  const std::string bmp = Picture("epa.bmp", 136, 84);
  const ToolRun bmpAdd = Start(MODTOOL_PROGRAM, Quote(withoutEpa) + " /epa " + Quote(bmp), scratch_);
  EXPECT_NE(bmpAdd.status, 0);
  EXPECT_NE(bmpAdd.err.find("not in a form the BIOS takes for its EPA logo"), std::string::npos) << bmpAdd.err;
  const struct {
    const char* what;
    std::string arguments;
    const char* said;
  } cases[] = {
      {"no EPA logo", "put " + Quote(withoutEpa) + " --epa " + Quote(picture) + " -o " + Quote(out),
       "holds no EPA logo module (type 4002h)"},
      {"extract of no EPA logo", "extract " + Quote(withoutEpa) + " epa " + Quote(out), "holds no EPA logo module"},
      {"prepared picture not named as a GIF",
       "put " + Quote(WithRealModule("default", "p55t2p4/0207_j2.bin", 0x172DD, "/epa", "awardepa.epa")) +
           " --epa " + Quote(picture) + " -o " + Quote(out) + " --prepared-out " + Quote(out + ".png"),
       "name a new file *.gif"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Cli(c.arguments);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(Lines(run.err), 1u) << c.what;
    EXPECT_FALSE(fs::exists(out)) << c.what;
  }
}

// Every file lumora-rom writes is made as the umask asks, as any tool makes its files; a file it
// replaces keeps its own permissions.
TEST_F(AwardPictureCliTest, OutputsAreMadeAsTheUmaskAsks) {
  const std::string picture = Picture("photo.png", 300, 200), skin = Picture("skin.gif", 640, 480);
  const std::string epaRom = WithRealModule("default", "p55t2p4/0207_j2.bin", 0x172DD, "/epa", "awardepa.epa");
  const std::string rom = Quote(Board("default", "rom1.bin"));
  const fs::path out = scratch_ / "out.bin", prepared = scratch_ / "prepared.gif", extracted = scratch_ / "x.gif",
                 copy = scratch_ / "copy.gif";
  const struct {
    const char* what;
    std::string arguments;
    std::vector<fs::path> written;
  } cases[] = {
      {"put -o", "put " + rom + " --cadenza " + Quote(skin) + " -o " + Quote(out.string()), {out}},
      {"put --prepared-out",
       "put " + Quote(epaRom) + " --epa " + Quote(picture) + " -o " + Quote(out.string()) + " --prepared-out " +
           Quote(prepared.string()),
       {out, prepared}},
      {"extract", "extract " + rom + " cadenza " + Quote(extracted.string()), {extracted}},
      {"check --prepare", "check " + Quote(picture) + " --target prism --prepare " + Quote(copy.string()), {copy}},
  };
  const mode_t before = umask(0);
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{002}}) {
    umask(mask);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " under umask " + std::to_string(mask));
      for (const fs::path& file : c.written) fs::remove(file);
      ToolRun run = Cli(c.arguments);
      ASSERT_EQ(run.status, 0) << run.err;
      for (const fs::path& file : c.written) {
        struct stat info;
        ASSERT_EQ(stat(file.c_str(), &info), 0) << file;
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << file;
        ASSERT_EQ(chmod(file.c_str(), 0640), 0);
      }
      run = Cli(c.arguments);
      ASSERT_EQ(run.status, 0) << run.err;
      for (const fs::path& file : c.written) {
        struct stat info;
        ASSERT_EQ(stat(file.c_str(), &info), 0) << file;
        EXPECT_EQ(info.st_mode & 0777, 0640u) << file << " replaced";
      }
    }
  }
  umask(before);
}

// A stored name's NUL and control bytes reach the terminal of info as "?", as the module tool's
// --list shows them; --json gives the name byte for byte.
TEST_F(RomCliTest, InfoShowsControlBytesOfStoredNamesAsTheListDoes) {
  const fs::path rom = scratch_ / "named.bin";
  fs::copy_file(Board("default", "rom1.bin"), rom);
  const std::string name = "a\x01" "b\x1b[2Jc\x7f" "d.gif";
  fs::copy_file(Picture("skin.gif", 640, 480), scratch_ / name);
  const std::string tool = "cd " + Quote(scratch_.string()) + " && " + Quote(MODTOOL_PROGRAM) + " named.bin /logo7";
  ASSERT_EQ(std::system((tool + " release && " + tool + " " + Quote(name)).c_str()), 0);
  // A NUL in the name: one byte of it made 0, the header's sum set again.
  std::vector<char> bytes = Contents(rom);
  const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  ASSERT_NE(at, bytes.end());
  const size_t nameAt = static_cast<size_t>(at - bytes.begin()), header = nameAt - 22;
  ASSERT_EQ(static_cast<uint8_t>(bytes[header + 21]), name.size());
  bytes[nameAt] = '\0';
  uint8_t sum = 0;
  for (size_t i = header + 2; i < header + 2 + static_cast<uint8_t>(bytes[header]); ++i) sum += bytes[i];
  bytes[header + 1] = static_cast<char>(sum);
  std::ofstream(rom, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const std::string stored = std::string(1, '\0') + name.substr(1);

  const ToolRun list = Start(MODTOOL_PROGRAM, Quote(rom.string()) + " --list", scratch_);
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find(" ??b?[2Jc?d.gif\n"), std::string::npos) << list.out;
  const ToolRun info = Cli("info " + Quote(rom.string()));
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("  ??b?[2Jc?d.gif\n"), std::string::npos) << info.out;
  for (char c : info.out) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << static_cast<int>(c);
  const ToolRun json = Cli("info --json " + Quote(rom.string()));
  ASSERT_EQ(json.status, 0) << json.err;
  std::ofstream(scratch_ / "info.json") << json.out;
  const ToolRun names = Start(
      "python3",
      "-c " + Quote("import json,os,sys\n"
                    "for m in json.load(open(sys.argv[1]))[\"roms\"][0][\"modules\"]: "
                    "sys.stdout.buffer.write(os.fsencode(m[\"stored_name\"]) + bytes([10]))") +
          " " + Quote((scratch_ / "info.json").string()),
      scratch_);
  EXPECT_NE(names.out.find(stored + "\n"), std::string::npos) << names.err << json.out;
}

// A GIF that does not shrink is stored as it is, which a real image that holds no stored module
// refuses: put tells the module tool's own reason, for every target, the README's example too.
TEST_F(RomCliTest, PutTellsTheModuleToolsOwnReasonOnRealImages) {
  const std::string logo = (scratch_ / "logo.gif").string();
  ASSERT_EQ(std::system(("convert -size 320x200 xc:navy -fill gold -draw 'circle 160,100 160,40' -colors 16 " +
                         Quote(logo)).c_str()),
            0);
  const ToolRun packed = Start(LH5_PROGRAM, "pack " + Quote(logo) + " " + Quote((scratch_ / "logo.lzh").string()),
                               scratch_);
  ASSERT_GT(std::stoul(packed.out), fs::file_size(logo)) << "the picture shrinks";
  const fs::path real = fs::path(REAL_BIOS_DIR) / "machines";
  const fs::path out = scratch_ / "bios-new.bin";
  const struct {
    const char* image;
    const char* option;
  } cases[] = {{"p5vxb/P5VXB10.BIN", "--logo"},     {"p5vxb/P5VXB10.BIN", "--prism"},
               {"p5vxb/P5VXB10.BIN", "--cadenza"},  {"ax6bc/ax6bc220.bin", "--logo"},
               {"ms6318/ms6318hp.bin", "--cadenza"}, {"vei8/QHW1001.BIN", "--prism"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.image) + " " + c.option);
    const ToolRun run = Cli("put " + Quote((real / c.image).string()) + " " + c.option + " " + Quote(logo) +
                            " --any-size -o " + Quote(out.string()));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find("the module tool refused the edit: the picture does not shrink, so it would be "
                           "stored (-lh0-); this image holds no stored module"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("such as a BMP; " + out.string() + " is not written"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out));
  }
}

// The module tool's "Remain compress code space" is the size of the largest whole archive (end
// byte counted) that lh5 makes of a picture and the tool then adds: one of exactly that size
// goes in, one byte more is refused as not fitting.
TEST_F(RomCliTest, TheFreeSpaceIsTheLargestArchiveThatFits) {
  const fs::path rom = scratch_ / "rom.bin", copy = scratch_ / "copy.bin";
  fs::copy_file(Board("default", "rom1.bin"), rom);
  const std::string tool = "cd " + Quote(scratch_.string()) + " && " + Quote(MODTOOL_PROGRAM) + " ";
  ASSERT_EQ(std::system((tool + "rom.bin /logo7 release").c_str()), 0);
  const ToolRun report = Start(MODTOOL_PROGRAM, Quote(rom.string()) + " /d", scratch_);
  const size_t at = report.out.find("Remain compress code space = ");
  ASSERT_NE(at, std::string::npos) << report.out;
  const unsigned long room = std::stoul(report.out.substr(at + 29, 5), nullptr, 16);
  // Random bytes do not shrink: stored, the archive is the header, the bytes and the end byte.
  const fs::path picture = scratch_ / "Cadenza", archive = scratch_ / "Cadenza.lzh";
  for (const unsigned long extra : {0ul, 1ul}) {
    SCOPED_TRACE(extra);
    const unsigned long header = 25 + 2 + 7;
    ASSERT_EQ(std::system(("head -c " + std::to_string(room - header - 1 + extra) + " /dev/urandom >" +
                           Quote(picture.string()))
                              .c_str()),
              0);
    const ToolRun packed =
        Start(LH5_PROGRAM, "pack " + Quote(picture.string()) + " " + Quote(archive.string()) + " --name Cadenza",
              scratch_);
    ASSERT_EQ(std::stoul(packed.out), room + extra) << packed.err;
    fs::copy_file(rom, copy, fs::copy_options::overwrite_existing);
    const ToolRun add = Start("sh", "-c " + Quote(tool + "copy.bin /logo7 Cadenza"), scratch_);
    EXPECT_EQ(add.status, extra == 0 ? 0 : 1) << add.err;
    if (extra) {
      EXPECT_NE(add.err.find("image full"), std::string::npos) << add.err;
    }
  }
}
