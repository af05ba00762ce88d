// The lh5 program against the peers nobody here wrote: its archives extract with lhasa and
// jlha, and it decodes what jlha compresses. Native only (the peers are Linux programs).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "lzh/archive_writer.h"
#include "lzh/crc16.h"
#include "lzh/member_header.h"
#include "lzh_test_support.h"
#include "peer_member.h"
#include "state/version.h"

namespace {

using lzh_test::Bytes;
namespace fs = std::filesystem;

// Makes one shell word of any text. A single quote cannot stand inside single quotes, so it closes
// them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// What one shell command left: its exit status, or -1 if the shell did not exit normally, and the
// text of both output streams.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the built program as a user would, through the shell, in a work directory that belongs to
// one test, since gtest makes a new fixture object for each. Tests put files there with File(),
// run commands by bare file names, and compare what is on disk afterwards.
class Lh5Program : public testing::Test {
 protected:
  // Runs a shell command in the work directory.
  Outcome Shell(const std::string& command) {
    // These two files lie in the work directory themselves, so tests that count directory entries
    // must count them too.
    const std::string out = dir_.File(".stdout"), err = dir_.File(".stderr");
    // The redirections bind to the last command of a chain. With "cd jlha && jlha ..." that is the
    // one whose output is wanted; a chain whose earlier parts print must be wrapped in one sh -c.
    const int raw = std::system(
        ("cd " + Quote(dir_.path().string()) + " && " + command + " >" + Quote(out) + " 2>" + Quote(err))
            .c_str());
    const Bytes o = lzh_test::ReadFile(out), e = lzh_test::ReadFile(err);
    // WEXITSTATUS means something only after a normal exit. The -1 lies outside the range 0 to
    // 255, so it matches no status a test expects.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(o.begin(), o.end()),
            std::string(e.begin(), e.end())};
  }
  // The arguments reach the shell unquoted, so that one string can hold several; a caller must
  // quote any that has special characters. Tests that put timeout or strace in front of the
  // program call Shell directly.
  Outcome Lh5(const std::string& arguments) { return Shell(Quote(LH5_PROGRAM) + " " + arguments); }
  std::string File(const std::string& name) { return dir_.File(name); }

  // The corpus, written into the work directory under simple names.
  std::vector<std::string> WriteCorpus() {
    // The sizes sit around limits of the format: no input at all, 9000 bytes to run past the
    // 8192-byte ring, and 70000 to run past a 16-bit count. Random bytes do not compress, while
    // the repeated byte compresses extremely well.
    std::vector<std::pair<std::string, Bytes>> files = {
        {"empty", {}},
        {"repeated", lzh_test::Repeated(100000, 0xE9)},
        {"random", lzh_test::RandomBytes(50000, 1)},
        {"text", lzh_test::Text(200000, 2)},
        {"over8192", lzh_test::Text(9000, 3)},
        {"over65536", lzh_test::Skewed(70000, 4)},
        {"ls", lzh_test::ReadFile("/bin/ls")},
    };
    // One to six bytes lie around the shortest match of three, where there is little or nothing to
    // match.
    for (int n = 1; n <= 6; ++n) files.push_back({"tiny" + std::to_string(n), lzh_test::Text(n, n)});
    std::vector<std::string> names;
    for (const auto& f : files) {
      lzh_test::WriteFile(File(f.first), f.second);
      names.push_back(f.first);
    }
    // 256-colour pictures as the program gets them.
    const char* convert = "/usr/bin/convert -seed 7 -size 640x480 plasma:fractal -colors 256";
    // The fixed seed gives the same picture on every run. A failure is recorded with EXPECT
    // because gtest's ASSERT macros return without a value and do not compile in a function that
    // returns one.
    EXPECT_EQ(Shell(std::string(convert) + " picture.gif").status, 0);
    EXPECT_EQ(Shell(std::string(convert) + " -compress none -type Palette BMP3:picture.bmp").status, 0);
    names.push_back("picture.gif");
    names.push_back("picture.bmp");
    return names;
  }

  lzh_test::TempDir dir_{"program"};
};

