#!/usr/bin/env python3
"""End-to-end scenarios under Wine of what keeps a user's BIOS safe from the program's own
slips, one per run:

    safety_scenarios.py NAME   (environment: LUMORA_SOURCE_DIR, LUMORA_BIN_DIR, LUMORA_BOARDS_DIR,
                                LUMORA_WINTEST, LUMORA_OPEN_FILE, LUMORA_NATIVE_BIN)

Each scenario runs the real program on a fresh copy of a generated board, in a Wine prefix copy
of its own."""

import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

here = Path(__file__).resolve().parent
sys.path.insert(0, str(here.parent / "e2e"))
sys.path.insert(0, str(here.parent / "e2e_update"))
sys.path.insert(0, str(here.parent / "e2e_dualbios"))
sys.path.insert(0, str(here.parent / "e2e_backup"))
from lumora_e2e import (DIALOG_CLASS, GAUGE, GAUGE_RED, MAIN_CLASS, MAIN_TITLE, PANEL, VALUE_COLOUR,  # noqa: E402
                        Failure, check, private_wine, run_scenario, scenario_registry, windows_path)
from update_scenarios import (IDNO, IDOK, LOAD_BUTTON, TARGET_DIALOG, UPDATE_BUTTON, answer,  # noqa: E402
                              close_note, exit_without_flash, finish_flash, load_picture, native, picture,
                              start_update)
from backup_scenarios import expect_damaged_start  # noqa: E402
from dualbios_scenarios import IDCANCEL, MODE_DIALOG, RESTORE, UPGRADE, mode_of_roms, open_mode_dialog  # noqa: E402
from panel_reading import (TWO_ROMS, check_picture_lines, one_rom_figures, panel_text,  # noqa: E402
                           picture_name, two_rom_figures)

BASTION_BUTTON = (414, 316)
WEB_SITE_BUTTON = (119, 343)
TARGETS = {"rom1_prism": 1000, "rom2_prism": 1001, "rom1_cadenza": 1002, "rom2_cadenza": 1003,
           "rom1_fullscreen": 1004}
CADENZA_TARGETS = (1002, 1003)
UNKNOWN_GIF_DATA = "Illegal GIF format : Unknown data in the file!\nPlease save the picture again as a GIF89a file."
PICTURE_UNREADABLE = ("The loaded picture file cannot be read!\nPlease make sure that it still exists and is not in "
                      "use, then load it again.")
NO_SECOND_ROM = ("This board has no second BIOS ROM that Lumora can switch!\nThe Bastion BIOS mode can only be "
                 "changed on boards with two BIOS ROMs of 512 KB or more. Nothing has been changed.")
CENTRE_QUESTION = "Center the picture on Screen?"
WEB_SITE_ADDRESS = "http://www.korvo.example/"
ABOUT_BUTTON = (265, 343)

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
    """Starts the program on the board, reads its panel and checks it with expect(h, text)."""
    p = h.start()
    if board == "damaged-rom1":
        expect_damaged_start(h)
    else:
        h.wait_ready()
    text = panel_text(h, board)
    expect(h, text)
    return p, text


def wait_picture_measured(h, name=None, tries=30):
    """The panel's text once it shows the loaded picture: its size, and its name when given."""
    for _ in range(tries):
        text = panel_text(h, "picture")
        # OCR may read a dot twice; the names' letters tell the pictures apart.
        if "Bytes" in text and (name is None or f"\n{name}\n".replace(".", "") in text.replace(".", "")):
            return text
        time.sleep(1.0)
    raise Failure(f"the panel does not show the loaded picture: {text!r}")


def both_roms_readable(h, text):
    shown = TWO_ROMS.findall(text)
    check(shown == two_rom_figures(h), f"the two-ROM lines read {shown}, expected {two_rom_figures(h)}: {text!r}")


@scenario
def panel_dual_rom(wine, make):
    """On every dual-ROM board OCR reads both figures of the Prism and the Cadenza line whole, and
    they are the module tool's free space (a damaged ROM's unknown), and the damage mark beside
    the BIOS name is read whole; on the default board a large picture whose path is
    120 characters long shows its name shortened in the middle and its whole size."""
    for board in ("bastion-level2", "damaged-rom1"):
        with make(board) as h:
            p, text = read_panel(h, board, both_roms_readable)
            check((board == "damaged-rom1") == ("\n(ROM1damaged)\n" in text), f"the damage mark: {text!r}")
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
        text = wait_picture_measured(h)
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


