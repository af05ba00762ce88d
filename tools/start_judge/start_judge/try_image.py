"""Tries a BIOS image before it goes into a chip: starts it on the emulated board it belongs to,
waits for the end of its POST or a stop, keeps the last screen, and tells the verdict.

    python3 -m start_judge.try_image IMAGE [--machine NAME] [--picture PREPARED] [--out SHOT.png]
                                     [--emulator PATH] [--emulator-roms FOLDER] [--json]

Exit status 0 when the image starts, 1 when it does not start or cannot be tried, 2 for a
usage fault. Every try has its own folder and X display, and ends every process it started
however it ends (Ctrl+C included).
"""

import argparse
import json
import os
import shutil
import signal
import sys
from pathlib import Path

from . import runner
from . import machine_table
from .boards import BOARDS, board_from_table, boards_for_image
from .screens import Outcome

EMULATOR_NAME = "86Box"
VIDEO_BIOS = Path("video") / "vga" / "ibm_vga.bin"
# What the screen showed, as the verdict says it.
STOPS = {
    Outcome.CHECKSUM_ERROR: 'the boot block stopped it with "BIOS ROM checksum error"',
    Outcome.BLACK_SCREEN: "the screen stayed black",
    Outcome.HANG: "it stopped part way through its POST (the screen stayed as it was)",
    Outcome.EMULATOR_ENDED: "the emulator ended",
    Outcome.STOPPED: "it stopped",
    Outcome.TIME_OUT: "its POST did not end in the time allowed",
}


class CannotTry(Exception):
    pass


def find_emulator(given):
    """The emulator program: the one given, else 86Box on the PATH, else the one this source
    tree builds."""
    if given:
        if not os.access(given, os.X_OK) or os.path.isdir(given):
            raise CannotTry(f"no emulator program at {given}")
        return Path(given)
    on_path = shutil.which(EMULATOR_NAME)
    if on_path:
        return Path(on_path)
    if os.access(runner.DEFAULT_EMULATOR, os.X_OK):
        return runner.DEFAULT_EMULATOR
    raise CannotTry(f"no emulator: {EMULATOR_NAME} is not on the PATH (build it from its source, see the README, "
                    "or give --emulator)")


def find_roms(given):
    """The emulator's ROM folder, which must hold the plain VGA card's video BIOS."""
    candidates = [Path(given)] if given else [runner.DEFAULT_VIDEO_ROMS,
                                             Path.home() / ".local" / "share" / EMULATOR_NAME / "roms"]
    for folder in candidates:
        if (folder / VIDEO_BIOS).is_file():
            return folder
    where = given or " or ".join(map(str, candidates))
    raise CannotTry(f"no emulator ROM folder with {VIDEO_BIOS} at {where} (give --emulator-roms)")


def find_board(data, machine, source=None):
    """The board to start data on: the one named (a listed one, or with source, the emulator's
    source folder, any of its machine table), else the one whose vendor image has the boot
    block of data; CannotTry listing the candidates when it cannot tell."""
    if machine and machine not in BOARDS and source:
        try:
            table = machine_table.read_machine_table(source)
        except OSError as e:
            raise CannotTry(f"cannot read the emulator's machine table in {source}: {e.strerror}")
        board = board_from_table(table[machine]) if machine in table else None
        if board is None:
            raise CannotTry(f"the emulator's machine table has no board {machine} that takes one 128 or 256 KB "
                            "image on a CPU socket this tool knows")
        return board
    if machine:
        if machine not in BOARDS:
            raise CannotTry(f"no emulated board {machine}; the boards: {', '.join(sorted(BOARDS))} "
                            "(others with --emulator-source)")
        return BOARDS[machine]
    found = boards_for_image(data)
    if len(found) == 1:
        return found[0]
    if found:
        raise CannotTry("its boot block is that of more than one board; name one with --machine: " +
                        ", ".join(b.machine for b in found))
    # The candidates are the boards whose flash chip holds an image of this size: another
    # board would be refused for its size.
    fitting = sorted(b.machine for b in BOARDS.values() if b.rom_size == len(data))
    if not fitting:
        raise CannotTry(f"no emulated board takes an image of {len(data)} bytes (a board takes a 128 or 256 KB image)")
    raise CannotTry("no board is known to run this BIOS; name one with --machine: " + ", ".join(fitting) +
                    ", or one of the emulator's machine table with --emulator-source")