// Each file is packed once and the archive is then decoded by three programs. A fault shared by
// our packer and our own expander would still show up in lhasa or jlha.
TEST_F(Lh5Program, CorpusRoundTripsThroughLh5LhasaAndJlha) {
  for (const std::string& name : WriteCorpus()) {
    const Bytes original = lzh_test::ReadFile(File(name));
    // WriteCorpus carries on if convert fails, so a missing or stunted picture is caught here
    // before it can pass as a trivial input.
    if (name.rfind("picture", 0) == 0) {
      ASSERT_GT(original.size(), 1000u) << name;
    }
    const Outcome pack = Lh5("pack " + name + " " + name + ".lzh");
    ASSERT_EQ(pack.status, 0) << name << pack.err;
    const Bytes archive = lzh_test::ReadFile(File(name + ".lzh"));
    // On success pack prints the size of the archive and a newline, nothing else.
    EXPECT_EQ(pack.out, std::to_string(archive.size()) + "\n") << name;
    // The compressed size is stored little-endian at byte 7. Around it come 27 header bytes, the
    // name and the end byte: for the name "text" the archive is 32 bytes longer than its
    // compressed data.
    ASSERT_EQ(archive.size(), name.size() + 28 + lzh::ReadLittleEndian32(&archive[7])) << name;

    ASSERT_EQ(Lh5("expand " + name + ".lzh 0 " + name + ".lh5").status, 0) << name;
    EXPECT_EQ(lzh_test::ReadFile(File(name + ".lh5")), original) << name;

    // The p command writes the extracted bytes to standard output, so the captured text is the
    // file itself and may hold zero bytes.
    const Outcome lhasa = Shell("lhasa pq " + name + ".lzh");
    EXPECT_EQ(lhasa.status, 0) << name << lhasa.err;
    EXPECT_EQ(lhasa.out.size(), original.size()) << name;
    EXPECT_TRUE(Bytes(lhasa.out.begin(), lhasa.out.end()) == original) << name << ": lhasa differs";

    // jlha extracts under the name in the header, which is the input's name. In the work directory
    // the input would be found there and compare equal even if jlha had written nothing.
    fs::create_directories(File("jlha"));
    const Outcome jlha = Shell("cd jlha && jlha xqf ../" + name + ".lzh");
    EXPECT_EQ(jlha.status, 0) << name << jlha.err;
    EXPECT_EQ(lzh_test::ReadFile(File("jlha/" + name)), original) << name << ": jlha differs";
    fs::remove_all(File("jlha"));
  }
}

// The opposite direction: jlha compresses and lh5 expands. This reaches streams that our own
// encoder might not produce.
TEST_F(Lh5Program, StreamsCompressedByJlhaExpand) {
  for (const std::string& name : WriteCorpus()) {
    const Bytes original = lzh_test::ReadFile(File(name));
    if (original.size() < 1000) continue;  // jlha stores small files
    ASSERT_EQ(Shell("jlha cqo5 " + name + ".j.lzh " + name).status, 0) << name;
    std::string method;
    // The CRC of the original goes in, and the method the peer chose comes back through the last
    // argument.
    const Bytes member = lzh_test::RewrapPeerMember(lzh_test::ReadFile(File(name + ".j.lzh")),
                                                    lzh::Crc16(original.data(), original.size()), method);
    // Random bytes do not shrink, so jlha is free to store them; for the other files a stored
    // member would leave the decoder untested.
    if (name != "random") {
      EXPECT_EQ(method, "-lh5-") << name;
    }
    lzh_test::WriteFile(File(name + ".peer"), member);
    ASSERT_EQ(Lh5("expand " + name + ".peer 0 " + name + ".out").status, 0) << name;
    EXPECT_EQ(lzh_test::ReadFile(File(name + ".out")), original) << name << " (" << method << ")";
  }
}

