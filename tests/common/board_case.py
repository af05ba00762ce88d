"""The command line of a per-board case script: CASE MACHINE SHARED_DIR WORK_DIR."""

import shutil
import signal
import sys
from pathlib import Path


def read_case_line(argv, doc, cases, boards, tool):
    """(case, machine, board, shared folder, work folder made empty), or None once the fault is
    told on standard error. SIGTERM from ctest's timeout ends the script with its status."""
    if len(argv) != 5 or argv[1] not in cases:
        print(doc, file=sys.stderr)
        print("cases: " + ", ".join(cases), file=sys.stderr)
        return None
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    case, machine, work = argv[1], argv[2], Path(argv[4])
    board = boards.get(machine)
    if board is None:
        print(f"{tool}: unknown board {machine!r}", file=sys.stderr)
        return None
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    return case, machine, board, Path(argv[3]), work
