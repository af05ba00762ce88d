/*
 * Tells the progress of chip work on standard error: whole lines through Tell, and a block count
 * that a terminal sees rewritten in place while a pipe or log gets separate lines.
 */
#include "cli/chip/chip_steps.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

ChipSteps::ChipSteps() : terminal_(isatty(2) != 0) {}

void ChipSteps::EndCountLine() {
  if (countShown_) std::fputc('\n', stderr);
  countShown_ = false;
}

void ChipSteps::Tell(const std::string& line) {
  EndCountLine();
  std::fprintf(stderr, "%s\n", line.c_str());
}

void ChipSteps::Block(size_t done, size_t total, bool writingBack) {
  const char* what = writingBack ? "writing back the content from before" : "writing";
  if (!terminal_) {
    // Off a terminal the line names the block after those done: 2 done of 8 gives "block 3 of 8".
    if (done == total)
      std::fprintf(stderr, "%s: %zu of %zu blocks done\n", what, done, total);
    else
      std::fprintf(stderr, "%s: block %zu of %zu\n", what, done + 1, total);
    return;
  }
  std::fprintf(stderr, "\r%s: %zu of %zu blocks done", what, done, total);
  std::fflush(stderr);
  countShown_ = true;
}

ChipWriteSteps ChipSteps::WriteSteps() {
  // Both callbacks hold a pointer to this object, so it must outlive them.
  ChipWriteSteps steps;
  steps.block = [this](size_t done, size_t total, bool writingBack) { Block(done, total, writingBack); };
  steps.readBack = [this](bool writingBack) {
    Tell(writingBack ? "reading the whole chip back to compare it with its content from before"
                     : "reading the whole chip back to compare it with the plan");
  };
  return steps;
}