// Under 4096 bytes no match reaches further back than a -lh4- dictionary: relabelled, our
// stream is a -lh4- member, which lhasa checks against the CRC.
TEST_F(Lh5Program, OurStreamOfASmallInputIsAValidLh4Member) {
  lzh_test::WriteFile(File("small"), lzh_test::Text(4000, 9));
  ASSERT_EQ(Lh5("pack small small.lzh").status, 0);
  Bytes archive = lzh_test::ReadFile(File("small.lzh"));
  ASSERT_EQ(std::string(archive.begin() + 2, archive.begin() + 7), "-lh5-");
  // The method name fills bytes 2 to 6, so byte 5 is its digit. The header checksum covers it and
  // has to be computed again, or the member would be refused for its sum.
  archive[5] = '4';
  archive[1] = lzh::HeaderChecksum(archive.data() + 2, archive[0]);
  lzh_test::WriteFile(File("small4.lzh"), archive);
  const Outcome lhasa = Shell("lhasa pq small4.lzh");
  EXPECT_EQ(lhasa.status, 0) << lhasa.err;
  EXPECT_TRUE(Bytes(lhasa.out.begin(), lhasa.out.end()) == lzh_test::ReadFile(File("small")));
  // Extraction alone does not show which method lhasa saw; the listing proves that it took the
  // member as -lh4-.
  const Outcome listing = Shell("lhasa v small4.lzh");
  EXPECT_NE(listing.out.find("-lh4-"), std::string::npos) << listing.out;
  ASSERT_EQ(Lh5("expand small4.lzh 0 small4.out").status, 0);
  EXPECT_EQ(lzh_test::ReadFile(File("small4.out")), lzh_test::ReadFile(File("small")));
}

