#include "help_texts.h"

#include <cstring>

namespace {
constexpr char kMain[] =
    "NAME\n"
    "    lumora-rom - replace the start-up pictures of an Award BIOS in ROM image files\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom COMMAND [OPTIONS] ...\n"
    "    lumora-rom COMMAND --help\n"
    "\n"
    "DESCRIPTION\n"
    "    Does the picture job of Lumora on ROM image files and, on Linux, on the flash chip\n"
    "    itself through flashrom's library (--chip). Every edit is the program's own: the same\n"
    "    picture checks, the same space check, the same releases and add through the module\n"
    "    tool, and the tool's check of the result. An output file is written only when\n"
    "    everything passed.\n"
    "\n"
    "    Every chip command first reads the whole chip and keeps what it read as a backup (one\n"
    "    file per content, never replaced; its path is printed) and checks it. A write shows\n"
    "    its plan and needs a deliberate yes (y at the question, or --yes), writes only the\n"
    "    blocks that differ, reads the whole chip back and compares it with the plan; when a\n"
    "    block fails it writes back what it read and verifies that, and says which of the two\n"
    "    the chip holds. The chip options are not on Windows.\n"
    "\n"
    "COMMANDS\n"
    "    info     the check, the modules and the room for each picture of one or two ROM images\n"
    "    check    whether the BIOS takes a picture, and a prepared copy that it takes\n"
    "    put      a picture into a ROM image, written to a new file\n"
    "    extract  a picture module's data\n"
    "    upgrade  ROM 2 to Bastion BIOS II technology (the level-2 image)\n"
    "    restore  ROM 2 back to Bastion BIOS I technology (ROM 1's image)\n"
    "    read     the whole flash chip into a file (--chip)\n"
    "    write    an image file, a backup for example, onto the flash chip (--chip)\n"
    "\n"
    "CHIP OPTIONS\n"
    "    --chip PROGRAMMER[:PARAMS]  the programmer as flashrom -p takes it: internal (the\n"
    "                                board's own flash, as root), dummy:emulate=..., ...\n"
    "    --flash-chip NAME           the chip, when the probe finds more than one\n"
    "    --yes                       writes without the question\n"
    "\n"
    "EXIT STATUS\n"
    "    0 success, 1 failure or refusal (one line on standard error says why), 2 usage fault.\n"
    "    After a chip write, 0 only when the chip verifiably holds the planned image.\n"
    "\n"
    "FILES\n"
    "    The module tool beside lumora-rom (modtool, or rnd.dat beside lumora-rom.exe); a work\n"
    "    folder in the temporary folder, removed at the end; the chip's backups in\n"
    "    $XDG_DATA_HOME/lumora/backup, or ~/.local/share/lumora/backup.\n";

constexpr char kInfo[] =
    "NAME\n"
    "    lumora-rom info - what a ROM image holds and how much room it offers\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom info [--json] ROM [ROM2]\n"
    "    lumora-rom info [--json] --chip PROGRAMMER[:PARAMS] [--flash-chip NAME]\n"
    "\n"
    "DESCRIPTION\n"
    "    Tells whether ROM would start (the module tool's check, with the problem found), its\n"
    "    modules (offset of the header, type, the module's name, stored name, compressed and\n"
    "    original size) and the free compressed-code space of the image and for each picture:\n"
    "    the room that is left once an update has released that picture's old modules, measured\n"
    "    as the program measures it at start. With ROM2 (the board's second ROM) it also tells\n"
    "    ROM 2's figures and its BIOS level; a second ROM is used from 512 KiB. With --chip,\n"
    "    of what the chip holds, read whole and kept as a backup first.\n"
    "\n"
    "OPTIONS\n"
    "    --json   one JSON object: roms[] with passes_check, problem, modules[] and free_space\n"
    "             (image, logo, prism, cadenza; null where unknown); bios_level with ROM2.\n";

constexpr char kCheck[] =
    "NAME\n"
    "    lumora-rom check - whether the BIOS takes a picture\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom check PICTURE --target logo|prism|cadenza [--prepare OUT] [--enlarge] [--json]\n"
    "\n"
    "DESCRIPTION\n"
    "    Runs the program's picture checks on PICTURE and tells the verdict in one line: a BMP\n"
    "    of exactly 640x480, or a GIF89a of at most 640x480 with a global colour table only, not\n"
    "    interlaced and not sorted. PICTURE is never changed; it must be writable, as the\n"
    "    program opens a GIF for reading and writing.\n"
    "\n"
    "OPTIONS\n"
    "    --target T     the picture it is meant for: logo (full-screen logo), prism, cadenza\n"
    "    --prepare OUT  writes a GIF that the BIOS takes, made from any PNG, JPEG, BMP or GIF:\n"
    "                   fitted into 640x480 and reduced to 256 colours (OUT named *.gif)\n"
    "    --enlarge      with --prepare, scales a smaller picture up to fit\n"
    "    --json         one JSON object: taken_as_is, verdict, prepared, compressed_size\n"
    "\n"
    "EXIT STATUS\n"
    "    0 when the picture is taken as it is or was prepared, 1 otherwise.\n";

constexpr char kPut[] =
    "NAME\n"
    "    lumora-rom put - put a picture into a ROM image\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom put ROM --logo|--prism|--cadenza PICTURE [--rom 1|2] -o OUT\n"
    "                   [--no-centre] [--any-size] [--json]\n"
    "    lumora-rom put --chip PROGRAMMER[:PARAMS] [--flash-chip NAME] [--yes]\n"
    "                   --logo|--prism|--cadenza PICTURE [--rom 1|2] [...]\n"
    "\n"
    "DESCRIPTION\n"
    "    Makes the edits the program makes to that ROM for that picture: the picture checks,\n"
    "    the space check against the room the target offers, the release of the old pictures\n"
    "    (a Prism skin and a full-screen logo exclude each other), the add, and the module\n"
    "    tool's check of the result. OUT is written only when everything passed; ROM itself is\n"
    "    never changed unless -o names it. Prints the write plan: what the ROM loses and gains\n"
    "    and its free space before and after. A damaged ROM image is refused.\n"
    "\n"
    "    With --chip the chip is read whole, kept as a backup and checked, and its content\n"
    "    edited in the same way; after the plan and a deliberate yes (y, or --yes; with\n"
    "    neither and no terminal it refuses) only the blocks that differ are written and the\n"
    "    whole chip is read back. A chip whose content fails the check is refused.\n"
    "\n"
    "OPTIONS\n"
    "    --logo PICTURE     the full-screen logo; a GIF is centred on the 640x480 screen\n"
    "    --prism PICTURE    the Prism skin\n"
    "    --cadenza PICTURE  the Cadenza skin\n"
    "    --rom 1|2          which ROM of a dual-BIOS board ROM is (default 1)\n"
    "    -o OUT             the file to write\n"
    "    --no-centre        puts a GIF logo where it is, without centring\n"
    "    --any-size         puts a Prism skin GIF that is not 640x480 (the program asks first)\n"
    "    --json             one JSON object: compressed_size, room, centred, plan[]; with\n"
    "                       --chip also chip, backup, written, chip_holds, blocks_written\n"
    "    --chip, --flash-chip, --yes  see lumora-rom --help\n"
    "\n"
    "EXAMPLE\n"
    "    sudo lumora-rom put --chip internal --logo logo.gif\n"
    "    lumora-rom put bios.bin --logo logo.gif -o bios-new.bin\n";

constexpr char kExtract[] =
    "NAME\n"
    "    lumora-rom extract - a picture module's data\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom extract [--json] ROM logo|prism|cadenza OUT\n"
    "\n"
    "DESCRIPTION\n"
    "    Writes the decoded data of the first module of that picture in ROM to OUT, the same\n"
    "    bytes that lh5 expand gives at the module's offset (modtool ROM --list prints it). OUT\n"
    "    is replaced only when the data decoded whole and its CRC matches.\n";

constexpr char kUpgrade[] =
    "NAME\n"
    "    lumora-rom upgrade - the second ROM to Bastion BIOS II technology\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom upgrade ROM2 --level2 IMAGE -o OUT [--rom1 ROM1 --out1 OUT1] [--json]\n"
    "\n"
    "DESCRIPTION\n"
    "    The program's upgrade on files: OUT gets the level-2 image IMAGE (2nd.dat, or 3nd.dat\n"
    "    for boards of PCI vendor 10DE), which must be as long as ROM2. With --rom1, OUT1 gets\n"
    "    ROM1 without the Prism skin, the Cadenza skin and the further picture module, which\n"
    "    the level-2 BIOS leaves no room for. Damaged images are refused; nothing is written\n"
    "    unless every image passes the module tool's check.\n";

constexpr char kRestore[] =
    "NAME\n"
    "    lumora-rom restore - the second ROM back to Bastion BIOS I technology\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom restore ROM1 ROM2 -o OUT [--json]\n"
    "\n"
    "DESCRIPTION\n"
    "    The program's restore on files: OUT, ROM 2's new content, is ROM1's image. ROM2 (its\n"
    "    current content) is only read for the write plan and must be as long as ROM1.\n";

constexpr char kRead[] =
    "NAME\n"
    "    lumora-rom read - the whole flash chip into a file\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom read --chip PROGRAMMER[:PARAMS] [--flash-chip NAME] [--json] OUT\n"
    "\n"
    "DESCRIPTION\n"
    "    Reads the whole chip into OUT (written all or nothing), keeps the content as a backup\n"
    "    and tells whether it passes the check. Linux only.\n"
    "\n"
    "OPTIONS\n"
    "    --json   one JSON object: file, chip (name, size, programmer, passes_check), backup\n";

constexpr char kWrite[] =
    "NAME\n"
    "    lumora-rom write - an image file onto the flash chip\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom write --chip PROGRAMMER[:PARAMS] [--flash-chip NAME] [--other-bios]\n"
    "                     [--yes] [--json] IMAGE\n"
    "\n"
    "DESCRIPTION\n"
    "    Puts IMAGE, a backup for example, on the chip. IMAGE must pass the check and be the\n"
    "    chip's size. The chip is read whole and kept as a backup first; then the plan (also\n"
    "    naming the system BIOS of both), the deliberate yes, only the blocks that differ\n"
    "    written, the whole chip read back, and the content from before written back when a\n"
    "    block fails. This is how a chip whose content fails the check is mended. Linux only.\n"
    "\n"
    "OPTIONS\n"
    "    --other-bios  writes an image whose system BIOS differs from the chip's\n"
    "    --yes         writes without the question\n"
    "    --json        one JSON object: file, other_bios, chip, backup, plan[], written,\n"
    "                  chip_holds (planned, before or neither), blocks_planned, blocks_written\n";

struct Page {
  const char* command;
  const char* text;
};
const Page kPages[] = {{"info", kInfo},       {"check", kCheck},     {"put", kPut},
                       {"extract", kExtract}, {"upgrade", kUpgrade}, {"restore", kRestore},
                       {"read", kRead},       {"write", kWrite}};
}  // namespace

const char* HelpText(const char* command) {
  if (!command) return kMain;
  for (const Page& page : kPages)
    if (std::strcmp(page.command, command) == 0) return page.text;
  return nullptr;
}
