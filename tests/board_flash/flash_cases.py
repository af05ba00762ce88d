#!/usr/bin/env python3
"""The board flash test's cases: lumora-rom's chip commands on an emulated board's own flash
chip, from a Linux booted on the board, judged by the chip's reads, the emulator's flash at the
end and the BIOS's screen after the reset.

    flash_cases.py CASE MACHINE REAL_BIOS_DIR WORK_DIR

The board's vendor image is REAL_BIOS_DIR/machines/MACHINE/<the file the board loads>; it is
only read. WORK_DIR keeps the run's files (board_flash.py's) and result.json. Exit status 0
when the case holds.
"""

import hashlib
import json
import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "common"))
import board_flash  # noqa: E402
from board_case import read_case_line  # noqa: E402
from test_pictures import generated_picture  # noqa: E402
from board_flash import BOARDS  # noqa: E402
from guest_job import PROGRAMMER  # noqa: E402

BACKUP_DIR = "/data/home/lumora/backup/"
# Boards whose full-screen logo covers the EPA logo all through the POST take the picture as
# their full-screen logo.
FULL_SCREEN_LOGO = {"ms6318"}
# Boards without SMBIOS tables, on which flashrom's laptop guard stops the probe of internal.
LAPTOP_GUARD = {"ms6318"}
LAPTOP_OVERRIDE = "--chip internal:laptop=this_is_not_a_laptop"


class CaseFailed(Exception):
    pass


def _run(image, machine, work, steps, ending):
    target = "logo" if machine in FULL_SCREEN_LOGO else "epa"
    picture = generated_picture(work / "picture.png", *((640, 480) if target == "logo" else (136, 84)))
    verdict = board_flash.run(image, machine, picture, work / "run", steps, ending, target=target)
    if verdict["error"]:
        raise CaseFailed(f"the run did not come to its end: {verdict['error']}")
    if verdict.get("ended") != ending:
        raise CaseFailed(f"the job ended with {verdict.get('ended')!r}, not {ending!r}")
    return verdict


def _steps(verdict, name):
    found = [s for s in verdict["steps"] if s["name"] == name]
    if not found:
        raise CaseFailed(f"the guest told nothing of the step {name}")
    return found


def _status(step, command, want_ok=True):
    status = step["status"].get(command)
    if (status == 0) != want_ok:
        told = "\n".join(step["output"][-12:])
        raise CaseFailed(f"{step['name']}: {command} ended with status {status}, "
                         f"{'0' if want_ok else 'a failure'} expected:\n{told}")


def _sha(step, name):
    sha = step["sha"].get(name)
    if not sha or not sha["whole"]:
        raise CaseFailed(f"{step['name']}: no hash of {name} (the file was not made)")
    return sha


def _require_picture(verdict):
    if not verdict.get("picture_after_reset"):
        raise CaseFailed(f"after the reset the picture did not show (best {verdict.get('picture_share')})")
    if not verdict.get("started_after_reset"):
        raise CaseFailed("after the reset the BIOS did not come to the end of its POST")


