// The chip through flashrom's library. flashrom tells its reasons only in its log: the log is
// kept, not printed, and its errors become the one-line reasons.
#include <cstdarg>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libflashrom.h>
}

#include "flash_chip/chip_access.h"

namespace {
std::vector<std::string> gErrors;     // error lines of the running operation, in order
std::vector<std::string> gFoundChips; // names the probe found
// flashrom's laptop guard turns off the buses a desktop board's flash chip is on when the
// board's SMBIOS tables say (or fail to deny) that it is a laptop: the probe then finds no chip.
bool gLaptopGuard = false;
bool gLaptopUnsure = false;  // the tables do not say; flashrom offers laptop=this_is_not_a_laptop

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\r')) text.pop_back();
  return text;
}

// flashrom's requests for reports and its own verdicts on the chip's state: the commands tell
// what the chip holds themselves.
bool Boilerplate(const std::string& line) {
  for (const char* words : {"flashrom.org", "report", "IRC", "Contact", "Uh oh", "unknown state", "FAILED!"})
    if (line.find(words) != std::string::npos) return true;
  return line == "FAILED." || line == "FAILED";
}

int KeepLog(enum flashrom_log_level level, const char* format, va_list args) {
  char line[512];
  std::vsnprintf(line, sizeof line, format, args);
  const std::string text = Trimmed(line);
  // "Found Winbond flash chip "W25Q64.V" (8192 kB, SPI) on dummy."
  const char* found = std::strstr(line, "flash chip \"");
  if (std::strncmp(line, "Found ", 6) == 0 && found) {
    const char* name = found + std::strlen("flash chip \"");
    if (const char* end = std::strchr(name, '"')) gFoundChips.emplace_back(name, end);
  }
  if (text.find("on an unknown laptop") != std::string::npos) {
    gLaptopGuard = true;
    gLaptopUnsure = gLaptopUnsure || text.find("laptop=this_is_not_a_laptop") != std::string::npos;
  }
  if (level <= FLASHROM_MSG_ERROR && !text.empty() && !Boilerplate(text)) gErrors.push_back(text);
  return 0;
}

std::string Reason(const std::string& what) {
  std::string reason = what;
  // The first error says what went wrong; the later ones follow from it.
  if (!gErrors.empty()) reason += " (flashrom: " + gErrors.front() + ")";
  gErrors.clear();
  return reason;
}

std::string NoChipText(const std::string& programmer) {
  const std::string found = "no flash chip found on " + programmer;
  if (!gLaptopGuard) return found + "; check the programmer and its wiring";
  if (!gLaptopUnsure)
    return found + ": flashrom's laptop guard stopped the probe, as the board's SMBIOS tables say it is a "
                   "laptop, whose flash chip its embedded controller may share; use the maker's flash tool";
  const std::string overridden = programmer + (programmer.find(':') == std::string::npos ? ":" : ",") +
                                 "laptop=this_is_not_a_laptop";
  return found + ": flashrom's laptop guard turned off the buses the chip may be on, as the board's SMBIOS "
                 "tables do not say whether it is a laptop; on a desktop PC its option laptop=this_is_not_a_laptop "
                 "overrides it: --chip " + overridden + " (never on a laptop: its embedded controller may share "
                 "the flash chip)";
}

std::string Quoted(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
  return text;
}

class FlashromChip : public ChipAccess {
 public:
  FlashromChip(flashrom_programmer* programmer, flashrom_flashctx* context)
      : programmer_(programmer), context_(context), size_(flashrom_flash_getsize(context)) {
    flashrom_flag_set(context_, FLASHROM_FLAG_VERIFY_AFTER_WRITE, true);
  }
  // The programmer's shutdown is what leaves the chip as written (and the dummy's chip file saved).
  ~FlashromChip() override {
    flashrom_flash_release(context_);
    flashrom_programmer_shutdown(programmer_);
    flashrom_shutdown();
  }
  FlashromChip(const FlashromChip&) = delete;
  FlashromChip& operator=(const FlashromChip&) = delete;

