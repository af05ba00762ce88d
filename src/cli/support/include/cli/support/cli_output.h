// How lumora-rom tells its results: text on standard output, or one JSON object with --json;
// every refusal one line on standard error (and, with --json, as the object too).
#ifndef LUMORA_CLI_SUPPORT_CLI_OUTPUT_H
#define LUMORA_CLI_SUPPORT_CLI_OUTPUT_H

#include <string>

#include "cli/support/json_writer.h"
#include "commands/write_plan.h"

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Tells the refusal and answers kExitFailure.
int Refuse(const std::string& line, bool json);

// Tells a usage fault of command and answers kExitUsage.
int UsageFault(const char* command, const std::string& line);

// Writes text to standard output as it is.
void Print(const std::string& text);

// The text form of a free-space figure: "N bytes", or "unknown" for a failed query.
std::string SpaceText(uint32_t space);

// The write plan of one output file: what its ROM loses and gains and its free space.
std::string PlanText(const RomWritePlan& plan, const std::string& outFile);
void PlanJson(JsonWriter& json, const RomWritePlan& plan, const std::string& outFile);

// The reminder after a file was written for a flash tool.
std::string WrittenText(const std::string& outFile);

#endif
