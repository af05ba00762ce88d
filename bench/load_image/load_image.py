#!/usr/bin/env python3
"""Load Image benchmark: milliseconds from the Open dialog's OK to the status panel showing
the loaded picture, under Wine on the "default" board, next to its floor: a bare window
that shows the same Open dialog and paints the file's name and size (bare_open_dialog.exe).
The pictures are a 640x480 256-colour GIF and BMP made by ImageMagick.

    python3 bench/load_image/load_image.py [--runs N]

Needs the native and Win32 trees built (scripts/build-trees.sh) and ImageMagick's convert.
Prints each run and, per picture, min, median and max of both and of their difference;
the target is a difference of at most 300 ms."""

import argparse
import re
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from lumora_e2e import DIALOG_CLASS, MAIN_TITLE, Harness, Wine, windows_path  # noqa: E402

LOAD_BUTTON = (119, 316)
PREVIEW = "Picture Preview"  # shown once the picture is loaded; closed before the exit
IDOK = 1
BENCH = ROOT / "build" / "win32" / "bench" / "load_image"


def pictures(folder):
    made = []
    for name, options in (("picture.gif", ["GIF:"]), ("picture.bmp", ["-compress", "none", "BMP3:"])):
        path = folder / name
        subprocess.run(["convert", "-seed", "7", "-size", "640x480", "plasma:fractal", "-colors", "256",
                        "-type", "Palette", *options[:-1], options[-1] + str(path)], check=True)
        made.append(path)
    return made


def timed(wine, title, picture, cwd):
    r = wine.run([str(BENCH / "answer_and_time.exe"), title, str(LOAD_BUTTON[0]), str(LOAD_BUTTON[1]),
                  windows_path(picture)], cwd=cwd, timeout=90)
    m = re.search(r"gone_ms=(\d+) panel_ms=(\d+)", r.stdout)
    if r.returncode != 0 or not m:
        raise SystemExit(f"{title}: {r.stdout.strip()}")
    return int(m.group(2))


def spread(values):
    return f"{min(values):5.0f} {statistics.median(values):5.0f} {max(values):5.0f}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runs", type=int, default=5)
    args = ap.parse_args()
    wine = Wine(ROOT)
    work = Path(tempfile.mkdtemp(prefix="lumora-load-image."))
    try:
        wine.set_program_version(None)
        results = {}
        for picture in pictures(work):
            program, floor = [], []
            for i in range(args.runs):
                # The floor: a fresh bare window each run.
                bare = subprocess.Popen(["wine", str(BENCH / "bare_open_dialog.exe")], cwd=work, env=wine.env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
                try:
                    floor.append(timed(wine, "BareOpenDialog", picture, work))
                finally:
                    bare.terminate()
                    bare.wait()
                # The program: a fresh start on the default board each run, timed once ready.
                h = Harness(wine, ROOT / "build" / "win32" / "bin", ROOT / "build" / "native" / "boards",
                            ROOT / "build" / "win32" / "tests" / "bin" / "wintest.exe")
                try:
                    process = h.start()
                    h.wait_ready()
                    program.append(timed(wine, MAIN_TITLE, picture, h.dir))
                    if h.wait_window(PREVIEW, DIALOG_CLASS, 30) is not None:
                        h.close_window(PREVIEW, IDOK, "the preview")
                    h.click_exit()
                    h.wait_exit(process, 30)
                finally:
                    h.finish()
                print(f"{picture.name} run {i + 1}: load_ms={program[-1]} floor_ms={floor[-1]} "
                      f"above_floor_ms={program[-1] - floor[-1]}", flush=True)
            results[picture.name] = (program, floor)
        for name, (program, floor) in results.items():
            above = [p - f for p, f in zip(program, floor)]
            print(f"{name}: load_ms {spread(program)} | floor_ms {spread(floor)} | above_floor_ms {spread(above)} "
                  f"(min median max); target 300 {'met' if statistics.median(above) <= 300 else 'missed'}")
        return 0
    finally:
        wine.close()
        subprocess.run(["rm", "-rf", str(work)])


if __name__ == "__main__":
    sys.exit(main())
