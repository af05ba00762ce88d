#!/usr/bin/env python3
"""End-to-end scenarios of the backups, the write plan, the verified write, damage and repair,
and restore under Wine, one per run:

    backup_scenarios.py NAME   (environment as for the update scenarios)

Each runs the real program on a fresh copy of a generated board; each ends with the board's ROM
files compared byte for byte with what they must hold."""

import os
import re
import shutil
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e_update"))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e_safety"))
from lumora_e2e import (DIALOG_CLASS, MAIN_CLASS, MAIN_TITLE, check, private_wine, run_scenario,  # noqa: E402
                        scenario_registry, windows_path)
from update_scenarios import (IDNO, IDOK, IDYES, PLAN_START, ROM1_PRISM, UPDATE_BUTTON, close_note,  # noqa: E402
                              confirm_plan, expect_rom, expected_image, finish_flash, load_picture, picture,
                              start_update, wait_analysis_after_message)

ROM1_CADENZA = 1002
RESTORE_TITLE = "Restore ROM from Backup"  # the Open dialog of "Restore from backup..."
BODY = (40, 200)  # a point of the window's body, away from the buttons
MENU_CLASS = "#32768"  # the system's class of a pop-up menu
from panel_reading import panel_text  # noqa: E402

SCENARIOS, scenario = scenario_registry()


def backups(h):
    folder = h.program / "backup"
    return {p.name: p.read_bytes() for p in folder.iterdir()} if folder.is_dir() else {}


def cadenza_picture(h):
    return picture(h, "cadenza.bmp", "-size", "640x480", "xc:black", "-fill", "orange", "-draw",
                   "circle 320,240 320,100", "-colors", "8", "+dither", "-type", "Palette", kind="BMP3")


def update(h, target, pic, plan_button=IDYES):
    """Load Image and Update to BIOS up to the write plan, answered with plan_button; the plan."""
    load_picture(h, pic)
    start_update(h, target)
    return confirm_plan(h, plan_button)


def first_change(before, after, erased):
    """The first 16-byte piece that differs where the old content is (or is not) erased flash."""
    for at in range(0, len(before), 16):
        if before[at:at + 16] != after[at:at + 16] and (before[at:at + 16] == b"\xff" * 16) == erased:
            return at
    raise AssertionError("no such piece")


def start_ready(h):
    p = h.start()
    h.wait_ready()
    return p


def right_click_body(h):
    """A right click on the body as the mouse gives it: hit-tested by the system, where the body
    answers as the window's caption, as a hand's click is."""
    x, y = BODY
    h.wintest("input", MAIN_TITLE, "move", x, y, "rdown", x, y, "rup", x, y, "--class", MAIN_CLASS)


def menu_choose(h, downs, keyboard=False):
    """Opens the context menu (right click on the body, or Shift+F10) and takes its row downs."""
    if keyboard:
        h.wintest("type", "shift+f10")
    else:
        right_click_body(h)
    time.sleep(1.5)  # the menu takes the keyboard once it is open
    h.wintest("type", *["down"] * downs, "return")


def menu_choose_until(h, downs, caption, keyboard=False, tries=5):
    """Takes the context menu's row downs until a box of caption opens: a right click or key
    given while the program still finishes its start is dropped, as all input of a busy step is."""
    for _ in range(tries):
        menu_choose(h, downs, keyboard)
        if h.wait_window(caption, DIALOG_CLASS, 15) is not None:
            return
    raise AssertionError(f"no {caption} box after the menu")


def press_when_idle(h, button, tries=10):
    """Presses a button until the press opens a Note box: a press given while the program still
    checks what it loaded is dropped, as every input during a busy step is."""
    for _ in range(tries):
        h.press(button)
        if h.wait_window("Note", DIALOG_CLASS, 3) is not None:
            return
    raise AssertionError("no question after the button")


