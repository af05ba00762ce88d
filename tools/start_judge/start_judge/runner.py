"""Starts a BIOS image on an emulated board and watches its screen until the POST ends, the
BIOS stops, or the time runs out.

    python3 -m start_judge.runner ROM --machine NAME [--cpu FAMILY:SPEED:MULTI] [--expect TEXT]...
                  [--stop-on TEXT]... [--picture FILE] [--seconds N] [--out PNG] [--shots DIR] [--json]

ROM is any image file (a vendor image, an edited one, a flash chip's content read to a file);
it is copied into a fresh machine of its own, so the file itself is never touched and no
flash contents of an earlier run are loaded. Every run has its own X display, so runs go side
by side. Exit status 0 when an expected text showed, 1 when the BIOS stopped, the time ran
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
import threading
import time
from pathlib import Path

from . import screen_picture, screen_text
from .boards import BOARDS
from .screens import BLACK_SECONDS, CHECKSUM_ERROR_TEXT, END_OF_POST_TEXTS, STILL_SECONDS, Outcome, is_black

PROJECT_DIR = Path(__file__).resolve().parents[3]
# The build tree's emulator (the "emulator" target), or LUMORA_EMULATOR.
DEFAULT_EMULATOR = Path(os.environ.get("LUMORA_EMULATOR", PROJECT_DIR / "build" / "native" / "emulator" / "86Box"))
DEFAULT_VIDEO_ROMS = Path(os.environ.get("LUMORA_EMULATOR_ROMS", PROJECT_DIR.parent / "shared" / "emulator" / "roms"))
# A POST takes 8-25 s at full speed; a loaded machine runs the emulator slower.
DEFAULT_SECONDS = 120.0
# Display numbers the runs may take, "FIRST-LAST" (a machine shared with others hands out
# ranges); unset, the X server picks a free one itself.
DISPLAYS_VARIABLE = "LUMORA_DISPLAYS"


class SetupError(Exception):
    pass


@dataclasses.dataclass
class StartResult:
    matched: str = None          # the expected text that showed, if one did
    stopped_on: str = None       # the stop text that showed, if one did
    picture_shot: str = None     # the screenshot where the awaited picture showed
    picture_share: float = 0.0   # its share of matching dots there (the best seen if it never did)
    picture_at: tuple = None     # its top left corner in the emulator's window
    seconds: float = 0.0         # from the emulator's start to the last screenshot
    text: str = ""               # OCR text of the last screenshot read
    shots: list = dataclasses.field(default_factory=list)
    emulator_exit: int = None    # the emulator's exit status when it ended by itself
    emulator_log: str = ""
    outcome: Outcome = None      # how the run ended: the POST's end or which stop
    still_seconds: float = 0.0   # how long the last screen had stayed as it was

    @property
    def started(self):
        return self.outcome is Outcome.STARTS

    @property
    def picture_shown(self):
        return self.picture_share >= screen_picture.SHOWN_SHARE

    @property
    def shot(self):
        return self.shots[-1] if self.shots else None

    def summary(self):
        parts = []
        if self.matched:
            parts.append(f'"{self.matched}" showed')
        if self.picture_shot:
            parts.append(f"the picture showed at {self.picture_at} ({self.picture_share:.1%} of its dots)")
        if self.stopped_on:
            parts.append(f'"{self.stopped_on}" showed')
        if self.emulator_exit is not None:
            parts.append(f"the emulator ended with status {self.emulator_exit}")
        if self.outcome in (Outcome.BLACK_SCREEN, Outcome.HANG):
            parts.append(f"the screen stayed as it was for {self.still_seconds:.0f} s")
        if not parts:
            parts.append("no expected text")
        told = ", ".join(parts) + f" after {self.seconds:.1f} s"
        if not self.matched:
            told += f"; last screen read: {self.text.strip()!r}"
        return told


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


def _display_numbers():
    """The display numbers LUMORA_DISPLAYS allows, or None for any."""
    text = os.environ.get(DISPLAYS_VARIABLE, "").strip()
    if not text:
        return None
    try:
        first, _, last = text.partition("-")
        first, last = int(first), int(last or first)
    except ValueError:
        raise SetupError(f"{DISPLAYS_VARIABLE}={text!r}: give FIRST-LAST, e.g. 220-259")
    return range(first, last + 1)


def _start_display(log):
    """An Xvfb server on a free display of LUMORA_DISPLAYS, or on one it picks itself
    (-displayfd): a taken number makes Xvfb end at once, and the next is tried."""
    numbers = _display_numbers()
    for number in (numbers if numbers is not None else [None]):
        started = _start_display_on(log, number)
        if started:
            return started
    raise SetupError(f"every display of {DISPLAYS_VARIABLE}={os.environ[DISPLAYS_VARIABLE]} is taken")


def _start_display_on(log, number):
    """(Xvfb process, display name) once it is ready, or None when the number is taken."""
    read_end, write_end = os.pipe()
    argv = ["Xvfb"] + ([f":{number}"] if number is not None else []) + [
        "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"]
    try:
        proc = _spawn(argv, stdout=log, stderr=log, pass_fds=(write_end,))
    except FileNotFoundError:
        os.close(read_end)
        os.close(write_end)
        raise SetupError("Xvfb is not installed (package xvfb)")
    os.close(write_end)
    ready = b""
    deadline = time.monotonic() + 20
    try:
        while not ready.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                _end(proc)
                raise SetupError("Xvfb did not start within 20 s")
            chunk = os.read(read_end, 16)
            if not chunk:
                status = proc.wait()
                if number is not None:
                    return None
                raise SetupError(f"Xvfb ended at start with status {status}")
            ready += chunk
    finally:
        os.close(read_end)
    return proc, ":" + ready.decode().strip()


def prepare_machine(folder, rom_data, board, video_roms, cpu=None):
    """A machine folder (its configuration) and a ROM folder (the video BIOS and the image
    under the name the board loads), both new."""
    machine_dir = folder / "machine"
    rom_dir = folder / "roms"
    machine_dir.mkdir()
    shutil.copytree(video_roms / "video", rom_dir / "video")
    rom_path = rom_dir / board.rom_path
    rom_path.parent.mkdir(parents=True)
    rom_path.write_bytes(rom_data)
    (machine_dir / "86box.cfg").write_text(board.config_text(cpu))
    return machine_dir, rom_dir


def _emulator_window(display, env):
    """The emulator's window id once it shows, else None."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "86Box"], env=env,
                           stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=30)
    ids = found.stdout.split()
    return ids[0] if ids else None


