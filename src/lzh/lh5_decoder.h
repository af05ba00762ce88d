// Decodes "-lh4-" and "-lh5-" bit streams. Both decode alike, with the 8192-byte ring and
// 14 distance classes: a "-lh4-" writer keeps its matches within 4096 bytes, but a stream
// that uses a 14th class or a farther distance is still one its peers decode.
// Errors are returned, never raised, so any caller can decode safely.
#ifndef LZH_LH5_DECODER_H
#define LZH_LH5_DECODER_H

#include <cstddef>
#include <cstdint>

#include "byte_stream.h"
#include "lh5_format.h"

namespace lzh {

enum class DecodeStatus {
  kOk,
  kBadTable,   // code lengths that cannot form a complete code, or counts past a table
  kTruncated,  // strict decoding needed bits past the member's compressed size
};

// What the last block header said, for inspection.
struct BlockHeaderInfo {
  unsigned itemCount = 0;
  bool singleCodeLengthSymbol = false;  // the 5 + 5 bit form
  unsigned codeLengthSymbol = 0;        // that symbol
  bool singleCharLenSymbol = false;     // the 9 + 9 bit form
  unsigned charLenSymbol = 0;           // that symbol
  bool singleDistanceClass = false;     // the 4 + 4 bit form
  unsigned distanceClass = 0;           // that class
};

class Lh5Decoder {
 public:
  // The process's one decoder, obtained at first use; nullptr when memory is short.
  static Lh5Decoder* Instance();

  // Starts a member whose data `source` gives. Member data past the end of the file reads as 0xFF, and past
  // compressedSize as 0; when strict, using any bit past compressedSize fails with kTruncated instead.
  void Start(ByteSource& source, uint32_t compressedSize, bool strict);

  // Decodes the next n (1 to PieceSize()) bytes into Piece(), from index 0. The ring is
  // also the dictionary for the next piece, and a match may continue into it.
  DecodeStatus DecodePiece(unsigned n);
  const uint8_t* Piece() const { return ring_; }
  unsigned PieceSize() const { return kRingMask + 1; }

  // One item at a time: a literal (symbol below 256, distance 0) or a match of length
  // symbol - 253 at distance distance + 1. Not to be mixed with DecodePiece.
  DecodeStatus ReadItem(unsigned& symbol, unsigned& distance);
  const BlockHeaderInfo& LastBlockHeader() const { return block_; }
  unsigned BlocksRead() const { return blocksRead_; }

  // Bits taken so far, look-ahead excluded.
  uint64_t BitsConsumed() const { return bytesFetched_ * 8 - bitCount_; }

 private:
  Lh5Decoder() = default;

  void FetchChunk();
  void Refill();
  void RefillSlowly();
  unsigned Peek16() const { return static_cast<unsigned>(bits_ >> 48); }
  unsigned Take(int n);
  unsigned GetBits(int n);
  DecodeStatus CheckOverrun() const;

  DecodeStatus ReadBlockHeader();
  DecodeStatus ReadSmallLengths(int n, int countBits, int special, bool& single, unsigned& value);
  DecodeStatus ReadCharLenLengths();
  DecodeStatus DecodeCharLen(unsigned& symbol);
  DecodeStatus DecodeDistance(unsigned& distance);
  bool BuildTable(int symbols, const uint8_t* lengths, int tableBits, uint16_t* table);
  unsigned WalkTree(unsigned node, int symbols, int tableBits) const;

  static constexpr int kCharLenTableBits = 12;
  static constexpr int kSmallTableBits = 8;
  static constexpr unsigned kNoSymbol = 0xFFFF;
  static constexpr size_t kChunkSize = 4096;
  static constexpr unsigned kRingMask = kDictionarySize - 1;

  // Bit reader: the next bits, most significant first.
  uint64_t bits_ = 0;
  int bitCount_ = 0;
  const uint8_t* in_ = nullptr;
  const uint8_t* inEnd_ = nullptr;
  ByteSource* source_ = nullptr;
  uint32_t compressedLeft_ = 0;
  uint32_t compressedSize_ = 0;
  uint64_t bytesFetched_ = 0;
  bool strict_ = false;

  uint16_t blockItemsLeft_ = 0;
  unsigned copyLeft_ = 0;
  unsigned copySource_ = 0;
  BlockHeaderInfo block_;
  unsigned blocksRead_ = 0;

  uint8_t charLenLength_[kCharLenSymbols];
  uint8_t smallLength_[kCodeLengthSymbols];  // code-length code, then distance classes
  uint16_t charLenTable_[1 << kCharLenTableBits];
  uint16_t smallTable_[1 << kSmallTableBits];
  uint16_t left_[kMaxTreeNodes];
  uint16_t right_[kMaxTreeNodes];
  uint8_t chunk_[kChunkSize];
  uint8_t ring_[kDictionarySize];
};

}  // namespace lzh

#endif