def restore_from_backup_dialog(h, path, tries=5):
    """"Restore from backup..." (the context menu's first row) with the ROM image at path, typed
    into its Open dialog, which has a title of its own and opens with the ROM image filter."""
    for _ in range(tries):  # a menu key given while the start finishes is dropped
        menu_choose(h, 1)
        r = h.wine.run([os.environ["LUMORA_OPEN_FILE"], RESTORE_TITLE, windows_path(path), "15000"], timeout=60)
        if r.stdout.strip() != "missing":
            check(r.returncode == 0 and r.stdout.strip() == "chosen filter=ROM images (*.bin)",
                  f"the restore dialog: {r.stdout.strip()!r}")
            return
    raise AssertionError(f"no Open dialog titled {RESTORE_TITLE!r} after the menu")


def return_at_note(h, starts):
    """Return pressed on the keyboard at the Note box that starts so, once it is shown: its
    default button answers, and the box must close."""
    box = h.wait_message_box("Note", 120)
    check(box["message"].startswith(starts), f"expected a question starting {starts!r}, got {box['message']!r}")
    time.sleep(1)  # the box has the keyboard once it is shown
    h.wintest("type", "return")
    for _ in range(100):
        if h.wait_window("Note", DIALOG_CLASS, 0) is None:
            return
        try:
            if h.window_texts("Note", DIALOG_CLASS)["message"] != box["message"]:
                return
        except AssertionError:
            return
        time.sleep(0.1)
    raise AssertionError(f"Return did not answer {starts!r}")


def expect_roms_unchanged(h, after):
    for rom, data in h.pristine.items():
        check((h.board / rom).read_bytes() == data, f"{rom} changed after Return at {after}")


def expect_damaged_start(h):
    box = h.wait_message_box("Error", 120)
    check(box["message"].startswith("ROM 1 is damaged: its BIOS image fails the check"), f"start says {box}")
    h.close_window("Error", IDOK, "the damage message")
    wait_analysis_after_message(h)


# -- scenarios --------------------------------------------------------------------------
def window_origin(h):
    main = h.wait_window(MAIN_TITLE, MAIN_CLASS, 0)
    check(main is not None, "no main window")
    return int(main["left"]), int(main["top"])


@scenario
def body_menu_and_drag(wine, make):
    """A right click on the window's body opens the context menu at the click; Escape closes it
    and the window stays; a left drag of the body moves the window by the drag."""
    with make("default") as h:
        p = start_ready(h)
        x, y = BODY
        for _ in range(5):  # a click given while the start finishes is dropped
            right_click_body(h)
            menu = h.wait_window("", MENU_CLASS, 5)
            if menu is not None:
                break
        check(menu is not None, "a right click on the body opened no menu")
        left, top = window_origin(h)
        check((int(menu["left"]), int(menu["top"])) == (left + x, top + y),
              f"the menu at {menu['left']},{menu['top']}, the click at {left + x},{top + y}")
        h.wintest("type", "escape")
        check(h.wintest("wait-gone", "", "--class", MENU_CLASS, "--timeout", 10000)[0] == 0, "the menu stayed")
        h.wintest("input", MAIN_TITLE, "move", x, y, "ldown", x, y, "move", x + 20, y + 10, "move", x + 40, y + 30,
                  "lup", x + 40, y + 30, "--class", MAIN_CLASS)
        time.sleep(1)
        check(window_origin(h) == (left + 40, top + 30), f"dragged from {left},{top} to {window_origin(h)}")
        h.exit(p)


