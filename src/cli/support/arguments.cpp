/*
 * Sorts a command's words into operands, switches and valued options by the names in its
 * OptionSpec. Parsing ends at the first fault, with the words read before it already stored in
 * arguments.
 */
#include "cli/support/arguments.h"

std::string Arguments::Value(const std::string& option) const {
  const auto found = values.find(option);
  return found == values.end() ? std::string() : found->second;
}

bool ParseArguments(int argc, char** argv, int first, const OptionSpec& spec, Arguments* arguments,
                    std::string* error) {
  bool optionsEnded = false;
  for (int i = first; i < argc; ++i) {
    const std::string word = argv[i];
    // The size test makes a lone "-" and an empty word operands.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      arguments->operands.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (spec.switches.count(word)) {
      if (!arguments->switches.insert(word).second) {
        *error = word + " is given twice";
        return false;
      }
    } else if (spec.withValue.count(word)) {
      if (i + 1 >= argc) {
        *error = word + " needs a value";
        return false;
      }
      // The next word is taken whatever it looks like: "-o --json" makes --json the value of -o.
      if (!arguments->values.emplace(word, argv[++i]).second) {
        *error = word + " is given twice";
        return false;
      }
    } else {
      *error = "unknown option " + word;
      return false;
    }
  }
  return true;
}
