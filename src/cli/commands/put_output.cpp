/*
 * Finishes an edit by delivering its bytes: an optional trial start comes first, then either the
 * chip write of an open session or the output files. A refusal in the trial ends the job before
 * the chip or an output file is written. The trial's result is joined to the edit's own text and
 * JSON before the route is chosen, so both routes tell the same.
 */
#include "cli/commands/put_output.h"

#include "cli/support/cli_output.h"
#include "cli/support/cli_paths.h"
#include "cli/support/start_judge_call.h"
#include "cli/support/work_folder.h"

std::string PutOutput::Name() const { return session ? session->Describe() : out; }

std::string ToolRefusalLine(const std::string& reason, const std::string& notWritten) {
  return "the module tool refused the edit: " + reason + "; " + notWritten + " is not written";
}

namespace {
// Starts after on an emulated board (it is written into a work folder of its own); true when it
// starts, with *seen what the try saw, else *seen the refusal.
bool TryEdited(const PutOutput& to, const std::vector<uint8_t>& after, std::string* seen) {
  const std::string name = to.session ? "the edited chip content" : "the edited image";
  std::string error, output;
  // Its destructor runs on every return below, removing the tried image and putting the current
  // directory back.
  WorkFolder work;
  if (!work.Open(&error)) {
    *seen = name + " cannot be tried (" + error + "); " + to.Name() + " is not written";
    return false;
  }
  const std::string path = work.PathOf("tried.bin");
  if (!WriteOutputFiles({{path, after}}, &error)) {
    *seen = name + " cannot be tried (" + error + "); " + to.Name() + " is not written";
    return false;
  }
  std::vector<std::string> words = {path, "--name", name};
  words.insert(words.end(), to.tryWords.begin(), to.tryWords.end());
  const int status = RunStartJudge(words, &output, &error);
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  // A negative status means the judge could not be run, with the reason in error; a positive one
  // leaves the judge's own words in output, and these become the refusal.
  if (status == 0) {
    *seen = output;
    return true;
  }
  *seen = (status < 0 ? name + ": cannot be tried: " + error : output) + "; " + to.Name() + " is not written";
  return false;
}
}  // namespace

int FinishPut(const PutOutput& to, int rom, const std::vector<uint8_t>& before, const PutEdit& edit) {
  const std::vector<uint8_t>& after = edit.after;
  const std::vector<OutputFile>& extra = edit.extra;
  const std::string& lines = edit.lines;
  const std::function<void(JsonWriter&)>& addJson = edit.json;
  std::string error, tried;
  if (to.tryFirst && !TryEdited(to, after, &tried)) return Refuse(tried, to.json);
  // An empty tried adds no line: either no trial was asked for or it had nothing to tell.
  const std::string told = tried.empty() ? lines : lines + "Tried: " + tried + "\n";
  const auto toldJson = [&](JsonWriter& json) {
    addJson(json);
    if (!tried.empty()) json.String("tried", tried);
  };
  if (to.session) {
    // The extra files go first, so a failure here leaves the chip unwritten.
    if (!extra.empty() && !WriteOutputFiles(extra, &error))
      return Refuse(error + "; " + to.Name() + " is not written", to.json);
    return WriteToChip(*to.session, to.chip, rom, after, told, toldJson);
  }
  // Image and extras go in one call because WriteOutputFiles works all or none: an extra that
  // fails also undoes the image.
  std::vector<OutputFile> files{{to.outPath, after}};
  files.insert(files.end(), extra.begin(), extra.end());
  if (!WriteOutputFiles(files, &error)) return Refuse(error, to.json);
  // The plan compares the two images in memory and is told only once the files are written.
  const RomWritePlan plan = PlanRomWrite(rom, before, after, std::string());
  if (to.json) {
    JsonWriter json;
    json.BeginObject().Bool("ok", true);
    toldJson(json);
    json.BeginArray("plan");
    PlanJson(json, plan, to.out);
    json.EndArray().EndObject();
    Print(json.Text() + "\n");
  } else {
    Print(told + PlanText(plan, to.out) + WrittenText(to.out));
  }
  return kExitSuccess;
}