@scenario
def backups_once_per_content(wine, make):
    """First start: a backup holding both (alike) ROMs; a second start adds none; after a
    Cadenza update of ROM 1 on the level-2 board (ROM 2 holds no Cadenza skin), one for ROM 1."""
    with make("default") as h:
        h.exit(start_ready(h))
        first = backups(h)
        check(len(first) == 1, f"backups after the first start: {sorted(first)}")
        name, data = next(iter(first.items()))
        check(name.startswith("KV8-ProII_V1.3_071204_ROM1+2_") and name.endswith(".bin"), f"backup name {name}")
        # What it holds: each picture by kind and the CRC of its data.
        check(re.search(r"_\d{8}-\d{6}_EPA-[0-9A-F]{4}\+Logo-[0-9A-F]{4}\+Prism-[0-9A-F]{4}\+Cadenza-[0-9A-F]{4}"
                        r"\.bin$", name), f"backup name {name}")
        check(data == h.pristine["rom1.bin"] == h.pristine["rom2.bin"], "the backup differs from the ROMs")
        h.exit(start_ready(h))
        check(backups(h) == first, "a second start added a backup")
    with make("bastion-level2") as h:
        p = start_ready(h)
        first = backups(h)
        check(len(first) == 2, f"backups of two different ROMs: {sorted(first)}")
        update(h, ROM1_CADENZA, cadenza_picture(h))
        finish_flash(h, p, plan=False)
        check((h.board / "rom2.bin").read_bytes() == h.pristine["rom2.bin"], "ROM 2 changed")
        h.exit(start_ready(h))
        added = {k: v for k, v in backups(h).items() if k not in first}
        check(len(added) == 1, f"backups added after the update: {sorted(added)}")
        name, data = next(iter(added.items()))
        check("_ROM1_" in name and data == (h.board / "rom1.bin").read_bytes(), f"the new backup {name}")
        check(name.endswith(".bin") and "+Cadenza-" in name and not any("Cadenza" in n for n in first if "_ROM1_" in n),
              f"the new backup's name does not tell its new Cadenza skin: {name}, before {sorted(first)}")


@scenario
def plan_no_and_queued_enter(wine, make):
    """The plan names what the Prism skin of ROM 1 removes from both ROMs and adds to ROM 1; an
    Enter typed ahead does not answer it, and No leaves both ROM files as they were."""
    with make("default") as h:
        p = start_ready(h)
        load_picture(h, picture(h, "prism.bmp", "-size", "640x480", "xc:navy", "-colors", "4", "-type",
                                "Palette", kind="BMP3"))
        start_update(h, ROM1_PRISM)
        h.wintest("type", "return")  # typed while the images are edited and checked
        box = h.wait_message_box("Note", 120)
        time.sleep(1)
        check(h.wait_window("Note", DIALOG_CLASS, 0) is not None, "the queued Enter answered the plan")
        text = box["message"]
        rom2, rom1 = text.index("ROM 2:"), text.index("ROM 1:")
        check(rom2 < rom1, text)
        for part in (text[rom2:rom1], text[rom1:]):
            check("Removes: full-screen logo (" in part and "Prism skin (" in part, f"plan: {text!r}")
        check("Adds: Prism skin (" in text[rom1:] and "Adds: nothing" in text[rom2:rom1], f"plan: {text!r}")
        check("Backups are kept in " in text and "\\backup\\" in text, f"plan: {text!r}")
        h.close_window("Note", IDNO, "the write plan")
        h.exit(p)
        for rom, data in h.pristine.items():
            check((h.board / rom).read_bytes() == data, f"{rom} changed after No")


@scenario
def fault_retried(wine, make):
    """A write fault that fails twice and then works: written, verified, told, restart offered."""
    with make("default") as h:
        h.set_board_value("faults", "write_fail_at", "0x20000")
        h.set_board_value("faults", "write_fail_times", "2")
        p = start_ready(h)
        pic = cadenza_picture(h)
        update(h, ROM1_CADENZA, pic)
        finish_flash(h, p, plan=False)
        expect_rom(h, "rom1.bin", expected_image(h, h.pristine["rom1.bin"], ["/logo7"],
                                                 ("/logo7", "Cadenza", pic.read_bytes())))
        expect_rom(h, "rom2.bin", expected_image(h, h.pristine["rom2.bin"], ["/logo7"]))


