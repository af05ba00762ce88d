// match_tree_corpus_check FILE...: the encoder's match tree against the plain tree at every
// position of each file; prints each file's verdict, exits 1 when any file disagrees or
// cannot be read.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tree_lockstep.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: match_tree_corpus_check FILE...\n");
    return 2;
  }
  int failed = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      std::printf("FAIL %s: cannot be read\n", argv[i]);
      ++failed;
      continue;
    }
    const std::string disagreement = lzh_test::FirstTreeDisagreement(data.data(), data.size());
    if (disagreement.empty()) {
      std::printf("same  %s (%zu bytes)\n", argv[i], data.size());
    } else {
      std::printf("FAIL %s: %s\n", argv[i], disagreement.c_str());
      ++failed;
    }
  }
  std::printf("%d of %d files disagree\n", failed, argc - 1);
  return failed == 0 ? 0 : 1;
}
