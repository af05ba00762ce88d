#!/usr/bin/env python3
"""End-to-end scenarios under Wine of what keeps a user's BIOS safe from the program's own
slips, one per run:

    safety_scenarios.py NAME   (environment: LUMORA_SOURCE_DIR, LUMORA_BIN_DIR, LUMORA_BOARDS_DIR,
                                LUMORA_WINTEST, LUMORA_OPEN_FILE, LUMORA_NATIVE_BIN)

Each scenario runs the real program on a fresh copy of a generated board, in a Wine prefix copy
of its own."""

import subprocess
import sys
import time
from pathlib import Path

here = Path(__file__).resolve().parent
sys.path.insert(0, str(here.parent / "e2e"))
sys.path.insert(0, str(here.parent / "e2e_update"))
from lumora_e2e import (DIALOG_CLASS, GAUGE, GAUGE_RED, MAIN_CLASS, MAIN_TITLE, PANEL, VALUE_COLOUR,  # noqa: E402
                        check, private_wine, run_scenario, scenario_registry, windows_path)
from update_scenarios import (LOAD_BUTTON, UPDATE_BUTTON, exit_without_flash, load_picture, native,  # noqa: E402
                              picture)
from panel_reading import (TWO_ROMS, check_picture_lines, one_rom_figures, panel_text,  # noqa: E402
                           picture_name, two_rom_figures)

BASTION_BUTTON = (414, 316)

SCENARIOS, scenario = scenario_registry()


def no_dialog_for(h, seconds):
    """No dialog or message box of the program shows within the time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        rc, lines = h.wintest("list")
        dialogs = [f for k, f in lines if f.get("class") == DIALOG_CLASS and f.get("visible", "1") == "1"]
        check(not dialogs, f"a dialog opened: {dialogs}")
        time.sleep(0.2)


@scenario
def stale_input(wine, make):
    """Clicks on Load Image, Update to BIOS and Bastion BIOS and presses of Enter and Space, all
    given while the start-up phases are shown, change nothing once the program is
    ready: no dialog opens and both ROM files stay as they were."""
    with make("default") as h:
        p = h.start()
        check(h.wait_window(MAIN_TITLE, MAIN_CLASS, 30) is not None, "the main window did not appear")
        # Rounds of input while the dumps fill the gauge and one more once it is full: the analysis
        # that follows keeps the program busy for seconds, so none of it can come after the
        # program is ready.
        while_busy = 0
        for _ in range(60):
            if h.count_colour(PANEL, VALUE_COLOUR, 48) >= 40:
                break
            dumping = h.count_colour(GAUGE, GAUGE_RED, 24) > 0
            clicks = [a for x, y in (LOAD_BUTTON, UPDATE_BUTTON, BASTION_BUTTON)
                      for a in ("move", x, y, "ldown", x, y, "lup", x, y)]
            h.wintest("mouse", MAIN_TITLE, *clicks, "--class", MAIN_CLASS)
            h.wintest("type", "return", "space", "return")
            while_busy += 1
            if not dumping:
                break
        check(while_busy >= 1, "no input reached the busy phases")
        h.wait_ready()
        no_dialog_for(h, 3.0)
        exit_without_flash(h, p)


def read_panel(h, board, expect):
    """Starts the program on the board, reads its panel, checks it with expect(h, text), exits."""
    p = h.start()
    h.wait_ready()
    text = panel_text(h, board)
    expect(h, text)
    return p, text


def both_roms_readable(h, text):
    shown = TWO_ROMS.findall(text)
    check(shown == two_rom_figures(h), f"the two-ROM lines read {shown}, expected {two_rom_figures(h)}: {text!r}")


@scenario
def panel_dual_rom(wine, make):
    """On every dual-ROM board OCR reads both figures of the Prism and the Cadenza line whole, and
    they are the module tool's free space; on the default board a large picture whose path is
    120 characters long shows its name shortened in the middle and its whole size."""
    for board in ("bastion-level2", "damaged-rom1"):
        with make(board) as h:
            p, _ = read_panel(h, board, both_roms_readable)
            exit_without_flash(h, p)
    with make("default") as h:
        folder = h.dir / "pictures"
        folder.mkdir()
        name = picture_name(folder, 120)
        large = picture(h, name, "-size", "1100x1100", "xc:", "+noise", "Random", kind="BMP3")
        archive = h.dir / "measured.lzh"
        subprocess.run([native("lh5"), "pack", str(large), str(archive), "--name", windows_path(large)], check=True,
                       capture_output=True)
        p, _ = read_panel(h, "default", both_roms_readable)
        load_picture(h, large)
        time.sleep(1.0)  # the repaint after the measurement
        text = panel_text(h, "default-picture")
        both_roms_readable(h, text)
        check_picture_lines(text, name, archive.stat().st_size)
        exit_without_flash(h, p)


@scenario
def panel_single_rom(wine, make):
    """On the boards whose second ROM is not usable (the 256 KB Bastion board's is too small for
    the upgrade) OCR reads the free space of each kind the board has whole, ROM 1's alone."""
    for board, prism, cadenza in (("single-256k", True, True), ("tight-256k", True, True),
                                  ("bastion-256k", True, True), ("no-skins", False, False)):
        with make(board) as h:
            def figures_readable(h, text):
                for figure in one_rom_figures(h, prism, cadenza):
                    check(figure in text, f"{figure} is not read in {text!r}")
                check(not TWO_ROMS.search(text), f"a two-ROM line on a single-ROM board: {text!r}")
                check(prism or text.count("Unavailable") == 2, f"the skins are not Unavailable: {text!r}")
            p, _ = read_panel(h, board, figures_readable)
            exit_without_flash(h, p)


if __name__ == "__main__":
    sys.exit(run_scenario(sys.argv, SCENARIOS, private_wine))