def persistent_fault(make, board, erased, ending, then):
    """A persistent write fault in ROM 1 where the update's first change lies (over erased flash
    or not); the message ends as ending; then(h) checks the ROM files."""
    with make(board) as h:
        pic = cadenza_picture(h)
        new_rom1 = expected_image(h, h.pristine["rom1.bin"], ["/logo7"], ("/logo7", "Cadenza", pic.read_bytes()))
        h.set_board_value("faults", "write_fail_at", hex(first_change(h.pristine["rom1.bin"], new_rom1, erased)))
        p = start_ready(h)
        update(h, ROM1_CADENZA, pic)
        box = h.wait_message_box("Error", 180)
        check(box["message"].startswith("Writing ROM 1 failed") and ending in box["message"], f"{box['message']!r}")
        h.close_window("Error", IDOK, "the failure message")
        h.wait_ready()
        h.exit(p)
        then(h)


@scenario
def fault_written_back(wine, make):
    """A persistent fault under bytes only the new content uses: ROM 1 ends as it was."""
    persistent_fault(make, "bastion-level2", True, "ROM 1 is restored to how it was",
                     lambda h: expect_rom(h, "rom1.bin", h.pristine["rom1.bin"]))


@scenario
def fault_defeats_write_back(wine, make):
    """A persistent fault under the first changed byte: ROM 1 is damaged, do not restart."""
    persistent_fault(make, "default", False, "Do not restart the PC yet",
                     lambda h: check((h.board / "rom1.bin").read_bytes() != h.pristine["rom1.bin"], "ROM 1 unchanged"))


@scenario
def power_cut_repaired(wine, make):
    """A power cut while ROM 1 is written; the next start reports it, repair from the backup
    (context menu by right click) brings ROM 1 back as it was before the update."""
    with make("default") as h:
        h.set_board_value("faults", "power_cut_at", "0x30000")
        p = start_ready(h)
        update(h, ROM1_CADENZA, cadenza_picture(h))
        check(h.wait_exit(p, timeout=180) != 0, "the power cut did not end the program")
        p = h.start()
        expect_damaged_start(h)
        menu_choose_until(h, 2, "Note")
        box = h.wait_message_box("Note", 60)
        check("Repair it from its backup KV8-ProII" in box["message"], f"repair asks {box['message']!r}")
        close_note(h, IDYES, "the repair question")
        plan = confirm_plan(h)
        check("damaged; the whole ROM is replaced" in plan and "ROM 2:" not in plan, f"plan {plan!r}")
        finish_flash(h, p, plan=False)
        expect_rom(h, "rom1.bin", h.pristine["rom1.bin"])


@scenario
def damaged_board_repaired(wine, make):
    """The generated damaged board: reported at start; Repair ROM... (through Shift+F10) finds
    no backup of ROM 1 that passes the check, so it does not guess which BIOS ROM 1 ran: it
    offers sound ROM 2's content, its level read from ROM 2, and the plan says so; ROM 1 then
    holds what ROM 2 holds."""
    with make("damaged-rom1") as h:
        p = h.start()
        expect_damaged_start(h)
        menu_choose_until(h, 2, "Note", keyboard=True)
        box = h.wait_message_box("Note", 60)
        text = box["message"]
        check(text.startswith("ROM 1 is damaged, and no backup of it passes the check") and
              "it will then hold exactly what ROM 2 holds now (BIOS level 1, as read from ROM 2's sound content)"
              in text and text.endswith("Repair ROM 1 from ROM 2?"), f"repair asks {text!r}")
        close_note(h, IDYES, "the repair question")
        plan = confirm_plan(h)
        check("ROM 1:\n  Written: What ROM 2 holds now, written whole (BIOS level 1, as read from ROM 2's sound "
              "content)" in plan and "ROM 2:" not in plan, f"plan {plan!r}")
        finish_flash(h, p, plan=False)
        expect_rom(h, "rom1.bin", h.pristine["rom2.bin"])
        expect_rom(h, "rom2.bin", h.pristine["rom2.bin"])


