// Constants of the "-lh5-" bit stream and of the encoder's dictionary.
#ifndef LZH_LH5_FORMAT_H
#define LZH_LH5_FORMAT_H

namespace lzh {

constexpr int kDictionaryBits = 13;
constexpr int kDictionarySize = 1 << kDictionaryBits;  // 8192
constexpr int kMaxMatch = 256;
constexpr int kMinMatch = 3;

// Symbols 0 to 255 are literals and the rest are match lengths: 256 stands for length 3 and 509
// for length 256.
constexpr int kCharLenSymbols = 256 + kMaxMatch - kMinMatch + 1;  // 510
constexpr int kDistanceClasses = kDictionaryBits + 1;             // 14
constexpr int kCodeLengthSymbols = 19;
constexpr int kMaxCodeLength = 16;
// A binary tree with n leaves has n - 1 inner nodes, so 510 symbols take at most 1019 nodes.
constexpr int kMaxTreeNodes = 2 * kCharLenSymbols - 1;  // 1019

constexpr int kItemCountBits = 16;
constexpr int kCodeLengthCountBits = 5;
constexpr int kCharLenCountBits = 9;
constexpr int kDistanceCountBits = 4;
constexpr int kCodeLengthSpecialPosition = 3;
constexpr int kNoSpecialPosition = -1;

}  // namespace lzh

#endif
