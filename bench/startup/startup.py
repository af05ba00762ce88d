#!/usr/bin/env python3
"""Start-up benchmark: time from starting lumora.exe to its ready status panel on a
board (default: "default") under Wine, next to its floor measured in the same run.

The floor is the start's module-tool runs alone: the same command lines on copies of the
board's ROMs, in the program's order, each started the way the runner starts it (hidden,
new console, "cmd /c kill.exe ...") and followed by the runner's fixed 100 ms wait, one
after the other by a bare runner (wintest spawn-list), timed before and after the start
and averaged. Whatever the program does beyond
these runs is what the ratio measures; the target is a ratio of at most 1.3.

For comparison it also prints the same number of runs of "cmd /c exit" (the interpreter
alone) and of "cmd /c empty.exe" (a console program that does nothing,
bench/startup/empty_console.exe), each with the 100 ms wait: the part of the floor that
is Wine starting processes, whatever the tool does.

    python3 bench/startup/startup.py [--board NAME] [--runs N]

Needs the native and Win32 trees built (scripts/build-trees.sh). Prints one line per
measurement and a summary line."""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from lumora_e2e import MAIN_CLASS, MAIN_TITLE, PANEL, VALUE_COLOUR, Harness, Wine, windows_path  # noqa: E402

RUNNER_WAIT_MS = 100  # fixed wait after each tool run on the NT family


ROM1, ROM2 = "~tt@123!.tmp", "~tt@323!.tmp"
REPORT = "~td@#00.tmp"
# Probe copies per ROM and what is released from each, in the program's order.
PROBES = {
    ROM1: [("~tt@124!.tmp", ("logo1", "logo2", "logo")), ("~tt@113!.tmp", ("logo7",)),
           ("~tt@127!.tmp", ("logo1", "logo2", "logo"))],
    ROM2: [("~tt@103!.tmp", ("logo1", "logo2", "logo")), ("~tt@120!.tmp", ("logo7",)),
           ("~tt@107!.tmp", ("logo", "logo1", "logo2"))],
}
# Free-space queries, in the program's order.
QUERIES = {ROM1: [ROM1, "~tt@113!.tmp", "~tt@124!.tmp", "~tt@127!.tmp"],
           ROM2: [ROM2, "~tt@120!.tmp", "~tt@103!.tmp", "~tt@107!.tmp"]}


def tool_course(board_ini):
    """The start's module-tool command lines, in order: the ROM 2 probes' releases, the
    check of each dump, the ROM 1 probes' releases, the free-space queries."""
    text = board_ini.read_text()

    def value(key, default):
        m = re.search(rf"^\s*{key}\s*=\s*(\w+)", text, re.M)
        return int(m.group(1), 0) if m else default

    dual = value("dual_rom", 0) != 0
    usable = dual and value("rom_size", 0) >= 0x80000
    tool = "cmd /c kill.exe"

    def releases(rom):
        return [f"{tool} {probe} /{switch} release" for probe, switches in PROBES[rom] for switch in switches]

    course = releases(ROM2) if dual else []
    course += [f"{tool} {image} --check" for image in ([ROM1, ROM2] if dual else [ROM1])]
    course += releases(ROM1)
    course += [f"{tool} {image} /d > {REPORT}" for rom in ([ROM1, ROM2] if usable else [ROM1])
               for image in QUERIES[rom]]
    return course, dual


def course_ms(wine, wintest, scratch, course, board, tool):
    """Runs the course alone in scratch on fresh copies of the board's ROMs."""
    scratch.mkdir()
    (scratch / "kill.exe").write_bytes(tool.read_bytes())
    for rom, image in (("rom1.bin", ROM1), ("rom2.bin", ROM2)):
        if (board / rom).exists():
            content = (board / rom).read_bytes()
            for name in [image] + [probe for probe, _ in PROBES[image]]:
                (scratch / name).write_bytes(content)
    (scratch / "course.txt").write_text("\n".join(course) + "\n")
    r = wine.run([str(wintest), "spawn-list", "course.txt", str(RUNNER_WAIT_MS)], cwd=scratch)
    m = re.search(r"total_ms=([\d.]+)", r.stdout)
    return float(m.group(1)) if r.returncode == 0 and m else float("nan")


