#!/usr/bin/env python3
"""End-to-end scenarios of lumora.exe under Wine, one per run:

    scenarios.py NAME   (environment: LUMORA_SOURCE_DIR, LUMORA_BIN_DIR, LUMORA_BOARDS_DIR, LUMORA_WINTEST)

Each scenario runs the real program in a fresh folder on a fresh copy of a generated board."""

import subprocess
import sys
import time

from lumora_e2e import (DIALOG_CLASS, MAIN_CLASS, MAIN_TITLE, PROGRAM_FILES, ROM2_WORK_FILES, Failure, check,
                        run_scenario, scenario_registry)

HT_MESSAGE = ("Lumora detected CPU Hyper-Threading is enable, Lumora cannot run under CPU Hyper-Threading "
              "mode, please disable Hyper-Threading by BIOS and run Lumora again !")
FOREIGN_MESSAGE = "Sorry! Lumora supports Korvo motherboard only."
VERSION_MESSAGE = "Sorry! Lumora supports Windows 98SE/ME/2000/XP only."
OVERRIDE = ["l", "r", "l", "l", "r"]

SCENARIOS, scenario = scenario_registry()


def expect_refusal(h, process, caption, message):
    """A start-up refusal: one message box, OK ends the program with 0, no work files."""
    box = h.wait_message_box(caption)
    check(box["message"] == message, f"message {box['message']!r}, expected {message!r}")
    check(h.wait_window(MAIN_TITLE, MAIN_CLASS, 0) is None, "the main window exists beside the refusal")
    h.wintest("command", caption, 1, "--class", DIALOG_CLASS)
    check(h.wait_exit(process) == 0, "exit code not 0")
    check(h.work_files() == [], f"work files left: {h.work_files()}")


def expect_error_ends_program(h, process, message):
    """A failure at creation: its "Error" box, whose OK ends the program with 0 and no work files."""
    box = h.wait_message_box("Error")
    check(box["message"] == message, f"message {box['message']!r}")
    h.wintest("command", "Error", 1, "--class", DIALOG_CLASS)
    check(h.wait_exit(process) == 0, "exit code not 0")
    check(h.work_files() == [], f"work files left: {h.work_files()}")


def ready_and_exit(h):
    p = h.start()
    h.wait_ready()
    time.sleep(1.0)
    check(h.wait_window(MAIN_TITLE, MAIN_CLASS, 0) is not None, "the window did not stay up once ready")
    check(p.poll() is None, "the program ended once ready")
    return p


def expect_dumps_equal_board(h, roms):
    for rom, work in roms:
        dump = (h.program / work).read_bytes()
        check(dump == h.pristine[rom], f"{work} differs from the board's {rom} ({len(dump)} bytes)")


