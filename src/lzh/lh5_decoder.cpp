#include "lh5_decoder.h"

#include <cstring>
#include <new>

#include "codec_memory.h"

#if defined(__GNUC__)
#define LZH_HOT_INLINE inline __attribute__((always_inline))
#define LZH_COLD __attribute__((noinline))
#else
#define LZH_HOT_INLINE inline
#define LZH_COLD
#endif

namespace lzh {
namespace {

// Member data once the compressed size is used up.
const uint8_t kZeros[4096] = {};

// Matches at least this long are copied in blocks; shorter ones cost less byte by byte.
// Measured in the Win32 build under Wine, a block copy from length 3 on decodes binaries,
// text and pictures about a tenth slower; from 16 binaries still lose; 64 is at least as
// fast as 32 and 128 there and natively, and keeps runs of zeros above 4 GB/s in both.
constexpr unsigned kBlockCopyLength = 64;
constexpr unsigned kCopyBlock = 16;

// One block through a temporary, so source and destination may overlap.
inline void CopyBlock(uint8_t* to, const uint8_t* from) {
  uint8_t block[kCopyBlock];
  std::memcpy(block, from, kCopyBlock);
  std::memcpy(to, block, kCopyBlock);
}

// ring[r + k] = ring[source + k] for k = 0 to length - 1 in turn, a block at a time: writes
// never pass r + length, since the ring beyond holds the dictionary of the piece.
void CopyMatch(uint8_t* ring, unsigned r, unsigned source, unsigned length) {
  if (source == r) return;  // the distance is the whole ring: every byte stays
  uint8_t* const out = ring + r;
  const uint8_t* const in = ring + source;
  unsigned k = 0;
  if (source > r || r - source >= kCopyBlock) {
    // Each block reads only bytes that are final: ahead of the writes, or at least a block
    // behind them.
    for (; k + kCopyBlock <= length; k += kCopyBlock) CopyBlock(out + k, in + k);
    for (; k < length; ++k) out[k] = in[k];
    return;
  }
  const unsigned d = r - source;
  if (d == 1) {
    std::memset(out, *in, length);
    return;
  }
  // A short period: the d bytes before r repeat. Every block is a window into that
  // pattern laid out twice a block long, starting at the block's phase within the period.
  uint8_t pattern[2 * kCopyBlock];
  for (unsigned i = 0, j = 0; i < sizeof(pattern); ++i) {
    pattern[i] = in[j];
    if (++j == d) j = 0;
  }
  const unsigned step = kCopyBlock % d;
  unsigned phase = 0;
  for (; k + kCopyBlock <= length; k += kCopyBlock) {
    std::memcpy(out + k, pattern + phase, kCopyBlock);
    phase += step;
    if (phase >= d) phase -= d;
  }
  for (unsigned i = phase; k < length; ++k, ++i) out[k] = pattern[i];
}

// Copies the next bytes of a match, in effect one at a time from source to r, both
// advancing and source wrapping at the ring's end; stops when r reaches n. Returns the
// count not copied.
unsigned CopyMatchUpTo(uint8_t* ring, unsigned mask, unsigned n, unsigned& r, unsigned& source,
                       unsigned length) {
  while (length > 0 && r < n) {
    unsigned run = length;
    if (run > n - r) run = n - r;
    if (run > mask + 1 - source) run = mask + 1 - source;
    if (run < kBlockCopyLength) {
      for (unsigned k = 0; k < run; ++k) ring[r + k] = ring[source + k];
    } else {
      CopyMatch(ring, r, source, run);
    }
    r += run;
    source = (source + run) & mask;
    length -= run;
  }
  return length;
}

uint64_t LoadBigEndian64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

Lh5Decoder* Lh5Decoder::Instance() {
  static Lh5Decoder* decoder = nullptr;
  if (decoder == nullptr) {
    void* memory = AllocateCodecMemory(sizeof(Lh5Decoder));
    if (memory != nullptr) decoder = new (memory) Lh5Decoder();
  }
  return decoder;
}

void Lh5Decoder::Start(ByteSource& source, uint32_t compressedSize, bool strict) {
  source_ = &source;
  compressedSize_ = compressedSize;
  compressedLeft_ = compressedSize;
  strict_ = strict;
  bytesFetched_ = 0;
  bits_ = 0;
  bitCount_ = 0;
  in_ = inEnd_ = nullptr;
  blockItemsLeft_ = 0;
  copyLeft_ = 0;
  copySource_ = 0;
  blocksRead_ = 0;
  block_ = BlockHeaderInfo();
  // A corrupt stream may refer to bytes before its start: they read as zeros, never as
  // what an earlier member left.
  std::memset(ring_, 0, sizeof(ring_));
  Refill();
}

void Lh5Decoder::FetchChunk() {
  if (compressedLeft_ == 0) {
    in_ = kZeros;
    inEnd_ = kZeros + sizeof(kZeros);
  } else {
    const size_t want = compressedLeft_ < kChunkSize ? compressedLeft_ : kChunkSize;
    const size_t got = source_->Read(chunk_, want);
    if (got < want) std::memset(chunk_ + got, 0xFF, want - got);  // past the end of the file
    compressedLeft_ -= static_cast<uint32_t>(want);
    in_ = chunk_;
    inEnd_ = chunk_ + want;
  }
  bytesFetched_ += static_cast<uint64_t>(inEnd_ - in_);
}

// Tops the bit buffer up to at least 56 bits.
LZH_HOT_INLINE void Lh5Decoder::Refill() {
  if (inEnd_ - in_ >= 8) {
    // Whole bytes that fit; the bits of a partly fitting byte are ORed in again next time.
    bits_ |= LoadBigEndian64(in_) >> bitCount_;
    const int bytes = (63 - bitCount_) >> 3;
    in_ += bytes;
    bitCount_ += bytes * 8;
    return;
  }
  RefillSlowly();
}

LZH_COLD void Lh5Decoder::RefillSlowly() {
  while (bitCount_ <= 56) {
    if (in_ == inEnd_) FetchChunk();
    bits_ |= static_cast<uint64_t>(*in_++) << (56 - bitCount_);
    bitCount_ += 8;
  }
}

LZH_HOT_INLINE unsigned Lh5Decoder::Take(int n) {
  const unsigned value = static_cast<unsigned>((bits_ >> 1) >> (63 - n));  // 0 for n == 0
  bits_ <<= n;
  bitCount_ -= n;
  return value;
}

LZH_HOT_INLINE unsigned Lh5Decoder::GetBits(int n) {
  if (bitCount_ < n) Refill();
  return Take(n);
}

DecodeStatus Lh5Decoder::CheckOverrun() const {
  const uint64_t unread = static_cast<uint64_t>(inEnd_ - in_);
  const uint64_t consumed = (bytesFetched_ - unread) * 8 - static_cast<uint64_t>(bitCount_);
  return consumed > static_cast<uint64_t>(compressedSize_) * 8 ? DecodeStatus::kTruncated : DecodeStatus::kOk;
}

// Follows the bits after the table index down the tree; kNoSymbol if they run out.
LZH_COLD unsigned Lh5Decoder::WalkTree(unsigned node, int symbols, int tableBits) const {
  const unsigned peek = Peek16();
  unsigned mask = 1u << (15 - tableBits);
  while (node >= static_cast<unsigned>(symbols)) {
    if (mask == 0) return kNoSymbol;
    node = (peek & mask) ? right_[node] : left_[node];
    mask >>= 1;
  }
  return node;
}

// Canonical codes: shorter lengths first, ascending symbols within a length. Codes longer
// than the table index continue in a tree whose nodes are numbered from `symbols` up.
bool Lh5Decoder::BuildTable(int symbols, const uint8_t* lengths, int tableBits, uint16_t* table) {
  uint32_t count[kMaxCodeLength + 1] = {};
  for (int s = 0; s < symbols; ++s) count[lengths[s]]++;
  uint32_t start[kMaxCodeLength + 2];
  start[1] = 0;
  for (int i = 1; i <= kMaxCodeLength; ++i) start[i + 1] = start[i] + (count[i] << (kMaxCodeLength - i));
  // Only a complete code fills the table; one that claims more codes than exist (a sum
  // that 16-bit arithmetic would wrap to 0) would send the fill past it. All lengths 0
  // leave an all-zero table: every lookup gives symbol 0 with no bits.
  if (start[kMaxCodeLength + 1] != (1u << kMaxCodeLength) && start[kMaxCodeLength + 1] != 0) return false;

  const int jut = kMaxCodeLength - tableBits;
  const unsigned tableSize = 1u << tableBits;
  for (unsigned i = start[tableBits + 1] >> jut; i < tableSize; ++i) table[i] = 0;
  unsigned avail = static_cast<unsigned>(symbols);
  for (int s = 0; s < symbols; ++s) {
    const int length = lengths[s];
    if (length == 0) continue;
    const uint32_t code = start[length];
    start[length] += 1u << (kMaxCodeLength - length);
    if (length <= tableBits) {
      const unsigned first = code >> jut;
      const unsigned entries = 1u << (tableBits - length);
      for (unsigned k = 0; k < entries; ++k) table[first + k] = static_cast<uint16_t>(s);
      continue;
    }
    uint16_t* p = &table[code >> jut];
    uint32_t rest = code << tableBits;
    for (int i = length - tableBits; i > 0; --i) {
      if (*p == 0) {
        if (avail >= static_cast<unsigned>(kMaxTreeNodes)) return false;
        left_[avail] = right_[avail] = 0;
        *p = static_cast<uint16_t>(avail++);
      }
      p = (rest & 0x8000) ? &right_[*p] : &left_[*p];
      rest <<= 1;
    }
    *p = static_cast<uint16_t>(s);
  }
  return true;
}

DecodeStatus Lh5Decoder::ReadSmallLengths(int n, int countBits, int special, bool& single, unsigned& value) {
  const unsigned m = GetBits(countBits);
  if (m == 0) {
    const unsigned v = GetBits(countBits);
    if (v >= static_cast<unsigned>(n)) return DecodeStatus::kBadTable;
    std::memset(smallLength_, 0, static_cast<size_t>(n));
    for (uint16_t& entry : smallTable_) entry = static_cast<uint16_t>(v);
    single = true;
    value = v;
    return DecodeStatus::kOk;
  }
  if (m > static_cast<unsigned>(n)) return DecodeStatus::kBadTable;
  unsigned i = 0;
  while (i < m) {
    if (bitCount_ < 16) Refill();
    const unsigned peek = Peek16();
    unsigned length = peek >> 13;
    if (length == 7) {
      // Lengths of 7 or more: one more 1 bit for each further unit, then a 0 bit.
      for (unsigned mask = 1u << 12; peek & mask; mask >>= 1) ++length;
    }
    if (length > static_cast<unsigned>(kMaxCodeLength)) return DecodeStatus::kBadTable;
    Take(length < 7 ? 3 : static_cast<int>(length) - 3);
    smallLength_[i++] = static_cast<uint8_t>(length);
    if (static_cast<int>(i) == special) {
      // i + zeros stays within the first six entries.
      for (unsigned zeros = GetBits(2); zeros > 0; --zeros) smallLength_[i++] = 0;
    }
  }
  while (i < static_cast<unsigned>(n)) smallLength_[i++] = 0;
  return BuildTable(n, smallLength_, kSmallTableBits, smallTable_) ? DecodeStatus::kOk
                                                                   : DecodeStatus::kBadTable;
}

DecodeStatus Lh5Decoder::ReadCharLenLengths() {
  const unsigned m = GetBits(kCharLenCountBits);
  if (m == 0) {
    const unsigned v = GetBits(kCharLenCountBits);
    if (v >= static_cast<unsigned>(kCharLenSymbols)) return DecodeStatus::kBadTable;
    std::memset(charLenLength_, 0, sizeof(charLenLength_));
    for (uint16_t& entry : charLenTable_) entry = static_cast<uint16_t>(v);
    block_.singleCharLenSymbol = true;
    block_.charLenSymbol = v;
    return DecodeStatus::kOk;
  }
  if (m > static_cast<unsigned>(kCharLenSymbols)) return DecodeStatus::kBadTable;
  unsigned i = 0;
  while (i < m) {
    if (bitCount_ < 32) Refill();
    unsigned t = smallTable_[Peek16() >> (16 - kSmallTableBits)];
    if (t >= static_cast<unsigned>(kCodeLengthSymbols)) {
      t = WalkTree(t, kCodeLengthSymbols, kSmallTableBits);
      if (t == kNoSymbol) return DecodeStatus::kBadTable;
    }
    Take(smallLength_[t]);
    if (t <= 2) {
      const unsigned zeros = t == 0 ? 1 : t == 1 ? Take(4) + 3 : Take(kCharLenCountBits) + 20;
      if (i + zeros > static_cast<unsigned>(kCharLenSymbols)) return DecodeStatus::kBadTable;
      std::memset(charLenLength_ + i, 0, zeros);
      i += zeros;
    } else {
      charLenLength_[i++] = static_cast<uint8_t>(t - 2);
    }
  }
  std::memset(charLenLength_ + i, 0, kCharLenSymbols - i);
  return BuildTable(kCharLenSymbols, charLenLength_, kCharLenTableBits, charLenTable_)
             ? DecodeStatus::kOk
             : DecodeStatus::kBadTable;
}

LZH_COLD DecodeStatus Lh5Decoder::ReadBlockHeader() {
  block_ = BlockHeaderInfo();
  blockItemsLeft_ = static_cast<uint16_t>(GetBits(kItemCountBits));
  block_.itemCount = blockItemsLeft_;
  DecodeStatus status = ReadSmallLengths(kCodeLengthSymbols, kCodeLengthCountBits, kCodeLengthSpecialPosition,
                                         block_.singleCodeLengthSymbol, block_.codeLengthSymbol);
  if (status != DecodeStatus::kOk) return status;
  status = ReadCharLenLengths();
  if (status != DecodeStatus::kOk) return status;
  status = ReadSmallLengths(kDistanceClasses, kDistanceCountBits, kNoSpecialPosition,
                            block_.singleDistanceClass, block_.distanceClass);
  if (status != DecodeStatus::kOk) return status;
  ++blocksRead_;
  return DecodeStatus::kOk;
}

LZH_HOT_INLINE DecodeStatus Lh5Decoder::DecodeCharLen(unsigned& symbol) {
  if (blockItemsLeft_ == 0) {
    const DecodeStatus status = ReadBlockHeader();
    if (status != DecodeStatus::kOk) return status;
  }
  --blockItemsLeft_;  // a count of 0 wraps, as the item count is 16 bits
  if (bitCount_ < kMaxCodeLength) Refill();
  unsigned j = charLenTable_[Peek16() >> (16 - kCharLenTableBits)];
  if (j >= static_cast<unsigned>(kCharLenSymbols)) {
    j = WalkTree(j, kCharLenSymbols, kCharLenTableBits);
    if (j == kNoSymbol) return DecodeStatus::kBadTable;
  }
  Take(charLenLength_[j]);
  symbol = j;
  return DecodeStatus::kOk;
}

LZH_HOT_INLINE DecodeStatus Lh5Decoder::DecodeDistance(unsigned& distance) {
  if (bitCount_ < kMaxCodeLength + kDictionaryBits - 1) Refill();
  unsigned j = smallTable_[Peek16() >> (16 - kSmallTableBits)];
  if (j >= static_cast<unsigned>(kDistanceClasses)) {
    j = WalkTree(j, kDistanceClasses, kSmallTableBits);
    if (j == kNoSymbol) return DecodeStatus::kBadTable;
  }
  Take(smallLength_[j]);
  distance = j == 0 ? 0 : (1u << (j - 1)) + Take(static_cast<int>(j) - 1);
  return DecodeStatus::kOk;
}

DecodeStatus Lh5Decoder::ReadItem(unsigned& symbol, unsigned& distance) {
  distance = 0;
  DecodeStatus status = DecodeCharLen(symbol);
  if (status == DecodeStatus::kOk && symbol >= 256) status = DecodeDistance(distance);
  if (status == DecodeStatus::kOk && strict_) status = CheckOverrun();
  return status;
}

DecodeStatus Lh5Decoder::DecodePiece(unsigned n) {
  uint8_t* const ring = ring_;
  const unsigned mask = kRingMask;
  // r stays in a register: the rare calls that move it get a copy.
  unsigned r = 0;
  {
    unsigned at = r;
    copyLeft_ = CopyMatchUpTo(ring, mask, n, at, copySource_, copyLeft_);
    r = at;
  }
  while (r < n) {
    unsigned c;
    DecodeStatus status = DecodeCharLen(c);
    if (status != DecodeStatus::kOk) return status;
    if (c < 256) {
      ring[r++] = static_cast<uint8_t>(c);
      continue;
    }
    unsigned distance;
    status = DecodeDistance(distance);
    if (status != DecodeStatus::kOk) return status;
    const unsigned length = c - (256 - kMinMatch);
    unsigned source = (r - distance - 1) & mask;
    if (r + length < n && source + length <= mask + 1) {
      // Within the piece and without wrapping, as nearly every match is.
      if (length < kBlockCopyLength) {
        for (unsigned k = 0; k < length; ++k) ring[r + k] = ring[source + k];
      } else {
        CopyMatch(ring, r, source, length);
      }
      r += length;
      continue;
    }
    // The rest of a match that runs past the piece goes into the next piece.
    unsigned at = r;
    copyLeft_ = CopyMatchUpTo(ring, mask, n, at, source, length);
    copySource_ = source;
    r = at;
  }
  return strict_ ? CheckOverrun() : DecodeStatus::kOk;
}

}  // namespace lzh
