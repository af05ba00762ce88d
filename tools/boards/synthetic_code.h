// Synthetic firmware contents: code-like bytes that compress with -lh5- about as well as real
// BIOS code does (to roughly 55 to 65 % of their size), and incompressible blobs.
#ifndef BOARDS_SYNTHETIC_CODE_H
#define BOARDS_SYNTHETIC_CODE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// size bytes of 16-bit real-mode code with its data: routines, jump tables, message strings.
// The texts (board name, version) appear among the strings, as in a real BIOS.
std::vector<uint8_t> MakeCodeLikeData(size_t size, uint64_t seed, const std::vector<std::string>& texts);

// size bytes that do not compress (such as an encrypted processor update).
std::vector<uint8_t> MakeRandomData(size_t size, uint64_t seed);

#endif
