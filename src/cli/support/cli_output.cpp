/*
 * Tells results and refusals as text or JSON and gives the exit status that goes with a fault.
 * Refusals and usage faults go to standard error as one line; with JSON, a refusal is also an
 * object on standard output. The plan functions tell one RomWritePlan in either form and leave out
 * free-space figures of an image that is not intact.
 */
#include "cli/support/cli_output.h"

#include <cstdio>

#include "state/program_state.h"

namespace {
// Each line break character becomes a space, so a CR LF pair gives two.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string Modules(const std::vector<PlanModule>& modules) {
  std::string text;
  for (const PlanModule& module : modules)
    text += (text.empty() ? "" : ", ") + std::string(PlanModuleName(module.kind)) + " (" +
            std::to_string(module.size) + " bytes)";
  return text.empty() ? "nothing" : text;
}

void ModulesJson(JsonWriter& json, const char* key, const std::vector<PlanModule>& modules) {
  json.BeginArray(key);
  for (const PlanModule& module : modules)
    json.BeginObject().String("module", PlanModuleName(module.kind)).Number("size", module.size).EndObject();
  json.EndArray();
}
}  // namespace

// The status is returned so that a caller can refuse and leave in one statement.
int Refuse(const std::string& line, bool json) {
  std::fprintf(stderr, "lumora-rom: %s\n", OneLine(line).c_str());
  if (json) {
    JsonWriter out;
    out.BeginObject().Bool("ok", false).String("error", OneLine(line)).EndObject();
    Print(out.Text() + "\n");
  }
  return kExitFailure;
}

int UsageFault(const char* command, const std::string& line) {
  std::fprintf(stderr, "lumora-rom %s: %s; see lumora-rom %s --help\n", command, OneLine(line).c_str(),
               command);
  return kExitUsage;
}

void Print(const std::string& text) {
  // Writing by length keeps null bytes inside text. The flush puts this text ahead of what a child
  // process later writes to the same output.
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

std::string SpaceText(uint32_t space) {
  return space == kFreeSpaceUnknown ? "unknown" : std::to_string(space) + " bytes";
}

std::string PlanText(const RomWritePlan& plan, const std::string& outFile) {
  std::string text = "Write plan for ROM " + std::to_string(plan.rom) + " (" + outFile + "):\n";
  // An unchanged plan ends here, without modules or free space.
  if (plan.unchanged) return text + "  the same bytes as the ROM holds now\n";
  if (!plan.beforeIntact) text += "  its current content is damaged; the whole ROM is replaced\n";
  if (plan.beforeIntact) text += "  removes: " + Modules(plan.removed) + "\n";
  text += "  adds: " + Modules(plan.added) + "\n";
  // One line holds both figures, so either image being damaged drops it; PlanJson tests each side
  // by itself.
  if (plan.beforeIntact && plan.afterIntact)
    text += "  free space: " + std::to_string(plan.freeBefore) + " bytes now, " +
            std::to_string(plan.freeAfter) + " bytes after the write\n";
  return text;
}

void PlanJson(JsonWriter& json, const RomWritePlan& plan, const std::string& outFile) {
  json.BeginObject().Number("rom", plan.rom).String("file", outFile).Bool("unchanged", plan.unchanged);
  json.Bool("current_intact", plan.beforeIntact);
  // Unlike in the text, both lists are written even for an unchanged plan or a damaged ROM, so a
  // reader always finds the keys.
  ModulesJson(json, "removes", plan.removed);
  ModulesJson(json, "adds", plan.added);
  if (plan.beforeIntact) json.Number("free_before", plan.freeBefore);
  if (plan.afterIntact) json.Number("free_after", plan.freeAfter);
  json.EndObject();
}

std::string WrittenText(const std::string& outFile) {
  return "Wrote " + outFile +
         ". Write it to the flash ROM with your flash tool, and keep the copy you read.\n";
}
