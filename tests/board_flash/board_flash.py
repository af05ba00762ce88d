#!/usr/bin/env python3
"""Flashes an emulated board from inside it: boots a small Linux on the board with IMAGE as its
BIOS, runs a chip job there with the project's i386 lumora-rom on the board's own flash chip,
resets the board and watches the BIOS start again from what was written.

    board_flash.py IMAGE --machine NAME (--epa PICTURE | --logo PICTURE) --out DIR [--steps S,S...] [--halt]
                   [--cpu FAMILY:SPEED:MULTI] [--attempts N]

Leaves in DIR: serial.log (everything the guest said), flash-after.bin (the emulator's flash at
the end), screen-after.png (the POST screen after the reset, else the last screen),
verdict.json (the steps run, their exit statuses, output and file hashes, and whether the picture
was seen after the reset), shots/ and guest/ (the guest's /init, initramfs and disk). Exit status
0 when the job ran to its end (and, with a reset, the picture showed after it), 1 when not, 2
when the run could not be set up.
"""

import argparse
import dataclasses
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty
from pathlib import Path

HERE = Path(__file__).resolve().parent
PROJECT_DIR = HERE.parents[1]
sys.path.insert(0, str(HERE))
import guest_disk  # noqa: E402
import guest_job  # noqa: E402

# The emulator runner (displays, screenshots, machine folders, boards, pictures) is the start
# judge's (LUMORA_START_JUDGE_DIR, else the tree's tools/start_judge).
sys.path.insert(0, os.environ.get("LUMORA_START_JUDGE_DIR", str(PROJECT_DIR / "tools" / "start_judge")))
from start_judge import runner as start_bios, screen_picture, screen_text  # noqa: E402
from start_judge.boards import BOARDS  # noqa: E402
from start_judge.screens import END_OF_POST_TEXTS as POST_END_TEXTS  # noqa: E402

I386_DIR = Path(os.environ.get("LUMORA_I386_DIR", PROJECT_DIR / "build" / "i386"))
NATIVE_BIN = Path(os.environ.get("LUMORA_NATIVE_BIN", PROJECT_DIR / "build" / "native" / "bin"))

# The bytes the BIOS rewrites at every start (its ESCD and DMI data): a chip read differs from
# the loaded image there, and the flash after a reset from what was written.
BIOS_AREA = {"vei8": (0x38000, 0x3AFC0), "ms6318": (0x38000, 0x3AFC0), "ax6bc": (0x38000, 0x3AFC0)}
DEFAULT_BIOS_AREA = (0x38000, 0x3AFC0)
# A faster CPU of the board's own socket boots the Linux in about half the time.
FAST_CPU = {
    "vei8": ("pentium2_deschutes", 300000000, 4.5),
    "ax6bc": ("pentium2_deschutes", 300000000, 4.5),
    "ms6318": ("celeron_mendocino", 300000000, 4.5),
}
MEMORY_KB = 65536
FRESH_CMOS_TEXT = "Press F1 to continue"

# Time limits, for a loaded 2-core machine: the POST and the Linux up to /init; the job from
# then on, with no line from the guest for JOB_SILENCE seconds taken for a hang; the POST after
# the reset.
BOOT_SECONDS = 240
JOB_SECONDS = 420
JOB_SILENCE = 150
RESET_SECONDS = 90
EXIT_SECONDS = 30


class RunError(Exception):
    """A run that could not be set up or did not come to its end."""


class Hang(Exception):
    """The guest stopped talking: the emulated board hangs now and then, at boot and, on a loaded
    machine, during a step too. A new start may do; a fault of the job itself hangs every start."""


def _emulator_config(board, cpu, disk, serial_path):
    text = dataclasses.replace(board, mem_kb=MEMORY_KB).config_text(cpu)
    return text + "\n".join([
        "", "[Floppy and CD-ROM drives]", "fdd_01_type = 35_2hd", "fdd_02_type = none", "",
        "[Hard disks]", f"hdd_01_parameters = {guest_disk.SECTORS}, {guest_disk.HEADS}, {guest_disk.CYLINDERS}, 0, ide",
        f"hdd_01_fn = {disk}", "hdd_01_ide_channel = 0:0", "",
        "[Ports (COM & LPT)]", "serial1_enabled = 1", "serial1_device = file", "",
        "[File (COM) #1]", f"path = {serial_path}", ""])