@scenario
def restore_first_backups(wine, make):
    """After two updates, the first backups restored through Load Image bring both ROMs back."""
    with make("bastion-level2") as h:
        p = start_ready(h)
        first = sorted(backups(h))
        for target in (ROM1_CADENZA, ROM1_PRISM):
            update(h, target, cadenza_picture(h))
            finish_flash(h, p, plan=False)
            p = start_ready(h)
        for rom, data in h.pristine.items():
            check((h.board / rom).read_bytes() != data, f"{rom} not changed by the updates")
        for name, rom in ((n, "rom1.bin" if "_ROM1_" in n else "rom2.bin") for n in first):
            load_picture(h, h.program / "backup" / name)
            press_when_idle(h, UPDATE_BUTTON)
            for number in (1, 2):
                box = h.wait_message_box("Note", 60)
                wanted = f"ROM {number}" == ("ROM 1" if rom == "rom1.bin" else "ROM 2")
                check(f"to ROM {number}?" in box["message"], f"asks {box['message']!r}")
                close_note(h, IDYES if wanted else IDNO, "the ROM question")
            finish_flash(h, p)
            p = start_ready(h)
        h.exit(p)
        for rom, data in h.pristine.items():
            expect_rom(h, rom, data)


@scenario
def restore_then_power_cut_repaired(wine, make):
    """ROM 1 updated, then restored from its first backup through "Restore from backup...", then a
    power cut in the next update: Repair offers and writes that first backup, what the restore
    wrote and read back, not the newest backup by time, and says so."""
    with make("default") as h:
        p = start_ready(h)
        first, = backups(h)
        update(h, ROM1_CADENZA, cadenza_picture(h))
        finish_flash(h, p, plan=False)
        p = start_ready(h)
        check(len(backups(h)) == 3, f"backups after the update: {sorted(backups(h))}")
        restore_from_backup_dialog(h, h.program / "backup" / first)
        press_when_idle(h, UPDATE_BUTTON)
        for button in (IDYES, IDNO):
            h.wait_message_box("Note", 30)
            close_note(h, button, "the ROM question")
        finish_flash(h, p)
        expect_rom(h, "rom1.bin", h.pristine["rom1.bin"])
        h.set_board_value("faults", "power_cut_at", "0x30000")
        p = start_ready(h)
        update(h, ROM1_CADENZA, cadenza_picture(h))
        check(h.wait_exit(p, timeout=180) != 0, "the power cut did not end the program")
        p = h.start()
        expect_damaged_start(h)
        menu_choose_until(h, 2, "Note")
        box = h.wait_message_box("Note", 60)
        check(box["message"] == f"ROM 1 is damaged. Repair it from its backup {first}, what it held when Lumora "
                               "last wrote it and read it back alike?", f"repair asks {box['message']!r}")
        close_note(h, IDYES, "the repair question")
        confirm_plan(h)
        finish_flash(h, p, plan=False)
        expect_rom(h, "rom1.bin", h.pristine["rom1.bin"])


@scenario
def nothing_written_cleans_up(wine, make):
    """The same Cadenza update twice: the second ends with "Nothing was written...", and the
    program folder holds then exactly what it held at ready, without the picture copy or any
    file of the tool's runs."""
    with make("bastion-level2") as h:
        pic = cadenza_picture(h)
        p = start_ready(h)
        update(h, ROM1_CADENZA, pic)
        finish_flash(h, p, plan=False)
        p = start_ready(h)
        at_ready = sorted(f.name for f in h.program.iterdir())
        load_picture(h, pic)
        start_update(h, ROM1_CADENZA)
        box = h.wait_message_box("Note", 120)
        check(box["message"] == "Nothing was written: every ROM already holds exactly this content.",
              f"the second update says {box['message']!r}")
        close_note(h, IDOK, "the note")
        h.wait_ready()
        left = sorted(f.name for f in h.program.iterdir())
        check(left == at_ready, f"the program folder held {at_ready} at ready and holds {left} now")
        h.exit(p)


