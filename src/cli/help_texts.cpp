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
    "    Does the picture job of Lumora on ROM image files, for a BIOS read and written with a\n"
    "    flash tool of its own (for example flashrom -r and flashrom -w). It never touches\n"
    "    hardware. Every edit is the program's own: the same picture checks, the same space\n"
    "    check, the same releases and add through the module tool, and the tool's check of the\n"
    "    result. An output file is written only when everything passed.\n"
    "\n"
    "COMMANDS\n"
    "    info     the check, the modules and the room for each picture of one or two ROM images\n"
    "    check    whether the BIOS takes a picture, and a prepared copy that it takes\n"
    "    put      a picture into a ROM image, written to a new file\n"
    "    extract  a picture module's data\n"
    "    upgrade  ROM 2 to Bastion BIOS II technology (the level-2 image)\n"
    "    restore  ROM 2 back to Bastion BIOS I technology (ROM 1's image)\n"
    "\n"
    "EXIT STATUS\n"
    "    0 success, 1 failure or refusal (one line on standard error says why), 2 usage fault.\n"
    "\n"
    "FILES READ AND WRITTEN\n"
    "    Inputs must be regular files (a folder, FIFO or device is refused): ROM images of at\n"
    "    most 1 MiB, pictures of at most 64 MiB. Every output is written beside its final name\n"
    "    and renamed into place only when everything passed; with two outputs, both or none.\n"
    "    An output that is an input, or the other output, under any name (links included) is\n"
    "    refused before anything is read. With --json, names are UTF-8; a byte that is not\n"
    "    part of UTF-8 is written as the escape \\udc80 to \\udcff (Python: os.fsencode).\n"
    "\n"
    "FILES\n"
    "    The module tool beside lumora-rom (modtool, or rnd.dat beside lumora-rom.exe); a work\n"
    "    folder in the temporary folder, removed at the end and on Ctrl+C or a signal to end;\n"
    "    the folders of runs that were killed are removed by the next run.\n";

constexpr char kInfo[] =
    "NAME\n"
    "    lumora-rom info - what a ROM image holds and how much room it offers\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom info [--json] ROM [ROM2]\n"
    "\n"
    "DESCRIPTION\n"
    "    Tells whether ROM would start (the module tool's check, with the problem found), its\n"
    "    modules (offset of the header, type, the module's name, stored name, compressed and\n"
    "    original size) and the free compressed-code space of the image and for each picture:\n"
    "    the room that is left once an update has released that picture's old modules, measured\n"
    "    as the program measures it at start. With ROM2 (the board's second ROM) it also tells\n"
    "    ROM 2's figures and its BIOS level; a second ROM is used from 512 KiB.\n"
    "\n"
    "OPTIONS\n"
    "    --json   one JSON object: roms[] with passes_check, problem, modules[] and free_space\n"
    "             (image, logo, prism, cadenza; null where unknown); bios_level with ROM2.\n"
    "\n"
    "EXIT STATUS\n"
    "    0 when every image passes the check; 1 when one fails it (the report is still\n"
    "    printed), or ROM2 is not an image of ROM's size.\n";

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
    "    interlaced and not sorted. PICTURE is only read, never changed.\n"
    "\n"
    "OPTIONS\n"
    "    --target T     the picture it is meant for: logo (full-screen logo), prism, cadenza\n"
    "    --prepare OUT  writes a GIF that the BIOS takes, made from any PNG, JPEG, BMP or GIF:\n"
    "                   fitted into 640x480 and reduced to 256 colours (OUT named *.gif)\n"
    "    --enlarge      with --prepare, scales a smaller picture up to fit\n"
    "    --json         one JSON object: taken_as_is, verdict, prepared, compressed_size\n"
    "\n"
    "    compressed_size is the size of the module the module tool writes for the picture (or\n"
    "    the prepared copy), the figure put compares with the room and prints.\n"
    "\n"
    "EXIT STATUS\n"
    "    0 when the picture is taken as it is or was prepared, 1 otherwise.\n";