@scenario
def fonts(wine, make):
    """Arial as Arial's metrics, Tahoma as Tahoma, and the default font 16 high, leading 0."""
    with make(None, []) as h:
        def font(*args):
            rc, lines = h.wintest("font", *args)
            check(rc == 0, f"font {args} failed")
            return lines[0][1], [f for k, f in lines if k == "extent"]

        default, _ = font("--default")
        check((default["height"], default["external_leading"]) == ("16", "0"), f"default font {default}")
        label = "Available for Full Screen Logo: "
        for weight in ("400", "800"):
            arial, arial_ext = font("Arial", "16", weight, label)
            liberation, liberation_ext = font("Liberation Sans", "16", weight, label)
            check(arial["height"] == "16", f"Arial {weight}: {arial}")
            check((arial["alphabet_width"], arial_ext) == (liberation["alphabet_width"], liberation_ext),
                  f"Arial {weight} lacks Arial's widths: {arial} vs {liberation}")
        # Dialog base units as the dialog manager works them out: (alphabet / 26 + 1) / 2.
        for height, base_x, cell in (("-11", 6, "13"), ("-13", 7, "16")):
            tahoma, _ = font("Tahoma", height, "400")
            check(tahoma["face"] == "Tahoma" and tahoma["height"] == cell and
                  (int(tahoma["alphabet_width"]) // 26 + 1) // 2 == base_x, f"Tahoma {height}: {tahoma}")


@scenario
def default_ready(wine, make):
    with make("default") as h:
        p = ready_and_exit(h)
        expect_dumps_equal_board(h, [("rom1.bin", "~tt@123!.tmp"), ("rom2.bin", "~tt@323!.tmp")])
        for probe in ("~tt@103!.tmp", "~tt@120!.tmp", "~tt@107!.tmp"):
            check((h.program / probe).exists(), f"no ROM 2 probe copy {probe}")
        check(h.live_rom() == 1, "ROM 1 is not live once ready")
        h.exit(p)


@scenario
def single_rom(wine, make):
    with make("single-256k") as h:
        p = ready_and_exit(h)
        expect_dumps_equal_board(h, [("rom1.bin", "~tt@123!.tmp")])
        present = [f for f in ROM2_WORK_FILES if (h.program / f).exists()]
        check(present == [], f"ROM 2 work files on a single-ROM board: {present}")
        h.exit(p)


def foreign_presses(wine, make, presses, accepted):
    with make("foreign") as h:
        p = h.start()
        dialog = h.wait_window("Lumora", DIALOG_CLASS, 30)
        check(dialog is not None, "dialog 143 did not appear")
        texts = h.window_texts("Lumora", DIALOG_CLASS)
        check(any(c["text"] == FOREIGN_MESSAGE for c in texts["controls"]), f"dialog texts {texts}")
        # Presses on the dialog's surface, away from its button.
        events = [arg for press in presses for arg in (f"{press}down", 5, 5, f"{press}up", 5, 5)]
        if events:
            h.wintest("mouse", "Lumora", *events, "--class", DIALOG_CLASS)
        if presses:
            h.wintest("close", "Lumora", "--class", DIALOG_CLASS)
        else:
            # Escape (the cancel command) does nothing; only OK ends the dialog.
            h.wintest("command", "Lumora", 2, "--class", DIALOG_CLASS)
            time.sleep(1.0)
            check(h.wait_window("Lumora", DIALOG_CLASS, 0) is not None, "Escape closed dialog 143")
            check(p.poll() is None, "Escape ended the program")
            h.wintest("command", "Lumora", 1, "--class", DIALOG_CLASS)
        if accepted:
            h.wait_ready()
            h.exit(p)
        else:
            check(h.wait_exit(p) == 0, "exit code not 0")
            check(h.work_files() == [], f"work files left: {h.work_files()}")


@scenario
def foreign_refused(wine, make):
    """OK ends the program (Escape does not); so does the close box after an incomplete or
    spoilt sequence.
    The last case would pass if a wrong press counted as the first press of a new try."""
    for presses in ([], OVERRIDE[:4], OVERRIDE + ["l"], ["l", "l", "r", "l", "l", "r"]):
        foreign_presses(wine, make, presses, accepted=False)


@scenario
def foreign_override(wine, make):
    """The five presses and the close box; a wrong press before them does no harm."""
    for presses in (OVERRIDE, ["r"] + OVERRIDE):
        foreign_presses(wine, make, presses, accepted=True)


@scenario
def hyperthreading(wine, make):
    """Refused only when the CMOS bit is set and the processor has Hyper-Threading."""
    for cmos, ht, refused in (("0x04", "1", True), ("0x00", "1", False), ("0x04", "0", False)):
        with make("default") as h:
            h.set_board_value("cmos", "59", cmos)
            h.set_board_value("cpu", "hyperthreading", ht)
            p = h.start()
            if refused:
                expect_refusal(h, p, "Error", HT_MESSAGE)
            else:
                h.wait_ready()
                h.exit(p)


@scenario
def missing_tool(wine, make):
    with make("default", [f for f in PROGRAM_FILES if f != "rnd.dat"]) as h:
        expect_error_ends_program(h, h.start(), "Lumora runtime error!(014)")
        check(h.live_rom() == 1, "ROM 1 is not live")


@scenario
def rom2_stuck(wine, make):
    with make("default") as h:
        h.set_board_value("faults", "sense", "stuck")
        expect_error_ends_program(h, h.start(), "Lumora runtime error!(005)")


@scenario
def second_copy(wine, make):
    """A second copy brings the first copy's window to the front and ends silently; with
    no window to bring forward it says that a copy is running."""
    with make("default") as h:
        first = h.start()
        h.wait_ready()
        d = subprocess.Popen(["wine", str(h.wintest_exe), "decoy", "wintest decoy", "20000"], env=h.wine.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            check(h.wait_window("wintest decoy", "WintestDecoy", 20, any_process=True) is not None,
                  "no decoy window")
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                rc, lines = h.wintest("foreground")
                if rc == 0 and lines[0][1].get("title") == "wintest decoy":
                    break
                time.sleep(0.2)
            else:
                raise Failure("the decoy window did not take the foreground")
            second = h.start()
            check(h.wait_exit(second, 30) == 0, "the second copy's exit code is not 0")
            check(h.wait_window("Warning", DIALOG_CLASS, 0) is None, "the second copy showed a warning")
            rc, lines = h.wintest("foreground")
            check(rc == 0 and lines[0][1].get("title") == MAIN_TITLE, f"foreground after the second copy: {lines}")
        finally:
            d.kill()
            d.wait()
        check(first.poll() is None, "the first copy ended")
        h.exit(first)
    # While the first copy is still at dialog 143 it has no main window to bring forward.
    with make("foreign") as h:
        first = h.start()
        check(h.wait_window("Lumora", DIALOG_CLASS, 30) is not None, "dialog 143 did not appear")
        second = h.start()
        box = h.wait_message_box("Warning")
        check(box["message"] == "Korvo Lumora had already running.", f"message {box['message']!r}")
        h.wintest("command", "Warning", 1, "--class", DIALOG_CLASS)
        check(h.wait_exit(second) == 0, "the second copy's exit code is not 0")
        h.wintest("command", "Lumora", 1, "--class", DIALOG_CLASS)
        check(h.wait_exit(first) == 0, "the first copy's exit code is not 0")


@scenario
def exit_cleans_up(wine, make):
    with make("default") as h:
        p = ready_and_exit(h)
        h.exit(p)
        check(h.work_files() == [], f"work files left: {h.work_files()}")
        shipped = [f for f in PROGRAM_FILES if not (h.program / f).exists()]
        check(shipped == [], f"shipped files deleted: {shipped}")
        check(h.live_rom() == 1, "ROM 1 is not live after Exit")
        for rom, data in h.pristine.items():
            check((h.board / rom).read_bytes() == data, f"{rom} changed")


@scenario
def windows98(wine, make):
    wine.set_program_version("win98")
    try:
        with make("default") as h:
            p = ready_and_exit(h)
            expect_dumps_equal_board(h, [("rom1.bin", "~tt@123!.tmp"), ("rom2.bin", "~tt@323!.tmp")])
            h.exit(p)
    finally:
        wine.set_program_version(None)


@scenario
def windows7(wine, make):
    wine.set_program_version("win7")
    try:
        with make("default") as h:
            expect_refusal(h, h.start(), "Error", VERSION_MESSAGE)
    finally:
        wine.set_program_version(None)


if __name__ == "__main__":
    sys.exit(run_scenario(sys.argv, SCENARIOS))