def without_level2_images(h):
    """The program folder without its level-2 images, which carry the foreign board's BIOS."""
    for level2 in ("2nd.dat", "3nd.dat"):
        (h.program / level2).unlink()


def foreign_image(h):
    other = h.dir / "other.bin"
    shutil.copy(Path(os.environ["LUMORA_BOARDS_DIR"]) / "foreign" / "rom1.bin", other)
    return other


@scenario
def foreign_bios_named_after_restore(wine, make):
    """After another board's BIOS is restored into ROM 1, the next start's panel names that BIOS
    (read by OCR), and the backup of ROM 1's new content is named after it."""
    with make("default") as h:
        without_level2_images(h)
        p = start_ready(h)
        text = panel_text(h, "own")
        # The versions' figures, which OCR reads surely: "V1.3 071204" is the board's own BIOS.
        check("1.3071204" in text and "1.07021119" not in text, f"the panel at first: {text!r}")
        restore_from_backup_dialog(h, foreign_image(h))
        press_when_idle(h, UPDATE_BUTTON)
        for button in (IDYES, IDNO, IDYES):  # ROM 1, not ROM 2, then the plan
            h.wait_message_box("Note", 30)
            close_note(h, button, "the question")
        box = h.wait_message_box("Note", 30)
        check("It may be another board's BIOS" in box["message"], f"no second question: {box['message']!r}")
        close_note(h, IDYES, "the second question")
        finish_flash(h, p, plan=False)
        p = start_ready(h)
        text = panel_text(h, "foreign")
        check("1.07021119" in text and "1.3071204" not in text, f"the panel after the restore: {text!r}")
        check(any(n.startswith("TX845-M_R1.07_021119_ROM1_") for n in backups(h)), f"backups: {sorted(backups(h))}")
        h.exit(p)


@scenario
def return_answers_no(wine, make):
    """Return at every question whose Yes writes a ROM is No: the write plan of an update, the
    restore's questions which ROM to write (a foreign board's image, chosen in the restore
    dialog), its question whether to write another board's BIOS, and the repair's question and
    plan; no ROM file changes."""
    with make("default") as h:
        without_level2_images(h)
        other = foreign_image(h)
        p = start_ready(h)
        load_picture(h, picture(h, "prism.bmp", "-size", "640x480", "xc:navy", "-colors", "4", "-type",
                                "Palette", kind="BMP3"))
        start_update(h, ROM1_PRISM)
        return_at_note(h, PLAN_START)
        expect_roms_unchanged(h, "the update's plan")
        restore_from_backup_dialog(h, other)
        press_when_idle(h, UPDATE_BUTTON)
        for rom in (1, 2):
            return_at_note(h, f"Write the ROM image other.bin to ROM {rom}?")
        box = h.wait_message_box("Note", 30)
        check(box["message"] == "No ROM was chosen, so nothing is written.", f"after two Returns {box!r}")
        close_note(h, IDOK, "the note")
        press_when_idle(h, UPDATE_BUTTON)
        for button in (IDYES, IDNO):
            h.wait_message_box("Note", 30)
            close_note(h, button, "the ROM question")
        confirm_plan(h)
        return_at_note(h, "The ROM image other.bin runs the system BIOS \"TX845-M R1.07 021119\"")
        expect_roms_unchanged(h, "the foreign BIOS question")
        h.exit(p)
    with make("damaged-rom1") as h:
        p = h.start()
        expect_damaged_start(h)
        menu_choose_until(h, 2, "Note")
        return_at_note(h, "ROM 1 is damaged")
        menu_choose_until(h, 2, "Note")
        close_note(h, IDYES, "the repair question")
        return_at_note(h, PLAN_START)
        expect_roms_unchanged(h, "the repair")
        h.exit(p)


if __name__ == "__main__":
    sys.exit(run_scenario(sys.argv, SCENARIOS, private_wine))
