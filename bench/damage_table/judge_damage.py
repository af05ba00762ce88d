#!/usr/bin/env python3
"""The whole damage table on the real images: every kind of damage on every board the start
test runs, each judged by the module tool's check and by a start in the emulator, and the
agreement printed per board (false "sound" and false "damaged" verdicts).

    judge_damage.py [--machines A,B] [--kind KIND]... [--parallel N] [--work DIR] [--json FILE]

Every disagreement is listed with its board, kind, offset, the check's message and what the
screen showed. Exit status 0 when there is none. Environment: LUMORA_NATIVE_BIN (the folder
of modtool), LUMORA_EMULATOR, LUMORA_DISPLAYS (display numbers, FIRST-LAST).
"""

import argparse
import collections
import json
import os
import signal
import sys
import time
from dataclasses import asdict
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(PROJECT / "tests" / "bios_start"))
import judge  # noqa: E402
from start_judge.boards import BOARDS  # noqa: E402

START_TEST_BOARDS = ("p55t2p4", "430vx", "5sbm2", "p5vxb", "5ax", "p5a", "4dps", "abpb4", "atc6310bxii", "686bx",
                     "ax6bc", "be6ii", "ms6119", "p3v133", "vei8", "ms6318")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--machines", default=",".join(START_TEST_BOARDS))
    parser.add_argument("--kind", action="append", help="only this kind, as the table names it (repeatable)")
    parser.add_argument("--parallel", type=int, default=4, help="emulators at once (default 4)")
    parser.add_argument("--real-bios", default=str(PROJECT.parent / "shared" / "real-bios"))
    parser.add_argument("--work", default="/tmp/lumora-damage-table")
    parser.add_argument("--json", help="write every case's result here (rewritten as cases end)")
    parser.add_argument("--from-json", help="print the figures of an earlier run's --json (part way too), run nothing")
    args = parser.parse_args()
    # Ended at once: the emulators and displays die with this process (their parent-death
    # signal), where an orderly exit would wait for every start under way.
    signal.signal(signal.SIGTERM, lambda *_: os._exit(143))
    modtool = Path(os.environ.get("LUMORA_NATIVE_BIN", PROJECT / "build" / "native" / "bin")) / "modtool"
    machines = [m for m in args.machines.split(",") if m]
    if args.from_json:
        results = [judge.Judged(**r) for r in json.loads(Path(args.from_json).read_text())]
        return print_figures(results, machines)
    unknown = [m for m in machines if m not in BOARDS]
    if unknown:
        parser.error(f"unknown boards {unknown}; known: {', '.join(BOARDS)}")
    kinds = set(args.kind) if args.kind else None
    table = judge.cases(args.real_bios, machines, args.work, modtool, kinds)
    # The first case of every kind on every board first, then the second ones...: figures
    # read part way cover every kind.
    nth = collections.Counter()
    ranked = []
    for case in table:
        nth[case[0], case[2].kind] += 1
        ranked.append((nth[case[0], case[2].kind], case))
    table = [case for _, case in sorted(ranked, key=lambda r: r[0])]
    print(f"{len(table)} cases on {len(machines)} boards, {args.parallel} at a time", flush=True)
    done, began = [], time.monotonic()

    def report(j):
        done.append(j)
        mark = "  " if j.verdict == "agree" else "!!"
        print(f"{mark} {len(done)}/{len(table)} {j.machine} {j.kind} {j.offset} ({j.note}): check {j.check}; "
              f"screen {j.screen} [{j.verdict}]", flush=True)
        if args.json:
            Path(args.json).write_text(json.dumps([asdict(r) for r in done], indent=2))

    results = judge.judge_all(table, modtool, args.parallel, report)
    print(f"\n{len(results)} cases in {time.monotonic() - began:.0f} s")
    return print_figures(results, machines)


def print_figures(results, machines):
    per_board = collections.defaultdict(collections.Counter)
    for r in results:
        per_board[r.machine][r.verdict] += 1
    print(f"{'board':12} {'cases':>5} {'agree':>5} {'false sound':>11} {'false damaged':>13} {'not made':>8}")
    total = collections.Counter()
    for m in machines:
        c = per_board[m]
        total.update(c)
        print(f"{m:12} {sum(c.values()):5} {c['agree']:5} {c['false sound']:11} {c['false damaged']:13} "
              f"{c['not made']:8}")
    print(f"{'all':12} {sum(total.values()):5} {total['agree']:5} {total['false sound']:11} "
          f"{total['false damaged']:13} {total['not made']:8}")
    wrong = [r for r in results if r.verdict in ("false sound", "false damaged")]
    if wrong:
        print("\nDisagreements:")
        for r in wrong:
            print(f"- {r.machine}, {r.kind}, {r.offset or '-'} ({r.note}): check {r.check}"
                  f"{': ' + r.check_message if r.check_message else ''}; screen {r.screen}"
                  f"{': ' + r.screen_text[-160:].replace(chr(10), ' / ') if r.screen_text else ''}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
