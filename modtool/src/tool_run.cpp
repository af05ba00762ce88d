#include <new>
#include <sstream>

#include "modtool/command.h"
#include "state/version.h"

namespace modtool {

ToolRun RunTool(const std::vector<std::string>& arguments) {
  ToolRun run;
  if (arguments.size() == 1 && arguments[0] == "--version") {
    run.status = kExitSuccess;
    run.out = std::string("modtool ") + kLumoraVersion + "\n";
    return run;
  }
  try {
    std::ostringstream out, err;
    run.status = RunCommand(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
  } catch (const std::bad_alloc&) {
    run.status = kExitFailure;
    run.out.clear();
    run.err = "modtool: out of memory\n";
  }
  return run;
}

}  // namespace modtool
