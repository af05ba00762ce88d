#!/usr/bin/env python3
"""End-to-end scenarios of Load Image and Update to BIOS under Wine, one per run:

    update_scenarios.py NAME   (environment: LUMORA_SOURCE_DIR, LUMORA_BIN_DIR,
                                LUMORA_BOARDS_DIR, LUMORA_WINTEST, LUMORA_OPEN_FILE,
                                LUMORA_NATIVE_BIN)

Each scenario runs the real program on a fresh copy of a generated board, with pictures made by
ImageMagick. Afterwards the board's ROM files are compared byte for byte with the images that
the native module tool makes from the pristine ROMs by the same releases and add, and the tool's
/d report must list the expected modules."""

import os
import struct
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from lumora_e2e import (DIALOG_CLASS, MAIN_CLASS, MAIN_TITLE, Failure, check, private_wine,  # noqa: E402
                        run_scenario, scenario_registry, windows_path)

CONVERT = "/usr/bin/convert"
IDENTIFY = "/usr/bin/identify"
LOAD_BUTTON = (119, 316)    # centres of the buttons' faces
UPDATE_BUTTON = (265, 316)
TARGET_DIALOG = "Select Target to Update"
ROM1_PRISM, ROM1_FULLSCREEN = 1000, 1004
IDOK, IDYES, IDNO = 1, 6, 7
FULL_SCREEN, PRISM, FURTHER, CADENZA = 0x4000, 0x4F01, 0x4F02, 0x4F07
RELEASE_LOGOS = ["/logo", "/logo1", "/logo2"]  # a Prism skin or a full-screen logo frees all three

SCENARIOS, scenario = scenario_registry()


# -- pictures ---------------------------------------------------------------------------
def picture(h, name, *convert_args, kind=None):
    """A picture made by ImageMagick; kind names the output format (e.g. BMP3, 8-bit)."""
    folder = h.dir / "pictures"
    folder.mkdir(exist_ok=True)
    path = folder / name
    subprocess.run([CONVERT, *convert_args, f"{kind}:{path}" if kind else str(path)], check=True)
    return path


def centred_gif(data):
    """The GIF with every image descriptor moved to the middle of a 640x480 screen."""
    out = bytearray(data)
    width, height, packed = struct.unpack_from("<HHB", data, 6)
    dx, dy = 320 - width // 2, 240 - height // 2
    at = 13 + 3 * (2 << (packed & 7))

    def skip_sub_blocks(at):
        while data[at]:
            at += data[at] + 1
        return at + 1

    while data[at] != 0x3B:
        if data[at] == 0x21:
            at = skip_sub_blocks(at + 2)
        else:
            left, top = struct.unpack_from("<HH", data, at + 1)
            struct.pack_into("<HH", out, at + 1, (left + dx) & 0xFFFF, (top + dy) & 0xFFFF)
            at = skip_sub_blocks(at + 11)
    return bytes(out)


# -- ROM images -------------------------------------------------------------------------
def native(tool):
    return str(Path(os.environ["LUMORA_NATIVE_BIN"]) / tool)


def modtool(*args, cwd=None):
    return subprocess.run([native("modtool"), *map(str, args)], cwd=cwd, capture_output=True, text=True)


def expected_image(h, rom_bytes, releases, add=None):
    """What the update should leave in a ROM: the pristine image with releases made and,
    for the receiving image, the picture copy (name, bytes) added by the native tool."""
    work = h.dir / "expected"
    work.mkdir(exist_ok=True)
    image = work / "image.rom"
    image.write_bytes(rom_bytes)
    for switch in releases:
        r = modtool(image, switch, "release")
        check(r.returncode == 0, f"native release {switch}: {r.stderr}")
    if add:
        switch, name, data = add
        (work / name).write_bytes(data)
        r = modtool("image.rom", switch, name, cwd=work)
        check(r.returncode == 0, f"native add {switch} {name}: {r.stderr}")
    return image.read_bytes()


