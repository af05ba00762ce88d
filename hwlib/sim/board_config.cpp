#include "board_config.h"

#include "ini.h"

namespace hwsim {
namespace {

// Reads the keys of one ini file, reporting each value that cannot be used.
class KeyReader {
 public:
  KeyReader(const IniData& data, const char* file, const Reporter& report)
      : data_(data), file_(file), report_(report) {}

  const std::string* Find(const char* section, const char* key) const {
    auto s = data_.find(section);
    if (s == data_.end()) return nullptr;
    auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
  }

  void Reject(const std::string& section, const std::string& key, const std::string& value,
              const char* why) const {
    if (report_)
      report_(std::string("KorvoCLibA: ") + file_ + " [" + section + "] " + key + "=" + value + ": " + why +
              ", ignored");
  }

  // Integer key in [low, high]; on success stores it through store.
  template <typename Store>
  void Number(const char* section, const char* key, int64_t low, int64_t high, Store store) const {
    const std::string* text = Find(section, key);
    if (!text) return;
    int64_t value;
    if (!ParseNumber(*text, &value) || value < low || value > high)
      Reject(section, key, *text, "out of range");
    else
      store(value);
  }

  void Flag(const char* section, const char* key, bool* flag) const {
    Number(section, key, 0, 1, [flag](int64_t v) { *flag = v != 0; });
  }

  void Text(const char* section, const char* key, std::string* value) const {
    if (const std::string* text = Find(section, key)) *value = *text;
  }

  // Reports the keys of section that are not in known.
  void Unknown(const char* section, std::initializer_list<const char*> known) const {
    auto s = data_.find(section);
    if (s == data_.end()) return;
    for (const auto& kv : s->second) {
      bool found = false;
      for (const char* k : known) found = found || kv.first == k;
      if (!found) Reject(section, kv.first, kv.second, "unknown key");
    }
  }

 private:
  const IniData& data_;
  const char* file_;
  const Reporter& report_;
};

}  // namespace

BoardConfig ParseBoardConfig(const std::string& text, const Reporter& report) {
  IniData data = ParseIni(text);
  KeyReader keys(data, "board.ini", report);
  BoardConfig c;

  keys.Text("board", "maker", &c.maker);
  keys.Text("board", "bios_model", &c.biosModel);
  keys.Text("board", "bios_version", &c.biosVersion);
  if (const std::string* size = keys.Find("board", "rom_size")) {
    int64_t value;
    if (!ParseNumber(*size, &value) || value < 131072 || value > 1048576 || value % kEraseBlock)
      keys.Reject("board", "rom_size", *size, "out of range");
    else
      c.romSize = static_cast<uint32_t>(value);
  }
  keys.Flag("board", "dual_rom", &c.dualRom);
  keys.Flag("board", "prism", &c.prism);
  keys.Flag("board", "cadenza", &c.cadenza);
  keys.Flag("board", "fullscreen_logo", &c.fullscreenLogo);
  keys.Number("board", "sense_line", 0, kGpioLines - 1, [&](int64_t v) { c.senseLine = int(v); });
  keys.Number("board", "toggle_line", 0, kGpioLines - 1, [&](int64_t v) { c.toggleLine = int(v); });
  keys.Number("board", "pci_vendor", 0, 0xFFFF, [&](int64_t v) { c.pciVendor = uint16_t(v); });
  keys.Unknown("board", {"maker", "bios_model", "bios_version", "rom_size", "dual_rom", "prism", "cadenza",
                         "fullscreen_logo", "sense_line", "toggle_line", "pci_vendor"});

  auto cmos = data.find("cmos");
  if (cmos != data.end()) {
    for (const auto& kv : cmos->second) {
      int64_t index, value;
      if (!ParseNumber(kv.first, &index) || index < 0 || index >= kCmosBytes ||
          !ParseNumber(kv.second, &value) || value < 0 || value > 0xFF)
        keys.Reject("cmos", kv.first, kv.second, "out of range");
      else
        c.cmos[index] = static_cast<uint8_t>(value);
    }
  }

  if (const std::string* ht = keys.Find("cpu", "hyperthreading")) {
    if (*ht == "auto")
      c.hyperThreading = HyperThreading::kAuto;
    else if (*ht == "0")
      c.hyperThreading = HyperThreading::kOff;
    else if (*ht == "1")
      c.hyperThreading = HyperThreading::kOn;
    else
      keys.Reject("cpu", "hyperthreading", *ht, "out of range");
  }
  keys.Unknown("cpu", {"hyperthreading"});

  if (const std::string* sense = keys.Find("faults", "sense")) {
    if (*sense == "ok")
      c.sense = SenseFault::kOk;
    else if (*sense == "stuck")
      c.sense = SenseFault::kStuck;
    else if (*sense == "fail")
      c.sense = SenseFault::kFail;
    else
      keys.Reject("faults", "sense", *sense, "out of range");
  }
  keys.Number("faults", "missing_rom", 0, 2, [&](int64_t v) { c.missingRom = int(v); });
  keys.Number("faults", "fault_rom", 1, 2, [&](int64_t v) { c.faultRom = int(v); });
  keys.Number("faults", "erase_fail_at", -1, 0xFFFFFFFFll, [&](int64_t v) { c.eraseFailAt = v; });
  keys.Number("faults", "write_fail_at", -1, 0xFFFFFFFFll, [&](int64_t v) { c.writeFailAt = v; });
  keys.Number("faults", "erase_fail_times", -1, 0x7FFFFFFFll, [&](int64_t v) { c.eraseFailTimes = v; });
  keys.Number("faults", "write_fail_times", -1, 0x7FFFFFFFll, [&](int64_t v) { c.writeFailTimes = v; });
  keys.Number("faults", "power_cut_at", -1, 0xFFFFFFFFll, [&](int64_t v) { c.powerCutAt = v; });
  keys.Number("faults", "read_fail_at", -1, 0xFFFFFFFFll, [&](int64_t v) { c.readFailAt = v; });
  keys.Unknown("faults", {"sense", "missing_rom", "fault_rom", "erase_fail_at", "write_fail_at",
                          "erase_fail_times", "write_fail_times", "power_cut_at", "read_fail_at"});
  return c;
}

BoardState ParseBoardState(const std::string& text, const Reporter& report) {
  IniData data = ParseIni(text);
  KeyReader keys(data, "state.ini", report);
  BoardState s;
  keys.Number("state", "live_rom", 1, 2, [&](int64_t v) { s.liveRom = int(v); });
  keys.Number("state", "toggle_level", 0, 1, [&](int64_t v) { s.toggleLevel = int(v); });
  keys.Flag("state", "power_cut_done", &s.powerCutDone);
  return s;
}

std::string FormatBoardState(const BoardState& state) {
  return "[state]\r\nlive_rom=" + std::to_string(state.liveRom) +
         "\r\ntoggle_level=" + std::to_string(state.toggleLevel) +
         "\r\npower_cut_done=" + (state.powerCutDone ? "1" : "0") + "\r\n";
}

}  // namespace hwsim
