// Builds the length-limited canonical Huffman codes that each "-lh5-" block carries.
#ifndef LZH_HUFFMAN_CODE_H
#define LZH_HUFFMAN_CODE_H

#include <cstdint>

#include "lh5_format.h"

namespace lzh {

// Scratch tables shared by every code built; callers keep one per encoder.
struct HuffmanWorkspace {
  uint16_t left[kMaxTreeNodes];
  uint16_t right[kMaxTreeNodes];
  uint16_t heap[kCharLenSymbols + 1];  // 1-based
  uint16_t leafOrder[kCharLenSymbols];
  uint16_t lengthCount[kMaxCodeLength + 1];
};

// Builds the code for n symbols (510, 19 or 14). `frequencies` holds 2n - 1 counters:
// the symbols' own, then room for the inner nodes. Fills one length (0 for an unused
// symbol, at most 16) and one code per symbol. Returns the root: an inner node (n or
// more) when two or more symbols occur, else the single symbol (0 when none occurs),
// with every length 0 and that symbol's code 0. frequencies[root] is then the total.
int BuildHuffmanCode(HuffmanWorkspace& workspace, int n, uint16_t* frequencies, uint8_t* lengths,
                     uint16_t* codes);

}  // namespace lzh

#endif