def modules(rom):
    """(type, method, name, data, header offset) of each module, walked over the level-1
    member headers from 0: each member is followed by its end byte 00h, the system BIOS (the
    first module of type 5000) also by its checksum byte."""
    found, at = [], 0
    while at + 27 < len(rom) and rom[at] not in (0, 0xFF) and rom[at + 2:at + 5] == b"-lh":
        size, = struct.unpack_from("<I", rom, at + 7)
        segment, = struct.unpack_from("<H", rom, at + 17)
        length = rom[at + 21]
        name = rom[at + 22:at + 22 + length].decode("latin-1")
        start = at + 27 + length
        check(rom[start + size] == 0, f"module {name!r} is not followed by its end byte")
        system_bios = segment == 0x5000 and all(m[0] != 0x5000 for m in found)
        found.append((segment, rom[at + 2:at + 7].decode(), name, rom[start:start + size], at))
        at = start + size + 1 + system_bios
    return found


def report_types(path):
    """The module types that the tool's /d report lists for a ROM file."""
    r = modtool(path, "/d")
    check(r.returncode == 0, f"/d on {path.name}: {r.stderr}")
    types = []
    for line in r.stdout.splitlines():
        fields = line.split()
        if len(fields) >= 5 and fields[0].isdigit():
            types.append(int(fields[1], 16))
    check("Remain compress code space = " in r.stdout, f"/d on {path.name} has no free space: {r.stdout}")
    return types


def expect_rom(h, rom, expected):
    actual = (h.board / rom).read_bytes()
    check(len(actual) == len(expected), f"{rom} is {len(actual)} bytes, expected {len(expected)}")
    if actual != expected:
        first = next(i for i in range(len(actual)) if actual[i] != expected[i])
        raise Failure(f"{rom} differs from the expected image from offset {first:#x}")
    r = modtool(h.board / rom, "--check")
    check(r.returncode == 0, f"{rom} fails the tool's check: {r.stderr}")


# -- the program ------------------------------------------------------------------------
PREVIEW = "Picture Preview"
NOT_TAKEN = "The BIOS does not take this picture as it is: "


def wait_analysis_after_message(h):
    """The start goes on with the analysis once its message is answered; then it is ready."""
    for _ in range(300):
        if (h.program / "~td@#00.tmp").exists():
            break
        time.sleep(0.1)
    h.wait_ready()


def load_picture(h, path, prepare=False, preview=None):
    """Load Image with the picture. The question whether to prepare a copy, asked of a picture
    the BIOS does not take as it is, is answered (No keeps a GIF or BMP for the update's own
    checks); the preview that follows is handed to preview (the harness), else closed. A ROM
    image, or a load that ends in a message, shows no preview."""
    h.press(LOAD_BUTTON)
    r = h.wine.run([os.environ["LUMORA_OPEN_FILE"], "Load Skin Image", windows_path(path)])
    check(r.returncode == 0, f"the Open dialog was not answered: {r.stdout.strip()}")
    # Every kind Load Image takes is shown at first, PNG and JPEG with the BIOS's own kinds.
    check(r.stdout.strip() == "chosen filter=All pictures", f"the Open dialog opened with {r.stdout.strip()!r}")
    if str(path).lower().endswith(".bin"):
        return
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        if h.wait_window(PREVIEW, DIALOG_CLASS, 0) is not None:
            if preview:
                preview(h)
            h.close_window(PREVIEW, IDOK, "the preview")
            return
        if h.wait_window("Note", DIALOG_CLASS, 0) is not None:
            message = h.window_texts("Note", DIALOG_CLASS)["message"] or ""
            if message.startswith(NOT_TAKEN):
                close_note(h, IDYES if prepare else IDNO, "the question to prepare a copy")
                continue
        if h.wait_window("Error", DIALOG_CLASS, 0) is not None:
            return  # the caller reads the message
        time.sleep(0.2)
    raise Failure(f"no preview after loading {path}")


