#include "modtool/command.h"

#include <ostream>

#include "lzh/archive_writer.h"
#include "modtool/award_image.h"
#include "modtool/file_io.h"
#include "modtool/module_types.h"
#include "modtool/report.h"
#include "text_util.h"

namespace modtool {
namespace {

const char kUsage[] =
    "Usage: modtool IMAGE /d                 report the modules and the free space\n"
    "       modtool IMAGE /logo  release     remove the full-screen logo\n"
    "       modtool IMAGE /logo1 release     remove the Prism skin\n"
    "       modtool IMAGE /logo2 release     remove the further picture module\n"
    "       modtool IMAGE /logo7 release     remove the Cadenza skin\n"
    "       modtool IMAGE /logoN FILE        add FILE as that picture (stored under the name given)\n"
    "       modtool IMAGE --check            exit status 0 if the image would start, else 1\n"
    "       modtool --verbose IMAGE ...      any of these, saying what an edit or check did\n"
    "       modtool --help\n"
    "Switches are not case-sensitive. Every edit replaces the image as a whole or not at all.\n"
    "A successful edit or check prints nothing unless --verbose comes first; a failure prints\n"
    "one line on standard error and ends with exit status 1.\n";

const char kMessagePrefix[] = "modtool: ";
const char kReportSwitch[] = "/d";
const char kCheckSwitch[] = "--check";
const char kReleaseWord[] = "release";
const char kVerboseSwitch[] = "--verbose";
// A header size byte of 0xFF would end the module list, so the name may fill at most 254 - 25.
constexpr size_t kMaxStoredName = 229;
// Far beyond any picture a BIOS shows (a 640x480 true-colour BMP is under 1 MB); keeps a
// wrong file from exhausting memory.
constexpr size_t kMaxPictureSize = 16u << 20;

int Fail(std::ostream& err, const std::string& subject, const std::string& what) {
  err << kMessagePrefix << (subject.empty() ? "" : subject + ": ") << what << "\n";
  return kExitFailure;
}

bool LoadImage(const std::string& path, std::vector<uint8_t>& image, ImageLayout& layout, std::ostream& err) {
  std::string error;
  if (!ReadWholeFile(path, kMaxRomSize, image, error) || !ParseImage(image, layout, error)) {
    Fail(err, path, error);
    return false;
  }
  return true;
}

int Report(const std::string& path, std::ostream& out, std::ostream& err) {
  std::vector<uint8_t> image;
  ImageLayout layout;
  if (!LoadImage(path, image, layout, err)) return kExitFailure;
  out << FormatReport(layout);
  return kExitSuccess;
}

int Check(const std::string& path, std::ostream* out, std::ostream& err) {
  std::vector<uint8_t> image;
  std::string problem;
  if (!ReadWholeFile(path, kMaxRomSize, image, problem) || !CheckImage(image, problem))
    return Fail(err, path, problem);
  if (out) *out << path << ": image is sound\n";
  return kExitSuccess;
}

int Release(const std::string& path, uint16_t type, std::ostream* out, std::ostream& err) {
  std::vector<uint8_t> image;
  ImageLayout layout;
  if (!LoadImage(path, image, layout, err)) return kExitFailure;
  size_t removed = 0;
  std::string error;
  if (!ReleaseModules(image, layout, type, removed, error)) return Fail(err, path, error);
  if (removed == 0) {
    if (out) *out << Format("%s: no %s module; image unchanged\n", path.c_str(), DescribeModuleType(type));
    return kExitSuccess;
  }
  if (!ReplaceWholeFile(path, image, error)) return Fail(err, path, error);
  if (!out) return kExitSuccess;
  ParseImage(image, layout, error);
  *out << Format("%s: %s released, %05lXh bytes free\n", path.c_str(), DescribeModuleType(type),
                 static_cast<unsigned long>(layout.FreeSpace()));
  return kExitSuccess;
}

int Add(const std::string& path, uint16_t type, const std::string& picturePath, std::ostream* out,
        std::ostream& err) {
  std::vector<uint8_t> image;
  ImageLayout layout;
  if (!LoadImage(path, image, layout, err)) return kExitFailure;
  if (picturePath.size() > kMaxStoredName)
    return Fail(
        err, picturePath,
        Format("picture file name longer than %lu bytes", static_cast<unsigned long>(kMaxStoredName)));
  std::vector<uint8_t> picture;
  std::string error;
  if (!ReadWholeFile(picturePath, kMaxPictureSize, picture, error)) return Fail(err, picturePath, error);
  if (picture.empty()) return Fail(err, picturePath, "picture file is empty");
  std::vector<uint8_t> member = lzh::BuildLh5Member(picture.data(), picture.size(), picturePath, type, 0);
  if (!AddModule(image, layout, member, error) || !ReplaceWholeFile(path, image, error))
    return Fail(err, path, error);
  if (!out) return kExitSuccess;
  ParseImage(image, layout, error);
  *out << Format("%s: %s added (%06lXh bytes), %05lXh bytes free\n", path.c_str(), DescribeModuleType(type),
                 static_cast<unsigned long>(member.size()), static_cast<unsigned long>(layout.FreeSpace()));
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
  if (EqualsIgnoreCase(switchText, kReportSwitch) || EqualsIgnoreCase(switchText, kCheckSwitch)) {
    if (arguments.size() != 2)
      return Fail(err, "", "unexpected argument after " + switchText + ": " + arguments[2]);
    return EqualsIgnoreCase(switchText, kReportSwitch) ? Report(image, out, err) : Check(image, said, err);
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
