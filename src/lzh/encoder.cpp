#include <cstring>
#include <new>

#include "codec_memory.h"
#include "encoder_core.h"
#include "files/failure.h"
#include "huffman_code.h"
#include "lzh/crc16.h"
#include "lzh/messages.h"
#include "match_tree.h"

namespace lzh {
namespace {

// From this write position on, a flag byte and eight three-byte items might not fit.
constexpr unsigned kBlockEndMargin = 3 * 8;
constexpr unsigned kOutputBufferSize = 4096;

// Item buffer and code tables, obtained at the first run and kept.
struct EncoderTables {
  uint8_t* items;
  unsigned bufSize;
  uint16_t charLenFreq[2 * kCharLenSymbols - 1];
  uint16_t distanceFreq[2 * kDistanceClasses - 1];
  uint16_t codeLengthFreq[2 * kCodeLengthSymbols - 1];
  uint8_t charLenLength[kCharLenSymbols];
  uint16_t charLenCode[kCharLenSymbols];
  // Shared by the code-length code and the distance-class code.
  uint8_t smallLength[kCodeLengthSymbols];
  uint16_t smallCode[kCodeLengthSymbols];
  HuffmanWorkspace workspace;
  uint8_t output[kOutputBufferSize];
};

EncoderTables* tables = nullptr;

// nullptr when the memory cannot be had; what was got is kept for the next try.
EncoderTables* Tables() {
  static EncoderTables* got = nullptr;
  if (tables == nullptr) {
    if (MatchTree::Instance() == nullptr) return nullptr;
    if (got == nullptr) {
      void* memory = AllocateCodecMemory(sizeof(EncoderTables));
      if (memory == nullptr) return nullptr;
      got = new (memory) EncoderTables;
    }
    got->bufSize = AllocateItemBuffer(AllocateCodecMemory, &got->items);
    if (got->bufSize == 0) return nullptr;
    tables = got;
  }
  return tables;
}

int BitLength(unsigned value) {
  int bits = 0;
  while (value != 0) {
    value >>= 1;
    ++bits;
  }
  return bits;
}

class Encoder {
 public:
  // Both come from EncoderMemory: the tables and the tree, got.
  Encoder(EncoderTables& tables, MatchTree& tree, ByteSource& input, ByteSink& output,
          EncodeCounters& counters)
      : t_(tables),
        tree_(tree),
        window_(tree_.window()),
        input_(input),
        output_(output),
        counters_(counters) {}

  void Run();

 private:
  size_t ReadInput(uint8_t* destination, size_t n);
  void Advance();
  bool StartItem();
  void EmitLiteral(unsigned byte);
  void EmitMatch(int length, unsigned distanceCode);
  void WriteBlock();
  void CountCodeLengthSymbols();
  void WriteCharLenLengths();
  void WriteSmallLengths(int n, int countBits, int special);
  void PutBits(int n, unsigned x);
  void SendByte(unsigned byte);
  void FlushOutput();

  EncoderTables& t_;
  MatchTree& tree_;
  uint8_t* window_;
  ByteSource& input_;
  ByteSink& output_;
  EncodeCounters& counters_;

  int pos_ = 0;
  int rem_ = 0;
  int len_ = 0;
  int mpos_ = 0;

  unsigned writePos_ = 0;
  unsigned flagPos_ = 0;
  unsigned flagMask_ = 0;