class _Pty:
    """A pseudo terminal whose far end a child opens; what the child writes is read on a
    thread into a log, and is handed out line by line."""

    def __init__(self, log_path):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self.log = open(log_path, "wb")
        self.lock = threading.Lock()
        self.lines, self.partial, self.last_at = [], b"", time.monotonic()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        while True:
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                return
            if not chunk:
                return
            self.log.write(chunk)
            self.log.flush()
            with self.lock:
                self.last_at = time.monotonic()
                *done, self.partial = (self.partial + chunk).split(b"\n")
                self.lines += [d.decode(errors="replace").replace("\r", "") for d in done]

    def write(self, text):
        os.write(self.master, text.encode())

    def seen(self):
        with self.lock:
            return list(self.lines), self.last_at

    def close(self):
        for fd in (self.slave, self.master):
            try:
                os.close(fd)
            except OSError:
                pass
        self.thread.join(5)
        self.log.close()


def parse_job(lines):
    """The job's steps as the guest told them: for each, its name, its output lines, the exit
    status of each command and the hashes of the files it made; and the ending."""
    steps, ending, init_uptime, current = [], None, None, None
    for line in lines:
        mark = re.search(r"@@(init|step|status|sha|end) ?(.*)$", line)
        if not mark:
            if current is not None:
                current["output"].append(line)
            continue
        kind, rest = mark.group(1), mark.group(2).split()
        if kind == "init" and rest:
            init_uptime = float(rest[0])
        elif kind == "step" and rest:
            current = {"name": rest[0], "output": [], "status": {}, "sha": {}}
            steps.append(current)
        elif kind == "status" and current is not None and len(rest) == 2:
            current["status"][rest[0]] = int(rest[1]) if rest[1].lstrip("-").isdigit() else rest[1]
        elif kind == "sha" and current is not None and len(rest) == 3:
            current["sha"][rest[0]] = {"whole": rest[1], "outside": rest[2]}
        elif kind == "end" and rest:
            ending = rest[0]
    return steps, ending, init_uptime


def outside_sha(data, area):
    """SHA-256 of data with the BIOS's own area zeroed, as the guest's outside() makes it."""
    start, end = area
    data = bytearray(data)
    data[start:end] = bytes(end - start)
    return hashlib.sha256(data).hexdigest()


def prepared_picture(image, target, picture, folder):
    """The picture as put prepares it for this image: what the screen shows after the reset."""
    prepared = folder / "prepared.gif"
    done = subprocess.run([str(NATIVE_BIN / "lumora-rom"), "put", str(image), f"--{target}", str(picture),
                           "-o", str(folder / "put-on-file.bin"), "--prepared-out", str(prepared)],
                          capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise RunError(f"lumora-rom put {image} --{target} {picture} failed: {(done.stderr or done.stdout).strip()}")
    return prepared


def _press(display_env, key):
    subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "86Box", "windowfocus", "--sync", "key", key],
                   env=display_env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)


