// The command line of one lumora-rom command: its operands, the options that take a value and
// the switches, read against what the command knows.
#ifndef LUMORA_CLI_SUPPORT_ARGUMENTS_H
#define LUMORA_CLI_SUPPORT_ARGUMENTS_H

#include <map>
#include <set>
#include <string>
#include <vector>

struct OptionSpec {
  std::set<std::string> withValue;  // "-o", "--target", ...
  std::set<std::string> switches;   // "--json", "--no-centre", ...
};

struct Arguments {
  std::vector<std::string> operands;
  std::map<std::string, std::string> values;
  std::set<std::string> switches;

  bool Has(const std::string& option) const { return values.count(option) || switches.count(option); }
  std::string Value(const std::string& option) const;  // empty when not given
};

// Reads argv[first..argc). "--" makes every later word an operand; a word starting with "-"
// (other than "-" itself) must be a known option. False with a one-line reason: an unknown
// option, one given twice, or an option without its value.
bool ParseArguments(int argc, char** argv, int first, const OptionSpec& spec, Arguments* arguments,
                    std::string* error);

#endif
