"""The emulated boards a BIOS image can start on: the emulator's settings for each, as data.

The names and paths are the emulator's own (its machine table and each board's BIOS list, see
machine_table.py): a board loads its BIOS from the ROM folder's rom_path, whose folder is not
always the machine's name, and a board with a choice of BIOS versions reads the choice from the
section named after its device. The CPU and memory are ones each board starts with.
"""

import hashlib
from dataclasses import dataclass
from typing import Optional

BOOT_BLOCK_SIZE = 0x1000

# One CPU per socket that every board of that socket takes at a 66 MHz (33 MHz for 486) bus.
_SOCKET7 = ("pentium_p54c", 100000000, 1.5)
_SOCKET3 = ("am486dx4", 100000000, 3.0)
_SLOT1 = ("pentium2_deschutes", 133333333, 2.0)
_SOCKET370 = ("celeron_mendocino", 100000000, 1.5)


@dataclass(frozen=True)
class Board:
    machine: str
    rom_path: str                          # relative to the ROM folder
    cpu: tuple
    bios_choice: Optional[tuple] = None   # (device section, BIOS internal name)
    mem_kb: int = 16384
    # The image's identity: the start of the SHA-256 of its last 4 KB, the boot block, which
    # no picture edit touches; that of the vendor image this board's entry was proven with.
    boot_block: str = ""
    rom_size: int = 0x40000   # the bytes of its flash chip, which it loads whole

    @property
    def rom_file(self):
        return self.rom_path.rsplit("/", 1)[-1]

    def config_text(self, cpu_override=None):
        family, speed, multi = cpu_override or self.cpu
        lines = [
            "[General]", "confirm_exit = 0", "confirm_reset = 0", "confirm_save = 0", "",
            "[Machine]", f"machine = {self.machine}", f"cpu_family = {family}",
            f"cpu_speed = {speed}", f"cpu_multi = {multi:g}", f"mem_size = {self.mem_kb}",
            "cpu_use_dynarec = 1", "",
            "[Video]", "gfxcard = vga", "",
            "[Sound]", "sndcard = none", "",
            "[Network]", "net_01_net_type = none", "",
            # The emulator crashes at start with a mouse configured and no window to grab it.
            "[Input devices]", "keyboard_type = keyboard_ps2", "mouse_type = none", "",
        ]
        if self.bios_choice:
            section, bios = self.bios_choice
            lines += [f"[{section}]", f"bios = {bios}", ""]
        return "\n".join(lines)


BOARDS = {b.machine: b for b in [
    Board("p55t2p4", "machines/p55t2p4/0207_j2.bin", _SOCKET7, boot_block="487dd9151a8bb231", rom_size=0x20000),
    Board("430vx", "machines/430vx/55XWUQ0E.BIN", _SOCKET7, boot_block="380b3eb95cc8d062", rom_size=0x20000),
    Board("5sbm2", "machines/5sbm2/5SBM0326.BIN", _SOCKET7, ("Chaintech 5SBM2", "5sbm2"), boot_block="af880ec5c98531e5", rom_size=0x20000),
    Board("p5vxb", "machines/p5vxb/P5VXB10.BIN", _SOCKET7, ("ECS P5VX-B", "p5vxb"), boot_block="a4faed3add9547db", rom_size=0x20000),
    Board("5ax", "machines/5ax/6Z5KKG09.bin", _SOCKET7, ("Gigabyte GA-5AX", "5ax_600pg"), boot_block="b13732a807252a60", rom_size=0x20000),
    Board("p5a", "machines/p5a/1011.005", _SOCKET7, boot_block="d6d5918415be990e"),
    Board("4dps", "machines/4dps/4DPS172G.BIN", _SOCKET3, boot_block="9a758c476903929b", rom_size=0x20000),
    Board("abpb4", "machines/abpb4/486-AB-PB4.BIN", _SOCKET3, boot_block="1f3244333b5a9bbb", rom_size=0x20000),
    Board("atc6310bxii", "machines/atc6310bxii/6310s102.bin", _SLOT1, boot_block="8297c75f44145920"),
    Board("686bx", "machines/686bx/6BX.F2a", _SLOT1, ("Gigabyte GA-686BX", "686bx"), boot_block="425f5e803296fe78"),
    Board("ax6bc", "machines/ax6bc/ax6bc220.bin", _SLOT1, ("AOpen AX6BC", "ax6bc_rm"), boot_block="4cc434f29616bbc9"),
    Board("be6ii", "machines/be6ii/BEH_NZ.BIN", _SLOT1, ("ABIT AB-BE6-II", "be6ii_nz"), boot_block="8a01a97c5a9d5969"),
    Board("ms6119", "machines/ms6119/ms6119.331", _SLOT1, ("MSI MS-6119", "lgibmx7g"), boot_block="fa6c9823a9219fed"),
    Board("p3v133", "machines/p3v133/1003.002", _SLOT1, ("ASUS P3V133", "p3v133_1003b002"), boot_block="7dad589af44cbf51"),
    Board("vei8", "machines/vei8/QHW1001.BIN", _SLOT1, ("MiTAC/Trigon 6110Zu", "vei8"), boot_block="2568cfce90b59dd6"),
    Board("ms6318", "machines/ms6318/ms6318hp.bin", _SOCKET370, ("MSI MS-6318", "ms6318_202"), boot_block="172d21ea64c957d6"),
]}


def boot_block_id(data):
    return hashlib.sha256(bytes(data[-BOOT_BLOCK_SIZE:])).hexdigest()[:16]


def boards_for_image(data):
    """The listed boards whose vendor image has the boot block of data."""
    found = boot_block_id(data)
    return [b for b in BOARDS.values() if b.boot_block == found]


# The CPU of each socket above by the machine table's package name.
_CPU_BY_PACKAGE = {"CPU_PKG_SOCKET5_7": _SOCKET7, "CPU_PKG_SOCKET7": _SOCKET7, "CPU_PKG_SOCKET3": _SOCKET3,
                   "CPU_PKG_SOCKET3_PC330": _SOCKET3, "CPU_PKG_SLOT1": _SLOT1, "CPU_PKG_SOCKET370": _SOCKET370}


def board_from_table(machine, bios=None):
    """A Board for a machine of the emulator's table (machine_table.TableMachine) that this
    list does not hold, with the BIOS version bios (its default when None), or None when its
    CPU socket is not one of those above or it loads no single ROM file."""
    from . import machine_table
    cpu = _CPU_BY_PACKAGE.get(machine.cpu_package)
    files = machine_table.rom_files(machine, bios)
    if cpu is None or len(files) != 1:
        return None
    least, most = machine.ram_kb or (16384, 16384)
    choice = (machine.device_section, bios or machine.default_version) if machine.versions else None
    size = machine_table.rom_size(machine, bios)
    if size not in (0x20000, 0x40000):
        return None
    return Board(machine.internal_name, files[0], cpu, choice, min(max(16384, least), most), rom_size=size)
