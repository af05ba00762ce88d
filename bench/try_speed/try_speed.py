#!/usr/bin/env python3
"""How long lumora-rom try takes, from the command to its verdict, on each board's vendor image
(one try at a time, so that the figures are not each other's load).

    try_speed.py [LUMORA_ROM] [--machines A,B]     (LUMORA_EMULATOR: the emulator program)

Prints per board the seconds of the whole command and the seconds the POST took in the
emulator (the judge's own figure), and the verdict.
"""

import argparse
import json
import os
import subprocess
import sys
import time
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(PROJECT / "tools" / "start_judge"))
from start_judge.boards import BOARDS  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("lumora_rom", nargs="?", default=str(PROJECT / "build" / "native" / "bin" / "lumora-rom"))
    parser.add_argument("--machines", default=",".join(BOARDS))
    parser.add_argument("--real-bios", default=str(PROJECT.parent / "shared" / "real-bios"))
    args = parser.parse_args()
    emulator = os.environ.get("LUMORA_EMULATOR", str(PROJECT / "build" / "native" / "emulator" / "86Box"))
    print(f"{'board':12} {'size':>6} {'command s':>9} {'POST s':>6}  verdict")
    for machine in args.machines.split(","):
        image = Path(args.real_bios) / BOARDS[machine].rom_path
        began = time.monotonic()
        done = subprocess.run([args.lumora_rom, "try", str(image), "--emulator", emulator, "--json"],
                              capture_output=True, text=True, timeout=300)
        seconds = time.monotonic() - began
        try:
            told = json.loads(done.stdout)
        except ValueError:
            told = {"verdict": "no verdict: " + (done.stderr or done.stdout).strip()[-200:]}
        print(f"{machine:12} {image.stat().st_size // 1024:5}K {seconds:9.1f} {told.get('seconds', 0):6.1f}  "
              f"{told['verdict']}", flush=True)


if __name__ == "__main__":
    main()
