#!/usr/bin/env python3
"""The start test's cases: one real BIOS image on its emulated board, as it is or changed,
tried with lumora-rom try, which finds the board by the image's boot block, and judged by
what it tells of the screen.

    start_cases.py CASE MACHINE REAL_BIOS_DIR WORK_DIR

The board's vendor image is REAL_BIOS_DIR/machines/MACHINE/<the file the board loads>; it is
only read (every change is made to a copy in WORK_DIR).
WORK_DIR keeps the images started, each try's verdict (NAME.json) and last screen (NAME.png,
the one showing the picture where one was looked for) and result.json (the screen text and the
case's verdict). Exit status 0 when the case holds.
"""

import concurrent.futures
import dataclasses
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "start_judge"))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "common"))
import award_image  # noqa: E402
from board_case import read_case_line  # noqa: E402
from test_pictures import generated_picture  # noqa: E402
from start_judge import screen_picture, screen_text  # noqa: E402
from start_judge.boards import BOARDS  # noqa: E402
from start_judge.screens import Outcome  # noqa: E402

NATIVE_BIN = Path(os.environ.get("LUMORA_NATIVE_BIN", Path(__file__).resolve().parents[2] / "build" / "native" / "bin"))
EPA_LOGO_TYPE = "4002"


class CaseFailed(Exception):
    pass


def _tool(name, *args, env=None):
    """Runs one of the project's programs; its output, or CaseFailed with its message."""
    done = subprocess.run([str(NATIVE_BIN / name), *map(str, args)], capture_output=True, text=True, timeout=120,
                          env=env)
    if done.returncode != 0:
        raise CaseFailed(f"{name} {' '.join(map(str, args))} failed: {(done.stderr or done.stdout).strip()}")
    return done.stdout


@dataclasses.dataclass
class Tried:
    """What lumora-rom try told of one image."""
    told: dict
    shot: Path          # its last screen, or the one where the picture showed

    @property
    def started(self):
        return self.told["verdict"] == "starts"

    @property
    def outcome(self):
        return Outcome(self.told["outcome"])

    @property
    def text(self):
        return self.told["screen_text"]

    @property
    def seconds(self):
        return self.told["seconds"]

    @property
    def picture_shot(self):
        return self.shot if self.told.get("picture_shown") else None

    @property
    def picture_share(self):
        return self.told.get("picture_share", 0.0)

    @property
    def picture_at(self):
        at = self.told.get("picture_at")
        return tuple(at) if at else None

    def summary(self):
        return self.told["line"]


def _start(image, machine, work, name, picture=None):
    """lumora-rom try on image, which must take it for machine's and tell its verdict by its
    exit status too."""
    shot, told_path = work / f"{name}.png", work / f"{name}.json"
    emulator = os.environ.get("LUMORA_EMULATOR")
    done = subprocess.run([str(NATIVE_BIN / "lumora-rom"), "try", str(image), "--json", "--out", str(shot),
                           *(["--emulator", emulator] if emulator else []),
                           *(["--picture", str(picture)] if picture else [])],
                          capture_output=True, text=True, timeout=300)
    try:
        told = json.loads(done.stdout)
    except ValueError:
        raise CaseFailed(f"try of {name} told no verdict (status {done.returncode}): "
                         f"{(done.stderr or done.stdout).strip()}")
    told_path.write_text(json.dumps(told, indent=2))
    print(f"{name}: {told['line']}")
    if told["verdict"] == "cannot be tried":
        raise CaseFailed(f"{name} {told['line']}")
    if told["machine"] != machine:
        raise CaseFailed(f"try started {name} on the emulated {told['machine']}, not on its board {machine}")
    if (done.returncode == 0) != (told["verdict"] == "starts") or done.returncode not in (0, 1):
        raise CaseFailed(f"try said {told['verdict']!r} of {name} with exit status {done.returncode}")
    return Tried(told, shot)


def _start_side_by_side(*runs):
    """Several runs at once, each on its own display; their results in order."""
    with concurrent.futures.ThreadPoolExecutor(len(runs)) as pool:
        return [f.result() for f in [pool.submit(_start, *run) for run in runs]]