TEST_F(Lh5Program, NameAndLoadAddressOptionsReachTheHeader) {
  lzh_test::WriteFile(File("in"), lzh_test::Text(3000, 10));
  // The single quotes keep the shell from eating the backslashes, each of which is doubled here
  // for C++ alone.
  ASSERT_EQ(Lh5("pack in out.lzh --name 'C:\\SKINS\\PRISM.GIF' --load 4f01:0010").status, 0);
  const Bytes archive = lzh_test::ReadFile(File("out.lzh"));
  // Byte 21 holds the length of the name and the name starts at byte 22.
  EXPECT_EQ(std::string(archive.begin() + 22, archive.begin() + 22 + archive[21]), "C:\\SKINS\\PRISM.GIF");
  // The four bytes from 15 are the offset and then the segment, both little-endian: 4f01:0010 is
  // stored as 10 00 01 4F.
  EXPECT_EQ(Bytes(archive.begin() + 15, archive.begin() + 19), (Bytes{0x10, 0x00, 0x01, 0x4F}));
  const Outcome help = Lh5("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("lh5 pack INPUT ARCHIVE"), std::string::npos);
  EXPECT_EQ(Lh5("--version").out, std::string("lh5 ") + kLumoraVersion + "\n");
}

TEST_F(Lh5Program, BadArgumentsAndUnreadableFilesFailWithAMessage) {
  lzh_test::WriteFile(File("in"), lzh_test::Text(3000, 11));
  // The command line is stricter than lzh::ParseLoadAddress, which accepts both 40000:0 and a text
  // without a colon. The offset 4294967296 is 2^32, one more than 32 bits hold.
  const struct {
    const char* arguments;
    const char* says;
  } cases[] = {
      {"", "no command"},
      {"squash in out", "unknown command"},
      {"pack in", "pack needs"},
      {"pack in out.lzh --level 9", "unknown option"},
      {"pack in out.lzh --load", "missing value"},
      {"pack in out.lzh --load 40000:0", "--load"},
      {"pack in out.lzh --load 4000", "--load"},
      {"pack missing out.lzh", "missing"},
      {"pack in no-such-dir/out.lzh", "no-such-dir"},
      {"expand in", "expand needs"},
      {"expand in x out", "OFFSET"},
      {"expand in -1 out", "OFFSET"},
      {"expand in 4294967296 out", "OFFSET"},
      {"expand missing.lzh 0 out", "missing.lzh"},
  };
  for (const auto& c : cases) {
    const Outcome run = Lh5(c.arguments);
    EXPECT_NE(run.status, 0) << c.arguments;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << ": " << run.err;
  }
  // Several of the cases above name out.lzh as their archive, and none may have created it.
  EXPECT_FALSE(fs::exists(File("out.lzh")));
  // One byte over the 230 that a name may have.
  const Outcome longName = Lh5("pack in out.lzh --name " + std::string(231, 'n'));
  EXPECT_NE(longName.status, 0);
  EXPECT_FALSE(fs::exists(File("out.lzh")));
}

// Every failed expand exits non-zero with one message, and leaves DEST as it was and no
// file of its own behind.
TEST_F(Lh5Program, FailedExpandsLeaveDestUnchanged) {
  const Bytes data = lzh_test::Text(20000, 12);
  const Bytes good = lzh::BuildLh5Member(data.data(), data.size(), "x", 0x4000, 0);
  // Applies the damage first and computes the checksum after it, so that the fault itself is
  // reached and not hidden behind a checksum error. The damage must leave the header's length as
  // it is.
  auto archive = [&](const std::function<void(Bytes&)>& damage) {
    Bytes m = good;
    damage(m);
    m[1] = lzh::HeaderChecksum(m.data() + 2, m[0]);
    m.push_back(0);
    return m;
  };
  // Offsets used by the cases: the compressed size is at 7 to 10, the decoded size at 11 to 14,
  // the level at 20 and, with a name of one byte, the CRC at 23. Setting byte 13 to 0x10 turns the
  // size 20000, or 0x4E20, into 0x104E20, which is 1068576.
  const struct {
    const char* what;
    Bytes archive;
    std::string offset;
    const char* says;
    // Cases that leave this out run with no further option.
    const char* options = "";
  } cases[] = {
      {"offset past the end", archive([](Bytes&) {}), "99999", "truncated"},
      {"end-of-archive byte", archive([](Bytes&) {}), std::to_string(good.size()), "end-of-archive"},
      {"header size 1", Bytes{1, 0, 0}, "0", "truncated"},
      {"truncated header", Bytes(good.begin(), good.begin() + 15), "0", "truncated"},
      {"unknown method", archive([](Bytes& m) { m[5] = '6'; }), "0", "-lh6-"},
      {"level 3", archive([](Bytes& m) { m[20] = 3; }), "0", "level 3 is not supported"},
      {"level 2 layout not there", archive([](Bytes& m) { m[20] = 2; }), "0", "truncated member header"},
      {"compressed data used up", archive([](Bytes& m) { m[13] = 0x10; }), "0",
       "compressed data ends before the member's size"},
      {"declares 4 GiB, above --max-size",
       archive([](Bytes& m) { std::fill(m.begin() + 11, m.begin() + 15, 0xFF); }), "0",
       "declares 4294967295 bytes once decoded, more than --max-size 16777216; give a larger --max-size",
       " --max-size 16777216"},
      {"compressed size past the end", archive([](Bytes& m) { m[10] = 0x10; }), "0", "ends inside"},
      {"header sum",
       [&] {
         // The sum is spoiled after the helper has run, because the helper would put it right
         // again.
         Bytes m = archive([](Bytes&) {});
         m[1] ^= 1;
         return m;
       }(),
       "0", "checksum"},
      {"bad table", archive([](Bytes& m) { std::fill(m.begin() + 28, m.begin() + 40, 0xFF); }), "0",
       "bad table"},
      {"CRC mismatch", archive([](Bytes& m) { m[23] ^= 0x40; }), "0", "CRC mismatch"},
      {"stored member cut short", archive([](Bytes& m) {
         // Relabelled as stored, the member should hold as many bytes as its decoded size
         // declares, but it has just the compressed stream.
         std::memcpy(&m[2], "-lh0-", 5);
         m[13] = 0x10;
       }),
       "0", "ends inside"},
  };
  const Bytes before{'k', 'e', 'e', 'p'};
  for (const auto& c : cases) {
    // Both files are written afresh, so that no case depends on what the one before it did to
    // them.
    lzh_test::WriteFile(File("a.lzh"), c.archive);
    lzh_test::WriteFile(File("dest"), before);
    const Outcome run = Lh5("expand a.lzh " + c.offset + " dest" + c.options);
    // An exact 1 tells an orderly refusal from a crash, which would give another status.
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what << ": " << run.err;
    EXPECT_EQ(lzh_test::ReadFile(File("dest")), before) << c.what;
    // The four are a.lzh, dest and the two captured output files; a fifth would be a temporary
    // file left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 4) << c.what;
  }

  // DEST a folder, or the archive under another name: refused, the archive intact.
  const Bytes sound = archive([](Bytes&) {});
  lzh_test::WriteFile(File("a.lzh"), sound);
  fs::create_directory(File("folder"));
  EXPECT_EQ(Lh5("expand a.lzh 0 folder").status, 1);
  EXPECT_TRUE(fs::is_empty(File("folder")));
  // The link's target is relative and is resolved from the folder that holds the link.
  fs::create_symlink("a.lzh", File("link.lzh"));
  fs::create_hard_link(File("a.lzh"), File("hard.lzh"));
  // The hard link shares no path with a.lzh even once links are resolved, so comparing paths would
  // miss it; the files' identity has to be compared.
  for (const char* same : {"./a.lzh", "folder/../a.lzh", "link.lzh", "hard.lzh"}) {
    const Outcome itself = Lh5(std::string("expand a.lzh 0 ") + same);
    EXPECT_EQ(itself.status, 1) << same;
    EXPECT_NE(itself.err.find("archive itself"), std::string::npos) << same << ": " << itself.err;
    EXPECT_EQ(lzh_test::ReadFile(File("a.lzh")), sound) << same;
  }
  fs::remove(File("link.lzh"));
  fs::remove(File("hard.lzh"));

  // The offset is decimal even with a leading 0, or hexadecimal after 0x.
  Bytes shifted(10, 0xEE);
  // The member now starts at offset 10, behind ten filler bytes. Read as octal, 010 would be 8 and
  // land in the filler.
  shifted.insert(shifted.end(), sound.begin(), sound.end());
  lzh_test::WriteFile(File("b.lzh"), shifted);
  for (const char* offset : {"010", "0xA", "10"}) {
    // Without this, the output of the previous offset would satisfy the comparison.
    fs::remove(File("dest"));
    ASSERT_EQ(Lh5(std::string("expand b.lzh ") + offset + " dest").status, 0) << offset;
    EXPECT_EQ(lzh_test::ReadFile(File("dest")), data) << offset;
  }
  // A prefix without digits and a number with an exponent are both refused, not read as far as
  // they make sense.
  EXPECT_NE(Lh5("expand b.lzh 0x dest").status, 0);
  EXPECT_NE(Lh5("expand b.lzh 1e3 dest").status, 0);
}

// Members with headers of level 0, 1 (with an extended header) and 2, laid out as the peers write
// them around our stream: lhasa tests each one, and lh5 expand gives the same bytes.
TEST_F(Lh5Program, ExpandReadsHeaderLevelsZeroOneAndTwoAsTheirPeersDo) {
  const Bytes data = lzh_test::Text(30000, 21);
  for (unsigned level = 0; level <= 2; ++level) {
    const Bytes archive = lzh_test::MemberOfLevel(data, level, "text.txt");
    lzh_test::WriteFile(File("level.lzh"), archive);
    const Outcome lhasa = Shell("lhasa pq level.lzh");
    EXPECT_EQ(lhasa.status, 0) << level << lhasa.err;
    EXPECT_TRUE(Bytes(lhasa.out.begin(), lhasa.out.end()) == data) << "lhasa, level " << level;
    EXPECT_EQ(Shell("lhasa t level.lzh").status, 0) << level;
    // All levels carry the same data, so a file left from the level before would hide a failure to
    // write.
    fs::remove(File("dest"));
    const Outcome run = Lh5("expand level.lzh 0 dest");
    EXPECT_EQ(run.status, 0) << level << ": " << run.err;
    EXPECT_EQ(lzh_test::ReadFile(File("dest")), data) << "level " << level;
  }
}

// Inputs that are no regular file are refused at once with one line, and nothing is written:
// a FIFO without a writer would otherwise hold the program for ever.
TEST_F(Lh5Program, FifosFoldersAndDevicesAreRefusedAtOnce) {
  ASSERT_EQ(Shell("mkfifo fifo").status, 0);
  fs::create_directory(File("folder"));
  lzh_test::WriteFile(File("dest"), Bytes{'k', 'e', 'e', 'p'});
  const struct {
    const char* arguments;
    const char* says;
  } cases[] = {
      {"expand fifo 0 dest", "not a regular file"},      {"expand folder 0 dest", "not a regular file"},
      {"expand /dev/zero 0 dest", "not a regular file"}, {"pack fifo out.lzh", "Not a file"},
      {"pack /dev/zero out.lzh", "Not a file"},
  };
  for (const auto& c : cases) {
    // If the program hangs, timeout ends it and returns 124, so the case fails on its status and
    // the test run goes on.
    const Outcome run = Shell("timeout 10 " + Quote(LH5_PROGRAM) + " " + c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << ": " << run.err;
    EXPECT_FALSE(fs::exists(File("out.lzh"))) << c.arguments;
    EXPECT_EQ(lzh_test::ReadFile(File("dest")), (Bytes{'k', 'e', 'e', 'p'})) << c.arguments;
  }
}

// An archive that is the input under another name is refused before anything is read.
TEST_F(Lh5Program, PackRefusesAnArchiveThatIsItsInput) {
  const Bytes picture = lzh_test::Text(5000, 22);
  lzh_test::WriteFile(File("pic.gif"), picture);
  fs::create_directory(File("sub"));
  fs::create_symlink("pic.gif", File("link.gif"));
  // The second spelling needs the folder sub to exist, as the system walks through it before going
  // back up.
  for (const char* same : {"./pic.gif", "sub/../pic.gif", "link.gif"}) {
    const Outcome run = Lh5(std::string("pack pic.gif ") + same);
    EXPECT_EQ(run.status, 1) << same;
    EXPECT_NE(run.err.find("INPUT itself"), std::string::npos) << same << ": " << run.err;
    // Opening the archive for writing before the check would have emptied the picture.
    EXPECT_EQ(lzh_test::ReadFile(File("pic.gif")), picture) << same;
  }
}

// Extracting writes in blocks of a megabyte, not a system call per 8 KB piece: 64 MiB of zeros
// take a few dozen writes.
TEST_F(Lh5Program, ExpandWritesItsOutputInLargeBlocks) {
  std::ofstream(File("zeros"), std::ios::binary).close();
  // Growing an empty file fills it with zeros without writing them out, which makes 64 MiB cheap.
  fs::resize_file(File("zeros"), 64u << 20);
  ASSERT_EQ(Lh5("pack zeros zeros.lzh").status, 0);
  // The leak check of a sanitized build does not run under a tracer.
  const Outcome run = Shell("ASAN_OPTIONS=detect_leaks=0 strace -f -e trace=write -o writes.log " +
                            Quote(LH5_PROGRAM) + " expand zeros.lzh 0 out");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fs::file_size(File("out")), 64u << 20);
  const Bytes log = lzh_test::ReadFile(File("writes.log"));
  const size_t writes = static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
  // 64 MiB in blocks of 1 MiB makes 64 writes; the margin up to 80 takes in other lines of the
  // log. Pieces of 8 KB would need 8192.
  EXPECT_LE(writes, 80u) << "write calls";
  EXPECT_GE(writes, 64u) << "write calls";
}

// What lh5 packs it expands: the output is bounded by the room where DEST goes and by
// --max-size, and a refusal names the bound; DEST as it was.
TEST_F(Lh5Program, ExpandTakesWhatPackMakesWithinTheRoomAndMaxSize) {
  std::ofstream(File("zeros"), std::ios::binary).close();
  fs::resize_file(File("zeros"), 64u << 20);
  ASSERT_EQ(Lh5("pack zeros zeros.lzh").status, 0);
  Outcome run = Lh5("expand zeros.lzh 0 out");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(fs::file_size(File("out")), 64u << 20);
  lzh_test::WriteFile(File("dest"), Bytes{'k', 'e', 'e', 'p'});
  // One byte less than the 67108864 the member declares, so the bound is tested right at its edge.
  run = Lh5("expand zeros.lzh 0 dest --max-size 67108863");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("more than --max-size 67108863; give a larger --max-size BYTES"), std::string::npos)
      << run.err;
  EXPECT_EQ(lzh_test::ReadFile(File("dest")), (Bytes{'k', 'e', 'e', 'p'}));
  // A file system of 1 MiB, mounted in a namespace of its own, has no room for 64 MiB.
  fs::create_directory(File("small"));
  // unshare gives the shell root rights and mounts of its own, so tmpfs needs no privileges and is
  // gone when the shell ends. For that reason dest is printed from inside. The limit of 100000000
  // lies above 64 MiB, which leaves the lack of room as the reason to refuse.
  run = Shell("unshare -rm sh -c " +
              Quote("mount -t tmpfs -o size=1m tmpfs small && echo keep >small/dest && " + Quote(LH5_PROGRAM) +
                    " expand zeros.lzh 0 small/dest --max-size 100000000; echo status $?; cat small/dest"));
  // The inner shell prints the word status itself, so without it that shell was not started and
  // there is nothing to judge.
  if (run.out.find("status") == std::string::npos) GTEST_SKIP() << "no tmpfs of its own here: " << run.err;
  EXPECT_EQ(run.out, "status 1\nkeep\n") << run.err;
  EXPECT_NE(run.err.find("bytes free where DEST goes; make room there"), std::string::npos) << run.err;
}