  std::string Name() const override { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  uint32_t Size() const override { return static_cast<uint32_t>(size_); }

  bool ReadWhole(std::vector<uint8_t>* bytes, std::string* error) override {
    gErrors.clear();
    flashrom_layout_set(context_, nullptr);
    bytes->assign(size_, 0);
    if (flashrom_image_read(context_, bytes->data(), bytes->size()) == 0) return true;
    bytes->clear();
    *error = Reason("reading the chip failed");
    return false;
  }

  bool WriteBlock(const std::vector<uint8_t>& image, uint32_t offset, uint32_t length,
                  std::string* error) override {
    gErrors.clear();
    flashrom_layout* layout = nullptr;
    if (flashrom_layout_new(&layout) != 0 ||
        flashrom_layout_add_region(layout, offset, offset + length - 1, "block") != 0 ||
        flashrom_layout_include_region(layout, "block") != 0) {
      if (layout) flashrom_layout_release(layout);
      *error = Reason("flashrom cannot take the block");
      return false;
    }
    flashrom_layout_set(context_, layout);
    std::vector<uint8_t> buffer = image;  // flashrom may change its buffer while it verifies
    const int status = flashrom_image_write(context_, buffer.data(), buffer.size(), nullptr);
    flashrom_layout_set(context_, nullptr);
    flashrom_layout_release(layout);
    if (status == 0) return true;
    char what[96];
    std::snprintf(what, sizeof what, "writing the block at 0x%06X failed", offset);
    *error = Reason(what);
    return false;
  }

 private:
  flashrom_programmer* programmer_;
  flashrom_flashctx* context_;
  size_t size_;
  std::string name_;
};
}  // namespace

std::unique_ptr<ChipAccess> OpenChip(const std::string& programmer, const std::string& chipName,
                                     std::string* error) {
  gErrors.clear();
  gFoundChips.clear();
  gLaptopGuard = gLaptopUnsure = false;
  flashrom_set_log_callback(KeepLog);
  if (flashrom_init(1) != 0) {
    *error = Reason("flashrom cannot start") + "; reinstall libflashrom";
    return nullptr;
  }
  const size_t colon = programmer.find(':');
  const std::string name = programmer.substr(0, colon);
  const std::string params = colon == std::string::npos ? std::string() : programmer.substr(colon + 1);
  flashrom_programmer* handle = nullptr;
  if (name.empty() || flashrom_programmer_init(&handle, name.c_str(), params.empty() ? nullptr : params.c_str()) != 0) {
    *error = Reason("the programmer " + programmer + " cannot be started") +
             "; check its name and parameters (as flashrom -p takes them) and that you may use it (root "
             "for internal)";
    flashrom_shutdown();
    return nullptr;
  }
  flashrom_flashctx* context = nullptr;
  const int probe = flashrom_flash_probe(&context, handle, chipName.empty() ? nullptr : chipName.c_str());
  if (probe != 0) {
    if (probe == 3)
      *error = "the probe finds more than one chip (" + Quoted(gFoundChips) +
               "); name the one on the board with --flash-chip NAME";
    else if (probe == 2)
      *error = chipName.empty() ? NoChipText(programmer)
                                : "no chip " + chipName + " found on " + programmer +
                                      "; check the name (flashrom -L lists them) or leave out --flash-chip";
    else
      *error = Reason("probing for the chip on " + programmer + " failed") + "; check the programmer";
    gErrors.clear();
    flashrom_programmer_shutdown(handle);
    flashrom_shutdown();
    return nullptr;
  }
  auto chip = std::make_unique<FlashromChip>(handle, context);
  chip->SetName(!chipName.empty() ? chipName : gFoundChips.empty() ? std::string("flash chip") : gFoundChips.back());
  gErrors.clear();
  return chip;
}