def _require_started(result, what):
    if not result.started:
        raise CaseFailed(f"{what} did not start: {result.summary()}")


def _require_picture(result, what):
    _require_started(result, what)
    if not result.picture_shot:
        raise CaseFailed(f"{what} started but its picture did not show: best {result.picture_share:.1%} "
                         f"of its dots at {result.picture_at}")


def pristine(image, machine, work):
    """The vendor image starts: its POST ends, asking for F1 or for a boot disk."""
    result = _start(image, machine, work, "pristine")
    _require_started(result, "the vendor image")
    return result


def checksum_flipped(image, machine, work):
    """With its system BIOS checksum byte wrong the boot block refuses the image: this is
    what the other cases' "it starts" is measured against."""
    flipped = work / "checksum_flipped.bin"
    flipped.write_bytes(award_image.with_checksum_flipped(Path(image).read_bytes()))
    result = _start(flipped, machine, work, "checksum_flipped")
    if result.outcome is not Outcome.CHECKSUM_ERROR:
        raise CaseFailed(f"the image with a wrong checksum byte was not stopped by the boot block's "
                         f"checksum error: {result.summary()}")
    return result


def stops_half_way(image, machine, work):
    """With one byte of its 4100 module's packed data flipped the BIOS shows its first POST
    screen, "Press DEL to enter SETUP" among it, and hangs before the POST's end: the start
    judge calls that a hang, not a start."""
    data = Path(image).read_bytes()
    member = next((m for m in award_image.members(data) if m.kind == 0x4100), None)
    if member is None:
        raise CaseFailed(f"{image} holds no module of type 4100")
    at = (member.data_start + member.end) // 2
    damaged = work / "stops_half_way.bin"
    damaged.write_bytes(data[:at] + bytes([data[at] ^ 0xFF]) + data[at + 1:])
    result = _start(damaged, machine, work, "stops_half_way")
    if result.outcome is not Outcome.HANG or not screen_text.contains(result.text, "DEL to enter SETUP"):
        raise CaseFailed(f"the image that stops after its first POST screen was not told as a hang there: "
                         f"{result.outcome.value}: {result.summary()}")
    return result


def epa_logo(image, machine, work):
    """After put --epa of a generated picture the BIOS starts and shows the picture as it was
    prepared, where the vendor image shows its EPA logo, and the old logo is gone."""
    edited, prepared, original = work / "epa_logo.bin", work / "prepared.gif", work / "original.gif"
    _tool("lumora-rom", "put", image, "--epa", generated_picture(work / "generated.png", 136, 84),
          "-o", edited, "--prepared-out", prepared)
    _tool("lumora-rom", "extract", image, "epa", original)
    before, after = _start_side_by_side(
        (image, machine, work, "vendor", original), (edited, machine, work, "epa_logo", prepared))
    _require_picture(before, "the vendor image")
    _require_picture(after, "the image with the new EPA logo")
    if after.picture_at != before.picture_at:
        raise CaseFailed(f"the new logo shows at {after.picture_at}, the vendor's at {before.picture_at}")
    old_share, _, _ = screen_picture.find_picture(screen_picture.read_pixels(after.picture_shot),
                                                  screen_picture.read_pixels(original))
    if old_share >= screen_picture.SHOWN_SHARE:
        raise CaseFailed(f"the vendor's EPA logo still shows ({old_share:.1%} of its dots)")
    return after


def _epa_released_and_added_back(image, work):
    """A copy of image with its EPA logo's module released and its data added back with the
    module tool, checked."""
    copy, data = work / "released_added_back.bin", work / "epa.bin"
    shutil.copyfile(image, copy)
    offset = next((line.split()[1] for line in _tool("modtool", copy, "--list").splitlines()
                   if line.split()[2:3] == [EPA_LOGO_TYPE]), None)
    if offset is None:
        raise CaseFailed(f"{image} lists no module of type {EPA_LOGO_TYPE}")
    _tool("lh5", "expand", copy, offset, data)
    _tool("modtool", copy, "/epa", "release")
    if any(line.split()[2:3] == [EPA_LOGO_TYPE] for line in _tool("modtool", copy, "--list").splitlines()):
        raise CaseFailed("the EPA logo is still listed after its release")
    _tool("modtool", copy, "/epa", data)
    _tool("modtool", copy, "--check")
    return copy