def try_image(image, machine=None, picture=None, out=None, emulator=None, roms=None, source=None,
              seconds=runner.DEFAULT_SECONDS):
    """The verdict of one try as a dict: verdict (starts, does not start, cannot be tried),
    the board, the line to tell, and what the screen showed."""
    try:
        data = Path(image).read_bytes()
    except OSError as e:
        return {"verdict": "cannot be tried", "line": f"cannot be tried: it cannot be read ({e.strerror})"}
    try:
        emulator_path, roms_path = find_emulator(emulator), find_roms(roms)
        board = find_board(data, machine, source)
        if len(data) != board.rom_size:
            raise CannotTry(f"the emulated {board.machine} takes a {board.rom_size // 1024} KB image; "
                            f"this one holds {len(data)} bytes")
        result = runner.start_bios(data, board, seconds=seconds, out=out, picture=picture, emulator=emulator_path,
                                   video_roms=roms_path)
    except (CannotTry, runner.SetupError) as e:
        return {"verdict": "cannot be tried", "line": f"cannot be tried: {e}"}
    told = {"machine": board.machine, "seconds": round(result.seconds, 1), "screen_text": result.text.strip(),
            "outcome": result.outcome.value, "shot": str(out) if out and result.shots else None}
    if result.started:
        line = f'starts on the emulated {board.machine}: its POST ended ("{result.matched}") after {result.seconds:.0f} s'
        if picture:
            told["picture_shown"] = result.picture_shown
            told["picture_share"] = round(result.picture_share, 4)
            told["picture_at"] = list(result.picture_at) if result.picture_at else None
            if result.picture_shown:
                line += (f"; the picture shows at {result.picture_at[0]},{result.picture_at[1]} "
                         f"({result.picture_share:.1%} of its dots at the BIOS's colours)")
            else:
                line += f"; the picture does not show (at best {result.picture_share:.1%} of its dots)"
        return dict(told, verdict="starts", line=line)
    line = f"does not start on the emulated {board.machine}: {STOPS[result.outcome]}"
    screen = " / ".join(row.strip() for row in result.text.splitlines() if row.strip())
    if screen:
        line += f'; the screen read "{screen}"'
    return dict(told, verdict="does not start", line=line)


def _end_once(status):
    """A handler that ends the try through its finally blocks, which end the emulator and the
    display, and lets no further signal (Ctrl+C is passed on by lumora-rom too) cut them short."""
    def handler(*_):
        for ending in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            signal.signal(ending, signal.SIG_IGN)
        sys.exit(status)
    return handler


def main(argv=None):
    parser = argparse.ArgumentParser(prog="lumora-rom try", description=__doc__.split("\n\n")[0])
    parser.add_argument("image")
    parser.add_argument("--machine", help="the emulated board: " + ", ".join(sorted(BOARDS)))
    parser.add_argument("--picture", help="a prepared picture (every dot as the BIOS shows it) to look for")
    parser.add_argument("--out", help="where to save the last screen (PNG)")
    parser.add_argument("--emulator", help=f"the emulator program (default: {EMULATOR_NAME} on the PATH)")
    parser.add_argument("--emulator-roms", help=f"the emulator's ROM folder, holding {VIDEO_BIOS}")
    parser.add_argument("--emulator-source", help="the emulator's source folder: any board of its machine table")
    parser.add_argument("--json", action="store_true", help="tell the verdict as one JSON object")
    parser.add_argument("--name", help="the image's name as the verdict tells it (default: IMAGE)")
    args = parser.parse_args(argv)
    # SIGTERM and Ctrl+C end the try through its finally blocks, which end the emulator and
    # the display.
    signal.signal(signal.SIGTERM, _end_once(143))
    signal.signal(signal.SIGINT, _end_once(130))
    signal.signal(signal.SIGHUP, _end_once(129))
    try:
        told = try_image(args.image, args.machine, args.picture, args.out, args.emulator, args.emulator_roms,
                         args.emulator_source)
    except SystemExit as e:
        print("lumora-rom: try: stopped before its verdict; the emulator and its display are ended", file=sys.stderr)
        return e.code
    name = args.name or args.image
    if args.json:
        print(json.dumps(dict(told, image=name)))
    else:
        print(f"{name}: {told['line']}")
    if told["verdict"] != "starts":
        print(f"lumora-rom: {name}: {told['verdict']}", file=sys.stderr)
    return 0 if told["verdict"] == "starts" else 1


if __name__ == "__main__":
    sys.exit(main())