class _Board:
    """One start of the emulated board with the disk, its serial console and its monitor on
    pseudo terminals. Every process it starts ends in close(), however the run ends."""

    def __init__(self, scratch, rom_data, board, cpu, disk, shots):
        self.scratch, self.shots = scratch, shots
        self.machine_dir, self.rom_dir = start_bios.prepare_machine(scratch, rom_data, board,
                                                                    start_bios.DEFAULT_VIDEO_ROMS, cpu)
        self.serial = _Pty(scratch / "serial.log")
        (self.machine_dir / "86box.cfg").write_text(_emulator_config(board, cpu, disk, self.serial.path))
        self.monitor = _Pty(scratch / "monitor.log")
        self.xlog = open(scratch / "xvfb.log", "wb")
        self.elog = open(scratch / "emulator.log", "wb")
        self.display = self.emulator = self.capture = None
        self.display, display_name = start_bios._start_display(self.xlog)
        self.env = dict(os.environ, DISPLAY=display_name, SDL_AUDIODRIVER="dummy", HOME=str(scratch),
                        XDG_DATA_HOME=str(scratch), XDG_CONFIG_HOME=str(scratch))
        # The monitor reads commands only when standard input and output are a terminal.
        self.emulator = subprocess.Popen(
            [str(start_bios.DEFAULT_EMULATOR), "-P", str(self.machine_dir), "-R", str(self.rom_dir), "-N"],
            env=self.env, stdin=self.monitor.slave, stdout=self.monitor.slave, stderr=self.elog, cwd=scratch,
            start_new_session=True, preexec_fn=start_bios._die_with_parent)
        self.began = time.monotonic()
        self.capture = start_bios._Capture(display_name, self.env, shots, 0.5)
        self.capture.start()
        self.screens = []

    def new_screens(self):
        new = self.capture.take()
        self.screens += new
        return new

    def alive(self):
        return self.emulator.poll() is None

    def reset(self):
        """The board's reset: the emulator's hard reset keeps the flash as the guest left it."""
        self.monitor.write("hardreset\n")

    def exit_through_monitor(self):
        """The emulator saves the flash only when it ends through its monitor."""
        if not self.alive():
            return False
        self.monitor.write("exit\n")
        try:
            self.emulator.wait(EXIT_SECONDS)
            return True
        except subprocess.TimeoutExpired:
            return False

    def flash(self):
        saved = sorted((self.machine_dir / "nvr").glob("*.bin"))
        return saved[0] if saved else None

    def close(self):
        # The display goes before the screenshot thread is waited for: a screenshot of a window
        # the emulator took with it waits for its time limit, one on no display fails at once.
        if self.capture:
            self.capture.stopping.set()
        start_bios._end(self.emulator)
        start_bios._end(self.display)
        if self.capture:
            self.capture.join()
        self.serial.close()
        self.monitor.close()
        self.xlog.close()
        self.elog.close()


def _boot(board, verdict):
    """Up to /init; F1 at the fresh CMOS's prompt."""
    f1_sent, last_ocr = False, 0.0
    while True:
        lines, _ = board.serial.seen()
        if any("@@init" in line for line in lines):
            verdict["seconds_to_init"] = round(time.monotonic() - board.began, 1)
            return
        screens = board.new_screens()
        if not board.alive():
            raise Hang(f"the emulator ended with status {board.emulator.returncode} before /init")
        if time.monotonic() - board.began > BOOT_SECONDS:
            raise Hang(f"no /init after {BOOT_SECONDS} s")
        if not f1_sent and board.screens and time.monotonic() - last_ocr > 3:
            last_ocr = time.monotonic()
            try:
                if screen_text.contains(screen_text.ocr(board.screens[-1]), FRESH_CMOS_TEXT):
                    _press(board.env, "F1")
                    f1_sent = True
                    verdict["f1_at"] = round(time.monotonic() - board.began, 1)
            except subprocess.TimeoutExpired:
                pass
        time.sleep(0.2 if screens else 0.5)


def _job(board, verdict):
    """Until the guest says the job is over."""
    began = time.monotonic()
    while True:
        lines, last_at = board.serial.seen()
        steps, ending, _ = parse_job(lines)
        if ending:
            verdict["job_seconds"] = round(time.monotonic() - began, 1)
            return ending
        board.new_screens()
        if not board.alive():
            raise RunError(f"the emulator ended with status {board.emulator.returncode} during the job")
        silent = time.monotonic() - last_at
        if silent > JOB_SILENCE:
            if not steps or not steps[0]["status"]:
                raise Hang(f"the guest fell silent for {JOB_SILENCE} s before its first step ended")
            raise Hang(f"the guest fell silent for {JOB_SILENCE} s in step {steps[-1]['name']}")
        if time.monotonic() - began > JOB_SECONDS:
            raise RunError(f"the job did not end within {JOB_SECONDS} s")
        time.sleep(0.5)


def _banners(board):
    lines, _ = board.serial.seen()
    return sum(guest_disk.BOOT_LOADER_BANNER in line for line in lines)