def epa_released_added_back(image, machine, work):
    """The EPA logo's module released and its data added back with the module tool: the BIOS
    finds it where the tool put it, starts and shows the logo again."""
    copy, original = _epa_released_and_added_back(image, work), work / "original.gif"
    _tool("lumora-rom", "extract", image, "epa", original)
    result = _start(copy, machine, work, "released_added_back", original)
    _require_picture(result, "the image with its EPA logo released and added back")
    return result


def epa_released_added_back_starts(image, machine, work):
    """The same edit on a board that shows no EPA logo: the edited image (every member laid out
    again with its end byte, the last one too) starts."""
    copy = _epa_released_and_added_back(image, work)
    result = _start(copy, machine, work, "released_added_back")
    _require_started(result, "the image with its EPA logo released and added back")
    return result


def full_screen_logo(image, machine, work):
    """On a board that shows a full-screen logo, put --logo of a generated picture: the BIOS
    starts and shows the picture as it was prepared."""
    edited, prepared = work / "full_screen_logo.bin", work / "prepared.gif"
    _tool("lumora-rom", "put", image, "--logo", generated_picture(work / "generated.png", 640, 480),
          "-o", edited, "--prepared-out", prepared)
    result = _start(edited, machine, work, "full_screen_logo", prepared)
    _require_picture(result, "the image with the new full-screen logo")
    return result


def epa_logo_on_chip(image, machine, work):
    """put --chip --epa on flashrom's dummy programmer, an emulated chip of the image's size
    whose image= file starts as the vendor image: afterwards that chip file starts and shows
    the picture as it was prepared, and the old logo is gone."""
    chip, prepared, original = work / "chip.bin", work / "prepared.gif", work / "original.gif"
    chip.write_bytes(Path(image).read_bytes())
    # The backup lumora-rom keeps of what it read goes with the case, not into the user's data folder.
    env = dict(os.environ, XDG_DATA_HOME=str(work / "data"))
    _tool("lumora-rom", "put", "--chip", f"dummy:emulate=VARIABLE_SIZE,size={chip.stat().st_size},image={chip}",
          "--epa", generated_picture(work / "generated.png", 136, 84), "--prepared-out", prepared, "--yes", env=env)
    if chip.read_bytes() == Path(image).read_bytes():
        raise CaseFailed("put --chip said it wrote the chip, yet the chip file is the vendor image")
    _tool("lumora-rom", "extract", image, "epa", original)
    result = _start(chip, machine, work, "epa_logo_on_chip", prepared)
    _require_picture(result, "the chip file after put --chip --epa")
    old_share, _, _ = screen_picture.find_picture(screen_picture.read_pixels(result.picture_shot),
                                                  screen_picture.read_pixels(original))
    if old_share >= screen_picture.SHOWN_SHARE:
        raise CaseFailed(f"the vendor's EPA logo still shows ({old_share:.1%} of its dots)")
    return result


CASES = {f.__name__: f for f in (pristine, checksum_flipped, stops_half_way, epa_logo, epa_released_added_back,
                                  epa_released_added_back_starts,
                                  full_screen_logo, epa_logo_on_chip)}


def main(argv):
    line = read_case_line(argv, __doc__, CASES, BOARDS, "start_cases")
    if line is None:
        return 2
    case, machine, board, shared, work = line
    image = str(shared / board.rom_path)
    verdict = {"case": case, "machine": machine, "image": image}
    try:
        result = CASES[case](image, machine, work)
        verdict.update(passed=True, text=result.text, seconds=result.seconds, shot=str(result.shot))
        status = 0
    except (CaseFailed, award_image.LayoutError, subprocess.SubprocessError) as e:
        print(f"start_cases: {case} on {machine}: {e}", file=sys.stderr)
        verdict.update(passed=False, reason=str(e))
        status = 1
    (work / "result.json").write_text(json.dumps(verdict, indent=2))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
