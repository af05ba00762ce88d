"""Reads the status panel's values off a screenshot of the main window with OCR, and works out
from the board's ROM files, with the native module tool, the figures the panel must show."""

import os
import re
import shutil
import subprocess

from lumora_e2e import MAIN_CLASS, MAIN_TITLE, check, windows_path
from update_scenarios import CONVERT, modtool

TESSERACT = "/usr/bin/tesseract"
# The value column, a few pixels around it: from the end of the widest label to the panel's right
# edge, the panel's height.
VALUE_COLUMN = (282, 82, 470, 287)
# What the probes release before the free space is measured, per kind of picture; a full-screen
# logo frees what a Prism skin does.
PRISM_RELEASES = ["/logo1", "/logo2", "/logo"]
FULL_SCREEN_RELEASES = PRISM_RELEASES
CADENZA_RELEASES = ["/logo7"]
# The characters of the panel's values: OCR reads no others, and no spaces.
VALUE_CHARACTERS = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.,()-"
TWO_ROMS = re.compile(r"(\d+\.\dKB|Unknown)\(BIOS1\),\n?(\d+\.\dKB|Unknown)\(BIOS2\)")


def panel_text(h, name):
    """The panel's values as OCR reads them, one line of text a line, without spaces. The value
    colour is told from the labels' grey and the dark face by its blue above its red."""
    shot = h.dir / f"{name}.bmp"
    rc, _ = h.wintest("screenshot", MAIN_TITLE, windows_path(shot), "--class", MAIN_CLASS)
    check(rc == 0 and shot.exists(), "no screenshot of the main window")
    left, top, right, bottom = VALUE_COLUMN
    values = h.dir / f"{name}-values.png"
    subprocess.run([CONVERT, str(shot), "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage",
                    "-fx", "max(0,b-r)*1.3", "-colorspace", "Gray", "-negate", "-bordercolor", "white",
                    "-border", "8", "-filter", "Lanczos", "-resize", "300%", str(values)], check=True)
    r = subprocess.run([TESSERACT, str(values), "-", "--psm", "6", "-c", f"tessedit_char_whitelist={VALUE_CHARACTERS}"],
                       capture_output=True, text=True, env=dict(os.environ, OMP_THREAD_LIMIT="1"))
    check(r.returncode == 0, f"tesseract failed: {r.stderr}")
    return "\n".join(line.replace(" ", "") for line in r.stdout.splitlines() if line.strip())


def free_space(h, rom, releases):
    """The tool's free space in bytes in a copy of the ROM file after the releases; None when
    the tool cannot report it (a damaged image)."""
    work = h.dir / "space.rom"
    shutil.copy(h.board / rom, work)
    for switch in releases:  # a refused release leaves the image as it was, as in the program's probes
        modtool(work, switch, "release")
    r = modtool(work, "/d")
    m = re.search(r"Remain compress code space = ([0-9A-Fa-f]+)h", r.stdout)
    return int(m.group(1), 16) if r.returncode == 0 and m else None


def kilobytes(size, decimals):
    """A free-space figure as the panel prints it."""
    return "Unknown" if size is None else f"{size / 1024:.{decimals}f}KB"


def two_rom_figures(h):
    """The Prism and the Cadenza line's figures of both ROMs, as the panel prints them."""
    return [tuple(kilobytes(free_space(h, rom, releases), 1) for rom in ("rom1.bin", "rom2.bin"))
            for releases in (PRISM_RELEASES, CADENZA_RELEASES)]


def one_rom_figures(h, prism, cadenza):
    """The full-screen line's figure and those of the skin lines the board has, ROM 1 alone."""
    kinds = [FULL_SCREEN_RELEASES] + ([PRISM_RELEASES] if prism else []) + ([CADENZA_RELEASES] if cadenza else [])
    return [kilobytes(free_space(h, "rom1.bin", releases), 2) for releases in kinds]


def check_picture_lines(text, name, compressed_size):
    """The file name shortened in its middle, its start and its extension shown, and the whole
    size in bytes and in kilobytes."""
    shortened = re.search(r"^(\S{6,}?)\.\.\.(\S{6,})$", text, re.M)
    check(shortened is not None, f"no file name shortened in its middle in {text!r}")
    check(name.startswith(shortened.group(1)) and name.endswith(shortened.group(2)),
          f"the file name line {shortened.group(0)!r} does not show the start and the end of {name!r}")
    kb = kilobytes(compressed_size, 2)
    check(re.search(rf"{compressed_size}Bytes\n\({kb}\)", text) is not None,
          f"the size {compressed_size} ({kb}) is not read whole in {text!r}")


def picture_name(directory, path_length):
    """A picture file name that makes a Windows path of path_length characters in directory."""
    stem = "Prism-skin-for-the-board-in-navy-and-gold-with-the-company-logo-and-a-long-name-"
    room = path_length - len(windows_path(directory)) - 1 - len(".bmp")
    check(room > 12, f"the folder {directory} leaves no room for a long name")
    return (stem * 3)[:room] + ".bmp"