def start_update(h, target, tries=10):
    """Update to BIOS up to the target dialog's OK; target None keeps the opening choice. A press
    given while the program still measures the loaded picture is dropped, as all input during a
    busy step is, so the button is pressed until the dialog opens."""
    for _ in range(tries):
        h.press(UPDATE_BUTTON)
        if h.wait_window(TARGET_DIALOG, DIALOG_CLASS, 5) is not None:
            break
    else:
        raise Failure("the target dialog did not open")
    if target is not None:
        h.wintest("click", TARGET_DIALOG, target, "--class", DIALOG_CLASS)
    h.close_window(TARGET_DIALOG, IDOK, "the target dialog")


def answer(h, caption, message, button, timeout_s=60):
    box = h.wait_message_box(caption, timeout_s)
    check(box["message"] == message, f"{caption} box says {box['message']!r}, expected {message!r}")
    h.close_window(caption, button, f"the {caption} box")


PLAN_START = "Lumora is about to write to the flash ROM."
VERIFIED_END = "written and read back: the content is exactly as planned."


def close_note(h, button, what):
    """Answers the Note box; the next Note box may follow at once, so the box counts as closed
    once its message is no longer shown."""
    before = h.window_texts("Note", DIALOG_CLASS)["message"]
    h.wintest("command", "Note", button, "--class", DIALOG_CLASS)
    for _ in range(100):
        if h.wait_window("Note", DIALOG_CLASS, 0) is None:
            return
        try:
            if h.window_texts("Note", DIALOG_CLASS)["message"] != before:
                return
        except AssertionError:
            return  # gone between the two looks
        time.sleep(0.1)
    raise AssertionError(f"{what} stayed open")



def confirm_plan(h, button=IDYES):
    """The write plan comes before every write; its text is returned."""
    box = h.wait_message_box("Note", 120)
    check(box["message"].startswith(PLAN_START), f"no write plan but {box['message']!r}")
    close_note(h, button, "the write plan")
    return box["message"]


def expect_note(h, ending, timeout_s=120):
    box = h.wait_message_box("Note", timeout_s)
    check(box["message"].endswith(ending), f"the Note box says {box['message']!r}")
    close_note(h, IDOK, "the Note box")
    return box["message"]


def finish_flash(h, process, plan=True):
    """After the plan's Yes and a verified flash the result is told, the window closes and the
    restart is offered once; No ends it."""
    if plan:
        confirm_plan(h)
    expect_note(h, VERIFIED_END)
    answer(h, "Reboot System", "You have to reboot your system before the changes take effect! Reboot now?",
           IDNO, timeout_s=120)
    check(h.wait_exit(process) == 0, "exit code not 0")
    check(h.work_files() == [], f"work files left: {h.work_files()}")
    check(h.live_rom() == 1, "ROM 1 is not live at the end")


def exit_without_flash(h, process, roms=None):
    """Exit without a flash: no restart offered, the board's ROM files as they were (roms, by
    default as the board was copied)."""
    h.exit(process)
    check(h.wait_window("Reboot System", DIALOG_CLASS, 0) is None, "a restart was offered")
    for rom, data in (h.pristine if roms is None else roms).items():
        check((h.board / rom).read_bytes() == data, f"{rom} changed")


def prism_update_refused(h, path, message):
    """The picture as ROM 1's Prism skin, stopped by an error message: the window stays, nothing
    is flashed and no work file is left."""
    p = h.start()
    h.wait_ready()
    load_picture(h, path)
    start_update(h, ROM1_PRISM)
    answer(h, "Error", message, IDOK)
    check(h.wait_window(MAIN_TITLE, MAIN_CLASS, 0) is not None, "the window closed after the message")
    exit_without_flash(h, p)
    check(h.work_files() == [], f"work files left: {h.work_files()}")


