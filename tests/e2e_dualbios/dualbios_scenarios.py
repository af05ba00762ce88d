#!/usr/bin/env python3
"""End-to-end scenarios of the Bastion BIOS switch under Wine, one per run:

    dualbios_scenarios.py NAME   (environment: LUMORA_SOURCE_DIR, LUMORA_BIN_DIR,
                                  LUMORA_BOARDS_DIR, LUMORA_WINTEST, LUMORA_NATIVE_BIN)

Each scenario runs the real program on a fresh copy of a generated board, in a Wine prefix copy
of its own. Afterwards the board's
ROM files are compared byte for byte with what the switch must leave there, and the mode that
the next start derives is read back twice: from the native module tool's free-space reports on
the two ROM files (equal: Bastion BIOS 1, different: Bastion BIOS 2), and from what the next
start's Bastion BIOS dialog offers (only the move away from the mode it found)."""

import os
import re
import sys
from pathlib import Path

here = Path(__file__).resolve().parent
sys.path.insert(0, str(here.parent / "e2e"))
sys.path.insert(0, str(here.parent / "e2e_update"))
from lumora_e2e import (DIALOG_CLASS, MAIN_CLASS, MAIN_TITLE, PROGRAM_FILES, check, private_wine,  # noqa: E402
                        run_scenario, scenario_registry)
from update_scenarios import (CADENZA, FULL_SCREEN, FURTHER, PRISM, answer, exit_without_flash,  # noqa: E402
                              expect_rom, expected_image, finish_flash, modtool, modules, report_types)

BASTION_BUTTON = (414, 316)  # centre of the Bastion BIOS button's face
MODE_DIALOG = "Bastion BIOS Mode"
UPGRADE, RESTORE = 1003, 1002
IDOK, IDCANCEL = 1, 2
RELEASED_BY_UPGRADE = ["/logo1", "/logo2", "/logo7"]

SCENARIOS, scenario = scenario_registry()


def shipped(name):
    return (Path(os.environ["LUMORA_BIN_DIR"]) / name).read_bytes()


def free_space(path):
    """The free compressed-code space that the tool's /d report gives for a ROM file."""
    r = modtool(path, "/d")
    m = re.search(r"Remain compress code space = ([0-9A-F]+)h", r.stdout)
    check(r.returncode == 0 and m is not None, f"/d on {path.name}: {r.stdout} {r.stderr}")
    return int(m.group(1), 16)


def mode_of_roms(h):
    """The dual-BIOS mode that the program derives at its start from the two ROMs."""
    return 1 if free_space(h.board / "rom1.bin") == free_space(h.board / "rom2.bin") else 2


def open_mode_dialog(h):
    """Presses Bastion BIOS; answers which of the two switches the dialog offers (enabled)."""
    h.press(BASTION_BUTTON)
    check(h.wait_window(MODE_DIALOG, DIALOG_CLASS, 30) is not None, "the Bastion BIOS dialog did not open")
    controls = h.window_texts(MODE_DIALOG, DIALOG_CLASS)["controls"]
    offered = {int(c["id"]): c["enabled"] == "1" for c in controls if int(c["id"]) in (UPGRADE, RESTORE)}
    check(len(offered) == 2, f"the dialog's switches: {controls}")
    return offered


def switch(h, offers, command=IDOK):
    """Starts the program, expects the dialog to offer `offers`, and closes it with command."""
    p = h.start()
    h.wait_ready()
    offered = open_mode_dialog(h)
    check(offered == offers, f"the dialog offers {offered}, expected {offers}")
    h.close_window(MODE_DIALOG, command, "the Bastion BIOS dialog")
    return p


def expect_images_put_back(h):
    """A switch that stopped leaves the ROM image work files as they were dumped."""
    for work, rom in (("~tt@123!.tmp", "rom1.bin"), ("~tt@323!.tmp", "rom2.bin")):
        check((h.program / work).read_bytes() == h.pristine[rom], f"{work} is not {rom} as dumped")


def expect_next_start_offers(h, offers):
    """The next start finds the mode anew: its dialog offers only the move away from it."""
    roms = {rom: (h.board / rom).read_bytes() for rom in ("rom1.bin", "rom2.bin")}
    p = switch(h, offers, IDCANCEL)
    exit_without_flash(h, p, roms)


def upgrade_to(h, level2_image):
    p = switch(h, {UPGRADE: True, RESTORE: False})
    finish_flash(h, p)
    check((h.board / "rom2.bin").read_bytes() == shipped(level2_image), f"ROM 2 is not {level2_image}")
    expect_rom(h, "rom1.bin", expected_image(h, h.pristine["rom1.bin"], RELEASED_BY_UPGRADE))
    before, after = report_types(h.board.parent / "pristine-rom1.bin"), report_types(h.board / "rom1.bin")
    check(not {PRISM, CADENZA, FURTHER} & set(after), f"ROM 1 still holds skins: {after}")
    check(after == [t for t in before if t not in (PRISM, CADENZA, FURTHER)], f"ROM 1 types {before} -> {after}")
    check(FULL_SCREEN in after, f"ROM 1 lost its full-screen logo: {after}")
    check(mode_of_roms(h) == 2, "the ROMs' free space reads as Bastion BIOS 1 after the upgrade")
    expect_next_start_offers(h, {UPGRADE: False, RESTORE: True})


