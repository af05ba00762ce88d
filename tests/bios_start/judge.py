"""Judges the module tool's check by the emulator: one damaged copy of a real image, the
check's verdict on it, and what its board shows when it starts from it.

The rule: the check never calls sound an image that does not start, and never calls damaged
one that starts. A refusal of an image that starts is no fault where the damage lies in a
member (its header or packed data, whose sums the check reads) or changes the file's size:
that damage is real though this POST does not show it (a module the BIOS reads later, or
never on this board).
"""

import concurrent.futures
import json
import subprocess
import sys
import time
from dataclasses import asdict, dataclass, field
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parents[1] / "tools" / "start_judge"))
import award_image  # noqa: E402
import damage_table  # noqa: E402
from start_judge.boards import BOARDS  # noqa: E402
from start_judge.runner import SetupError, start_bios  # noqa: E402

SECONDS = 120
NOT_AWARD_TEXT = "not an Award BIOS image"


@dataclass
class Judged:
    machine: str
    kind: str
    offset: str
    note: str
    check: str = ""          # sound, damaged, not Award, or "not made"
    check_message: str = ""
    screen: str = ""         # the start's outcome, or why there was none
    screen_text: str = ""
    in_member: bool = False
    seconds: float = 0.0
    shot: str = ""
    verdict: str = ""        # agree, false sound, false damaged, not made
    extra: dict = field(default_factory=dict)


def check_verdict(modtool, image):
    done = subprocess.run([str(modtool), str(image), "--check"], capture_output=True, text=True, timeout=60)
    message = (done.stderr or done.stdout).strip()
    if done.returncode == 0:
        return "sound", message
    return ("not Award" if NOT_AWARD_TEXT in message else "damaged"), message


def in_member(vendor, damaged):
    """Whether the damage changes a member's bytes or the file's size."""
    if len(vendor) != len(damaged):
        return True
    spans = [(m.start, m.end) for m in award_image.members(vendor)]
    return any(vendor[i] != damaged[i] and any(a <= i < b for a, b in spans) for i in range(len(vendor)))


def judge(machine, vendor, damage, work, modtool, seconds=SECONDS):
    """One case: the check's verdict and the start's outcome, and whether they agree."""
    j = Judged(machine, damage.kind, "" if damage.offset is None else f"{damage.offset:X}h", damage.note)
    if damage.data is None:
        # A refusal to make the damage is the tool's right answer; a kind that does not apply
        # to this image is no case.
        j.check, j.verdict = ("refused to make it", "agree") if damage.refused else ("not made", "not made")
        return j
    work.mkdir(parents=True, exist_ok=True)
    image = work / "image.bin"
    image.write_bytes(damage.data)
    j.check, j.check_message = check_verdict(modtool, image)
    j.in_member = in_member(vendor, damage.data)
    if not damage.board_loads:
        j.screen = f"no start: {len(damage.data)} bytes, the board's chip holds {len(vendor)}"
        started = False
    else:
        began = time.monotonic()
        try:
            result = start_bios(image, machine, seconds=seconds, out=work / "last.png")
        except SetupError as e:
            j.screen, j.verdict = f"no start: {e}", "not made"
            return j
        j.seconds = round(time.monotonic() - began, 1)
        j.screen, j.screen_text = result.outcome.value, result.text.strip()
        j.shot = str(work / "last.png")
        started = result.started
    if j.check == "sound" and not started:
        j.verdict = "false sound"
    elif j.check != "sound" and started and not j.in_member:
        j.verdict = "false damaged"
    else:
        j.verdict = "agree"
    return j


def vendor_image(real_bios, machine):
    return Path(real_bios) / BOARDS[machine].rom_path


def cases(real_bios, machines, work, modtool, kinds=None, first_only=False):
    """(machine, vendor bytes, Damage, case folder) of the table on each board; first_only
    keeps one case per kind and board."""
    out = []
    for machine in machines:
        vendor = vendor_image(real_bios, machine).read_bytes()
        seen = set()
        for n, damage in enumerate(damage_table.damages(vendor, Path(work) / machine / "made", modtool, kinds)):
            if first_only and damage.kind in seen:
                continue
            seen.add(damage.kind)
            out.append((machine, vendor, damage, Path(work) / machine / f"{n:02d}"))
    return out


def judge_all(table, modtool, parallel, report=None):
    """Judges every case, parallel at a time (a case's start is one emulator); report(judged)
    is called as each ends."""
    with concurrent.futures.ThreadPoolExecutor(parallel) as pool:
        futures = [pool.submit(judge, m, v, d, w, modtool) for m, v, d, w in table]
        for f in concurrent.futures.as_completed(futures):
            if report:
                report(f.result())
        return [f.result() for f in futures]


def to_json(results):
    return json.dumps([asdict(r) for r in results], indent=2)