  uint32_t bitAccumulator_ = 0;
  int pendingBits_ = 0;
  unsigned outputFill_ = 0;
};

size_t Encoder::ReadInput(uint8_t* destination, size_t n) {
  const size_t got = input_.Read(destination, n);
  counters_.bytesRead += static_cast<uint32_t>(got);
  counters_.crc = Crc16(destination, got, counters_.crc);
  return got;
}

void Encoder::Run() {
  tree_.Reset();
  std::memset(t_.charLenFreq, 0, sizeof(t_.charLenFreq));
  std::memset(t_.distanceFreq, 0, sizeof(t_.distanceFreq));

  rem_ = static_cast<int>(ReadInput(window_ + kWindowCurrentStart, kFirstFill));
  len_ = 0;
  pos_ = kWindowCurrentStart;
  tree_.InsertPosition(pos_, len_, mpos_);
  if (len_ > rem_) len_ = rem_;
  while (rem_ > 0 && !counters_.unpackable) {
    const int lastLen = len_;
    const int lastPos = mpos_;
    Advance();
    if (len_ > rem_) len_ = rem_;
    // A longer match at the next position beats this one, which then becomes a literal.
    if (len_ > lastLen || lastLen < kMinMatch) {
      EmitLiteral(window_[pos_ - 1]);
    } else {
      EmitMatch(lastLen, static_cast<unsigned>(pos_ - lastPos - 2) & (kDictionarySize - 1));
      for (int k = lastLen - 1; k > 0; --k) Advance();
      if (len_ > rem_) len_ = rem_;
    }
  }
  if (!counters_.unpackable) {
    WriteBlock();
    PutBits(7, 0);  // pushes out a partly filled byte
  }
  FlushOutput();
}

void Encoder::Advance() {
  --rem_;
  if (++pos_ == kWindowEnd) {
    std::memmove(window_, window_ + kDictionarySize, kFirstFill);
    rem_ += static_cast<int>(ReadInput(window_ + kFirstFill, kDictionarySize));
    pos_ = kWindowCurrentStart;
  }
  tree_.RemovePosition(pos_);
  tree_.InsertPosition(pos_, len_, mpos_);
}

// Opens a new group of eight items when needed; a block ends only there.
bool Encoder::StartItem() {
  flagMask_ >>= 1;
  if (flagMask_ == 0) {
    flagMask_ = 0x80;
    if (writePos_ >= t_.bufSize - kBlockEndMargin) {
      WriteBlock();
      if (counters_.unpackable) return false;
      writePos_ = 0;
    }
    flagPos_ = writePos_++;
    t_.items[flagPos_] = 0;
  }
  return true;
}

void Encoder::EmitLiteral(unsigned byte) {
  if (!StartItem()) return;
  t_.items[writePos_++] = static_cast<uint8_t>(byte);
  t_.charLenFreq[byte]++;
}

void Encoder::EmitMatch(int length, unsigned distanceCode) {
  if (!StartItem()) return;
  const unsigned lengthByte = static_cast<unsigned>(length - kMinMatch);
  t_.items[writePos_++] = static_cast<uint8_t>(lengthByte);
  t_.charLenFreq[256 + lengthByte]++;
  t_.items[flagPos_] |= static_cast<uint8_t>(flagMask_);
  t_.items[writePos_++] = static_cast<uint8_t>(distanceCode >> 8);
  t_.items[writePos_++] = static_cast<uint8_t>(distanceCode);
  t_.distanceFreq[BitLength(distanceCode)]++;
}

// Number of char/length code lengths that are sent: trailing zero lengths are left out.
int SentCharLenLengths(const uint8_t* lengths) {
  int m = kCharLenSymbols;
  while (m > 0 && lengths[m - 1] == 0) --m;
  return m;
}

// Walks the first m char/length code lengths as code-length symbols: a nonzero length L is
// symbol L + 2; runs of zero lengths are symbols 0 (one zero), 1 (3 to 18 zeros, 4 extra bits)
// and 2 (20 or more, kCharLenCountBits extra bits). visit(symbol, extraBits, extraValue).
template <typename Visit>
void WalkCharLenLengths(const uint8_t* lengths, int m, Visit visit) {
  int i = 0;
  while (i < m) {
    const int length = lengths[i++];
    if (length != 0) {
      visit(length + 2, 0, 0u);
      continue;
    }
    int run = 1;
    while (i < m && lengths[i] == 0) {
      ++i;
      ++run;
    }
    if (run <= 2) {
      for (int k = 0; k < run; ++k) visit(0, 0, 0u);
    } else if (run <= 18) {
      visit(1, 4, static_cast<unsigned>(run - 3));
    } else if (run == 19) {
      visit(0, 0, 0u);
      visit(1, 4, 15u);
    } else {
      visit(2, kCharLenCountBits, static_cast<unsigned>(run - 20));
    }
  }
}

void Encoder::CountCodeLengthSymbols() {
  uint16_t* freq = t_.codeLengthFreq;
  for (int i = 0; i < kCodeLengthSymbols; ++i) freq[i] = 0;
  WalkCharLenLengths(t_.charLenLength, SentCharLenLengths(t_.charLenLength),
                     [freq](int symbol, int, unsigned) { freq[symbol]++; });
}

void Encoder::WriteCharLenLengths() {
  const int m = SentCharLenLengths(t_.charLenLength);
  PutBits(kCharLenCountBits, static_cast<unsigned>(m));
  const uint8_t* len = t_.smallLength;
  const uint16_t* code = t_.smallCode;
  WalkCharLenLengths(t_.charLenLength, m, [this, len, code](int symbol, int extraBits, unsigned extra) {
    PutBits(len[symbol], code[symbol]);
    if (extraBits != 0) PutBits(extraBits, extra);
  });
}

void Encoder::WriteSmallLengths(int n, int countBits, int special) {
  const uint8_t* len = t_.smallLength;
  while (n > 0 && len[n - 1] == 0) --n;
  PutBits(countBits, static_cast<unsigned>(n));
  int i = 0;
  while (i < n) {
    const int length = len[i++];
    if (length <= 6) {
      PutBits(3, static_cast<unsigned>(length));
    } else {
      PutBits(length - 3, (1u << (length - 3)) - 2);  // length - 4 ones, then a zero
    }
    if (i == special) {
      while (i < 6 && len[i] == 0) ++i;
      PutBits(2, static_cast<unsigned>(i - special));
    }
  }
}

void Encoder::WriteBlock() {
  const int root =
      BuildHuffmanCode(t_.workspace, kCharLenSymbols, t_.charLenFreq, t_.charLenLength, t_.charLenCode);
  const unsigned count = t_.charLenFreq[root];
  PutBits(kItemCountBits, count);
  if (root >= kCharLenSymbols) {
    CountCodeLengthSymbols();
    const int lengthRoot =
        BuildHuffmanCode(t_.workspace, kCodeLengthSymbols, t_.codeLengthFreq, t_.smallLength, t_.smallCode);
    if (lengthRoot >= kCodeLengthSymbols) {
      WriteSmallLengths(kCodeLengthSymbols, kCodeLengthCountBits, kCodeLengthSpecialPosition);
    } else {
      PutBits(kCodeLengthCountBits, 0);
      PutBits(kCodeLengthCountBits, static_cast<unsigned>(lengthRoot));
    }
    WriteCharLenLengths();
  } else {
    PutBits(kCodeLengthCountBits, 0);
    PutBits(kCodeLengthCountBits, 0);
    PutBits(kCharLenCountBits, 0);
    PutBits(kCharLenCountBits, static_cast<unsigned>(root));
  }
  const int distanceRoot =
      BuildHuffmanCode(t_.workspace, kDistanceClasses, t_.distanceFreq, t_.smallLength, t_.smallCode);
  if (distanceRoot >= kDistanceClasses) {
    WriteSmallLengths(kDistanceClasses, kDistanceCountBits, kNoSpecialPosition);
  } else {
    PutBits(kDistanceCountBits, 0);
    PutBits(kDistanceCountBits, static_cast<unsigned>(distanceRoot));
  }

  const uint8_t* items = t_.items;
  unsigned p = 0;
  unsigned flags = 0;
  for (unsigned i = 0; i < count; ++i) {
    if (i % 8 == 0) {
      flags = items[p++];
    } else {
      flags <<= 1;
    }
    if (flags & 0x80) {
      const unsigned symbol = 256u + items[p++];
      PutBits(t_.charLenLength[symbol], t_.charLenCode[symbol]);
      const unsigned distance = (static_cast<unsigned>(items[p]) << 8) | items[p + 1];
      p += 2;
      const int k = BitLength(distance);
      PutBits(t_.smallLength[k], t_.smallCode[k]);
      if (k > 1) PutBits(k - 1, distance);
    } else {
      const unsigned symbol = items[p++];
      PutBits(t_.charLenLength[symbol], t_.charLenCode[symbol]);
    }
    if (counters_.unpackable) return;
  }
  std::memset(t_.charLenFreq, 0, kCharLenSymbols * sizeof(t_.charLenFreq[0]));
  std::memset(t_.distanceFreq, 0, kDistanceClasses * sizeof(t_.distanceFreq[0]));
}

// Most significant bit first; only the low n bits of x count.
void Encoder::PutBits(int n, unsigned x) {
  bitAccumulator_ = (bitAccumulator_ << n) | (x & ((1u << n) - 1));
  pendingBits_ += n;
  while (pendingBits_ >= 8) {
    pendingBits_ -= 8;
    SendByte((bitAccumulator_ >> pendingBits_) & 0xFF);
  }
}

// The stream may never reach the size of the input read so far.
void Encoder::SendByte(unsigned byte) {
  if (counters_.bytesWritten >= counters_.bytesRead) {
    counters_.unpackable = true;
    return;
  }
  t_.output[outputFill_++] = static_cast<uint8_t>(byte);
  counters_.bytesWritten++;
  if (outputFill_ == kOutputBufferSize) FlushOutput();
}

void Encoder::FlushOutput() {
  if (outputFill_ != 0) output_.Write(t_.output, outputFill_);
  outputFill_ = 0;
}

}  // namespace

unsigned AllocateItemBuffer(void* (*allocate)(size_t), uint8_t** buffer) {
  unsigned size = kItemBufferSize;
  while ((*buffer = static_cast<uint8_t*>(allocate(size))) == nullptr) {
    size = size / 10 * 9;
    if (size < kSmallestItemBuffer) return 0;
  }
  return size;
}

unsigned ItemBufferSize() {
  const EncoderTables* t = Tables();
  return t == nullptr ? 0 : t->bufSize;
}

bool EncodeLh5Stream(ByteSource& input, ByteSink& output, EncodeCounters& counters, std::string& error) {
  EncoderTables* t = Tables();
  MatchTree* tree = MatchTree::Instance();
  if (t == nullptr || tree == nullptr) return Fail(error, kMessageOutOfMemory);
  Encoder(*t, *tree, input, output, counters).Run();
  return true;
}

bool EncodeLh5(std::FILE* input, std::FILE* output, EncodeCounters& counters, std::string& error) {
  FileSource source(input);
  FileSink sink(output);
  return EncodeLh5Stream(source, sink, counters, error);
}

}  // namespace lzh