def _require_picture_in_flash(work, verdict):
    """The picture that lumora-rom extract finds in flash-after.bin is the prepared one, dot for dot."""
    run, found = work / "run", work / "in-flash.gif"
    done = subprocess.run([str(board_flash.NATIVE_BIN / "lumora-rom"), "extract", str(run / "flash-after.bin"),
                           verdict["target"], str(found)], capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise CaseFailed(f"lumora-rom extract of flash-after.bin failed: {(done.stderr or done.stdout).strip()}")
    shown, prepared = (board_flash.screen_picture.read_pixels(p) for p in (found, run / "guest" / "prepared.gif"))
    if (shown.width, shown.height, shown.rgb) != (prepared.width, prepared.height, prepared.rgb):
        raise CaseFailed(f"the {verdict['target']} picture in flash-after.bin is not the one put")


def _judge_laptop_guard(step, guarded):
    """info --chip internal: on a board without SMBIOS tables it finds no chip and names
    flashrom's laptop guard and its override; elsewhere it finds the chip."""
    _status(step, "info", want_ok=not guarded)
    text = "\n".join(step["output"])
    if guarded and ("laptop guard" not in text or LAPTOP_OVERRIDE not in text):
        raise CaseFailed(f"info --chip internal does not name the laptop guard and {LAPTOP_OVERRIDE}:\n{text}")


def _judge_cut_short(step, before, planned):
    """A write killed while it writes: the next chip command names the cut-short write and the
    way back, and that way back puts the chip's content from before the write back. What the
    kill left on the chip (torn, or either image whole)."""
    text = "\n".join(step["output"])
    status = step["status"].get("cut")
    if status == 0:
        raise CaseFailed(f"the write meant to be cut short ended by itself:\n{text}")
    if "cut short" not in text or f"lumora-rom write --chip {PROGRAMMER} {BACKUP_DIR}" not in text:
        raise CaseFailed(f"the chip command after the cut-short write names neither it nor its way back:\n{text}")
    _status(step, "way_back")
    if _sha(step, "after_way_back")["whole"] != before:
        raise CaseFailed("the way back the chip command named does not put back the chip's content from before "
                         "the cut-short write")
    left = _sha(step, "after_cut")["whole"]
    return "content from before" if left == before else "planned image" if left == planned else "torn"


def chip_course(image, machine, work):
    """One boot through the chip course. info --chip internal (the laptop guard on a board
    without SMBIOS tables); put --chip of a picture, its backup written back, put again; a
    write cut short and the way back the next command names; then the reset: each chip read
    equals what the step made (what put makes of the chip's own read, the backup), the
    emulator's flash equals what put made outside the BIOS's own area, and the BIOS starts
    again showing the picture."""
    steps = ["laptop_guard", "read", "put", "restore", "put", "cut_short"]
    verdict = _run(image, machine, work, steps, "reset")
    _judge_laptop_guard(_steps(verdict, "laptop_guard")[0], machine in LAPTOP_GUARD)
    read = _steps(verdict, "read")[0]
    _status(read, "read")
    own = _sha(read, "chip")
    puts = _steps(verdict, "put")
    for put in puts:
        _status(put, "put")
        _status(put, "expected")
        if _sha(put, "after_put")["whole"] != _sha(put, "expected")["whole"]:
            raise CaseFailed("after put --chip the chip does not hold what put makes of the chip's own read")
    if _sha(puts[0], "expected")["whole"] == own["whole"]:
        raise CaseFailed("put made the chip's own read again: nothing was put")
    restore = _steps(verdict, "restore")[0]
    _status(restore, "write")
    if _sha(restore, "after_restore")["whole"] != own["whole"]:
        raise CaseFailed("after write --chip BACKUP the chip does not hold its own first read")
    verdict["cut_left"] = _judge_cut_short(_steps(verdict, "cut_short")[0], _sha(puts[-1], "expected")["whole"],
                                           hashlib.sha256(Path(image).read_bytes()).hexdigest())
    _require_picture(verdict)
    flash = verdict["flash_after"]
    if flash["outside"] != _sha(puts[-1], "expected")["outside"]:
        raise CaseFailed("flash-after.bin differs from what put makes of the chip's own read outside the BIOS's own area")
    _require_picture_in_flash(work, verdict)
    # The BIOS writes the same bytes into its own area at every start of the same board.
    if flash["whole"] != _sha(_steps(verdict, "cut_short")[0], "after_way_back")["whole"]:
        raise CaseFailed("read --chip of the chip before the reset differs from the emulator's flash after it")
    return verdict


def write_fails(image, machine, work):
    """On a chip that fails every write, put --chip fails and says what the chip holds and how to
    put the backup back; what it says the chip holds is what the emulator's flash holds."""
    verdict = _run(image, machine, work, ["read", "put_fails"], "halt")
    own = _sha(_steps(verdict, "read")[0], "chip")
    put = _steps(verdict, "put_fails")[0]
    _status(put, "put", want_ok=False)
    text = "\n".join(put["output"])
    told = re.search(r'^\{.*"chip_holds".*\}$', text, re.M)
    if not told:
        raise CaseFailed(f"put --chip --json told no chip_holds:\n{text}")
    result = json.loads(told.group(0))
    holds, error = result["chip_holds"], result.get("error", "")
    backup = result.get("backup") or {}
    if not backup.get("file", "").startswith(BACKUP_DIR):
        raise CaseFailed(f"put --chip names no backup: {result}")
    flash, after = verdict["flash_after"], _sha(put, "after_put")
    if after["whole"] != flash["whole"]:
        raise CaseFailed("the chip read after the failed write differs from the emulator's flash")
    if holds == "before":
        if flash["outside"] != own["outside"]:
            raise CaseFailed("put --chip says the chip holds its content from before, and it does not")
    elif holds == "neither":
        if flash["outside"] == own["outside"]:
            raise CaseFailed("put --chip says the chip holds neither, yet it holds its content from before")
        way_back = f"lumora-rom write --chip {PROGRAMMER} {backup['file']}"
        if way_back not in error:
            raise CaseFailed(f"put --chip does not tell the way back ({way_back}): {error}")
    else:
        raise CaseFailed(f"the failing chip took the write: chip_holds {holds}")
    verdict["told"] = error
    return verdict


CASES = {f.__name__: f for f in (chip_course, write_fails)}


def main(argv):
    line = read_case_line(argv, __doc__, CASES, BOARDS, "flash_cases")
    if line is None:
        return 2
    case, machine, board, shared, work = line
    image = shared / "machines" / machine / board.rom_file
    result = {"case": case, "machine": machine, "image": str(image)}
    try:
        verdict = CASES[case](image, machine, work)
        result.update(passed=True, seconds=verdict["seconds"], seconds_to_init=verdict.get("seconds_to_init"),
                      job_seconds=verdict.get("job_seconds"), attempts=verdict["attempts"],
                      told=verdict.get("told"), cut_left=verdict.get("cut_left"),
                      picture_share=verdict.get("picture_share"))
        status = 0
    except CaseFailed as e:
        print(f"flash_cases: {case} on {machine}: {e}", file=sys.stderr)
        result.update(passed=False, reason=str(e))
        status = 1
    (work / "result.json").write_text(json.dumps(result, indent=2))
    print(json.dumps(result))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