def _after_reset(board, picture, verdict):
    """Resets the halted board and watches its POST until the picture has shown and the BIOS has
    come to its end (its prompt, or the boot loader greeting on the serial line, at which the
    emulator is ended before the Linux can start the job again), or the time runs out. The
    screen where the picture showed, else the last one."""
    wanted = screen_picture.read_pixels(picture)
    halting = time.monotonic()
    while time.monotonic() - halting < 20:
        lines, _ = board.serial.seen()
        if any("reboot: System halted" in line for line in lines):
            break
        time.sleep(0.2)
    board.new_screens()
    first, banners = len(board.screens), _banners(board)
    board.reset()
    began, best, shown_at, started, last_read = time.monotonic(), 0.0, None, None, None
    while time.monotonic() - began < RESET_SECONDS and board.alive():
        board.new_screens()
        booting = _banners(board) > banners
        for path in board.screens[first:]:
            if shown_at is None:
                share, _, _ = screen_picture.find_picture(screen_picture.read_pixels(path), wanted)
                best = max(best, share)
                if share >= screen_picture.SHOWN_SHARE:
                    shown_at = path
        first = len(board.screens)
        if booting:
            started = started or "the boot loader on the serial line"
            break
        if shown_at and not started and board.screens[-1] != last_read:
            last_read = board.screens[-1]
            try:
                started = screen_text.first_shown(screen_text.ocr(last_read), POST_END_TEXTS)
            except subprocess.TimeoutExpired:
                pass
        if shown_at and started:
            break
        time.sleep(0.3)
    verdict.update(picture_after_reset=shown_at is not None, picture_share=round(best, 4),
                   started_after_reset=started, reset_seconds=round(time.monotonic() - began, 1))
    return shown_at or (board.screens[-1] if board.screens else None)


def _attempt(rom_data, board_entry, cpu, disk, picture, out, ending, verdict):
    shots = out / "shots"
    shutil.rmtree(shots, ignore_errors=True)
    shots.mkdir()
    with tempfile.TemporaryDirectory(prefix="board-flash.") as scratch:
        scratch = Path(scratch)
        board = None
        try:
            board = _Board(scratch, rom_data, board_entry, cpu, disk, shots)
            _boot(board, verdict)
            told = _job(board, verdict)
            verdict["ended"] = told
            screen = _after_reset(board, picture, verdict) if told == "reset" else (
                board.screens[-1] if board.screens else None)
            if screen:
                shutil.copyfile(screen, out / "screen-after.png")
            ending_at = time.monotonic()
            verdict["saved_through_monitor"] = board.exit_through_monitor()
            verdict["exit_seconds"] = round(time.monotonic() - ending_at, 1)
            flash = board.flash()
            if flash is None:
                # The emulator now and then dies of a heap fault of its own as it ends, before its
                # flash device saves the chip: a new start may do.
                raise Hang("the emulator saved no flash (nvr/*.bin) at its end")
            shutil.copyfile(flash, out / "flash-after.bin")
        finally:
            if board:
                closing = time.monotonic()
                board.close()
                verdict["close_seconds"] = round(time.monotonic() - closing, 1)
            for name in ("serial.log", "monitor.log", "emulator.log"):
                if (scratch / name).exists():
                    shutil.copyfile(scratch / name, out / name)


