#include "synthetic_code.h"

#include <algorithm>

#include "random.h"

namespace {

// Words of the setup screens and messages that a BIOS carries.
const char* const kWords[] = {
    "Memory",   "Test",      "CPU",      "Clock",     "Ratio",       "Frequency",   "Voltage",  "Setup",
    "Enabled",  "Disabled",  "Auto",     "Manual",    "Boot",        "Device",      "Floppy",   "Drive",
    "Primary",  "Secondary", "Master",   "Slave",     "IDE",         "Channel",     "Hard",     "Disk",
    "CDROM",    "Sequence",  "Virus",    "Warning",   "Cache",       "Shadow",      "Video",    "BIOS",
    "ROM",      "Timing",    "Latency",  "Refresh",   "Power",       "Management",  "Suspend",  "Resume",
    "Wake",     "Event",     "Keyboard", "Mouse",     "Password",    "Supervisor",  "User",     "Save",
    "Exit",     "Load",      "Defaults", "Optimized", "Integrated",  "Peripherals", "Onboard",  "Serial",
    "Parallel", "Port",      "Mode",     "Select",    "Controller",  "Interrupt",   "Address",  "Plug",
    "Play",     "Resources", "Health",   "Status",    "Temperature", "Fan",         "Speed",    "Chipset",
    "Features", "Advanced",  "Standard", "Date",      "Time",        "Halt",        "Errors",   "Press",
    "DEL",      "to",        "enter",    "SETUP",     "F1",          "continue",    "Checksum", "error",
    "failed",
};

class CodeWriter {
 public:
  CodeWriter(size_t size, uint64_t seed) : random_(seed), size_(size) {
    out_.reserve(size);
    for (uint16_t& address : addresses_) address = static_cast<uint16_t>(random_.Next());
    for (uint8_t& value : smallValues_) value = random_.Byte();
  }

  bool Full() const { return out_.size() >= size_; }
  std::vector<uint8_t> Take() {
    out_.resize(size_);
    return out_;
  }

  void Byte(uint8_t b) { out_.push_back(b); }
  void Word(uint16_t w) {
    Byte(static_cast<uint8_t>(w));
    Byte(static_cast<uint8_t>(w >> 8));
  }
  // Operands repeat: variables, ports and routines are few, so most operands come from pools.
  void AddressOperand() {
    Word(random_.Chance(88) ? addresses_[random_.Below(kPool)] : static_cast<uint16_t>(random_.Next()));
  }
  void SmallOperand() { Byte(random_.Chance(88) ? smallValues_[random_.Below(kPool)] : random_.Byte()); }
  void Displacement() {
    Byte(static_cast<uint8_t>(random_.Below(2) ? random_.Below(0x30) : 0x100 - random_.Below(0x40)));
  }

  void Instruction() {
    switch (random_.Below(16)) {
      case 0:
        Byte(static_cast<uint8_t>(0xB8 + random_.Below(8)));
        AddressOperand();
        break;  // mov r16, imm16
      case 1:
        Byte(0x8B);
        Byte(static_cast<uint8_t>(0x06 + 8 * random_.Below(8)));
        AddressOperand();
        break;
      case 2:
        Byte(0x89);
        Byte(static_cast<uint8_t>(0x06 + 8 * random_.Below(8)));
        AddressOperand();
        break;
      case 3:
        Byte(0xE8);
        AddressOperand();
        break;  // call
      case 4:
        Byte(static_cast<uint8_t>(0x72 + random_.Below(6)));
        Displacement();
        break;  // jcc
      case 5:
        Byte(0x3C);
        SmallOperand();
        break;  // cmp al, imm8
      case 6:
        Byte(0xB0);
        SmallOperand();
        Byte(0xE6);
        SmallOperand();
        break;  // mov al; out
      case 7:
        Byte(0xE4);
        SmallOperand();
        Byte(0x24);
        SmallOperand();
        break;  // in al; and
      case 8:
        Byte(static_cast<uint8_t>(0x50 + random_.Below(8)));
        break;  // push
      case 9:
        Byte(static_cast<uint8_t>(0x58 + random_.Below(8)));
        break;  // pop
      case 10:
        Byte(0x33);
        Byte(static_cast<uint8_t>(0xC0 + 9 * random_.Below(8)));
        break;  // xor r, r
      case 11:
        Byte(0x8A);
        Byte(static_cast<uint8_t>(0x46 + 8 * random_.Below(8)));
        Displacement();
        break;
      case 12:
        Byte(0xEB);
        Displacement();
        break;  // jmp short
      case 13:
        Byte(0xCD);
        Byte(random_.Chance(80) ? 0x15 : 0x10);
        break;  // int
      case 14:
        Byte(0x80);
        Byte(static_cast<uint8_t>(0xF8 + random_.Below(8)));
        SmallOperand();
        break;
      default:
        Byte(0x2E);
        Byte(0xFF);
        Byte(0x16);
        AddressOperand();
        break;  // call cs:[m]
    }
  }

