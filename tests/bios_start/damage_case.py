#!/usr/bin/env python3
"""One case of the damage table, judged: the module tool's check against a start in the
emulator (see judge.py for the rule).

    damage_case.py KIND MACHINE REAL_BIOS_DIR WORK_DIR [AT]

KIND is a kind of the table in lower case with _ for its spaces and marks (torn_write,
lost_end_byte_checksum_changed); AT (hexadecimal) picks the case of that kind at that
offset, else the first is taken. WORK_DIR keeps the image, the last screen and result.json.
Exit status 0 when the check and the screen agree.
"""

import json
import os
import re
import shutil
import signal
import sys
from dataclasses import asdict
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import damage_table  # noqa: E402
import judge  # noqa: E402
from start_judge.boards import BOARDS  # noqa: E402

NATIVE_BIN = Path(os.environ.get("LUMORA_NATIVE_BIN", Path(__file__).resolve().parents[2] / "build" / "native" / "bin"))


def key(kind):
    return re.sub(r"[^a-z0-9]+", "_", kind.lower()).strip("_")


def main(argv):
    if len(argv) not in (5, 6) or argv[2] not in BOARDS:
        print(__doc__, file=sys.stderr)
        return 2
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    kind, machine, work = argv[1], argv[2], Path(argv[4])
    at = int(argv[5], 16) if len(argv) == 6 else None
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    modtool = NATIVE_BIN / "modtool"
    vendor = judge.vendor_image(argv[3], machine).read_bytes()
    made = [d for d in damage_table.damages(vendor, work / "made", modtool)
            if key(d.kind) == kind and (at is None or d.offset == at)]
    if not made:
        print(f"damage_case: no case {kind}{'' if at is None else f' at {at:X}h'} on {machine}", file=sys.stderr)
        return 2
    j = judge.judge(machine, vendor, made[0], work / "case", modtool)
    (work / "result.json").write_text(json.dumps(asdict(j), indent=2))
    told = (f"{machine}, {j.kind} {j.offset} ({j.note}): check {j.check}"
            f"{': ' + j.check_message if j.check_message else ''}; screen {j.screen}")
    if j.verdict == "not made":
        print(f"damage_case: {told}: no such case on this image", file=sys.stderr)
        return 2
    if j.verdict == "agree":
        print(f"damage_case: {told}")
        return 0
    print(f"damage_case: {j.verdict}: {told}; last screen read: {j.screen_text!r}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