# -- scenarios --------------------------------------------------------------------------
@scenario
def prism_rom1(wine, make):
    """A BMP as the Prism skin of ROM 1 on the dual-ROM board: both ROMs lose the logo, the Prism
    skin and the further picture; only ROM 1 gets the new skin, compressed as lh5 pack does."""
    with make("default") as h:
        bmp = picture(h, "prism.bmp", "-size", "640x480", "xc:navy", "-fill", "gold", "-draw",
                      "rectangle 120,90 520,390", "-fill", "white", "-draw", "circle 320,240 320,150",
                      "-colors", "16", "+dither", "-type", "Palette", kind="BMP3")
        p = h.start()
        h.wait_ready()
        load_picture(h, bmp)
        start_update(h, ROM1_PRISM)
        finish_flash(h, p)

        data = bmp.read_bytes()
        expect_rom(h, "rom1.bin", expected_image(h, h.pristine["rom1.bin"], RELEASE_LOGOS,
                                                 ("/logo1", "Prism", data)))
        expect_rom(h, "rom2.bin", expected_image(h, h.pristine["rom2.bin"], RELEASE_LOGOS))
        rom1, rom2 = report_types(h.board / "rom1.bin"), report_types(h.board / "rom2.bin")
        check(rom1.count(PRISM) == 1 and FULL_SCREEN not in rom1 and FURTHER not in rom1, f"ROM 1 types {rom1}")
        check(not {PRISM, FULL_SCREEN, FURTHER} & set(rom2) and CADENZA in rom2, f"ROM 2 types {rom2}")

        # The module carries the bytes that lh5 pack writes for the same picture.
        skin = next(m for m in modules((h.board / "rom1.bin").read_bytes()) if m[0] == PRISM)
        archive = h.dir / "prism.lzh"
        subprocess.run([native("lh5"), "pack", str(bmp), str(archive)], check=True, capture_output=True)
        packed = modules(archive.read_bytes())[0]
        check((skin[1], skin[2]) == ("-lh5-", "Prism"), f"Prism module {skin[1]} {skin[2]!r}")
        check(skin[3] == packed[3], "the Prism module's data differ from lh5 pack's")


@scenario
def prism_rom1_windows98(wine, make):
    """The same on Windows 98, where the tool runs through the C runtime's system() and its
    exit status comes from there."""
    wine.set_program_version("win98")
    try:
        prism_rom1(wine, make)
    finally:
        wine.set_program_version(None)


@scenario
def fullscreen_logo_centred(wine, make):
    """A 320x240 GIF as the full-screen logo (the target dialog's opening choice) on the
    single-ROM board, centred on request: the logo module holds the GIF moved to 160,120."""
    with make("single-256k") as h:
        gif = picture(h, "logo.gif", "-size", "320x240", "xc:white", "-fill", "red", "-draw",
                      "circle 160,120 160,40", "-colors", "8", "+dither", "+repage")
        p = h.start()
        h.wait_ready()
        load_picture(h, gif)
        start_update(h, None)
        answer(h, "Note", "Center the picture on Screen?", IDYES)
        finish_flash(h, p)

        centred = centred_gif(gif.read_bytes())
        check(centred != gif.read_bytes(), "the test picture was already centred")
        expect_rom(h, "rom1.bin", expected_image(h, h.pristine["rom1.bin"], RELEASE_LOGOS,
                                                 ("/logo", "FullScr", centred)))
        types = report_types(h.board / "rom1.bin")
        check(types.count(FULL_SCREEN) == 1 and PRISM not in types and CADENZA in types, f"ROM 1 types {types}")

        # ImageMagick sees the stored logo at the middle of the screen.
        logo = next(m for m in modules((h.board / "rom1.bin").read_bytes()) if m[0] == FULL_SCREEN)
        stored = h.dir / "stored.gif"
        r = subprocess.run([native("lh5"), "expand", str(h.board / "rom1.bin"), str(logo[4]), str(stored)],
                           capture_output=True, text=True)
        check(r.returncode == 0, f"lh5 expand of the logo module: {r.stderr}")
        page = subprocess.run([IDENTIFY, "-format", "%g", str(stored)], capture_output=True, text=True).stdout
        check(page == "320x240+160+120", f"stored logo page geometry {page!r} ({logo[1]})")


