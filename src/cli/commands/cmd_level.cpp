// lumora-rom upgrade and restore: the dual-BIOS switch's work on ROM image files.
//   upgrade ROM2 --level2 IMAGE -o OUT [--rom1 ROM1 --out1 OUT1]
//   restore ROM1 ROM2 -o OUT
#include "cli/commands/cli_commands.h"
#include "cli/support/arguments.h"
#include "cli/support/cli_output.h"
#include "cli/support/rom_files.h"
#include "skin/rom_edits.h"
#include "skin/rom_tool.h"

namespace {
// One ROM that the command writes. Both commands fill it by position, with before and after left
// empty at first, so the order of the fields must stay as it is.
struct Output {
  int rom;
  std::string file;  // as given
  std::vector<uint8_t> before;
  std::string fullPath;
  std::vector<uint8_t> after;  // the switch's edit of before
};

// Reads a ROM file that must pass the check: the switch leaves a damaged ROM alone.
bool ReadSoundRom(const std::string& file, std::vector<uint8_t>* bytes, std::string* error) {
  std::string problem;
  if (!ReadRomFile(FullPath(file), bytes, error)) return false;
  // When the check fails, bytes already holds the image; the callers return at once and do not use
  // it.
  if (RomImagePasses(*bytes, &problem)) return true;
  *error = file + " fails the check (" + problem + "); a damaged ROM is repaired, not switched";
  return false;
}

// Checks the edited images, then writes every output, telling the plan of each.
int Finish(bool edited, std::vector<Output>& outputs, const char* command, bool json) {
  // Every image is checked before any is written, so a failure in ROM 1 also keeps ROM 2's file
  // from being written. A false edited refuses at the first output without running the tool.
  DirectRomTool tool;
  for (const Output& output : outputs)
    if (!edited || !tool.Check(output.after).ok)
      return Refuse(std::string("the ") + command + "'s edit or the module tool's check of ROM " +
                        std::to_string(output.rom) + " failed; nothing is written",
                    json);
  std::vector<OutputFile> files;
  for (const Output& output : outputs) files.push_back({output.fullPath, output.after});
  std::string error;
  // All files go in one call, and the plan is told only after it succeeds, so a failed write
  // prints no plan.
  if (!WriteOutputFiles(files, &error)) return Refuse(error, json);
  JsonWriter out;
  std::string text;
  out.BeginObject().Bool("ok", true).String("command", command).BeginArray("plan");
  for (size_t i = 0; i < outputs.size(); ++i) {
    // Compares the two images in memory, so the plan does not depend on reading the written files
    // back.
    const RomWritePlan plan = PlanRomWrite(outputs[i].rom, outputs[i].before, outputs[i].after, std::string());
    PlanJson(out, plan, outputs[i].file);
    text += PlanText(plan, outputs[i].file) + WrittenText(outputs[i].file);
  }
  out.EndArray().EndObject();
  Print(json ? out.Text() + "\n" : text);
  return kExitSuccess;
}
}  // namespace