# -- the mode after the program's own updates, refusals, read-only files, the targets offered ----
def skin_bmp(h, name="skin.bmp"):
    return picture(h, name, "-size", "640x480", "xc:navy", "-fill", "gold", "-draw", "rectangle 120,90 520,390",
                   "-colors", "16", "+dither", "-type", "Palette", kind="BMP3")


def logo_gif(h, name="logo.gif"):
    return picture(h, name, "-size", "640x480", "xc:white", "-fill", "red", "-draw", "circle 320,240 320,100",
                   "-colors", "8", "+dither", "+repage")


def flash_update(h, p, target, path):
    """Load Image, the target, the centring question answered No if it comes, and the flash."""
    load_picture(h, path)
    start_update(h, target)
    box = h.wait_message_box("Note", 120)
    if box["message"] == CENTRE_QUESTION:
        close_note(h, IDNO, "the centring question")
    finish_flash(h, p)


def expect_mode_1(h):
    """At the next start the panel says Bastion BIOS 1 and the dialog offers the upgrade alone."""
    roms = {rom: (h.board / rom).read_bytes() for rom in ("rom1.bin", "rom2.bin")}
    p = h.start()
    h.wait_ready()
    text = panel_text(h, "mode")
    check("\nBastionBIOS1\n" in text, f"the panel's mode line is not Bastion BIOS 1: {text!r}")
    offered = open_mode_dialog(h)
    check(offered == {UPGRADE: True, RESTORE: False}, f"the dialog offers {offered}")
    h.close_window(MODE_DIALOG, IDCANCEL, "the Bastion BIOS dialog")
    exit_without_flash(h, p, roms)


def update_keeps_mode(target):
    def run(wine, make):
        with make("default") as h:
            path = logo_gif(h) if target == TARGETS["rom1_fullscreen"] else skin_bmp(h)
            p = h.start()
            h.wait_ready()
            flash_update(h, p, target, path)
            expect_mode_1(h)

    run.__doc__ = ("An update of one target on the default board, then a restart: the mode still reads Bastion "
                   "BIOS 1 and the upgrade is still offered.")
    return run


for _name, _target in TARGETS.items():
    SCENARIOS[f"update_keeps_mode_{_name}"] = update_keeps_mode(_target)


def press_until(h, button, title, tries=10):
    """Presses the button until a dialog or message box of the title opens: a press given while
    the program still measures the loaded picture is dropped, as all input during a busy step is."""
    for _ in range(tries):
        h.press(button)
        if h.wait_window(title, DIALOG_CLASS, 5) is not None:
            return
    raise Failure(f"no {title!r} window after the button")


def refused_before_target(h, path, caption, message):
    """Update to BIOS on the loaded picture shows the message and opens no target dialog."""
    press_until(h, UPDATE_BUTTON, caption)
    answer(h, caption, message, IDOK)
    check(h.wait_window(TARGET_DIALOG, DIALOG_CLASS, 0) is None, f"the target dialog opened for {path.name}")


@scenario
def refusals_told(wine, make):
    """Unknown data before a GIF's trailer or after it, and a loaded picture deleted or made
    unreadable (a folder in its place) after Load Image: each is told and nothing is written. A
    read-only GIF is taken: the update reaches its write plan, whose No writes nothing."""
    with make("default") as h:
        gif = logo_gif(h).read_bytes()
        check(gif[-1] == 0x3B, "the GIF does not end with its trailer")
        before_trailer = h.dir / "pictures" / "before-trailer.gif"
        before_trailer.write_bytes(gif[:-1] + b"\x99\x3b")
        after_trailer = h.dir / "pictures" / "after-trailer.gif"
        after_trailer.write_bytes(gif + b"left over")
        p = h.start()
        h.wait_ready()
        for path in (before_trailer, after_trailer):
            load_picture(h, path)
            refused_before_target(h, path, "Warning", UNKNOWN_GIF_DATA)

        gone = logo_gif(h, "gone.gif")
        load_picture(h, gone)
        wait_picture_measured(h, gone.name)
        gone.unlink()
        refused_before_target(h, gone, "Error", PICTURE_UNREADABLE)
        unreadable = logo_gif(h, "unreadable.gif")
        load_picture(h, unreadable)
        wait_picture_measured(h, unreadable.name)
        unreadable.unlink()
        unreadable.mkdir()
        refused_before_target(h, unreadable, "Error", PICTURE_UNREADABLE)

        read_only = logo_gif(h, "read-only.gif")
        read_only.chmod(0o444)
        load_picture(h, read_only)
        start_update(h, TARGETS["rom1_prism"])
        box = h.wait_message_box("Note", 120)
        check(box["message"].startswith("Lumora is about to write"), f"no write plan but {box['message']!r}")
        h.close_window("Note", IDNO, "the write plan")
        exit_without_flash(h, p)
        check(h.work_files() == [], f"work files left: {h.work_files()}")


