// Whether an image would start: what the boot block and the decompression block rely on.
#include "lzh/member_decoder.h"
#include "lzh/member_header.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"
#include "module_data.h"
#include "picture_form.h"
#include "text_util.h"

namespace modtool {
namespace {

// The EPA logo is drawn by the BIOS as it finds it: data in no form it takes paints junk over
// the screen or stops the board. The full-screen logo is not judged so: a BIOS that does not
// show it starts all the same.
bool CheckEpaForm(const uint8_t* header, const Module& module, std::string& problem) {
  std::vector<uint8_t> data;
  std::string reason;
  if (!lzh::DecodeLh5Member(header, module.size, data, reason)) {
    problem = "data does not decode: " + reason;
    return false;
  }
  if (EpaFormOf(data.data(), data.size()) != EpaForm::kNone) return true;
  problem = "the EPA logo's data is in no form a BIOS takes (neither EPA cells, AWBM nor a few glyphs)";
  return false;
}

bool CheckModule(const std::vector<uint8_t>& image, const Module& module, std::string& problem) {
  const uint8_t* header = image.data() + module.offset;
  lzh::MemberHeader fields;
  const lzh::HeaderStatus status = lzh::ParseMemberHeader(header, module.size, fields);
  if (status == lzh::HeaderStatus::kSumMismatch) {
    problem = "header checksum is wrong";
    return false;
  }
  if (status != lzh::HeaderStatus::kSound) {
    problem = lzh::DescribeHeaderStatus(status, fields);
    return false;
  }
  if (fields.extendedHeaderSize != 0) {
    problem = "has an extended header";
    return false;
  }
  if (fields.method == lzh::MemberMethod::kUnknown) {
    problem = "method " + module.method + " cannot be decoded";
    return false;
  }
  if (!CheckModuleData(header, module, fields.crc, problem)) return false;
  return module.type != kEpaLogo || CheckEpaForm(header, module, problem);
}

}  // namespace

Verdict JudgeRom(const std::vector<uint8_t>& image, std::string& problem) {
  RomLayout layout;
  if (!ParseRom(image, layout, problem))
    return IsNotAwardImage(problem) ? Verdict::kNotAward
           : IsUnknownLayout(problem) ? Verdict::kUnknownLayout
                                      : Verdict::kDamaged;
  if (layout.systemBios == kNone) {
    problem = "no system BIOS: the image holds no module";
    return Verdict::kDamaged;
  }
  if (layout.hasChecksumByte) {
    const uint8_t stored = image[layout.ChecksumOffset()], right = ComputeChecksum(image, layout);
    if (stored != right) {
      problem = Format("the system BIOS checksum byte at %05lXh is %02Xh, it should be %02Xh",
                       Long(layout.ChecksumOffset()), stored, right);
      return Verdict::kDamaged;
    }
  }
  if (layout.romSumByte != kNone) {
    unsigned sum = 0;
    for (size_t i = 0; i < layout.romSumByte; ++i) sum += image[i];
    if (image[layout.romSumByte] != static_cast<uint8_t>(sum)) {
      problem = Format("the ROM sum byte at %05lXh is %02Xh, the bytes before it sum to %02Xh",
                       Long(layout.romSumByte), image[layout.romSumByte], static_cast<uint8_t>(sum));
      return Verdict::kDamaged;
    }
  }
  for (size_t i = 0; i < layout.modules.size(); ++i) {
    const Module& module = layout.modules[i];
    if (!CheckModule(image, module, problem)) {
      problem = Format("module %lu (%04X) at %05lXh: ", Long(i), module.type, Long(module.offset)) + problem;
      return Verdict::kDamaged;
    }
  }
  return Verdict::kSound;
}

bool CheckRom(const std::vector<uint8_t>& image, std::string& problem) {
  return JudgeRom(image, problem) == Verdict::kSound;
}

}  // namespace modtool
