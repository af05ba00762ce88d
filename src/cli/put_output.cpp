#include "put_output.h"

#include "cli_output.h"

std::string PutOutput::Name() const { return session ? session->Describe() : out; }

int FinishPut(const PutOutput& to, int rom, const std::vector<uint8_t>& before,
              const std::vector<uint8_t>& after, const std::vector<OutputFile>& extra,
              const std::string& lines, const std::function<void(JsonWriter&)>& addJson) {
  std::string error;
  if (to.session) {
    if (!extra.empty() && !WriteOutputFiles(extra, &error))
      return Refuse(error + "; " + to.Name() + " is not written", to.json);
    return WriteToChip(*to.session, to.chip, rom, after, lines, addJson);
  }
  std::vector<OutputFile> files{{to.outPath, after}};
  files.insert(files.end(), extra.begin(), extra.end());
  if (!WriteOutputFiles(files, &error)) return Refuse(error, to.json);
  const RomWritePlan plan = PlanRomWrite(rom, before, after, std::string());
  if (to.json) {
    JsonWriter json;
    json.BeginObject().Bool("ok", true);
    addJson(json);
    json.BeginArray("plan");
    PlanJson(json, plan, to.out);
    json.EndArray().EndObject();
    Print(json.Text() + "\n");
  } else {
    Print(lines + PlanText(plan, to.out) + WrittenText(to.out));
  }
  return kExitSuccess;
}
