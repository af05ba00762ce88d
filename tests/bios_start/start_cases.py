#!/usr/bin/env python3
"""The start test's cases: one real BIOS image on its emulated board, as it is or changed,
judged by what its screen shows.

    start_cases.py CASE MACHINE REAL_BIOS_DIR WORK_DIR

The board's vendor image is REAL_BIOS_DIR/machines/MACHINE/<the file the board loads>; it is
only read (every change is made to a copy in WORK_DIR).
WORK_DIR keeps the images started, every screenshot and result.json (the screen text and the
verdict). Exit status 0 when the case holds.
"""

import json
import shutil
import signal
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import award_image  # noqa: E402
from boards import BOARDS  # noqa: E402
from start_bios import CHECKSUM_ERROR_TEXT, STARTED_TEXTS, SetupError, start_bios  # noqa: E402

# A POST takes 8-12 s at full speed; a loaded 2-core machine runs the emulator slower.
SECONDS = 120


class CaseFailed(Exception):
    pass


def _start(image, machine, work, name, expect, stop_on):
    result = start_bios(image, machine, expect, stop_on, seconds=SECONDS, shots_dir=work / name)
    print(f"{name}: {result.summary()}")
    return result


def _require_started(result, what):
    if not result.matched:
        raise CaseFailed(f"{what} did not start: {result.summary()}")


def pristine(image, machine, work):
    """The vendor image starts: its POST ends asking for F1 or offering setup."""
    result = _start(image, machine, work, "pristine", STARTED_TEXTS, (CHECKSUM_ERROR_TEXT,))
    _require_started(result, "the vendor image")
    return result


def checksum_flipped(image, machine, work):
    """With its system BIOS checksum byte wrong the boot block refuses the image: this is
    what the other cases' "it starts" is measured against."""
    flipped = work / "checksum_flipped.bin"
    flipped.write_bytes(award_image.with_checksum_flipped(Path(image).read_bytes()))
    result = _start(flipped, machine, work, "checksum_flipped", (CHECKSUM_ERROR_TEXT,), STARTED_TEXTS)
    if not result.matched:
        raise CaseFailed(f"the image with a wrong checksum byte did not show "
                         f'"{CHECKSUM_ERROR_TEXT}": {result.summary()}')
    return result


CASES = {f.__name__: f for f in (pristine, checksum_flipped)}


def main(argv):
    if len(argv) != 5 or argv[1] not in CASES:
        print(__doc__, file=sys.stderr)
        print("cases: " + ", ".join(CASES), file=sys.stderr)
        return 2
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    case, machine, work = argv[1], argv[2], Path(argv[4])
    board = BOARDS.get(machine)
    if board is None:
        print(f"start_cases: unknown board {machine!r}", file=sys.stderr)
        return 2
    image = str(Path(argv[3]) / "machines" / machine / board.rom_file)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    verdict = {"case": case, "machine": machine, "image": image}
    try:
        result = CASES[case](image, machine, work)
        verdict.update(passed=True, text=result.text, seconds=round(result.seconds, 1), shots=result.shots)
        status = 0
    except (CaseFailed, SetupError, award_image.LayoutError) as e:
        print(f"start_cases: {case} on {machine}: {e}", file=sys.stderr)
        verdict.update(passed=False, reason=str(e))
        status = 1
    (work / "result.json").write_text(json.dumps(verdict, indent=2))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
