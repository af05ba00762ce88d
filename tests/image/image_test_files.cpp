/*
 * Assembles GIF files byte by byte and gives the picture tests their disk and shell access. The
 * GIF builder appends to one byte vector in call order and checks nothing, so a test can produce
 * malformed files as easily as sound ones. The file and process helpers report most trouble as
 * non-fatal test failures, so the calling test runs on after them.
 */
#include "image_test_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

GifBytes::GifBytes(const char* header, int width, int height, int packed) {
  bytes_.assign(header, header + std::strlen(header));
  Word(width);
  Word(height);
  bytes_.push_back(static_cast<uint8_t>(packed));
  bytes_.push_back(0);  // background colour index
  bytes_.push_back(0);  // pixel aspect ratio
  // The low three bits set the table size: 1 gives 2 << 1 = 4 entries, so 12 bytes counting up
  // from 0. Longer tables wrap after 255.
  const int entries = 2 << (packed & 7);
  for (int i = 0; i < 3 * entries; ++i) bytes_.push_back(static_cast<uint8_t>(i));
}

size_t GifBytes::Image(int left, int top, int width, int height, int packed) {
  bytes_.push_back(0x2C);
  // Taken after the separator byte, so a test can patch fields from it: left is at offset, top at
  // offset + 2, width at offset + 4.
  const size_t offset = bytes_.size();
  Word(left);
  Word(top);
  Word(width);
  Word(height);
  bytes_.push_back(static_cast<uint8_t>(packed));
  // LZW minimum code size 2, one data sub-block (clear, a pixel, end), size byte 0.
  Raw({0x02, 0x02, 0x44, 0x01, 0x00});
  return offset;
}

GifBytes& GifBytes::Extension(int label, const Bytes& data) {
  bytes_.push_back(0x21);
  bytes_.push_back(static_cast<uint8_t>(label));
  // A sub-block's length must fit one byte, so 300 bytes become blocks of 255 and 45. Empty data
  // writes no sub-block, only the terminating 0.
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t size = std::min<size_t>(255, data.size() - at);
    bytes_.push_back(static_cast<uint8_t>(size));
    bytes_.insert(bytes_.end(), data.begin() + at, data.begin() + at + size);
  }
  bytes_.push_back(0);
  return *this;
}

GifBytes& GifBytes::Trailer() {
  bytes_.push_back(0x3B);
  return *this;
}

GifBytes& GifBytes::Raw(const Bytes& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

// GIF stores 16-bit values low byte first; higher bits of value are dropped.
void GifBytes::Word(int value) {
  bytes_.push_back(static_cast<uint8_t>(value & 0xFF));
  bytes_.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

ScratchDir::ScratchDir() {
  std::string pattern = testing::TempDir() + "lumora-image-XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern holds the real directory name
  // afterwards.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a directory from " << pattern;
  dir_ = pattern;
}

ScratchDir::~ScratchDir() {
  if (!dir_.empty()) std::system(("rm -rf '" + dir_ + "'").c_str());
}

// A file that cannot be opened reads as empty, with no failure reported.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string RunPeer(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run: " << command;
    return "";
  }
  // The output is drained to its end before pclose, so the command cannot block on a full pipe
  // while it is being waited for.
  std::string output;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = pclose(pipe);
  if (status != 0) ADD_FAILURE() << "exit status " << status << " from: " << command;
  return output;
}
