#!/usr/bin/env python3
"""Starts a BIOS image on an emulated board and watches its screen until an expected text
shows or the time runs out.

    start_bios.py ROM --machine NAME [--cpu FAMILY:SPEED:MULTI] [--expect TEXT]...
                  [--stop-on TEXT]... [--seconds N] [--out PNG] [--shots DIR] [--json]

ROM is any image file (a vendor image, an edited one, a flash chip's content read to a file);
it is copied into a fresh machine of its own, so the file itself is never touched and no
flash contents of an earlier run are loaded. Every run has its own X display, so runs go side
by side. Exit status 0 when an expected text showed, 1 when a stop text showed, the time ran
out or the emulator ended, 2 when the run could not be set up.
"""

import argparse
import ctypes
import dataclasses
import hashlib
import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import screen_text  # noqa: E402
from boards import BOARDS  # noqa: E402

PROJECT_DIR = Path(__file__).resolve().parents[2]
# The build tree's emulator (the "emulator" target), or LUMORA_EMULATOR.
DEFAULT_EMULATOR = Path(os.environ.get("LUMORA_EMULATOR", PROJECT_DIR / "build" / "native" / "emulator" / "86Box"))
DEFAULT_VIDEO_ROMS = PROJECT_DIR.parent / "shared" / "emulator" / "roms"

# What a started BIOS shows during and at the end of its POST, with no disks and CMOS
# defaults; a board with a full-screen logo hides the POST behind it until the boot fails.
STARTED_TEXTS = ("Press F1", "DEL to enter SETUP", "DISK BOOT FAILURE")
# The boot block's answer to a system BIOS whose checksum byte is wrong.
CHECKSUM_ERROR_TEXT = "BIOS ROM checksum error"


class SetupError(Exception):
    pass


@dataclasses.dataclass
class StartResult:
    matched: str = None          # the expected text that showed, if one did
    stopped_on: str = None       # the stop text that showed, if one did
    seconds: float = 0.0         # from the emulator's start to the last screenshot
    text: str = ""               # OCR text of the last screenshot read
    shots: list = dataclasses.field(default_factory=list)
    emulator_exit: int = None    # the emulator's exit status when it ended by itself
    emulator_log: str = ""

    @property
    def shot(self):
        return self.shots[-1] if self.shots else None

    def summary(self):
        if self.matched:
            return f'"{self.matched}" showed after {self.seconds:.1f} s'
        if self.stopped_on:
            return f'"{self.stopped_on}" showed after {self.seconds:.1f} s'
        if self.emulator_exit is not None:
            return f"the emulator ended with status {self.emulator_exit} after {self.seconds:.1f} s"
        return f"no expected text after {self.seconds:.1f} s; last screen read: {self.text.strip()!r}"


