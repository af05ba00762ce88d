#!/usr/bin/env python3
"""lumora-rom benchmark: wall time of "lumora-rom.exe put" (a Prism skin into ROM 1) and of
"lumora-rom.exe info" on a generated board (default: "default") under Wine, next to the native
lumora-rom and to the floor Wine sets for any console program: starting and ending one that
does nothing (bench/startup/empty_console.exe). Every command's output is checked to be the
native build's (status, and the written ROM byte for byte), so a fast run is a sound one.

    python3 bench/rom_cli/rom_cli.py [--board NAME] [--runs N]

Needs the native and Win32 trees built (scripts/build-trees.sh) and ImageMagick's convert.
Prints min, median and max of each and a summary line; the targets are a median of at most
1000 ms for put and 500 ms for info under Wine."""

import argparse
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from lumora_e2e import Wine, windows_path  # noqa: E402

TARGETS_MS = {"put": 1000, "info": 500}


def timed(command, cwd, env=None):
    """Runs command once; its wall time in ms, its exit status and its standard output."""
    with tempfile.TemporaryFile() as out:
        t0 = time.monotonic()
        status = subprocess.run(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                stderr=subprocess.DEVNULL).returncode
        ms = (time.monotonic() - t0) * 1000
        out.seek(0)
        return ms, status, out.read()


def summary(name, values):
    return (f"{name}: min_ms={min(values):.0f} median_ms={statistics.median(values):.0f} "
            f"max_ms={max(values):.0f}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--board", default="default")
    ap.add_argument("--runs", type=int, default=5)
    args = ap.parse_args()
    native = ROOT / "build" / "native" / "bin" / "lumora-rom"
    exe = ROOT / "build" / "win32" / "bin" / "lumora-rom.exe"
    empty = ROOT / "build" / "win32" / "bench" / "startup" / "empty_console.exe"
    rom = ROOT / "build" / "native" / "boards" / args.board / "rom1.bin"
    wine = Wine(ROOT)
    try:
        with tempfile.TemporaryDirectory() as folder:
            work = Path(folder)
            skin = work / "skin.gif"
            subprocess.run(["convert", "-size", "640x480", "xc:navy", "-fill", "gold", "-draw",
                            "circle 320,240 320,96", str(skin)], check=True)
            native_out, wine_out = work / "native.bin", work / "wine.bin"

            def put_args(out, path):
                return ["put", path(rom), "--prism", path(skin), "-o", path(out)]

            def info_args(path):
                return ["info", path(rom)]

            # What the native build prints and writes: each Wine run must give the same.
            _, put_status, _ = timed([str(native), *put_args(native_out, str)], work)
            _, info_status, info_text = timed([str(native), *info_args(str)], work)
            if put_status != 0 or info_status != 0:
                print(f"the native lumora-rom failed (put {put_status}, info {info_status})")
                return 1
            # One run first: Wine's service processes start with the first program.
            timed(["wine", str(empty)], work, wine.env)
            times = {"put": [], "info": [], "native put": [], "native info": [], "empty console": []}
            for i in range(args.runs):
                wine_out.unlink(missing_ok=True)
                ms, status, _ = timed(["wine", str(exe), *put_args(wine_out, windows_path)], work, wine.env)
                if status != 0 or wine_out.read_bytes() != native_out.read_bytes():
                    print(f"run {i + 1}: lumora-rom.exe put gave status {status} or other bytes than natively")
                    return 1
                times["put"].append(ms)
                ms, status, text = timed(["wine", str(exe), *info_args(windows_path)], work, wine.env)
                if status != 0 or text.replace(b"\r\n", b"\n").replace(windows_path(rom).encode(), str(rom).encode()) \
                        != info_text:
                    print(f"run {i + 1}: lumora-rom.exe info gave status {status} or another report than natively")
                    return 1
                times["info"].append(ms)
                times["native put"].append(timed([str(native), *put_args(native_out, str)], work)[0])
                times["native info"].append(timed([str(native), *info_args(str)], work)[0])
                times["empty console"].append(timed(["wine", str(empty)], work, wine.env)[0])
                print(f"run {i + 1}: " + " ".join(f"{name.replace(' ', '_')}_ms={values[-1]:.0f}"
                                                  for name, values in times.items()))
            for name, values in times.items():
                print(summary(name, values))
            verdicts = [f"{name}_ms={statistics.median(times[name]):.0f} target={target} "
                        f"{'met' if statistics.median(times[name]) <= target else 'missed'}"
                        for name, target in TARGETS_MS.items()]
            print(f"lumora-rom board={args.board} under Wine: " + "; ".join(verdicts))
            return 0
    finally:
        wine.close()


if __name__ == "__main__":
    sys.exit(main())