  void Routine() {
    if (random_.Chance(50)) {
      Byte(0x55);
      Byte(0x8B);
      Byte(0xEC);  // push bp; mov bp, sp
    } else {
      Byte(0x60);
      Byte(0x1E);
      Byte(0x06);  // pusha; push ds; push es
    }
    for (uint32_t n = 8 + random_.Below(40); n > 0 && !Full(); --n) Instruction();
    if (random_.Chance(50)) {
      Byte(0x5D);
      Byte(0xC3);
    } else {
      Byte(0x07);
      Byte(0x1F);
      Byte(0x61);
      Byte(0xC3);
    }
  }

  void Strings(const std::vector<std::string>& texts) {
    for (uint32_t n = 4 + random_.Below(12); n > 0 && !Full(); --n) {
      if (!texts.empty() && random_.Chance(5)) {
        for (char c : texts[random_.Below(static_cast<uint32_t>(texts.size()))])
          Byte(static_cast<uint8_t>(c));
      } else {
        for (uint32_t words = 1 + random_.Below(4); words > 0; --words) {
          for (const char* c = kWords[random_.Below(sizeof kWords / sizeof kWords[0])]; *c != '\0'; ++c)
            Byte(static_cast<uint8_t>(*c));
          if (words > 1) Byte(' ');
        }
      }
      Byte(0);
    }
  }

  void Table() {
    uint16_t value = static_cast<uint16_t>(random_.Next());
    uint16_t step = static_cast<uint16_t>(1 + random_.Below(0x40));
    for (uint32_t n = 4 + random_.Below(28); n > 0 && !Full();
         --n, value = static_cast<uint16_t>(value + step))
      Word(value);
  }

  void Padding() {
    uint8_t fill = random_.Chance(50) ? 0x00 : 0xFF;
    for (uint32_t n = 4 + random_.Below(24); n > 0 && !Full(); --n) Byte(fill);
  }

  // Routines are often near-copies of each other (one per device, per channel, per mode).
  void Variant() {
    if (out_.size() < 256) return Routine();
    size_t length = 32 + random_.Below(96);
    size_t from =
        out_.size() - 64 - random_.Below(static_cast<uint32_t>(std::min<size_t>(out_.size() - 64, 6000)));
    for (size_t i = 0; i < length && !Full(); ++i) {
      uint8_t b = out_[from + i < out_.size() ? from + i : from];
      Byte(random_.Chance(6) ? random_.Byte() : b);
    }
  }

  Random& random() { return random_; }

 private:
  static constexpr uint32_t kPool = 64;
  Random random_;
  size_t size_;
  std::vector<uint8_t> out_;
  uint16_t addresses_[kPool];
  uint8_t smallValues_[kPool];
};

}  // namespace

std::vector<uint8_t> MakeCodeLikeData(size_t size, uint64_t seed, const std::vector<std::string>& texts) {
  CodeWriter writer(size, seed);
  while (!writer.Full()) {
    uint32_t kind = writer.random().Below(100);
    if (kind < 50)
      writer.Routine();
    else if (kind < 78)
      writer.Variant();
    else if (kind < 88)
      writer.Strings(texts);
    else if (kind < 97)
      writer.Table();
    else
      writer.Padding();
  }
  return writer.Take();
}

std::vector<uint8_t> MakeRandomData(size_t size, uint64_t seed) {
  Random random(seed);
  std::vector<uint8_t> data(size);
  for (uint8_t& b : data) b = random.Byte();
  return data;
}
