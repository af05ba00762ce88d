// The operating system's side of the board directory: ROM files mapped into memory, so that
// every change reaches the file at once and every process sees the same flash contents.
#ifndef HWSIM_BOARD_FILES_H
#define HWSIM_BOARD_FILES_H

#include <cstdint>
#include <memory>
#include <string>

namespace hwsim {

class MappedFile {
 public:
  virtual ~MappedFile() = default;
  virtual uint8_t* Data() = 0;
  virtual uint32_t Size() const = 0;
  virtual bool Writable() const = 0;
  // Whether the file still has the size it was mapped with. Another process may shorten it,
  // and touching the mapping past the file's new end would end this one with SIGBUS.
  virtual bool SizeUnchanged() const = 0;
  // Copies count bytes from offset by reading the file, not the mapping, so that a file
  // shortened meanwhile makes it fail instead of faulting.
  virtual bool ReadAt(uint32_t offset, uint8_t* buffer, uint32_t count) const = 0;
};

// Maps an existing file shared, writable when the file allows it; nullptr when it cannot be
// opened, is empty or is larger than maxSize.
std::unique_ptr<MappedFile> MapFile(const std::string& path, uint32_t maxSize);

// Replaces the file's contents as a whole (a new file renamed over the old one).
bool ReplaceTextFile(const std::string& path, const std::string& text);

// Reads a whole file of at most 1 MB; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string* text);

// dir joined with name by the platform's separator.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace hwsim

#endif