def spawn_ms(wine, wintest, cwd, *command, count=10):
    r = wine.run([str(wintest), "spawn-time", str(count), *command], cwd=cwd)
    m = re.search(r"mean_ms=([\d.]+)", r.stdout)
    return float(m.group(1)) if r.returncode == 0 and m else float("nan")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--board", default="default")
    ap.add_argument("--runs", type=int, default=3)
    args = ap.parse_args()
    bin_dir = ROOT / "build" / "win32" / "bin"
    boards = ROOT / "build" / "native" / "boards"
    wintest = ROOT / "build" / "win32" / "tests" / "bin" / "wintest.exe"
    empty = ROOT / "build" / "win32" / "bench" / "startup" / "empty_console.exe"
    wine = Wine(ROOT)
    try:
        wine.set_program_version(None)
        board_ini = boards / args.board / "board.ini"
        course, _ = tool_course(board_ini)
        runs = len(course)
        ready_ms, floor_ms, exit_ms, empty_ms = [], [], [], []
        for i in range(args.runs):
            h = Harness(wine, bin_dir, boards, wintest, args.board)
            try:
                before = course_ms(wine, wintest, h.dir / "scratch1", course, h.board, bin_dir / "rnd.dat")
                cmd_exit = spawn_ms(wine, wintest, h.dir, "cmd", "/c", "exit")
                (h.dir / "empty.exe").write_bytes(empty.read_bytes())
                cmd_empty = spawn_ms(wine, wintest, h.dir, "cmd", "/c", "empty.exe")
                env = dict(wine.env, LUMORA_BOARD=windows_path(h.board))
                # The waiter polls inside Wine; its output goes through a file (a pipe would
                # be held open by Wine's service processes).
                with tempfile.TemporaryFile() as out:
                    waiter = subprocess.Popen(
                        ["wine", str(wintest), "wait-colour", MAIN_TITLE, *map(str, PANEL), VALUE_COLOUR, "48",
                         "40", "--class", MAIN_CLASS, "--timeout", "180000"],
                        env=wine.env, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL)
                    time.sleep(1.0)  # the waiter is up before the program starts
                    t0 = time.monotonic()
                    program = subprocess.Popen(["wine", str(h.program / "lumora.exe")], cwd=h.program, env=env,
                                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
                    h.processes.append(program)
                    waiter.wait(timeout=200)
                    t1 = time.monotonic()
                    out.seek(0)
                    result = out.read().decode("utf-8", "replace").strip()
                if waiter.returncode != 0:
                    print(f"run {i + 1}: the program did not reach ready ({result})")
                    return 1
                ready = (t1 - t0) * 1000
                h.click_exit()
                h.wait_exit(program, 30)
                # Measured on both sides of the start, so that a change in the machine's load
                # meanwhile moves the floor as it moves the start.
                after = course_ms(wine, wintest, h.dir / "scratch2", course, h.board, bin_dir / "rnd.dat")
                floor = (before + after) / 2
                with_exit = runs * (RUNNER_WAIT_MS + cmd_exit)
                with_empty = runs * (RUNNER_WAIT_MS + cmd_empty)
                ready_ms.append(ready)
                floor_ms.append(floor)
                exit_ms.append(with_exit)
                empty_ms.append(with_empty)
                print(f"run {i + 1}: ready_ms={ready:.0f} floor_ms={floor:.0f} (before {before:.0f}, after "
                      f"{after:.0f}) tool_runs={runs} ratio={ready / floor:.2f} beyond_ms={ready - floor:.0f} | the same number of runs of "
                      f"cmd /c exit: {with_exit:.0f} ms ({cmd_exit:.1f} each), "
                      f"of cmd /c empty.exe: {with_empty:.0f} ms ({cmd_empty:.1f} each)")
            finally:
                h.finish()
        ready, floor = statistics.median(ready_ms), statistics.median(floor_ms)
        with_exit, with_empty = statistics.median(exit_ms), statistics.median(empty_ms)
        print(f"startup board={args.board} ready_ms={ready:.0f} floor_ms={floor:.0f} ratio={ready / floor:.2f} "
              f"target=1.30 {'met' if ready / floor <= 1.3 else 'missed'}; beyond the tool runs "
              f"{ready - floor:.0f} ms; runs of cmd /c exit {with_exit:.0f} ms (ratio {ready / with_exit:.2f}), "
              f"of an empty program {with_empty:.0f} ms (ratio {ready / with_empty:.2f})")
        return 0
    finally:
        wine.close()


if __name__ == "__main__":
    sys.exit(main())