def _screenshot(display, window, path, env):
    """The window's content, so that positions on it are the BIOS's own screen positions;
    False when the window has gone (it is made anew when the video mode changes)."""
    taken = subprocess.run(["import", "-display", display, "-window", window, f"png:{path}"],
                           env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    return taken.returncode == 0


class _Capture(threading.Thread):
    """Takes screenshots of the emulator's window every interval and keeps each new screen,
    whatever the reading of the earlier ones costs: a logo may show for a second only. A
    screen seen before is not new (the text cursor blinks on a screen that stays)."""

    def __init__(self, display, env, folder, interval):
        super().__init__(daemon=True)
        self.display, self.env, self.folder, self.interval = display, env, folder, interval
        self.stopping = threading.Event()
        self.lock = threading.Lock()
        self.new, self.error = [], None

    def run(self):
        window, seen, n = None, set(), 0
        try:
            while not self.stopping.is_set():
                tick = time.monotonic()
                window = window or _emulator_window(self.display, self.env)
                if window:
                    path = self.folder / f"shot-{n:03d}.png"
                    if not _screenshot(self.display, window, path, self.env):
                        window = None
                    else:
                        digest = hashlib.sha256(path.read_bytes()).digest()
                        if digest in seen:
                            path.unlink()
                        else:
                            seen.add(digest)
                            n += 1
                            with self.lock:
                                self.new.append(path)
                self.stopping.wait(max(0.0, self.interval - (time.monotonic() - tick)))
        except Exception as e:  # told by the reader's thread, which ends the run
            self.error = e

    def take(self):
        with self.lock:
            new, self.new = self.new, []
        if self.error:
            raise self.error
        return new


class _Watch:
    """What the screens have shown so far, against what the run waits for."""

    def __init__(self, result, expect, stop_on, picture):
        self.result, self.expect, self.stop_on = result, expect, stop_on
        self.picture = screen_picture.read_pixels(picture) if picture else None
        self.unread = None   # the newest screen whose text is not read yet
        self.changed_at = time.monotonic()
        self.went_still = False
        self.black = True    # no screen yet, or the last one black

    def look(self, path):
        """Takes one new screen: the picture is looked for on every one."""
        r = self.result
        r.shots.append(str(path))
        self.unread = path
        self.changed_at = time.monotonic()
        pixels = screen_picture.read_pixels(path)
        self.black = is_black(pixels)
        if self.picture is not None and not r.picture_shot:
            share, left, top = screen_picture.find_picture(pixels, self.picture)
            if share >= screen_picture.SHOWN_SHARE:
                r.picture_shot, r.picture_share, r.picture_at = str(path), share, (left, top)
            elif share > r.picture_share:
                r.picture_share, r.picture_at = share, (left, top)

    def read(self):
        """Reads the newest screen's text (OCR is the slow part: the screens in between are
        not read); True when the run has seen enough."""
        r = self.result
        if self.unread and not (r.matched and (self.picture is None or r.picture_shot)):
            try:
                r.text = screen_text.ocr(self.unread)
                self.unread = None
            except subprocess.TimeoutExpired:
                pass   # an overloaded machine: read again next time
            r.matched = r.matched or screen_text.first_shown(r.text, self.expect)
        done = (r.matched or not self.expect) and (r.picture_shot or self.picture is None)
        if not done:
            r.stopped_on = screen_text.first_shown(r.text, self.stop_on)
        return bool(done or r.stopped_on)

    def still(self, limit):
        """Whether the screen has stayed as it was for limit seconds (its text all read)."""
        self.result.still_seconds = time.monotonic() - self.changed_at
        if self.black:
            limit = min(limit, BLACK_SECONDS)
        unread = self.unread is not None and not self.result.matched
        self.went_still = not unread and self.result.still_seconds >= limit
        return self.went_still

    def outcome(self):
        """What the screens showed, whatever the run waited for."""
        r = self.result
        shown = r.matched or r.stopped_on
        if shown in END_OF_POST_TEXTS:
            return Outcome.STARTS
        if shown == CHECKSUM_ERROR_TEXT:
            return Outcome.CHECKSUM_ERROR
        if shown:
            return Outcome.STOPPED
        if r.emulator_exit is not None:
            return Outcome.EMULATOR_ENDED
        if self.went_still:
            return Outcome.BLACK_SCREEN if self.black else Outcome.HANG
        return Outcome.TIME_OUT


# The emulator itself now and then dies of a signal within its first seconds on a loaded
# machine, before it has drawn anything: that says nothing of the BIOS, so the start is made
# again. A BIOS that crashes the emulator does so every time and still fails.
CRASH_AT_START_SECONDS = 5.0
CRASH_ATTEMPTS = 3


def _crashed_at_start(result):
    return (result.emulator_exit is not None and result.emulator_exit < 0 and not result.text
            and result.seconds < CRASH_AT_START_SECONDS)


def start_bios(rom, machine, expect=END_OF_POST_TEXTS, stop_on=(CHECKSUM_ERROR_TEXT,), seconds=DEFAULT_SECONDS,
               interval=0.5, shots_dir=None, out=None, cpu=None, picture=None,
               emulator=DEFAULT_EMULATOR, video_roms=DEFAULT_VIDEO_ROMS, still_seconds=STILL_SECONDS):
    """Starts ROM (a path, or the image's bytes) on the board named machine (or a Board) and
    returns a StartResult once an expected text has shown and, when picture (a picture file,
    every dot as the BIOS shows it) is given, that picture too; or a stop text, the
    emulator's end, a screen that stays as it was for still_seconds, the time limit.
    Raises SetupError when the run cannot start. Screenshots of the emulator's window are
    kept in shots_dir; without one they go with the run's folder, and only the last is kept,
    as out when given."""
    board = machine if hasattr(machine, "config_text") else BOARDS.get(machine)
    if board is None:
        raise SetupError(f"unknown board {machine!r}; known: {', '.join(sorted(BOARDS))}")
    emulator, video_roms = Path(emulator), Path(video_roms)
    if not os.access(emulator, os.X_OK):
        raise SetupError(f"no emulator at {emulator}: build it with "
                         "cmake --build build/native --target emulator")
    if not (video_roms / "video").is_dir():
        raise SetupError(f"no video ROMs in {video_roms}/video")
    try:
        rom_data = bytes(rom) if isinstance(rom, (bytes, bytearray)) else Path(rom).read_bytes()
    except OSError as e:
        raise SetupError(f"cannot read the image {rom}: {e.strerror}")
    if len(rom_data) not in (131072, 262144):
        raise SetupError(f"the image holds {len(rom_data)} bytes; a board takes a 128 or 256 KB image")

    for _ in range(CRASH_ATTEMPTS):
        result = _start_once(rom_data, board, expect, stop_on, interval, seconds, shots_dir, out, cpu, picture,
                             emulator, video_roms, still_seconds)
        if not _crashed_at_start(result):
            break
    return result


def _start_once(rom_data, board, expect, stop_on, interval, seconds, shots_dir, out, cpu, picture, emulator,
                video_roms, still_seconds):
    """One start of the emulator on rom_data; see start_bios."""
    result = StartResult()
    try:
        watch = _Watch(result, tuple(expect), tuple(stop_on), picture)
    except (OSError, subprocess.CalledProcessError, ValueError) as e:
        raise SetupError(f"cannot read the picture {picture}: {e}")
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
                # Everything the emulator and its libraries leave (sound server sockets in
                # TMPDIR among them) goes with the run's folder.
                env = dict(os.environ, DISPLAY=display_name, SDL_AUDIODRIVER="dummy",
                           HOME=str(scratch), XDG_DATA_HOME=str(scratch),
                           XDG_CONFIG_HOME=str(scratch), XDG_RUNTIME_DIR=str(scratch), TMPDIR=str(scratch))
                emulator_proc = _spawn([str(emulator), "-P", str(machine_dir), "-R", str(rom_dir), "-N"],
                                       env=env, stdout=elog, stderr=subprocess.STDOUT, cwd=scratch)
                began = time.monotonic()
                capture = _Capture(display_name, env, shots, interval)
                capture.start()
                try:
                    while True:
                        for path in capture.take():
                            watch.look(path)
                        result.seconds = time.monotonic() - began
                        if watch.read():
                            break
                        status = emulator_proc.poll()
                        if status is not None:
                            result.emulator_exit = status
                            break
                        if result.seconds >= seconds or watch.still(still_seconds):
                            break
                        time.sleep(0.05)
                finally:
                    capture.stopping.set()
                    capture.join()
            finally:
                _end(emulator_proc)
                _end(display)
        result.outcome = watch.outcome()
        result.emulator_log = log_path.read_text(errors="replace")[-4000:]
        if out and result.shots:
            shutil.copyfile(result.picture_shot or result.shots[-1], out)
        if not shots_dir:
            result.shots = [str(out)] if out and result.shots else []
            result.picture_shot = result.picture_shot and result.shots[0] if result.shots else None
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
    parser.add_argument("--expect", action="append", help=f"text to wait for (default: {' / '.join(END_OF_POST_TEXTS)})")
    parser.add_argument("--stop-on", action="append", help=f'text that ends the run as failed (default: "{CHECKSUM_ERROR_TEXT}")')
    parser.add_argument("--picture", help="also wait until this picture (every dot as the BIOS shows it) shows")
    parser.add_argument("--seconds", type=float, default=120.0, help="time limit (default 120)")
    parser.add_argument("--interval", type=float, default=0.5, help="seconds between screenshots (default 0.5)")
    parser.add_argument("--out", help="where to save the last screenshot (PNG)")
    parser.add_argument("--shots", help="folder that keeps every screenshot")
    parser.add_argument("--emulator", default=str(DEFAULT_EMULATOR), help=f"default {DEFAULT_EMULATOR}")
    parser.add_argument("--video-roms", default=str(DEFAULT_VIDEO_ROMS), help="folder holding video/")
    parser.add_argument("--still-seconds", type=float, default=STILL_SECONDS,
                        help=f"a screen unchanged this long ends the run as a hang (default {STILL_SECONDS:g})")
    parser.add_argument("--json", action="store_true", help="print the result as JSON")
    args = parser.parse_args(argv)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        result = start_bios(args.rom, args.machine, tuple(args.expect or END_OF_POST_TEXTS),
                            tuple(args.stop_on or (CHECKSUM_ERROR_TEXT,)), args.seconds, args.interval,
                            args.shots, args.out, args.cpu, args.picture, args.emulator, args.video_roms,
                            args.still_seconds)
    except SetupError as e:
        print(f"start_bios: {e}", file=sys.stderr)
        return 2
    if args.json:
        print(json.dumps(dataclasses.asdict(result), indent=2, default=lambda o: o.value))
    else:
        print(f"start_bios: {args.machine}: {result.outcome.value}: {result.summary()}")
    return 0 if result.matched and (result.picture_shot or not args.picture) else 1


if __name__ == "__main__":
    sys.exit(main())
