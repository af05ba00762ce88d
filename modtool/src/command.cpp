#include "modtool/command.h"

#include <ostream>

#include "files/file_access.h"
#include "modtool/award_rom.h"
#include "modtool/file_io.h"
#include "modtool/rom_edit.h"
#include "modtool/module_types.h"
#include "modtool/report.h"
#include "text_util.h"

namespace modtool {
namespace {

const char kUsage[] =
    "Usage: modtool IMAGE /d                 report the modules and the free space of an image\n"
    "                                        that passes --check\n"
    "       modtool IMAGE /logo  release     remove the full-screen logo\n"
    "       modtool IMAGE /logo1 release     remove the Prism skin\n"
    "       modtool IMAGE /logo2 release     remove the further picture module\n"
    "       modtool IMAGE /logo7 release     remove the Cadenza skin\n"
    "       modtool IMAGE /epa   release     remove the EPA logo\n"
    "       modtool IMAGE /logoN FILE        add FILE as that picture (stored under the name given)\n"
    "       modtool IMAGE /epa   FILE        add FILE as the EPA logo: EPA cells or AWBM, the form\n"
    "                                        of the EPA logo it replaces (stored as it is)\n"
    "       modtool IMAGE --check            exit status 0 if the image passes the check below,\n"
    "                                        else 1\n"
    "       modtool IMAGE --list             one line per module, for scripts: number, offset,\n"
    "                                        type (hex), compressed size, original size, name\n"
    "                                        (sizes and offset in decimal; the name comes last),\n"
    "                                        also of an image whose modules fail --check\n"
    "       modtool --verbose IMAGE ...      any of these, saying what an edit or check did\n"
    "       modtool --help\n"
    "The free space /d reports is the size of the largest single-member LHA archive of a\n"
    "picture, its end byte counted, that an add can place: one of exactly that size fits.\n"
    "Switches are not case-sensitive. Every edit replaces the image as a whole or not at all,\n"
    "and an image that fails --check is not edited.\n"
    "The check tests what the BIOS relies on to start: both of Award's blocks in place; every byte\n"
    "below the decompression block a module, its 00h end byte, the system BIOS checksum byte\n"
    "(right, on the generations that have one), the byte an edit sets to keep the sum of those\n"
    "bytes, erased flash (FFh), or a block the layout has (the code directly below the\n"
    "decompression block, a copy of the lower half, a few bytes an earlier module left after\n"
    "its group); every module decoding to its stated size and CRC; the ROM sum byte of the\n"
    "256 KB 6.00PG BIOS (at 37FFEh) right; the EPA logo in EPA cells, AWBM or a few bare\n"
    "glyphs. Anything else fails, with its offset; a byte out of place below the\n"
    "decompression block fails --list and /d too. Another maker's BIOS is \"not an Award\n"
    "BIOS image\"; a file holding one image two or four times over, as a read of a chip's\n"
    "mirrored address range gives, is refused: keep one copy.\n"
    "An edit of an image given as a symbolic link replaces the link's target. A second edit of\n"
    "one image waits up to 3 s for the first, then gives up; a lock left by an ended run is\n"
    "taken over. Every run clears the IMAGE.mt-* files that an edit ended part way left\n"
    "beside it; when IMAGE itself is gone, the newest of IMAGE.mt-new and IMAGE.mt-old that\n"
    "passes --check is put back as IMAGE (and said so), and none is deleted while none passes.\n"
    "The new image is created afresh beside IMAGE, never through a link. FIFOs, devices and\n"
    "folders are refused.\n"
    "A successful edit or check prints nothing unless --verbose comes first; a failure prints\n"
    "one line on standard error and ends with exit status 1.\n";

const char kMessagePrefix[] = "modtool: ";
const char kReportSwitch[] = "/d";
const char kCheckSwitch[] = "--check";
const char kListSwitch[] = "--list";
const char kReleaseWord[] = "release";
const char kVerboseSwitch[] = "--verbose";

int Fail(std::ostream& err, const std::string& subject, const std::string& what) {
  err << kMessagePrefix << (subject.empty() ? "" : subject + ": ") << what << "\n";
  return kExitFailure;
}

bool LoadImage(const std::string& path, std::vector<uint8_t>& image, RomLayout& layout, std::ostream& err) {
  std::string error;
  if (!files::ReadWholeFile(path, kMaxRomSize, image, error) || !ParseRom(image, layout, error)) {
    Fail(err, path, error);
    return false;
  }
  return true;
}

// Takes the image's edit lock for an edit of its contents. The image is read once before,
// so that nothing is made beside what is no image at all (a missing file, a FIFO, a device),
// and again under the lock, so that the edit starts from what the last edit left.
bool LockAndRead(const std::string& target, EditLock& lock, std::vector<uint8_t>& image, std::string& error) {
  return files::ReadWholeFile(target, kMaxRomSize, image, error) && lock.Acquire(target, true, error) &&
         files::ReadWholeFile(target, kMaxRomSize, image, error);
}

// Reading runs also clear what an ended edit left, when no edit is running, and tell when that
// put the image back.
void TidyBeside(const std::string& path, std::ostream& err) {
  const std::string recovered = ClearEndedEdit(EditedPath(path));
  if (!recovered.empty()) err << kMessagePrefix << recovered << "\n";
}

// Tells what taking the lock recovered.
void TellRecovered(const EditLock& lock, std::ostream& err) {
  if (!lock.recovered().empty()) err << kMessagePrefix << lock.recovered() << "\n";
}

// The report counts free space only in an image that passes the check: the program would take
// any figure it prints as room for a picture. The list serves scripts reading a damaged image too.
int Report(const std::string& path, bool list, std::ostream& out, std::ostream& err) {
  TidyBeside(path, err);
  std::vector<uint8_t> image;
  RomLayout layout;
  if (!LoadImage(path, image, layout, err)) return kExitFailure;
  std::string problem;
  if (!list && !CheckRom(image, problem)) return Fail(err, path, problem);
  out << (list ? FormatModuleList(layout) : FormatReport(layout));
  return kExitSuccess;
}

int Check(const std::string& path, std::ostream* out, std::ostream& err) {
  TidyBeside(path, err);
  std::vector<uint8_t> image;
  std::string problem;
  if (!files::ReadWholeFile(path, kMaxRomSize, image, problem) || !CheckRom(image, problem))
    return Fail(err, path, problem);
  if (out) *out << path << ": image is sound\n";
  return kExitSuccess;
}

// The free space an edited image reports, for --verbose.
unsigned long FreeSpaceOf(const std::vector<uint8_t>& image) {
  RomLayout layout;
  std::string error;
  ParseRom(image, layout, error);
  return static_cast<unsigned long>(layout.FreeSpace());
}

int Release(const std::string& path, uint16_t type, std::ostream* out, std::ostream& err) {
  TidyBeside(path, err);
  const std::string target = EditedPath(path);
  EditLock lock;
  std::vector<uint8_t> image;
  std::string error;
  size_t removed = 0;
  const bool read = LockAndRead(target, lock, image, error);
  TellRecovered(lock, err);
  if (!read || !ReleaseFromRom(image, type, removed, error)) return Fail(err, path, error);
  if (removed == 0) {
    if (out) *out << Format("%s: no %s module; image unchanged\n", path.c_str(), DescribeModuleType(type));
    return kExitSuccess;
  }
  if (!ReplaceWholeFile(target, image, error)) return Fail(err, path, error);
  if (out)
    *out << Format("%s: %s released, %05lXh bytes free\n", path.c_str(), DescribeModuleType(type),
                   FreeSpaceOf(image));
  return kExitSuccess;
}

int Add(const std::string& path, uint16_t type, const std::string& picturePath, std::ostream* out,
        std::ostream& err) {
  TidyBeside(path, err);
  const std::string target = EditedPath(path);
  EditLock lock;
  std::vector<uint8_t> image;
  std::string error;
  if (files::SameFile(target, picturePath))
    return Fail(err, picturePath, "the picture is the image itself; name the picture file");
  const bool read = LockAndRead(target, lock, image, error);
  TellRecovered(lock, err);
  if (!read) return Fail(err, path, error);
  if (!StoredNameFits(picturePath, error)) return Fail(err, picturePath, error);
  std::vector<uint8_t> picture;
  if (!files::ReadWholeFile(picturePath, kMaxModuleOriginalSize, picture, error))
    return Fail(err, picturePath, error);
  bool pictureFault = false;
  size_t memberSize = 0;
  if (!AddPicture(image, type, picture, picturePath, error, &pictureFault, &memberSize))
    return Fail(err, pictureFault ? picturePath : path, error);
  if (!ReplaceWholeFile(target, image, error)) return Fail(err, path, error);
  if (out)
    *out << Format("%s: %s added (%06lXh bytes with its end byte), %05lXh bytes free\n", path.c_str(),
                   DescribeModuleType(type), static_cast<unsigned long>(memberSize + 1), FreeSpaceOf(image));
  return kExitSuccess;
}

bool IsHelp(const std::string& argument) {
  return argument == "--help" || argument == "-h" || argument == "/?";
}

}  // namespace

int RunCommand(const std::vector<std::string>& commandLine, std::ostream& out, std::ostream& err) {
  if (commandLine.size() == 1 && IsHelp(commandLine[0])) {
    out << kUsage;
    return kExitSuccess;
  }
  // Quiet unless asked: the program runs the tool in a new console, where every line
  // written costs it a noticeable wait.
  const bool verbose = !commandLine.empty() && commandLine[0] == kVerboseSwitch;
  const std::vector<std::string> arguments(commandLine.begin() + (verbose ? 1 : 0), commandLine.end());
  std::ostream* said = verbose ? &out : nullptr;
  if (arguments.size() < 2) {
    Fail(err, "", "expected an image file and a switch; see --help");
    return kExitFailure;
  }
  const std::string& image = arguments[0];
  const std::string& switchText = arguments[1];
  const bool report = EqualsIgnoreCase(switchText, kReportSwitch),
             list = EqualsIgnoreCase(switchText, kListSwitch);
  if (report || list || EqualsIgnoreCase(switchText, kCheckSwitch)) {
    if (arguments.size() != 2)
      return Fail(err, "", "unexpected argument after " + switchText + ": " + arguments[2]);
    return report || list ? Report(image, list, out, err) : Check(image, said, err);
  }
  uint16_t type = 0;
  if (!PictureTypeForSwitch(switchText, type))
    return Fail(err, "", "unknown switch " + switchText + "; see --help");
  if (arguments.size() != 3)
    return Fail(err, "",
                arguments.size() < 3 ? switchText + " needs \"release\" or a picture file"
                                     : "unexpected argument after " + arguments[2] + ": " + arguments[3]);
  if (EqualsIgnoreCase(arguments[2], kReleaseWord)) return Release(image, type, said, err);
  return Add(image, type, arguments[2], said, err);
}

}  // namespace modtool