def _die_with_parent():
    """Children get SIGKILL when the runner dies, even by SIGKILL, so that no display or
    emulator outlives a run."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def _spawn(argv, env=None, **kwargs):
    return subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, start_new_session=True,
                            preexec_fn=_die_with_parent, **kwargs)


def _end(proc):
    if proc is None or proc.poll() is not None:
        return
    for sig, grace in ((signal.SIGTERM, 3), (signal.SIGKILL, 5)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(grace)
            return
        except subprocess.TimeoutExpired:
            pass


def _start_display(log):
    """An Xvfb server on a display number it picks itself (-displayfd), so that parallel runs
    never race for one."""
    read_end, write_end = os.pipe()
    try:
        proc = _spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                       "-nolisten", "tcp", "-noreset"], stdout=log, stderr=log, pass_fds=(write_end,))
    except FileNotFoundError:
        os.close(read_end)
        os.close(write_end)
        raise SetupError("Xvfb is not installed (package xvfb: bash scripts/install-deps.sh)")
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 20
    try:
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                _end(proc)
                raise SetupError("Xvfb did not start within 20 s")
            chunk = os.read(read_end, 16)
            if not chunk:
                _end(proc)
                raise SetupError(f"Xvfb ended at start with status {proc.wait()}")
            number += chunk
    finally:
        os.close(read_end)
    return proc, ":" + number.decode().strip()


def prepare_machine(folder, rom_data, board, video_roms, cpu=None):
    """A machine folder (its configuration) and a ROM folder (the video BIOS and the image
    under the name the board loads), both new."""
    machine_dir = folder / "machine"
    rom_dir = folder / "roms"
    machine_dir.mkdir()
    shutil.copytree(video_roms / "video", rom_dir / "video")
    board_dir = rom_dir / "machines" / board.machine
    board_dir.mkdir(parents=True)
    (board_dir / board.rom_file).write_bytes(rom_data)
    (machine_dir / "86box.cfg").write_text(board.config_text(cpu))
    return machine_dir, rom_dir


def _screenshot(display, path, env):
    subprocess.run(["import", "-display", display, "-window", "root", f"png:{path}"],
                   check=True, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)


def start_bios(rom, machine, expect=STARTED_TEXTS, stop_on=(CHECKSUM_ERROR_TEXT,), seconds=60.0,
               interval=1.0, shots_dir=None, out=None, cpu=None, emulator=DEFAULT_EMULATOR,
               video_roms=DEFAULT_VIDEO_ROMS):
    """Starts ROM (a path) on the board named machine; returns a StartResult. Raises
    SetupError when the run cannot start. Screenshots are kept in shots_dir; without one they
    go with the run's folder, and only the last is kept, as out when given."""
    board = BOARDS.get(machine)
    if board is None:
        raise SetupError(f"unknown board {machine!r}; known: {', '.join(sorted(BOARDS))}")
    emulator, video_roms = Path(emulator), Path(video_roms)
    if not os.access(emulator, os.X_OK):
        raise SetupError(f"no emulator at {emulator}: build it with "
                         "cmake --build build/native --target emulator")
    if not (video_roms / "video").is_dir():
        raise SetupError(f"no video ROMs in {video_roms}/video")
    try:
        rom_data = Path(rom).read_bytes()
    except OSError as e:
        raise SetupError(f"cannot read the image {rom}: {e.strerror}")
    if len(rom_data) not in (131072, 262144):
        raise SetupError(f"{rom} holds {len(rom_data)} bytes; a board takes a 128 or 256 KB image")

    result = StartResult()
    with tempfile.TemporaryDirectory(prefix="bios-start.") as scratch:
        scratch = Path(scratch)
        machine_dir, rom_dir = prepare_machine(scratch, rom_data, board, video_roms, cpu)
        shots = Path(shots_dir) if shots_dir else scratch / "shots"
        shots.mkdir(parents=True, exist_ok=True)
        log_path = scratch / "emulator.log"
        display = emulator_proc = None
        with open(scratch / "xvfb.log", "wb") as xlog, open(log_path, "wb") as elog:
            try:
                display, display_name = _start_display(xlog)
                env = dict(os.environ, DISPLAY=display_name, SDL_AUDIODRIVER="dummy",
                           HOME=str(scratch), XDG_DATA_HOME=str(scratch),
                           XDG_CONFIG_HOME=str(scratch))
                emulator_proc = _spawn([str(emulator), "-P", str(machine_dir), "-R", str(rom_dir), "-N"],
                                       env=env, stdout=elog, stderr=subprocess.STDOUT, cwd=scratch)
                began = time.monotonic()
                last_digest, n = None, 0
                while True:
                    tick = time.monotonic()
                    result.seconds = tick - began
                    path = shots / f"shot-{n:03d}.png"
                    _screenshot(display_name, path, env)
                    digest = hashlib.sha256(path.read_bytes()).digest()
                    if digest == last_digest:
                        path.unlink()   # the same screen: nothing new to read
                    else:
                        n += 1
                        last_digest = digest
                        result.shots.append(str(path))
                        try:
                            result.text = screen_text.ocr(path)
                        except subprocess.TimeoutExpired:
                            result.text, last_digest = "", None   # overloaded: read the next one
                        result.matched = screen_text.first_shown(result.text, expect)
                        result.stopped_on = screen_text.first_shown(result.text, stop_on)
                        if result.matched or result.stopped_on:
                            break
                    status = emulator_proc.poll()
                    if status is not None:
                        result.emulator_exit = status
                        break
                    if time.monotonic() - began >= seconds:
                        break
                    time.sleep(max(0.0, interval - (time.monotonic() - tick)))
            finally:
                _end(emulator_proc)
                _end(display)
        result.emulator_log = log_path.read_text(errors="replace")[-4000:]
        if out and result.shots:
            shutil.copyfile(result.shots[-1], out)
        if not shots_dir:
            result.shots = [str(out)] if out and result.shots else []
    return result


def _cpu_argument(text):
    try:
        family, speed, multi = text.split(":")
        return family, int(speed), float(multi)
    except ValueError:
        raise argparse.ArgumentTypeError("give the CPU as FAMILY:SPEED:MULTI, e.g. pentium_p54c:100000000:1.5")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("rom", help="the BIOS image file to start")
    parser.add_argument("--machine", required=True, choices=sorted(BOARDS), metavar="NAME",
                        help="the emulated board: " + ", ".join(sorted(BOARDS)))
    parser.add_argument("--cpu", type=_cpu_argument, help="FAMILY:SPEED:MULTI instead of the board's own")
    parser.add_argument("--expect", action="append", help=f"text to wait for (default: {' / '.join(STARTED_TEXTS)})")
    parser.add_argument("--stop-on", action="append", help=f'text that ends the run as failed (default: "{CHECKSUM_ERROR_TEXT}")')
    parser.add_argument("--seconds", type=float, default=60.0, help="time limit (default 60)")
    parser.add_argument("--interval", type=float, default=1.0, help="seconds between screenshots (default 1)")
    parser.add_argument("--out", help="where to save the last screenshot (PNG)")
    parser.add_argument("--shots", help="folder that keeps every screenshot")
    parser.add_argument("--emulator", default=str(DEFAULT_EMULATOR), help=f"default {DEFAULT_EMULATOR}")
    parser.add_argument("--video-roms", default=str(DEFAULT_VIDEO_ROMS), help="folder holding video/")
    parser.add_argument("--json", action="store_true", help="print the result as JSON")
    args = parser.parse_args(argv)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        result = start_bios(args.rom, args.machine, tuple(args.expect or STARTED_TEXTS),
                            tuple(args.stop_on or (CHECKSUM_ERROR_TEXT,)), args.seconds, args.interval,
                            args.shots, args.out, args.cpu, args.emulator, args.video_roms)
    except SetupError as e:
        print(f"start_bios: {e}", file=sys.stderr)
        return 2
    if args.json:
        print(json.dumps(dataclasses.asdict(result), indent=2))
    else:
        print(f"start_bios: {args.machine}: {result.summary()}")
    return 0 if result.matched else 1


if __name__ == "__main__":
    sys.exit(main())
