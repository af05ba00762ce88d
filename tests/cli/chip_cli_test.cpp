// lumora-rom's chip commands with flashrom's dummy programmer as the chip: an emulated SPI chip
// (or one of any size) whose image= file is the chip's content, and its command lists that
// make the chip refuse or drop what it is sent.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr char kSst[] = "SST25VF040.REMS";  // 512 KB; its probe also matches SST25LF040A
constexpr char kSstName[] = "SST25VF040";
// SPI commands the dummy chip can be told to refuse (blacklist) or to drop (ignorelist).
constexpr char kWriteEnable[] = "0x06", kPageProgram[] = "0x02", kRead[] = "0x03";

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::vector<char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Text(const fs::path& path) {
  const std::vector<char> bytes = Bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

struct CliRun {
  int status = -1;
  std::string out, err;
  bool Says(const std::string& words) const {
    return out.find(words) != std::string::npos || err.find(words) != std::string::npos;
  }
};

class ChipCliTest : public testing::Test {
 protected:
  ChipCliTest() : scratch_(fs::temp_directory_path() / ("lumora-chip-cli-" + std::to_string(getpid()))) {
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    setenv("XDG_DATA_HOME", (scratch_ / "data").c_str(), 1);
    chipFile_ = scratch_ / "chip.bin";
  }
  ~ChipCliTest() override { fs::remove_all(scratch_); }

  // The chip starts holding image (a copy the dummy programmer can write, whatever image's mode).
  void PutOnChip(const fs::path& image) {
    fs::copy_file(image, chipFile_, fs::copy_options::overwrite_existing);
    fs::permissions(chipFile_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  }
  std::string Chip(const std::string& emulate = kSst, const std::string& fault = "") const {
    return "dummy:emulate=" + emulate + ",image=" + chipFile_.string() + fault;
  }
  std::string ChipOptions(const std::string& fault = "") const {
    return "--chip " + Quote(Chip(kSst, fault)) + " --flash-chip " + kSstName;
  }
  static fs::path Board(const char* board) { return fs::path(BOARDS_DIR) / board / "rom1.bin"; }
  fs::path Backups() const { return scratch_ / "data" / "lumora" / "backup"; }
  std::vector<fs::path> BackupFiles() const {
    std::vector<fs::path> files;
    if (fs::is_directory(Backups()))
      for (const auto& entry : fs::directory_iterator(Backups()))
        if (entry.is_regular_file() && entry.path().extension() == ".bin") files.push_back(entry.path());
    return files;
  }

  // lumora-rom with standard input from nowhere (no terminal), or on a terminal that types answer.
  CliRun Cli(const std::string& arguments, const char* answer = nullptr) {
    const fs::path out = scratch_ / "out.txt", err = scratch_ / "err.txt", typed = scratch_ / "typed.txt";
    std::string line = Quote(LUMORA_ROM) + " " + arguments;
    if (answer) {
      std::ofstream(typed) << answer;
      line = "script -qec " + Quote(line) + " /dev/null <" + Quote(typed.string());
    } else {
      line += " </dev/null";
    }
    CliRun run;
    const int status = std::system(("cd " + Quote(scratch_.string()) + " && " + line + " >" + Quote(out.string()) +
                                    " 2>" + Quote(err.string()))
                                       .c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Text(out);
    run.err = Text(err);
    return run;
  }
  // One field of a JSON answer, through Python's reader.
  std::string JsonField(const std::string& json, const std::string& field) {
    std::ofstream(scratch_ / "answer.json") << json;
    const std::string line = "python3 -c " +
                             Quote("import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])") + " " +
                             Quote((scratch_ / "answer.json").string()) + " " + field + " >" +
                             Quote((scratch_ / "field.txt").string());
    EXPECT_EQ(std::system(line.c_str()), 0) << json;
    std::string value = Text(scratch_ / "field.txt");
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  fs::path Picture(const char* name, const char* size) {
    const fs::path path = scratch_ / name;
    EXPECT_EQ(std::system(("convert -size " + std::string(size) + " xc:navy -fill gold -draw 'circle 100,100 100,40' " +
                           Quote(path.string()))
                              .c_str()),
              0);
    return path;
  }
  // What put writes to a file for image: the chip must end with exactly these bytes. OUT is
  // named as a user names it, relative to the folder lumora-rom runs in.
  std::vector<char> PutToFile(const fs::path& image, const std::string& pictureOption) {
    const CliRun run = Cli("put " + Quote(image.string()) + " " + pictureOption + " -o expected.bin");
    EXPECT_EQ(run.status, 0) << run.err;
    return Bytes(scratch_ / "expected.bin");
  }
  static fs::path RealBios() { return fs::path(REAL_BIOS_DIR) / "machines" / "p55t2p4" / "0207_j2.bin"; }

  fs::path scratch_, chipFile_;
};
}  // namespace

TEST_F(ChipCliTest, PutOnTheChipWritesWhatPutWritesToAFileAndKeepsTheBackup) {
  ASSERT_TRUE(fs::exists(RealBios())) << RealBios();
  const fs::path logo = Picture("logo.gif", "320x200"), skin = Picture("skin.gif", "640x480");
  const fs::path epa = Picture("epa.png", "136x84");
  struct Case {
    const char* name;
    fs::path image;
    std::string emulate, flashChip, option;
    bool prepared;  // a picture in the BIOS's own form: its prepared GIF too
  };
  const Case cases[] = {
      {"full-screen logo", Board("default"), kSst, std::string(" --flash-chip ") + kSstName,
       "--logo " + Quote(logo.string()), false},
      {"Prism skin, 256 KB", Board("single-256k"), "VARIABLE_SIZE,size=262144", "", "--prism " + Quote(skin.string()),
       false},
      {"EPA logo", Board("default"), kSst, std::string(" --flash-chip ") + kSstName, "--epa " + Quote(epa.string()),
       true},
      {"EPA logo of a real BIOS, 128 KB", RealBios(), "M25P10.RES", "", "--epa " + Quote(epa.string()), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<char> expected =
        PutToFile(c.image, c.option + (c.prepared ? " --prepared-out file.gif" : ""));
    PutOnChip(c.image);
    const CliRun run = Cli("put --chip " + Quote(Chip(c.emulate)) + c.flashChip + " " + c.option +
                           (c.prepared ? " --prepared-out chip.gif" : "") + " --yes");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Bytes(chipFile_), expected);
    EXPECT_NE(Bytes(chipFile_), Bytes(c.image));
    EXPECT_TRUE(run.Says("Write plan for ROM 1 (the chip")) << run.out;
    EXPECT_TRUE(run.Says("The chip holds the new image")) << run.out;
    if (c.prepared) {
      EXPECT_TRUE(run.Says("prepared as EPA cells")) << run.out;
      EXPECT_EQ(Bytes(scratch_ / "chip.gif"), Bytes(scratch_ / "file.gif"));
      EXPECT_FALSE(Bytes(scratch_ / "chip.gif").empty());
    }
    // The backup named holds what the chip held.
    const size_t at = run.out.find("Backup of what the chip held: ");
    ASSERT_NE(at, std::string::npos) << run.out;
    const size_t start = at + std::strlen("Backup of what the chip held: ");
    const fs::path backup = run.out.substr(start, run.out.find('\n', start) - start);
    EXPECT_EQ(backup.parent_path(), Backups());
    EXPECT_EQ(Bytes(backup), Bytes(c.image));
    // Not a terminal: one line per step, each block among them.
    EXPECT_TRUE(run.Says("writing: block 1 of ")) << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos);
  }
}

TEST_F(ChipCliTest, OneBackupFilePerContentNeverReplaced) {
  PutOnChip(Board("default"));
  ASSERT_EQ(Cli("read " + ChipOptions() + " first.bin").status, 0);
  ASSERT_EQ(Cli("read " + ChipOptions() + " again.bin").status, 0);
  ASSERT_EQ(BackupFiles().size(), 1u);
  const fs::path kept = BackupFiles()[0];
  EXPECT_EQ(Bytes(scratch_ / "first.bin"), Bytes(Board("default")));
  PutOnChip(Board("no-skins"));
  const CliRun other = Cli("read --json " + ChipOptions() + " other.bin");
  ASSERT_EQ(other.status, 0) << other.err;
  EXPECT_EQ(BackupFiles().size(), 2u);
  EXPECT_EQ(Bytes(kept), Bytes(Board("default")));
  EXPECT_NE(other.err.find(Backups().string()), std::string::npos) << "its path is told: " << other.err;
}

// A chip that drops or refuses what it is sent: put fails and says which content the chip
// holds and what to do; a chip it cannot read is neither backed up nor written, and read gives
// no file; one left holding neither takes its backup back through write.
TEST_F(ChipCliTest, AChipThatDropsOrRefusesWhatItIsSentIsLeftAsToldAndItsBackupTakesItBack) {
  const fs::path logo = Picture("logo.gif", "320x200");
  struct Case {
    const char* name;
    std::string fault;
    const char* holds;  // the answer's chip_holds; empty when the chip was never read
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"every page program dropped", std::string(",spi_ignorelist=") + kPageProgram, "neither",
       {"the chip holds neither", "Do not restart or switch off the PC", "lumora-rom write --chip"}},
      {"write enable refused", std::string(",spi_blacklist=") + kWriteEnable, "before",
       {"The chip holds its content from before"}},
      {"reads refused", std::string(",spi_blacklist=") + kRead, "", {"reading the chip failed", "nothing was written"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Backups());
    PutOnChip(Board("default"));
    const CliRun put = Cli("put --json " + ChipOptions(c.fault) + " --logo " + Quote(logo.string()) + " --yes");
    EXPECT_EQ(put.status, 1);
    EXPECT_EQ(JsonField(put.out, "ok"), "False");
    for (const std::string& words : c.says) EXPECT_TRUE(put.Says(words)) << words << ": " << put.err;
    const bool read = *c.holds != '\0';
    if (!read) {
      EXPECT_EQ(put.out.find("chip_holds"), std::string::npos) << put.out;
      const CliRun readRun = Cli("read " + ChipOptions(c.fault) + " out.bin");
      EXPECT_EQ(readRun.status, 1);
      EXPECT_FALSE(fs::exists(scratch_ / "out.bin"));
      EXPECT_TRUE(BackupFiles().empty());
      EXPECT_EQ(Bytes(chipFile_), Bytes(Board("default")));
      continue;
    }
    EXPECT_EQ(JsonField(put.out, "chip_holds"), c.holds);
    ASSERT_EQ(BackupFiles().size(), 1u);
    if (std::string(c.holds) == "before") {
      EXPECT_EQ(Bytes(chipFile_), Bytes(Board("default")));
      continue;
    }
    EXPECT_NE(Bytes(chipFile_), Bytes(Board("default")));
    const CliRun back = Cli("write " + ChipOptions() + " --yes " + Quote(BackupFiles()[0].string()));
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(Bytes(chipFile_), Bytes(Board("default")));
    EXPECT_TRUE(back.Says("System BIOS on the chip: ")) << "the plan names both: " << back.out;
  }
}

TEST_F(ChipCliTest, OnlyADeliberateYesWrites) {
  const fs::path logo = Picture("logo.gif", "320x200");
  const std::string put = "put " + ChipOptions() + " --logo " + Quote(logo.string());
  const std::vector<char> expected = PutToFile(Board("default"), "--logo " + Quote(logo.string()));
  struct Case {
    const char* name;
    const char* typed;  // null: no terminal
    int status;
  };
  const Case cases[] = {{"no terminal, no --yes", nullptr, 1},
                        {"No", "n\n", 1},
                        {"Enter takes the default, No", "\n", 1},
                        {"anything but y", "yes please\n", 1},
                        {"y", "y\n", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutOnChip(Board("default"));
    const CliRun run = Cli(put, c.typed);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_EQ(Bytes(chipFile_), c.status == 0 ? expected : Bytes(Board("default")));
    if (c.typed) {
      EXPECT_TRUE(run.Says("Write this to the chip? [y/N]")) << run.out;
    }
    // On a terminal the count of blocks ends at all of them.
    if (c.status == 0) {
      EXPECT_TRUE(std::regex_search(run.out, std::regex("\\r?writing: (\\d+) of \\1 blocks done"))) << run.out;
    }
  }
}

TEST_F(ChipCliTest, AChipThatFailsTheCheckTakesOnlyASoundImage) {
  const fs::path logo = Picture("logo.gif", "320x200");
  PutOnChip(Board("damaged-rom1"));
  // info tells the whole report and fails, as for a file that fails the check.
  const CliRun info = Cli("info " + ChipOptions());
  EXPECT_EQ(info.status, 1) << info.err;
  EXPECT_TRUE(info.Says("check: FAILS")) << info.out;
  EXPECT_TRUE(info.Says("do not write it to a flash ROM")) << info.err;
  const CliRun put = Cli("put " + ChipOptions() + " --logo " + Quote(logo.string()) + " --yes");
  EXPECT_EQ(put.status, 1);
  EXPECT_TRUE(put.Says("the chip's content fails the check")) << put.err;
  EXPECT_EQ(Bytes(chipFile_), Bytes(Board("damaged-rom1")));
  const CliRun write = Cli("write " + ChipOptions() + " --yes " + Quote(Board("default").string()));
  ASSERT_EQ(write.status, 0) << write.err;
  EXPECT_EQ(Bytes(chipFile_), Bytes(Board("default")));
}

TEST_F(ChipCliTest, WriteRefusesWhatItMustNotPutOnTheChip) {
  PutOnChip(Board("default"));
  struct Case {
    const char* name;
    std::string arguments, words;
  };
  const Case cases[] = {
      {"an image that fails the check", ChipOptions() + " " + Quote(Board("damaged-rom1").string()),
       "fails the check"},
      {"another size", ChipOptions() + " " + Quote(Board("single-256k").string()), "name an image made for this chip"},
      {"another system BIOS", ChipOptions() + " " + Quote(Board("foreign").string()), "--other-bios"},
      {"more than one chip found", "--chip " + Quote(Chip()) + " " + Quote(Board("default").string()),
       "\"SST25LF040A\", \"SST25VF040\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Cli("write --yes " + c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.Says(c.words)) << run.err;
    EXPECT_EQ(Bytes(chipFile_), Bytes(Board("default")));
  }
  const CliRun other = Cli("write --yes --other-bios " + ChipOptions() + " " + Quote(Board("foreign").string()));
  EXPECT_EQ(other.status, 0) << other.err;
  EXPECT_EQ(Bytes(chipFile_), Bytes(Board("foreign")));
}

// A real board's BIOS on an emulated chip of its size: the chip's content is checked and edited
// exactly as the same image in a file, with a picture the edit takes and with one it refuses
// (a GIF of one colour, which the module tool cannot pack smaller), and read gives it back byte
// for byte.
TEST_F(ChipCliTest, ARealBiosOnTheChipIsTreatedAsTheSameImageInAFile) {
  const fs::path real = RealBios();
  ASSERT_TRUE(fs::exists(real)) << real;
  const std::string chip = "--chip " + Quote(Chip("M25P10.RES"));
  PutOnChip(real);
  const CliRun fileInfo = Cli("info " + Quote(real.string()));
  const CliRun chipInfo = Cli("info " + chip);
  EXPECT_EQ(fileInfo.status, 0) << fileInfo.err;
  EXPECT_EQ(chipInfo.status, fileInfo.status);
  EXPECT_EQ(chipInfo.out.substr(chipInfo.out.find('\n')), fileInfo.out.substr(fileInfo.out.find('\n')));
  ASSERT_EQ(Cli("read " + chip + " read.bin").status, 0);
  EXPECT_EQ(Bytes(scratch_ / "read.bin"), Bytes(real));

  const fs::path flat = scratch_ / "flat.gif";
  ASSERT_EQ(std::system(("convert -size 320x200 xc:navy " + Quote(flat.string())).c_str()), 0);
  const struct {
    fs::path logo;
    int status;
  } cases[] = {{Picture("logo.gif", "320x200"), 0}, {flat, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logo.filename().string());
    PutOnChip(real);
    const fs::path out = scratch_ / "put.bin";
    fs::remove(out);
    const CliRun onFile =
        Cli("put " + Quote(real.string()) + " --logo " + Quote(c.logo.string()) + " -o " + Quote(out.string()));
    const CliRun onChip = Cli("put " + chip + " --logo " + Quote(c.logo.string()) + " --yes");
    EXPECT_EQ(onFile.status, c.status) << onFile.err;
    EXPECT_EQ(onChip.status, onFile.status) << onChip.err << onFile.err;
    EXPECT_EQ(Bytes(chipFile_), c.status == 0 ? Bytes(out) : Bytes(real));
    if (c.status == 0) {
      EXPECT_NE(Bytes(out), Bytes(real));
    } else {
      EXPECT_FALSE(fs::exists(out));
      const size_t at = onFile.err.find("lumora-rom: ");
      const std::string reason = at == std::string::npos ? onFile.err : onFile.err.substr(at);
      EXPECT_NE(reason.find("does not shrink"), std::string::npos) << reason;
      EXPECT_NE(onChip.err.find(reason.substr(0, reason.find("; "))), std::string::npos)
          << "the same reason: " << onChip.err;
    }
  }
}

// Contents that are no Award BIOS are named so, and only --other-bios writes over them; so it is
// over a chip whose system BIOS cannot be read when its backups hold another one.
TEST_F(ChipCliTest, AChipThatHoldsNoAwardBiosOrNoReadableOneTakesAnotherBiosOnlyWithOtherBios) {
  const fs::path logo = Picture("logo.gif", "320x200");
  const fs::path other = scratch_ / "other-maker.bin";
  {
    const std::string words = "AMIBIOS(C)2001 American Megatrends, Inc. ";
    std::string bytes;
    while (bytes.size() < 524288) bytes += words;
    bytes.resize(524288);
    std::ofstream(other, std::ios::binary) << bytes;
  }
  PutOnChip(other);
  const CliRun info = Cli("info " + ChipOptions());
  const CliRun read = Cli("read " + ChipOptions() + " read.bin");
  const CliRun put = Cli("put " + ChipOptions() + " --logo " + Quote(logo.string()) + " --yes");
  for (const CliRun* run : {&info, &read, &put}) {
    EXPECT_TRUE(run->Says("not an Award BIOS image")) << run->out << run->err;
    EXPECT_FALSE(run->Says("damaged")) << run->out << run->err;
  }
  EXPECT_EQ(put.status, 1);
  EXPECT_TRUE(read.Says("The content is not an Award BIOS image")) << read.out;
  const CliRun refused = Cli("write --yes " + ChipOptions() + " " + Quote(Board("default").string()));
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.Says("--other-bios")) << refused.err;
  EXPECT_EQ(Bytes(chipFile_), Bytes(other));
  const CliRun written = Cli("write --yes --other-bios " + ChipOptions() + " " + Quote(Board("default").string()));
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(Bytes(chipFile_), Bytes(Board("default")));

  // The chip is read holding the default board's BIOS (a backup of it is kept); then its first
  // sector is erased and its own system BIOS cannot be read.
  ASSERT_EQ(Cli("read " + ChipOptions() + " default.bin").status, 0);
  std::vector<char> erased = Bytes(Board("default"));
  std::fill(erased.begin(), erased.begin() + 4096, '\xff');
  const fs::path erasedFile = scratch_ / "erased.bin";
  std::ofstream(erasedFile, std::ios::binary).write(erased.data(), erased.size());
  PutOnChip(erasedFile);
  const CliRun foreign = Cli("write --yes " + ChipOptions() + " " + Quote(Board("foreign").string()));
  EXPECT_EQ(foreign.status, 1);
  EXPECT_TRUE(foreign.Says("than the backups of the chip")) << foreign.err;
  EXPECT_TRUE(foreign.Says("--other-bios")) << foreign.err;
  EXPECT_EQ(Bytes(chipFile_), erased);
  const CliRun own = Cli("write --yes " + ChipOptions() + " " + Quote(Board("default").string()));
  ASSERT_EQ(own.status, 0) << own.err;
  EXPECT_EQ(Bytes(chipFile_), Bytes(Board("default")));
}

TEST_F(ChipCliTest, ReadReplacesAFileOnlyWithForceAndNeverOneInTheBackupFolder) {
  PutOnChip(Board("default"));
  std::ofstream(scratch_ / "kept.bin") << "mine";
  const CliRun kept = Cli("read " + ChipOptions() + " kept.bin");
  EXPECT_EQ(kept.status, 1);
  EXPECT_TRUE(kept.Says("add --force")) << kept.err;
  EXPECT_EQ(Text(scratch_ / "kept.bin"), "mine");
  ASSERT_EQ(Cli("read --force " + ChipOptions() + " kept.bin").status, 0);
  EXPECT_EQ(Bytes(scratch_ / "kept.bin"), Bytes(Board("default")));

  ASSERT_EQ(BackupFiles().size(), 1u);
  const fs::path backup = BackupFiles()[0];
  fs::create_directory_symlink(Backups(), scratch_ / "link");
  PutOnChip(Board("no-skins"));
  for (const std::string& out : {backup.string(), (Backups() / "new.bin").string(),
                                 (scratch_ / "link" / "other.bin").string()}) {
    SCOPED_TRACE(out);
    const CliRun run = Cli("read --force " + ChipOptions() + " " + Quote(out));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.Says("is in the backup folder")) << run.err;
  }
  EXPECT_EQ(Bytes(backup), Bytes(Board("default")));
  EXPECT_EQ(BackupFiles().size(), 1u);
}

// A write killed mid-block: the dummy chip keeps nothing of it (it saves its file only at the
// programmer's shutdown) but the record remains. The chip then holds a sound image that is
// neither the one before nor the one planned: torn whatever the check says. A second write
// killed over it keeps naming the backup from before the first, and the command printed, run
// as printed in a shell (the chip's file name needs quoting), puts that backup back.
TEST_F(ChipCliTest, AChipLeftTornIsNamedSoAndTheCommandPrintedPutsTheBackupBack) {
  const fs::path logo = Picture("logo.gif", "320x200");
  fs::create_directories(scratch_ / "it's a chip");
  chipFile_ = scratch_ / "it's a chip" / "chip $1.bin";
  PutOnChip(Board("default"));
  const fs::path err = scratch_ / "killed.txt";
  const auto killMidWrite = [&](const std::string& arguments) {
    const std::string run = Quote(LUMORA_ROM) + " " + arguments + " --yes";
    const int status = std::system(("cd " + Quote(scratch_.string()) + " && { " + run + " </dev/null >/dev/null 2>" +
                                    Quote(err.string()) + " & pid=$!; until grep -q 'writing: block 1' " +
                                    Quote(err.string()) + "; do kill -0 $pid || exit 1; sleep 0.05; done; kill -9 "
                                    "$pid; wait $pid; [ $? = 137 ]; }")
                                       .c_str());
    EXPECT_EQ(status, 0) << Text(err);
  };
  const auto printedCommand = [](const CliRun& run) {
    const std::string marker = "put the backup back with: ";
    const size_t at = run.err.find(marker);
    return at == std::string::npos ? std::string()
                                   : run.err.substr(at + marker.size(), run.err.find('\n', at) - at - marker.size());
  };
  killMidWrite("put " + ChipOptions() + " --logo " + Quote(logo.string()));
  ASSERT_EQ(BackupFiles().size(), 1u);
  const fs::path before = BackupFiles()[0];
  PutOnChip(Board("no-skins"));
  const CliRun info = Cli("info " + ChipOptions());
  EXPECT_EQ(info.status, 1);
  EXPECT_TRUE(info.Says("was cut short")) << info.err;
  EXPECT_TRUE(info.Says("the chip holds a torn image")) << info.err;
  EXPECT_FALSE(info.Says("passes")) << info.out << info.err;
  const std::string printed = printedCommand(info);
  EXPECT_NE(printed.find("--flash-chip SST25VF040"), std::string::npos) << printed;
  EXPECT_NE(printed.find(before.filename().string()), std::string::npos) << printed;
  const CliRun put = Cli("put " + ChipOptions() + " --logo " + Quote(logo.string()) + " --yes");
  EXPECT_EQ(put.status, 1);
  EXPECT_EQ(Bytes(chipFile_), Bytes(Board("no-skins")));

  killMidWrite("write " + ChipOptions() + " " + Quote(Board("default").string()));
  const CliRun again = Cli("read " + ChipOptions() + " again.bin");
  EXPECT_TRUE(again.Says("the chip holds a torn image")) << again.err;
  EXPECT_EQ(printedCommand(again), printed);

  const std::string path = "PATH=" + Quote(fs::path(LUMORA_ROM).parent_path().string()) + ":$PATH ";
  const int status = std::system(("cd " + Quote(scratch_.string()) + " && " + path + printed +
                                  " --yes </dev/null >/dev/null 2>" + Quote(err.string()))
                                     .c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << printed << "\n" << Text(err);
  EXPECT_EQ(Bytes(chipFile_), Bytes(Board("default")));
  const CliRun sound = Cli("info " + ChipOptions());
  EXPECT_EQ(sound.status, 0) << sound.err;
  EXPECT_FALSE(sound.Says("cut short")) << sound.err;
}
