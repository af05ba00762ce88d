"""The emulated boards a BIOS image can start on: the emulator's settings for each.

The names and file names are the emulator's own (its machine table and each board's BIOS
list): a board loads its BIOS from roms/machines/<machine>/<rom_file>, and a board with a
choice of BIOS versions reads the choice from the section named after its device.
"""

from dataclasses import dataclass
from typing import Optional

# One CPU per socket that every board of that socket takes at a 66 MHz (33 MHz for 486) bus.
_SOCKET7 = ("pentium_p54c", 100000000, 1.5)
_SOCKET3 = ("am486dx4", 100000000, 3.0)
_SLOT1 = ("pentium2_deschutes", 133333333, 2.0)
_SOCKET370 = ("celeron_mendocino", 100000000, 1.5)


@dataclass(frozen=True)
class Board:
    machine: str
    rom_file: str
    cpu: tuple
    bios_choice: Optional[tuple] = None   # (device section, BIOS internal name)
    mem_kb: int = 16384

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
    Board("p55t2p4", "0207_j2.bin", _SOCKET7),
    Board("430vx", "55XWUQ0E.BIN", _SOCKET7),
    Board("5sbm2", "5SBM0326.BIN", _SOCKET7, ("Chaintech 5SBM2", "5sbm2")),
    Board("p5vxb", "P5VXB10.BIN", _SOCKET7, ("ECS P5VX-B", "p5vxb")),
    Board("5ax", "6Z5KKG09.bin", _SOCKET7, ("Gigabyte GA-5AX", "5ax_600pg")),
    Board("p5a", "1011.005", _SOCKET7),
    Board("4dps", "4DPS172G.BIN", _SOCKET3),
    Board("abpb4", "486-AB-PB4.BIN", _SOCKET3),
    Board("atc6310bxii", "6310s102.bin", _SLOT1),
    Board("686bx", "6BX.F2a", _SLOT1, ("Gigabyte GA-686BX", "686bx")),
    Board("ax6bc", "ax6bc220.bin", _SLOT1, ("AOpen AX6BC", "ax6bc_rm")),
    Board("be6ii", "BEH_NZ.BIN", _SLOT1, ("ABIT AB-BE6-II", "be6ii_nz")),
    Board("ms6119", "ms6119.331", _SLOT1, ("MSI MS-6119", "lgibmx7g")),
    Board("p3v133", "1003.002", _SLOT1, ("ASUS P3V133", "p3v133_1003b002")),
    Board("vei8", "QHW1001.BIN", _SLOT1, ("MiTAC/Trigon 6110Zu", "vei8")),
    Board("ms6318", "ms6318hp.bin", _SOCKET370, ("MSI MS-6318", "ms6318_202")),
]}
