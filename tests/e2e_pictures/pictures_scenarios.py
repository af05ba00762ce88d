#!/usr/bin/env python3
"""End-to-end scenarios of any picture in and the ROM's own pictures out, under Wine, one per run:

    pictures_scenarios.py NAME   (environment as for the update scenarios)

A picture of another kind is prepared, seen in the preview and written; a factory picture is
saved from "Pictures in ROM...". The ROM's modules are read back with Debian's lha."""

import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e_update"))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e_backup"))
from lumora_e2e import (DIALOG_CLASS, check, private_wine, run_scenario, scenario_registry,  # noqa: E402
                        windows_path)
from update_scenarios import (LOAD_BUTTON, IDOK, IDYES, NOT_TAKEN, PREVIEW, ROM1_PRISM, close_note,  # noqa: E402
                              finish_flash, load_picture, modtool, picture, start_update)
from backup_scenarios import menu_choose  # noqa: E402

PICTURES_IN_ROM = "Pictures in ROM"
SHOW = 1031          # its "Show..." button
SAVE = 1022          # the preview's "Save as..." button
FACTS = 1020         # the preview's facts
VIEW = 1021          # the preview's view button
AREA = (8, 8)        # the preview's 640x480 drawing area, in its client
PICTURES_ROW = 3     # the context menu's row with no ROM damaged and no picture loaded

SCENARIOS, scenario = scenario_registry()


def module_bytes(rom, module_type):
    """The data of the ROM's module of that type, as Debian's lha extracts it."""
    listing = modtool(rom, "--list")
    check(listing.returncode == 0, f"the ROM's modules cannot be listed: {listing.stderr}")
    image = rom.read_bytes()
    for line in listing.stdout.splitlines():
        _, offset, kind, compressed, _, name = line.split(None, 5)
        if kind.upper() == module_type:
            offset, compressed = int(offset), int(compressed)
            member = image[offset:offset + image[offset] + 2 + compressed]
            with tempfile.TemporaryDirectory() as folder:
                archive = Path(folder) / "member.lzh"
                archive.write_bytes(member + b"\0")
                out = Path(folder) / "out"
                out.mkdir()
                subprocess.run(["lha", f"-xqw={out}", str(archive)], check=True)
                return (out / name).read_bytes()
    raise AssertionError(f"no module of type {module_type} in {rom}")


def samples(h, title, points):
    """Whether each point of the client (x, y, RRGGBB) shows its colour, 3x3 pixels around it."""
    for x, y, colour in points:
        rc, lines = h.wintest("count-colour", title, x - 1, y - 1, x + 2, y + 2, colour, 24, "--class",
                              DIALOG_CLASS)
        check(rc == 0 and lines and lines[0][0] == "colour", f"cannot read the preview's pixels: {lines}")
        check(int(lines[0][1]["count"]) == 9, f"the preview at {x},{y} is not {colour}: {lines}")


def control_text(h, control):
    controls = h.window_texts(PREVIEW, DIALOG_CLASS)["controls"]
    return next((c.get("text", "") for c in controls if c.get("id") == str(control)), "")


def facts(h):
    return control_text(h, FACTS)


@scenario
def png_prepared_previewed_written(wine, make):
    """A PNG that the BIOS does not take is prepared as a new GIF beside the program (the user's
    file unchanged), previewed as the BIOS shows it, and written as ROM 1's Prism skin: the
    module extracts to the prepared GIF byte for byte."""
    with make("default") as h:
        png = picture(h, "photo.png", "-size", "800x600", "xc:red", "-fill", "blue", "-draw",
                      "rectangle 400,0 799,599", "-fill", "white", "-draw", "rectangle 300,250 499,349",
                      kind="PNG24")
        original = png.read_bytes()
        p = h.start()
        h.wait_ready()
        x, y = AREA
        seen = []

        def look(h):
            # Scaled to 640x480: red left, blue right, the white box in the middle.
            samples(h, PREVIEW, [(x + 100, y + 100, "FF0000"), (x + 540, y + 380, "0000FF"),
                                 (x + 320, y + 240, "FFFFFF"), (x + 200, y + 240, "FF0000"), (x + 420, y + 240, "0000FF")])
            seen.append(facts(h))

        load_picture(h, png, prepare=True, preview=look)
        # The scaled edges add shades between the three colours; still far below 256.
        shown = re.match(r"photo\.gif\r\n640 x 480 pixels, (\d+) colours\r\n(\d+) bytes compressed\r\nFits: (.*)\r\n",
                         seen[0] if seen else "")
        check(shown and int(shown[1]) <= 256 and "ROM 1 Prism skin" in shown[3], f"the preview's facts: {seen}")
        prepared = h.program / "pictures" / "photo.gif"
        check(prepared.is_file(), "no prepared picture beside the program")
        check(png.read_bytes() == original, "the user's picture changed")
        start_update(h, ROM1_PRISM)
        finish_flash(h, p)
        check(module_bytes(h.board / "rom1.bin", "4F01") == prepared.read_bytes(),
              "ROM 1's Prism skin is not the prepared GIF")


