#include "bios_name.h"

#include <cstdint>
#include <vector>

#include "modtool/system_bios_texts.h"

namespace hwsim {

void ReadBiosName(Board& board, std::string& model, std::string& version) {
  model = board.Config().biosModel;
  version = board.Config().biosVersion;
  std::vector<uint8_t> image(board.Size());
  std::vector<uint8_t> decoded;
  if (image.empty() || !board.Read(board.StartAddress(), image.data(), static_cast<uint32_t>(image.size())) ||
      !modtool::DecodeSystemBios(image, decoded))
    return;
  const std::vector<modtool::TextRun> runs = modtool::TextRuns(decoded);
  const std::string stated = modtool::BoardModelIn(runs), statedVersion = modtool::BoardVersionIn(runs);
  if (stated.empty() && statedVersion.empty()) return;
  model = stated;
  version = statedVersion;
}

}  // namespace hwsim