// Gives ROM 2 the level-2 image and, when ROM 1 is named too, takes modules out of a copy of ROM
// 1. ROM 2 is outputs[0] and ROM 1, if present, outputs[1]; the code below relies on these places.
int RunUpgrade(int argc, char** argv, int first) {
  Arguments args;
  std::string error;
  const OptionSpec spec{{"--level2", "-o", "--rom1", "--out1"}, {"--json"}};
  if (!ParseArguments(argc, argv, first, spec, &args, &error)) return UsageFault("upgrade", error);
  if (args.operands.size() != 1) return UsageFault("upgrade", "name ROM 2's image file");
  if (!args.Has("--level2")) return UsageFault("upgrade", "name the level-2 image with --level2 IMAGE");
  if (!args.Has("-o")) return UsageFault("upgrade", "name the file for ROM 2 with -o OUT");
  // Differs only when exactly one of the two is given; both or neither are accepted.
  if (args.Has("--rom1") != args.Has("--out1")) return UsageFault("upgrade", "--rom1 and --out1 go together");
  const bool json = args.Has("--json");

  std::vector<Output> outputs{{2, args.Value("-o"), {}, FullPath(args.Value("-o")), {}}};
  if (args.Has("--rom1")) outputs.push_back({1, args.Value("--out1"), {}, FullPath(args.Value("--out1")), {}});
  // Every output is compared with every input, so ROM 1's files must join both lists before the
  // test, which itself comes before any image is read.
  std::vector<std::string> written{args.Value("-o")}, read{args.operands[0], args.Value("--level2")};
  if (outputs.size() == 2) {
    written.push_back(args.Value("--out1"));
    read.push_back(args.Value("--rom1"));
  }
  if (!OutputsAreSeparate(written, read, &error)) return Refuse(error, json);
  if (!ReadSoundRom(args.operands[0], &outputs[0].before, &error)) return Refuse(error, json);
  if (outputs.size() == 2 && !ReadSoundRom(args.Value("--rom1"), &outputs[1].before, &error))
    return Refuse(error, json);
  const std::string level2 = FullPath(args.Value("--level2"));
  std::vector<uint8_t> level2Image;
  // Read without the check that ROM 1 and ROM 2 pass here; the tool's check in Finish covers this
  // image, as it becomes ROM 2's after.
  if (!ReadRomFile(level2, &level2Image, &error)) return Refuse(error, json);
  if (level2Image.size() != outputs[0].before.size())
    return Refuse(args.Value("--level2") + " is " + std::to_string(level2Image.size()) + " bytes, ROM 2 " +
                      std::to_string(outputs[0].before.size()) +
                      "; name the level-2 image made for this board",
                  json);

  // ROM 2 takes the level-2 image whole; ROM 1, when given, gives up what the level-2 BIOS leaves
  // no room for.
  outputs[0].after = level2Image;
  // Taking an image whole cannot fail, so only the releases from ROM 1 can turn this false.
  bool edited = true;
  if (outputs.size() == 2) {
    DirectRomTool tool;
    outputs[1].after = outputs[1].before;
    // The && stops at the first release that fails. The half-edited copy is then not written,
    // because Finish refuses when edited is false.
    for (SlotId slot : kLevel2Releases) edited = edited && tool.Release(outputs[1].after, Slot(slot)).ok;
  }
  return Finish(edited, outputs, "upgrade", json);
}

// Makes ROM 2 a copy of ROM 1. ROM 1 is only read, so it is kept outside outputs, and the one file
// written is ROM 2's.
int RunRestore(int argc, char** argv, int first) {
  Arguments args;
  std::string error;
  if (!ParseArguments(argc, argv, first, {{"-o"}, {"--json"}}, &args, &error))
    return UsageFault("restore", error);
  if (args.operands.size() != 2) return UsageFault("restore", "name ROM 1's and ROM 2's image files");
  if (!args.Has("-o")) return UsageFault("restore", "name the file for ROM 2 with -o OUT");
  const bool json = args.Has("--json");

  std::vector<uint8_t> rom1;
  std::vector<Output> outputs{{2, args.Value("-o"), {}, FullPath(args.Value("-o")), {}}};
  if (!OutputsAreSeparate({args.Value("-o")}, {args.operands[0], args.operands[1]}, &error))
    return Refuse(error, json);
  if (!ReadSoundRom(args.operands[0], &rom1, &error)) return Refuse(error, json);
  // ROM 2's current content only serves the plan: it is replaced whole.
  if (!ReadRomFile(FullPath(args.operands[1]), &outputs[0].before, &error)) return Refuse(error, json);
  // Since the whole image is taken over, the sizes must be equal; a difference means that the two
  // files are not a pair.
  if (outputs[0].before.size() != rom1.size())
    return Refuse(
        args.operands[1] + " is not the size of " + args.operands[0] + "; name both ROMs of one board", json);

  outputs[0].after = rom1;  // ROM 1's image becomes ROM 2's
  // Nothing was edited that could have failed, hence the constant true; the tool's check still
  // runs on the copy before it is written.
  return Finish(true, outputs, "restore", json);
}