@scenario
def single_rom_refusals_told(wine, make):
    """On a single-ROM board Bastion BIOS says there is no second ROM to switch."""
    with make("single-256k") as h:
        p = h.start()
        h.wait_ready()
        h.press(BASTION_BUTTON)
        answer(h, "Error", NO_SECOND_ROM, IDOK)
        check(h.wait_window(MODE_DIALOG, DIALOG_CLASS, 0) is None, "the Bastion BIOS dialog opened")
        exit_without_flash(h, p)


@scenario
def web_site_button(wine, make):
    """The web-site button runs "explorer" with the address (a stand-in Explorer in the program
    folder, which the command line finds first, records it and keeps running) and does not
    wait for it: About opens at once, and no error is shown."""
    with make("default") as h:
        shutil.copy(Path(os.environ["LUMORA_OPEN_FILE"]).parent / "fake_explorer.exe", h.program / "explorer.exe")
        p = h.start()
        h.wait_ready()
        h.press(WEB_SITE_BUTTON)
        recorded = h.program / "explorer-command.txt"
        deadline = time.monotonic() + 10
        while not recorded.exists() and time.monotonic() < deadline:
            time.sleep(0.2)
        check(recorded.exists(), "the web-site button started no Explorer")
        check(recorded.read_text() == f"explorer {WEB_SITE_ADDRESS}", f"the Explorer got {recorded.read_text()!r}")
        # The stand-in runs on for 20 s: a window that waited for it would not answer the press.
        h.press(ABOUT_BUTTON)
        about = h.wait_window("About Lumora", DIALOG_CLASS, 5)
        check(about is not None, "About did not open while the Explorer runs: the window waits for it")
        check(h.wait_window("Error", DIALOG_CLASS, 0) is None, "an error was shown")
        h.close_window("About Lumora", IDOK, "the About box")
        exit_without_flash(h, p)


@scenario
def read_only_bmp_twice(wine, make):
    """A read-only BMP as ROM 1's Prism skin, then at the next start as ROM 2's (the same update
    again would change nothing and write nothing): both updates are written and no work file is
    left behind."""
    with make("default") as h:
        bmp = skin_bmp(h)
        bmp.chmod(0o444)
        for target in ("rom1_prism", "rom2_prism"):
            p = h.start()
            h.wait_ready()
            flash_update(h, p, TARGETS[target], bmp)
            check(h.work_files() == [], f"work files left: {h.work_files()}")


def switch_written(h, what, offers, mode):
    """A start whose Bastion BIOS dialog offers the switch alone, OK, and the flash: no work file
    is left and the ROMs read as the mode."""
    p = h.start()
    h.wait_ready()
    check(open_mode_dialog(h) == offers, f"the {what} is not offered alone")
    h.close_window(MODE_DIALOG, IDOK, "the Bastion BIOS dialog")
    finish_flash(h, p)
    check(h.work_files() == [], f"work files left after the {what}: {h.work_files()}")
    check(mode_of_roms(h) == mode, f"the {what} was not written")


@scenario
def read_only_second_rom_copy(wine, make):
    """A read-only 2nd.dat: the upgrade is written, the next start reads Bastion BIOS 2 from the
    ROMs as they now are, and the restore that follows is written too, back to Bastion BIOS 1."""
    with make("default") as h:
        (h.program / "2nd.dat").chmod(0o444)
        switch_written(h, "upgrade", {UPGRADE: True, RESTORE: False}, 2)
        switch_written(h, "restore", {UPGRADE: False, RESTORE: True}, 1)


@scenario
def no_skins_targets(wine, make):
    """On the board without skins the target dialog offers neither Cadenza target."""
    with make("no-skins") as h:
        p = h.start()
        h.wait_ready()
        load_picture(h, skin_bmp(h))
        press_until(h, UPDATE_BUTTON, TARGET_DIALOG)
        controls = h.window_texts(TARGET_DIALOG, DIALOG_CLASS)["controls"]
        cadenza = [c for c in controls if int(c["id"]) in CADENZA_TARGETS]
        check(cadenza, f"no Cadenza controls in the target dialog: {controls}")
        offered = [c for c in cadenza if c["visible"] == "1" and c["enabled"] == "1"]
        check(not offered, f"the Cadenza target is offered: {offered}")
        h.close_window(TARGET_DIALOG, IDCANCEL, "the target dialog")
        exit_without_flash(h, p)


if __name__ == "__main__":
    sys.exit(run_scenario(sys.argv, SCENARIOS, private_wine))
