#!/usr/bin/env python3
"""Start-up benchmark: time from starting lumora.exe to its ready status panel on a
board (default: "default") under Wine, next to its floor measured in the same run.

The floor is what the module-tool runs cannot avoid: per run the runner's fixed 100 ms
wait after the tool's process ends, plus the time Wine takes to start and end
"cmd /c exit" the way the runner starts the tool (hidden, new console). For comparison
it also times the same runs with the module tool itself ("cmd /c kill.exe ..."), which
starts a second process per run, and with a console program that does nothing
(bench/startup/empty_console.exe): the runs cannot cost less than that, whatever the tool
does, so the floor plus that second process is the least the start can take.

    python3 bench/startup/startup.py [--board NAME] [--runs N]

Needs the native and Win32 trees built (scripts/build-trees.sh). Prints one line per
measurement and a summary line; the target is a ratio of at most 1.3."""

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


def tool_runs(board_ini):
    """Release runs (with the check of each dump, a run of the same cost) and free-space
    queries made while the window is created."""
    text = board_ini.read_text()

    def value(key, default):
        m = re.search(rf"^\s*{key}\s*=\s*(\w+)", text, re.M)
        return int(m.group(1), 0) if m else default

    dual = value("dual_rom", 0) != 0
    usable = dual and value("rom_size", 0) >= 0x80000
    checks = 2 if dual else 1
    releases = 7 + (7 if dual else 0) + checks
    queries = 4 + (4 if usable else 0)
    return releases, queries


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
        releases, queries = tool_runs(boards / args.board / "board.ini")
        runs = releases + queries
        ready_ms, floor_ms, tool_ms, least_ms = [], [], [], []
        for i in range(args.runs):
            h = Harness(wine, bin_dir, boards, wintest, args.board)
            try:
                spawn = spawn_ms(wine, wintest, h.dir, "cmd", "/c", "exit")
                # For comparison, the same runs with the module tool itself on a copy of ROM 1.
                scratch = h.dir / "scratch"
                scratch.mkdir()
                (scratch / "kill.exe").write_bytes((bin_dir / "rnd.dat").read_bytes())
                (scratch / "image.tmp").write_bytes((h.board / "rom1.bin").read_bytes())
                query = spawn_ms(wine, wintest, scratch, "cmd", "/c", "kill.exe", "image.tmp", "/d", ">", "report.tmp")
                release = spawn_ms(wine, wintest, scratch, "cmd", "/c", "kill.exe", "image.tmp", "/logo7", "release")
                (scratch / "empty.exe").write_bytes(empty.read_bytes())
                second = spawn_ms(wine, wintest, scratch, "cmd", "/c", "empty.exe")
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
                floor = runs * (RUNNER_WAIT_MS + spawn)
                with_tool = runs * RUNNER_WAIT_MS + queries * query + releases * release
                least = runs * (RUNNER_WAIT_MS + second)
                ready_ms.append(ready)
                floor_ms.append(floor)
                tool_ms.append(with_tool)
                least_ms.append(least)
                print(f"run {i + 1}: ready_ms={ready:.0f} floor_ms={floor:.0f} tool_runs={runs} "
                      f"cmd_exit_ms={spawn:.1f} ratio={ready / floor:.2f} | with the tool's own runs: "
                      f"query_ms={query:.1f} release_ms={release:.1f} runs_ms={with_tool:.0f} | "
                      f"with an empty program: cmd_empty_ms={second:.1f} runs_ms={least:.0f}")
                h.click_exit()
                h.wait_exit(program, 30)
            finally:
                h.finish()
        ready, floor = statistics.median(ready_ms), statistics.median(floor_ms)
        with_tool, least = statistics.median(tool_ms), statistics.median(least_ms)
        print(f"startup board={args.board} ready_ms={ready:.0f} floor_ms={floor:.0f} ratio={ready / floor:.2f} "
              f"target=1.30 {'met' if ready / floor <= 1.3 else 'missed'}; "
              f"runs with the tool itself {with_tool:.0f} ms (ratio {ready / with_tool:.2f}); "
              f"runs of an empty program {least:.0f} ms, {least / floor:.2f} x the floor")
        return 0
    finally:
        wine.close()


if __name__ == "__main__":
    sys.exit(main())
