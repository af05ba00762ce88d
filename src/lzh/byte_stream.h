// Where the codec reads its input and sends its output: a file or memory.
#ifndef LZH_BYTE_STREAM_H
#define LZH_BYTE_STREAM_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace lzh {

class ByteSource {
 public:
  // Up to n bytes; fewer only at the end of the input (or of the file, for member data).
  virtual size_t Read(uint8_t* destination, size_t n) = 0;

 protected:
  ~ByteSource() = default;
};

class ByteSink {
 public:
  virtual void Write(const uint8_t* data, size_t n) = 0;

 protected:
  ~ByteSink() = default;
};

class FileSource final : public ByteSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  size_t Read(uint8_t* destination, size_t n) override { return std::fread(destination, 1, n, file_); }

 private:
  std::FILE* file_;
};

// Write errors are left in the stream's error flag for the caller to test.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void Write(const uint8_t* data, size_t n) override { std::fwrite(data, 1, n, file_); }

 private:
  std::FILE* file_;
};

// Gathers what is written into blocks of kBlockBytes and writes each with one call: an output of
// many megabytes costs a few dozen system calls, not one per piece. Falls back to writing each
// piece when the block cannot be obtained. Made before anything is written to the file;
// Flush before it is closed.
class BlockFileSink final : public ByteSink {
 public:
  static constexpr size_t kBlockBytes = 1u << 20;
  explicit BlockFileSink(std::FILE* file);
  void Write(const uint8_t* data, size_t n) override;
  void Flush();

 private:
  std::FILE* file_;
  uint8_t* block_;
  size_t used_ = 0;
};

class MemorySource final : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), left_(size) {}
  size_t Read(uint8_t* destination, size_t n) override {
    if (n > left_) n = left_;
    if (n != 0) std::memcpy(destination, data_, n);
    data_ += n;
    left_ -= n;
    return n;
  }

 private:
  const uint8_t* data_;
  size_t left_;
};

class VectorSink final : public ByteSink {
 public:
  explicit VectorSink(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  void Write(const uint8_t* data, size_t n) override { bytes_.insert(bytes_.end(), data, data + n); }

 private:
  std::vector<uint8_t>& bytes_;
};

}  // namespace lzh

#endif
