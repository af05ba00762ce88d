// lumora-rom info ROM [ROM2]: the check, the modules, the pictures the BIOS shows in their forms,
// the room of each picture target the BIOS has (of every one with --all) and, with two images,
// the BIOS level of the second. With --chip, of what the chip holds.
#include <cstdio>

#include "cli/chip/chip_session.h"
#include "cli/commands/cli_commands.h"
#include "cli/commands/picture_forms.h"
#include "cli/support/arguments.h"
#include "cli/support/cli_output.h"
#include "cli/support/rom_files.h"
#include "modtool/award_rom.h"
#include "modtool/module_types.h"
#include "modtool/report.h"
#include "skin/rom_space.h"
#include "skin/space_rules.h"

namespace {
// One ROM's findings, gathered in RunInfo before either report is built. The two verdicts stand
// apart: problem explains a false passes, listProblem a false listed, and an image can be listed
// and still fail the check.
struct RomFacts {
  int rom = 1;
  std::string file;
  std::vector<uint8_t> bytes;
  bool passes = false;
  std::string problem;
  // While this is false, layout is kept empty, so loops over its modules run no rounds.
  bool listed = false;
  modtool::RomLayout layout;
  std::string listProblem;
  std::vector<PictureForm> pictures;
};

struct RomSpace {
  uint32_t image, logo, prism, cadenza;
};

// Picks one ROM's figures out of the table. Each slot carries an array of pointers to SpaceTable
// members, indexed by the ROM number less one, so ROM 2 reads entry 1. rom must be 1 or 2.
RomSpace SpaceOf(const SpaceTable& table, int rom) {
  const auto room = [&](SlotId slot) { return table.*Slot(slot).room[rom - 1]; };
  return {rom == 2 ? table.rom2Image : table.rom1Image, room(SlotId::kFullScreen), room(SlotId::kPrism),
          room(SlotId::kCadenza)};
}

std::string KnownName(uint16_t type) {
  // A null name and an empty one both become "other module", so the column is never blank.
  const char* name = modtool::DescribeModuleType(type);
  return name && *name ? name : "other module";
}

// What a module takes in the ROM with its end byte, as put and the write plan count it.
size_t ModuleBytes(const modtool::Module& module) { return module.size + (module.endByte ? 1 : 0); }

// digits is the least width, not a limit: Hex(0x1F, 4) gives "001F", while a value of five digits
// keeps all five.
std::string Hex(unsigned long value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*lX", digits, value);
  return text;
}

// The pictures the BIOS shows, one a line, each in the form its module holds.
std::string PicturesText(const RomFacts& facts) {
  // Says nothing when the module list could not be read, because "none" would claim something
  // unknown; Text reports the unreadable list instead.
  if (!facts.listed) return std::string();
  if (facts.pictures.empty()) return "  pictures: none\n";
  std::string text = "  pictures:\n";
  for (const PictureForm& picture : facts.pictures)
    text += "    " + std::string(picture.what) + " (" + Hex(picture.type, 4) + "): " + picture.form + "\n";
  return text;
}

// The room of each target whose picture this BIOS has, or of every target.
std::string RoomsText(const RomFacts& facts, const RomSpace& space, bool all) {
  const struct {
    uint16_t type;
    const char* what;
    uint32_t room;
  } targets[] = {{modtool::kFullScreenLogo, "a full-screen logo ", space.logo},
                 {modtool::kPrismSkin, "a Prism skin ", space.prism},
                 {modtool::kCadenzaSkin, "a Cadenza skin ", space.cadenza}};
  std::string text;
  // The first target named opens the phrase and the others follow after commas. With only a logo
  // and a Cadenza skin present it reads "; room for a full-screen logo ..., a Cadenza skin ...".
  // With none it stays empty and the free-space line ends after the image's figure.
  for (const auto& target : targets)
    if (all || HoldsPicture(facts.pictures, target.type))
      text += (text.empty() ? "; room for " : ", ") + std::string(target.what) + SpaceText(target.room);
  return text;
}

// Builds one ROM's block of the readable report. When measured is false it ends before the free
// space, so space and all then have no effect.
std::string Text(const RomFacts& facts, bool measured, const RomSpace& space, bool all) {
  std::string text = "ROM " + std::to_string(facts.rom) + ": " + facts.file + " (" +
                     std::to_string(facts.bytes.size()) + " bytes)\n";
  // An unknown layout is no verdict on the image: it may be sound, but the tool cannot tell.
  if (facts.passes)
    text += "  check: passes, the image would start\n";
  else if (modtool::IsNotAwardImage(facts.problem))
    text += "  check: " + facts.problem + "; this program reads and edits Award BIOS images only\n";
  else if (modtool::IsUnknownLayout(facts.problem))
    text += "  check: " + facts.problem + "; it cannot be checked or edited here\n";
  else
    text += "  check: FAILS: " + facts.problem + "; do not write it to a flash ROM\n";
  if (facts.listed) {
    char line[160];
    // The widths match those of the rows below: "0x" and six digits fill the eight places of
    // "offset". Change both formats together.
    std::snprintf(line, sizeof line, "  %-8s  %-4s  %-18s  %10s  %10s  %s\n", "offset", "type", "module",
                  "compressed", "original", "stored name");
    text += line;
    for (const modtool::Module& module : facts.layout.modules) {
      std::snprintf(line, sizeof line, "  0x%06lX  %-4s  %-18s  %10lu  %10lu  ",
                    static_cast<unsigned long>(module.offset), Hex(module.type, 4).c_str(),
                    KnownName(module.type).c_str(), static_cast<unsigned long>(ModuleBytes(module)),
                    static_cast<unsigned long>(module.originalSize));
      // The stored name is appended outside the fixed buffer, so its length cannot cut the row,
      // and it goes through PrintableName for the terminal. The JSON report gets the name as
      // stored.
      text += line + modtool::PrintableName(module.name) + "\n";
    }
  } else {
    text += "  modules: not readable: " + facts.listProblem + "\n";
  }
  text += PicturesText(facts);
  if (!measured) return text + "  free space: not measured, a second ROM of less than 512 KiB is not used\n";
  text += "  free space: image " + SpaceText(space.image) + RoomsText(facts, space, all) + "\n";
  return text;
}

// Adds the same facts as Text as one object of the open "roms" array. The modules array is present
// even when the list could not be read; it is then empty and modules_problem tells why.
void Json(JsonWriter& json, const RomFacts& facts, bool measured, const RomSpace& space) {
  json.BeginObject().Number("rom", facts.rom).String("file", facts.file).Number("size", facts.bytes.size());
  json.Bool("passes_check", facts.passes);
  // The order of the tests matters: "damaged" is what remains once a pass, a foreign image and an
  // unknown layout are ruled out.
  json.String("verdict", facts.passes                                  ? "sound"
                         : modtool::IsNotAwardImage(facts.problem)     ? "not an Award BIOS image"
                         : modtool::IsUnknownLayout(facts.problem)     ? "unknown layout"
                                                                       : "damaged");
  if (!facts.passes) json.String("problem", facts.problem);
  json.BeginArray("modules");
  for (const modtool::Module& module : facts.layout.modules) {
    json.BeginObject().Number("offset", module.offset).String("type", Hex(module.type, 4));
    json.String("module", KnownName(module.type)).String("stored_name", module.name);
    json.Number("compressed_size", ModuleBytes(module)).Number("original_size", module.originalSize).EndObject();
  }
  json.EndArray();
  if (!facts.listed) json.String("modules_problem", facts.listProblem);
  json.BeginArray("pictures");
  for (const PictureForm& picture : facts.pictures)
    json.BeginObject().String("picture", picture.slot).String("type", Hex(picture.type, 4)).String("form", picture.form).EndObject();
  json.EndArray();
  if (measured) {
    json.BeginObject("free_space").Space("image", space.image).Space("logo", space.logo);
    json.Space("prism", space.prism).Space("cadenza", space.cadenza).EndObject();
  } else {
    // An explicit null keeps the key present and tells an unmeasured ROM from one with no room.
    json.Null("free_space");
  }
  json.EndObject();
}
}  // namespace

