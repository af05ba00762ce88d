/*
 * Settles whether a chip write may go ahead, from a yes given beforehand or an answer typed at the
 * terminal.
 */
#include "cli/chip/chip_confirm.h"

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

ChipConsent AskChipConsent(bool yesGiven, const std::string& question) {
  if (yesGiven) return ChipConsent::kYes;
  if (!isatty(0)) return ChipConsent::kNoTerminal;
  std::fprintf(stderr, "%s [y/N] ", question.c_str());
  std::fflush(stderr);
  char answer[64] = {};
  // End of input counts as a no, and so does an empty line: only y, Y or yes consents.
  if (!std::fgets(answer, sizeof answer, stdin)) return ChipConsent::kNo;
  const size_t length = std::strcspn(answer, "\r\n");
  answer[length] = '\0';
  return std::strcmp(answer, "y") == 0 || std::strcmp(answer, "Y") == 0 || std::strcmp(answer, "yes") == 0
             ? ChipConsent::kYes
             : ChipConsent::kNo;
}