def keep_pristine(h):
    (h.board.parent / "pristine-rom1.bin").write_bytes(h.pristine["rom1.bin"])


# -- scenarios --------------------------------------------------------------------------
@scenario
def upgrade(wine, make):
    """Bastion BIOS 1 to 2 on the default board (PCI vendor 0x1106): ROM 2 becomes "2nd.dat",
    ROM 1 loses its Prism and Cadenza skins and the further picture and keeps the rest; the next
    start finds Bastion BIOS 2 and offers only the restore."""
    with make("default") as h:
        check(mode_of_roms(h) == 1, "the default board is not in Bastion BIOS 1 mode")
        keep_pristine(h)
        upgrade_to(h, "2nd.dat")


@scenario
def upgrade_nvidia(wine, make):
    """A board whose PCI vendor is 0x10DE takes "3nd.dat", though "2nd.dat" is there too."""
    with make("default") as h:
        check(shipped("2nd.dat") != shipped("3nd.dat"), "the two level-2 images are equal")
        h.set_board_value("board", "pci_vendor", "0x10DE")
        keep_pristine(h)
        upgrade_to(h, "3nd.dat")


@scenario
def restore(wine, make):
    """Bastion BIOS 2 to 1: ROM 2 becomes a copy of ROM 1 as dumped, ROM 1 stays; the next start
    finds Bastion BIOS 1 and offers only the upgrade."""
    with make("bastion-level2") as h:
        check(mode_of_roms(h) == 2, "the level-2 board is not in Bastion BIOS 2 mode")
        p = switch(h, {UPGRADE: False, RESTORE: True})
        finish_flash(h, p)
        check((h.board / "rom2.bin").read_bytes() == h.pristine["rom1.bin"], "ROM 2 is not ROM 1's image")
        check((h.board / "rom1.bin").read_bytes() == h.pristine["rom1.bin"], "ROM 1 changed")
        check(mode_of_roms(h) == 1, "the ROMs' free space reads as Bastion BIOS 2 after the restore")
        expect_next_start_offers(h, {UPGRADE: True, RESTORE: False})


@scenario
def missing_level2_image(wine, make):
    """Without "2nd.dat" the upgrade stops with error 003; nothing is written, the window stays."""
    with make("default", [f for f in PROGRAM_FILES if f != "2nd.dat"]) as h:
        p = switch(h, {UPGRADE: True, RESTORE: False})
        answer(h, "Error", "Lumora runtime error!(003)", IDOK)
        check(h.wait_window(MAIN_TITLE, MAIN_CLASS, 0) is not None, "the window closed after the message")
        h.wait_ready(timeout_s=30)
        expect_images_put_back(h)
        exit_without_flash(h, p)
        check(h.work_files() == [], f"work files left: {h.work_files()}")


def rom_of_twice_the_size(image):
    """A sound Award image twice as long as `image`: the same modules with the sum byte 16
    erased bytes after them, the erased flash after that grown by the added length, then the
    code below the decompression block, that block and the boot block as they were, at the end."""
    found = modules(image)
    check(found, "no modules in the level-2 image")
    _, _, name, data, at = found[-1]
    end = at + 27 + len(name) + len(data) + 1 + (len(found) == 1)
    check(image[end:end + 16] == b"\xff" * 16 and image[end + 17:end + 33] == b"\xff" * 16,
          "no erased flash around the sum byte after the level-2 image's modules")
    return image[:end + 17] + b"\xff" * len(image) + image[end + 17:]


@scenario
def level2_image_of_another_size(wine, make):
    """A level-2 image that is sound but longer than the ROM would reach ROM 2 cut short: the
    upgrade stops with error 010 before anything is written."""
    with make("default", [f for f in PROGRAM_FILES if f != "2nd.dat"]) as h:
        longer = h.program / "2nd.dat"
        longer.write_bytes(rom_of_twice_the_size(shipped("2nd.dat")))
        check(modtool(longer, "--check").returncode == 0, "the longer level-2 image is not sound")
        p = switch(h, {UPGRADE: True, RESTORE: False})
        answer(h, "Error", "Lumora runtime error!(010)", IDOK)
        h.wait_ready(timeout_s=30)
        expect_images_put_back(h)
        exit_without_flash(h, p)


if __name__ == "__main__":
    sys.exit(run_scenario(sys.argv, SCENARIOS, private_wine))