// Gathers the facts of every ROM first, then refuses pairs that do not belong together, measures
// the room and builds both reports side by side, of which one is printed.
int RunInfo(int argc, char** argv, int first) {
  Arguments args;
  std::string error;
  OptionSpec spec{{}, {"--json", "--all"}};
  AddChipOptions(&spec, false);
  if (!ParseArguments(argc, argv, first, spec, &args, &error)) return UsageFault("info", error);
  const bool chip = args.Has("--chip");
  // The conditional binds more loosely than the || operators: with --chip there must be no
  // operands, without it one or two.
  if (chip ? !args.operands.empty() : args.operands.empty() || args.operands.size() > 2)
    return UsageFault("info", chip ? "--chip takes the place of the ROM image files" : "name one or two ROM image files");
  const bool json = args.Has("--json");

  ChipSession session;
  if (chip && !session.Start(ReadChipRequest(args), false, &error)) return Refuse(error, json);
  // Sized once and not resized afterwards, so references to its elements stay valid.
  std::vector<RomFacts> roms(chip ? 1 : args.operands.size());
  for (size_t i = 0; i < roms.size(); ++i) {
    RomFacts& facts = roms[i];
    facts.rom = static_cast<int>(i) + 1;
    facts.file = chip ? session.Describe() : args.operands[i];
    if (chip)
      facts.bytes = session.content;
    else if (!ReadRomFile(FullPath(facts.file), &facts.bytes, &error))
      return Refuse(error, json);
    facts.passes = RomImagePasses(facts.bytes, &facts.problem);
    // Has to follow RomImagePasses, which would otherwise overwrite both the verdict and its
    // reason.
    if (chip && session.torn) facts.passes = false, facts.problem = session.problem;  // whatever the check says
    facts.listed = modtool::ParseRom(facts.bytes, facts.layout, facts.listProblem);
    // Drops whatever a failed parse may have left behind, so that no partial module list is
    // reported.
    if (!facts.listed) facts.layout = modtool::RomLayout();
    facts.pictures = PictureFormsOf(facts.bytes);
  }
  // A second file is told as the board's second ROM only when it is one: an image of ROM 1's size.
  if (roms.size() == 2 && roms[1].bytes.size() != roms[0].bytes.size())
    return Refuse(roms[1].file + " is " + std::to_string(roms[1].bytes.size()) + " bytes, " + roms[0].file + " " +
                      std::to_string(roms[0].bytes.size()) + "; name both ROMs of one board",
                  json);
  // Only the second image is refused for an unreadable module list; the first is still reported,
  // with the reason in its block.
  if (roms.size() == 2 && !roms[1].listed)
    return Refuse(roms[1].file + " is no ROM image (" + roms[1].listProblem + "); name the board's second ROM",
                  json);

  // A second image is taken as the board's second ROM; the program uses it only from 512 KiB.
  const int32_t dualRomUsable =
      roms.size() == 2 ? NarrowDualRomUsable(static_cast<uint32_t>(roms[0].bytes.size()), 1) : 0;
  SpaceTable table = {};
  DirectRomTool tool;
  MeasureSpaceTableOf(tool, roms[0].bytes, roms.size() == 2 ? &roms[1].bytes : nullptr, dualRomUsable, table);

  JsonWriter out;
  std::string text;
  out.BeginObject().Bool("ok", true).BeginArray("roms");
  for (const RomFacts& facts : roms) {
    // ROM 1 is measured in any case, ROM 2 only when the board can use it. Two images of 256 KiB
    // give figures for ROM 1 and the "not measured" line, or null, for ROM 2.
    const bool measured = facts.rom == 1 || dualRomUsable;
    text += Text(facts, measured, SpaceOf(table, facts.rom), args.Has("--all"));
    Json(out, facts, measured, SpaceOf(table, facts.rom));
  }
  out.EndArray();
  if (roms.size() == 2) {
    out.Bool("dual_rom_usable", dualRomUsable != 0).Number("bios_level", table.dualBiosMode);
    // The text calls level 2 "II" and any other value "I", while the JSON gives the number itself.
    text += "BIOS level of ROM 2: Bastion BIOS " + std::string(table.dualBiosMode == 2 ? "II" : "I") +
            " technology" + (dualRomUsable ? "" : " (a ROM of less than 512 KiB has no second level)") + "\n";
  }
  out.EndObject();
  Print(json ? out.Text() + "\n" : text);
  // The report is told whole; a ROM that would not start makes it a failure all the same.
  for (const RomFacts& facts : roms)
    if (!facts.passes) {
      // Goes to standard error, which keeps the JSON on standard output whole. Only the first
      // failing ROM is named; "ok" in the JSON says that the report was made, and the exit code
      // carries the verdict.
      std::fprintf(stderr, "lumora-rom: %s fails the check (%s); do not write it to a flash ROM\n",
                   facts.file.c_str(), facts.problem.c_str());
      return kExitFailure;
    }
  return kExitSuccess;
}