@scenario
def photo_offered_in_fewer_colours(wine, make):
    """A photo whose 256-colour copy fits no target is offered in fewer colours that fit; the
    preview sets its size against each target's room, its view button names the view shown, and
    the copy is written as ROM 1's Prism skin."""
    with make("default") as h:
        photo = picture(h, "photo.png", "-seed", "7", "-size", "640x480", "plasma:sienna-lightblue", kind="PNG24")
        p = h.start()
        h.wait_ready()
        h.press(LOAD_BUTTON)
        r = h.wine.run([os.environ["LUMORA_OPEN_FILE"], "Load Skin Image", windows_path(photo)])
        check(r.returncode == 0, f"the Open dialog was not answered: {r.stdout.strip()}")
        check(h.wait_window("Note", DIALOG_CLASS, 60) is not None, "no question to prepare a copy")
        message = h.window_texts("Note", DIALOG_CLASS)["message"] or ""
        check(message.startswith(NOT_TAKEN + "Lumora supports *.GIF and *.BMP only. The BIOS takes GIF and BMP"),
              f"the question to prepare a copy: {message!r}")
        close_note(h, IDYES, "the question to prepare a copy")
        check(h.wait_window("Note", DIALOG_CLASS, 60) is not None, "no offer of fewer colours")
        offer = h.window_texts("Note", DIALOG_CLASS)["message"] or ""
        offered = re.search(r"in 256 colours takes (\d+) bytes compressed, more than the room of any target \((.*)\)\. "
                            r"A copy in (\d+) colours takes (\d+) bytes and fits (.*)\. Use the", offer)
        check(offered and int(offered[3]) < 256 and int(offered[4]) < int(offered[1])
              and "ROM 1 full-screen logo" in offered[5], f"the offer: {offer!r}")
        close_note(h, IDYES, "the offer of fewer colours")
        check(h.wait_window(PREVIEW, DIALOG_CLASS, 60) is not None, "no preview of the copy")
        text = facts(h)
        shown = re.match(r"photo\.gif\r\n640 x 480 pixels, (\d+) colours\r\n(\d+) bytes compressed\r\nFits: (.*)"
                         r"\r\nRoom: (.*)$", text, re.S)
        check(shown and int(shown[1]) <= int(offered[3]) and int(shown[2]) == int(offered[4])
              and "ROM 1 full-screen logo" in shown[3] and "ROM 1 full-screen logo " in shown[4].replace("\r\n", " "),
              f"the preview's facts: {text!r}")
        check(control_text(h, VIEW) == "Logo view", f"the view button of the logo view: {control_text(h, VIEW)!r}")
        h.wintest("command", PREVIEW, VIEW, "--class", DIALOG_CLASS)
        check(control_text(h, VIEW) == "Skin view", f"the view button of the skin view: {control_text(h, VIEW)!r}")
        h.close_window(PREVIEW, IDOK, "the preview")
        prepared = h.program / "pictures" / "photo.gif"
        start_update(h, ROM1_PRISM)
        finish_flash(h, p)
        check(module_bytes(h.board / "rom1.bin", "4F01") == prepared.read_bytes(),
              "ROM 1's Prism skin is not the copy in fewer colours")


@scenario
def factory_logo_saved(wine, make):
    """"Pictures in ROM..." shows ROM 1's full-screen logo and saves it: the file holds the
    logo module's data."""
    with make("default") as h:
        p = h.start()
        h.wait_ready()
        menu_choose(h, PICTURES_ROW, keyboard=True)
        check(h.wait_window(PICTURES_IN_ROM, DIALOG_CLASS, 30) is not None, "the ROM's pictures are not listed")
        h.wintest("type", "down")  # the list opens on ROM 1's EPA logo; the full-screen logo comes next
        h.wintest("command", PICTURES_IN_ROM, SHOW, "--class", DIALOG_CLASS)
        check(h.wait_window(PREVIEW, DIALOG_CLASS, 30) is not None, "no preview of the logo")
        text = facts(h)
        check(text.startswith("ROM 1: full-screen logo \"FullScr\"") and "640 x 480 pixels" in text,
              f"the preview's facts: {text!r}")
        saved = h.dir / "saved logo.gif"
        h.wintest("command", PREVIEW, SAVE, "--class", DIALOG_CLASS)
        r = h.wine.run([os.environ["LUMORA_OPEN_FILE"], "Save Picture As", windows_path(saved)])
        check(r.returncode == 0, f"the Save dialog was not answered: {r.stdout.strip()}")
        box = h.wait_message_box("Note", 30)
        check(box["message"].startswith("The picture is saved as "), f"the save says {box['message']!r}")
        close_note(h, IDOK, "the saved note")
        h.close_window(PREVIEW, IDOK, "the preview")
        h.close_window(PICTURES_IN_ROM, 2, "the list of the ROM's pictures")
        check(saved.read_bytes() == module_bytes(h.board / "rom1.bin", "4000"),
              "the saved logo is not the logo module's data")
        h.exit(p)
        check(h.work_files() == [], f"work files left: {h.work_files()}")


if __name__ == "__main__":
    sys.exit(run_scenario(sys.argv, SCENARIOS, private_wine))