@scenario
def tight_board_space(wine, make):
    """A picture larger than the tight board's room gets the space message; nothing changes."""
    with make("tight-256k") as h:
        noise = picture(h, "noise.bmp", "-size", "640x480", "xc:", "+noise", "Random", "-colors", "256",
                        "-type", "Palette", kind="BMP3")
        prism_update_refused(h, noise, "Space insufficient in first BIOS ROM(000)!")


@scenario
def refused_pictures(wine, make):
    """An interlaced GIF gets its warning before the target dialog; a small GIF for the Prism
    skin gets the size question, and No stops the update. Nothing is written."""
    with make("default") as h:
        interlaced = picture(h, "interlaced.gif", "-size", "640x480", "xc:white", "-fill", "blue", "-draw",
                             "rectangle 10,10 300,200", "-colors", "8", "-interlace", "GIF")
        small = picture(h, "small.gif", "-size", "320x200", "xc:white", "-fill", "green", "-draw",
                        "circle 160,100 160,20", "-colors", "8", "+dither")
        p = h.start()
        h.wait_ready()

        load_picture(h, interlaced)
        for _ in range(10):  # a press while the loaded picture is still measured is dropped
            h.press(UPDATE_BUTTON)
            if h.wait_window("Warning", DIALOG_CLASS, 5) is not None:
                break
        answer(h, "Warning", "Not allow to use interlaced image.\nPlease do not use interlaced image!", IDOK)
        check(h.wait_window(TARGET_DIALOG, DIALOG_CLASS, 0) is None, "the target dialog opened for a refused GIF")

        load_picture(h, small)
        start_update(h, ROM1_PRISM)
        answer(h, "Note", "This image is not 640x480, some part of image may cause damage, are you sure to "
                          "update the PrismBIOS skin?", IDNO)
        exit_without_flash(h, p)
        for rom in h.pristine:
            report_types(h.board / rom)


@scenario
def damaged_rom1(wine, make):
    """ROM 1 with a broken module header in its middle (the rest of its modules unreadable, its
    system BIOS and checksum byte good): the start says that ROM 1 is damaged, and Update to BIOS refuses to touch it
    until it is repaired; nothing is flashed and both ROMs stay as they were."""
    with make("damaged-rom1") as h:
        r = modtool(h.board / "rom1.bin", "--check")
        check(r.returncode == 1 and "neither a module header nor erased flash" in r.stderr,
              f"ROM 1 passes the check: {r.stderr}")
        bmp = picture(h, "prism.bmp", "-size", "640x480", "xc:navy", "-fill", "gold", "-draw",
                      "rectangle 120,90 520,390", "-colors", "16", "+dither", "-type", "Palette", kind="BMP3")
        p = h.start()
        box = h.wait_message_box("Error", 120)
        check(box["message"].startswith("ROM 1 is damaged"), f"the start says {box['message']!r}")
        h.close_window("Error", IDOK, "the damage message")
        wait_analysis_after_message(h)
        load_picture(h, bmp)
        for _ in range(10):
            h.press(UPDATE_BUTTON)
            if h.wait_window("Error", DIALOG_CLASS, 5) is not None:
                break
        box = h.wait_message_box("Error", 30)
        check(box["message"].startswith("A ROM is damaged. Repair it first"),
              f"the update says {box['message']!r}")
        h.close_window("Error", IDOK, "the refusal")
        check(h.wait_window(TARGET_DIALOG, DIALOG_CLASS, 0) is None, "the target dialog opened for a damaged ROM")
        exit_without_flash(h, p)


if __name__ == "__main__":
    sys.exit(run_scenario(sys.argv, SCENARIOS, private_wine))