def run(image, machine, picture, out, steps, ending="reset", cpu=None, attempts=2, bios_area=None, target="epa"):
    """One run of the job, which puts picture as put's target (epa: the EPA logo, logo: the
    full-screen logo); returns the verdict (also written to out/verdict.json)."""
    board_entry = BOARDS.get(machine)
    if board_entry is None:
        raise RunError(f"unknown board {machine!r}; known: {', '.join(sorted(BOARDS))}")
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    for name in ("serial.log", "flash-after.bin", "screen-after.png", "verdict.json"):
        (out / name).unlink(missing_ok=True)
    cpu = cpu or FAST_CPU.get(machine) or board_entry.cpu
    area = bios_area or BIOS_AREA.get(machine, DEFAULT_BIOS_AREA)
    rom_data = Path(image).read_bytes()
    lumora_rom = I386_DIR / "bin" / "lumora-rom"
    parts = I386_DIR / "parts" / "root"
    verdict = {"image": str(image), "machine": machine, "cpu": list(cpu), "picture": str(picture), "target": target,
               "steps_asked": list(steps), "ending_asked": ending, "bios_area": [hex(a) for a in area],
               "attempts": 0, "error": None}
    began = time.monotonic()
    try:
        if not lumora_rom.exists():
            raise RunError(f"no i386 lumora-rom at {lumora_rom}: build it with "
                           ". scripts/build-trees.sh; lumora_build_i386")
        work = out / "guest"
        shutil.rmtree(work, ignore_errors=True)
        work.mkdir()
        prepared = prepared_picture(image, target, picture, work)
        picture_name = "picture" + Path(picture).suffix.lower()
        script = guest_job.init_script(steps, ending, area, picture_name, target)
        (work / "init").write_text(script)
        verdict["job_script"] = str(work / "init")
        initramfs = guest_disk.make_initramfs(parts, [lumora_rom, parts / "usr/sbin/flashrom"], script,
                                              {picture_name: picture, "image.bin": image}, work / "initrd.gz")
        disk = guest_disk.make_disk(guest_disk.kernel_path(parts), initramfs, work / "disk.img")
        for attempt in range(1, attempts + 1):
            verdict["attempts"] = attempt
            try:
                _attempt(rom_data, board_entry, cpu, disk, prepared, out, ending, verdict)
                break
            except Hang as e:
                verdict.setdefault("hangs", []).append(str(e))
                if attempt == attempts:
                    raise RunError(f"{e} (on each of {attempts} starts)")
        lines = (out / "serial.log").read_text(errors="replace").replace("\r", "").split("\n")
        job_steps, told, init_uptime = parse_job(lines)
        verdict.update(steps=job_steps, init_uptime=init_uptime)
        flash = (out / "flash-after.bin").read_bytes()
        verdict["flash_after"] = {"whole": hashlib.sha256(flash).hexdigest(), "outside": outside_sha(flash, area)}
    except (RunError, guest_disk.GuestError, start_bios.SetupError, OSError, ValueError) as e:
        verdict["error"] = str(e)
    verdict["seconds"] = round(time.monotonic() - began, 1)
    (out / "verdict.json").write_text(json.dumps(verdict, indent=2))
    return verdict


def passed(verdict):
    if verdict["error"]:
        return False
    return verdict.get("ended") == verdict["ending_asked"] and (
        verdict["ending_asked"] != "reset" or verdict.get("picture_after_reset"))


def _cpu_argument(text):
    try:
        family, speed, multi = text.split(":")
        return family, int(speed), float(multi)
    except ValueError:
        raise argparse.ArgumentTypeError("give the CPU as FAMILY:SPEED:MULTI, e.g. pentium2_deschutes:300000000:4.5")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("image", help="the BIOS image the board starts from")
    parser.add_argument("--machine", required=True, choices=sorted(BOARDS), metavar="NAME")
    picture = parser.add_mutually_exclusive_group(required=True)
    picture.add_argument("--epa", help="the picture the job puts as the EPA logo")
    picture.add_argument("--logo", help="the picture the job puts as the full-screen logo (boards whose logo covers the EPA logo)")
    parser.add_argument("--out", required=True, help="the folder for the logs, the flash and the verdict")
    parser.add_argument("--steps", default="laptop_guard,read,put",
                        help=f"the job's steps in order, of: {', '.join(guest_job.STEPS)} (default laptop_guard,read,put)")
    parser.add_argument("--halt", action="store_true", help="halt the board after the job instead of resetting it")
    parser.add_argument("--cpu", type=_cpu_argument, help="FAMILY:SPEED:MULTI instead of the board's fast one")
    parser.add_argument("--attempts", type=int, default=2, help="starts tried when the guest hangs (default 2)")
    args = parser.parse_args(argv)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    target = "epa" if args.epa else "logo"
    verdict = run(args.image, args.machine, Path(args.epa or args.logo).resolve(), args.out, args.steps.split(","),
                  "halt" if args.halt else "reset", args.cpu, args.attempts, target=target)
    summary = {k: verdict.get(k) for k in ("error", "ended", "picture_after_reset", "seconds_to_init", "seconds")}
    print(f"board_flash: {args.machine}: {json.dumps(summary)}")
    for step in verdict.get("steps", []):
        print(f"  {step['name']}: {step['status']}")
    if verdict["error"]:
        return 2 if not verdict.get("attempts") else 1
    return 0 if passed(verdict) else 1


if __name__ == "__main__":
    sys.exit(main())
