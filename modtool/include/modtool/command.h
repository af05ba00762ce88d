// The tool's command line: IMAGE /d, IMAGE /logoN release, IMAGE /logoN FILE, IMAGE --check
// and --help, each but --help optionally after --verbose. Switches compare without regard to
// case; the program's own name plays no part.
#ifndef MODTOOL_COMMAND_H
#define MODTOOL_COMMAND_H

#include <iosfwd>
#include <string>
#include <vector>

namespace modtool {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;  // also: the image would not start (--check)

// Runs one command given the arguments after the program's name. The report and the help go
// to out; a successful edit or check writes nothing unless the first argument is --verbose,
// which then writes one line on out. Each failure is one line on err. Returns the exit
// status. The image is either replaced as a whole or left exactly as it was.
int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// What one run of the tool gives: its exit status and what it writes on its standard output
// and its standard error.
struct ToolRun {
  int status = kExitFailure;
  std::string out;
  std::string err;
};

// The whole tool as one call, as its program runs: RunCommand, --version, and a lack of memory
// told in one failure line with nothing on out. Holds no state between calls, so a program that
// links the tool may call it any number of times.
ToolRun RunTool(const std::vector<std::string>& arguments);

}  // namespace modtool

#endif