constexpr char kPut[] =
    "NAME\n"
    "    lumora-rom put - put a picture into a ROM image\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom put ROM --logo|--prism|--cadenza|--epa PICTURE [--rom 1|2] -o OUT\n"
    "                   [--no-centre] [--any-size] [--enlarge] [--prepared-out FILE.gif] [--json]\n"
    "\n"
    "DESCRIPTION\n"
    "    Makes the edits the program makes to that ROM for that picture: the picture checks,\n"
    "    the space check against the room the target offers, the release of the old pictures\n"
    "    (a Prism skin and a full-screen logo exclude each other), the add, and the module\n"
    "    tool's check of the result. OUT is written only when everything passed; ROM and\n"
    "    PICTURE are never changed (an OUT that is either of them is refused). Prints the\n"
    "    write plan: what the ROM loses and gains and its free space before and after. A\n"
    "    damaged ROM image is refused.\n"
    "\n"
    "    The EPA logo, and the full-screen logo of a ROM whose logo module is in the BIOS's\n"
    "    own form (EPA cells or an AWBM bitmap), are prepared from any PNG, JPEG, BMP or GIF\n"
    "    in the form and size of the module they replace: fitted into its area and centred on\n"
    "    black; 16 or 256 colours of the BIOS's 6-bit palette, keeping black, grey, blue and\n"
    "    white for the BIOS's own text and logo; for EPA cells, two of the 16 text colours in\n"
    "    each 8x14 cell. The prepared module is checked to read back as the prepared picture.\n"
    "    A ROM without an EPA logo module gets none: the form its BIOS shows is unknown. A ROM\n"
    "    whose logo module is a GIF or BMP (a Korvo BIOS), or that holds none, takes the picture\n"
    "    file itself; for one that holds none the result says so in a note.\n"
    "\n"
    "OPTIONS\n"
    "    --logo PICTURE     the full-screen logo; a GIF is centred on the 640x480 screen\n"
    "    --epa PICTURE      the EPA logo, prepared as above\n"
    "    --prism PICTURE    the Prism skin\n"
    "    --cadenza PICTURE  the Cadenza skin\n"
    "    --rom 1|2          which ROM of a dual-BIOS board ROM is (default 1)\n"
    "    -o OUT             the file to write\n"
    "    --no-centre        puts a GIF logo where it is, without centring\n"
    "    --any-size         puts a Prism skin GIF that is not 640x480 (the program asks first)\n"
    "    --enlarge          scales a picture smaller than the module's area up to fill it\n"
    "    --prepared-out F   also writes the prepared picture, every dot as the BIOS shows it, as\n"
    "                       the GIF F (a picture in the BIOS's own form only)\n"
    "    --json             one JSON object: compressed_size, room, centred, plan[]; for a\n"
    "                       picture in the BIOS's own form also form, width, height, prepared\n"
    "\n"
    "EXAMPLE\n"
    "    flashrom -p internal -r bios.bin\n"
    "    lumora-rom put bios.bin --logo logo.gif -o bios-new.bin\n"
    "    flashrom -p internal -w bios-new.bin\n";

constexpr char kExtract[] =
    "NAME\n"
    "    lumora-rom extract - a picture module's data\n"
    "\n"
    "SYNOPSIS\n"
    "    lumora-rom extract [--json] ROM logo|prism|cadenza|epa OUT\n"
    "\n"
    "DESCRIPTION\n"
    "    Writes the decoded data of the first module of that picture in ROM to OUT, the same\n"
    "    bytes that lh5 expand gives at the module's offset (modtool ROM --list prints it). OUT\n"
    "    is replaced only when the data decoded whole and its CRC matches; a module declaring\n"
    "    more than 16 MiB once decoded, or whose compressed data ends first, is refused. The\n"
    "    EPA logo, and a full-screen logo in the BIOS's own form (EPA cells or an AWBM bitmap),\n"
    "    are written as a GIF picture of their dots in their colours instead.\n";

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

struct Page {
  const char* command;
  const char* text;
};
const Page kPages[] = {{"info", kInfo},       {"check", kCheck},     {"put", kPut},
                       {"extract", kExtract}, {"upgrade", kUpgrade}, {"restore", kRestore}};
}  // namespace

const char* HelpText(const char* command) {
  if (!command) return kMain;
  for (const Page& page : kPages)
    if (std::strcmp(page.command, command) == 0) return page.text;
  return nullptr;
}
