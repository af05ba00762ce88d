#!/usr/bin/env python3
"""Times lumora-rom write --chip of an image that differs from the chip in 3 blocks of 64 KB.

The chip is flashrom's dummy programmer emulating a 512 KB SPI chip (SST25VF040); each run puts
the board's ROM on it first, so every write does the same work: probe, read, backup, plan, the
3 blocks, the read-back. The image is the board's ROM with a 640x480 logo of 16 colours, which
changes the blocks at 0x50000, 0x60000 and 0x70000.

  bench/chip_write/chip_write.py --lumora-rom build/native/bin/lumora-rom --boards build/native/boards
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run(command, cwd, env):
    result = subprocess.run(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if result.returncode != 0:
        sys.exit(f"{command[:2]} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--lumora-rom", required=True)
    ap.add_argument("--boards", required=True, help="build/native/boards")
    ap.add_argument("--runs", type=int, default=7)
    args = ap.parse_args()
    rom = os.path.abspath(args.lumora_rom)
    board = os.path.join(os.path.abspath(args.boards), "default", "rom1.bin")
    with tempfile.TemporaryDirectory(prefix="lumora-chip-bench-") as work:
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "data"))
        logo = os.path.join(work, "logo.gif")
        subprocess.run(["convert", "-seed", "1", "-size", "640x480", "plasma:fractal", "-colors", "16", logo],
                       check=True)
        image = os.path.join(work, "new.bin")
        run([rom, "put", board, "--logo", logo, "-o", image], work, env)
        old, new = open(board, "rb").read(), open(image, "rb").read()
        blocks = [i for i in range(0, len(old), 0x10000) if old[i:i + 0x10000] != new[i:i + 0x10000]]
        if len(blocks) != 3:
            sys.exit(f"the image differs in {len(blocks)} blocks, not 3")
        chip = os.path.join(work, "chip.bin")
        programmer = f"dummy:emulate=SST25VF040.REMS,image={chip}"
        times = []
        for _ in range(args.runs):
            shutil.copyfile(board, chip)
            start = time.perf_counter()
            run([rom, "write", "--chip", programmer, "--flash-chip", "SST25VF040", "--yes", image], work, env)
            times.append(time.perf_counter() - start)
            if open(chip, "rb").read() != new:
                sys.exit("the chip does not hold the image after the write")
        print(f"write --chip, {len(blocks)} blocks of {len(old) // 1024} KB: median {statistics.median(times):.3f} s, "
              f"min {min(times):.3f} s, max {max(times):.3f} s over {args.runs} runs")


if __name__ == "__main__":
    main()