// A device, FIFO or folder given as the output, or a symbolic link to one, stays what it is; a
// link to a regular file writes that file and stays a link.
TEST_F(Lh5Program, OutputsThatAreNoRegularFilesAreNeverReplaced) {
  lzh_test::WriteFile(File("pic"), lzh_test::Text(3000, 5));
  ASSERT_EQ(Lh5("pack pic pic.lzh").status, 0);
  // The file none is not created, so dangling points at nothing.
  ASSERT_EQ(Shell("mkfifo fifo && ln -s fifo fifo-link && ln -s /dev/null null-link && ln -s none dangling").status,
            0);
  const struct {
    const char* out;
    const char* says;
  } cases[] = {{"/dev/null", "is a device"},     {"null-link", "is a device"},
               {"fifo", "is a FIFO"},            {"fifo-link", "is a FIFO"},
               {"dangling", "leads to no file"}};
  for (const auto& c : cases) {
    for (const std::string command : {"pack pic ", "expand pic.lzh 0 "}) {
      // Opening a FIFO for writing blocks until something reads it, hence the timeout here as
      // well.
      const Outcome run = Shell("timeout 10 " + Quote(LH5_PROGRAM) + " " + command + c.out);
      EXPECT_EQ(run.status, 1) << command << c.out;
      EXPECT_NE(run.err.find(c.says), std::string::npos) << command << c.out << ": " << run.err;
    }
  }
  // Moving a finished temporary file over the output's name would have turned these into regular
  // files.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_fifo(File("fifo")));
  EXPECT_TRUE(fs::is_symlink(File("fifo-link")) && fs::is_symlink(File("dangling")));
  // Writing through the dangling link would have created its target.
  EXPECT_FALSE(fs::exists(File("none")));
  lzh_test::WriteFile(File("target"), Bytes{'o', 'l', 'd'});
  fs::create_symlink("target", File("link"));
  // The new bytes must arrive in target while link stays a link, so the output has to be placed
  // where the link leads.
  ASSERT_EQ(Lh5("expand pic.lzh 0 link").status, 0);
  EXPECT_TRUE(fs::is_symlink(File("link")));
  EXPECT_EQ(lzh_test::ReadFile(File("target")), lzh_test::ReadFile(File("pic")));
  ASSERT_EQ(Lh5("pack pic link").status, 0);
  EXPECT_TRUE(fs::is_symlink(File("link")));
  // The name in the header comes from the input, not from the archive, so packing pic to another
  // place gives the same bytes as pic.lzh.
  EXPECT_EQ(lzh_test::ReadFile(File("target")), lzh_test::ReadFile(File("pic.lzh")));
}

// A folder, or an input whose size the header's 32-bit fields cannot hold, is not packed.
TEST_F(Lh5Program, PackRefusesFoldersAndInputsOf4GiB) {
  fs::create_directory(File("folder"));
  { std::ofstream big(File("big"), std::ios::binary); }
  // 2^32 bytes is the smallest size that no longer fits, as 32 bits end at 4294967295.
  fs::resize_file(File("big"), 0x100000000ull);  // sparse: nothing is read before the refusal
  const struct {
    const char* input;
    const char* says;
  } cases[] = {{"folder", "Not a file"}, {"big", "4 GiB"}};
  for (const auto& c : cases) {
    const Outcome run = Lh5(std::string("pack ") + c.input + " out.lzh");
    EXPECT_NE(run.status, 0) << c.input;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.input << ": " << run.err;
    EXPECT_FALSE(fs::exists(File("out.lzh"))) << c.input;
  }
  fs::remove(File("big"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()),
            3);  // folder and the run's output
}

}  // namespace
