"""Runs the real lumora.exe under Wine in a fresh program folder with a fresh board
copy, and drives it through the wintest helper. Also what the scenario scripts share: their
registry, their Wine (the shared test prefix or a private copy of it) and their main."""

import contextlib
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PROGRAM_FILES = ["lumora.exe", "KorvoCLibA.dll", "rnd.dat", "2nd.dat", "3nd.dat", "lumora.sys"]
ROM_WORK_FILES = ["~tt@123!.tmp", "~tt@124!.tmp", "~tt@127!.tmp", "~tt@113!.tmp",
                  "~tt@323!.tmp", "~tt@103!.tmp", "~tt@107!.tmp", "~tt@120!.tmp"]
WORK_FILES = ROM_WORK_FILES + ["~td@#00.tmp", "~!00qq#.tmp", "kill.exe", "Prism", "Cadenza",
                               "FullScr", "file_buf.bin", "bios.rom", "cpu_file.stv"]
ROM2_WORK_FILES = ["~tt@323!.tmp", "~tt@103!.tmp", "~tt@107!.tmp", "~tt@120!.tmp"]

MAIN_TITLE, MAIN_CLASS = "Lumora2", "LUMORA2"
DIALOG_CLASS = "#32770"
PANEL = (80, 85, 468, 285)
GAUGE = (62, 280, 462, 290)
VALUE_COLOUR = "3EA2FF"   # the status panel's values
GAUGE_RED = "7F0000"      # the part of the gauge still to do
EXIT_BUTTON = (414, 343)  # centre of the Exit button's face
# The helper's commands that look for a window by its title.
WINDOW_COMMANDS = {"wait-window", "wait-gone", "texts", "command", "click", "close", "mouse", "input",
                   "screenshot", "count-colour", "wait-colour"}


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def windows_path(path):
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def _unescape(value):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "r": "\r", "t": "\t"}.get(m.group(1), m.group(1)), value)


def parse_line(line):
    """'kind key=value key="quoted value"' -> (kind, {key: value})."""
    kind, _, rest = line.partition(" ")
    fields = {}
    for m in re.finditer(r'(\w+)=("((?:[^"\\]|\\.)*)"|\S*)', rest):
        fields[m.group(1)] = _unescape(m.group(3)) if m.group(3) is not None else m.group(2)
    return kind, fields


class Wine:
    """The Wine prefix and display the scenarios run in."""

    def __init__(self, root):
        self.root = Path(root)
        self.env = dict(os.environ)
        self.env.setdefault("WINEPREFIX", str(Path.home() / ".cache" / "lumora-wine"))
        self.env["WINEARCH"] = "win32"
        self.env.setdefault("WINEDEBUG", "-all")
        self.env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
        self.xvfb = None
        if not self.env.get("DISPLAY"):
            self._start_xvfb()
        if not (Path(self.env["WINEPREFIX"]) / "system.reg").exists():
            self.shell("lumora_wine_init")

    def _start_xvfb(self):
        for n in range(200 + os.getpid() % 300, 1000):
            if not Path(f"/tmp/.X{n}-lock").exists():
                break
        self.xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env["DISPLAY"] = f":{n}"
        for _ in range(100):
            if Path(f"/tmp/.X11-unix/X{n}").exists():
                return
            time.sleep(0.05)

    def close(self):
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    def shell(self, command):
        """Runs a function of scripts/wine-prefix.sh in this prefix."""
        script = self.root / "scripts" / "wine-prefix.sh"
        subprocess.run(["bash", "-c", f". {shlex.quote(str(script))} && {command}"], env=self.env, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run(self, args, cwd=None, extra_env=None, timeout=60):
        """Runs a Windows program and returns its exit code and output. The output goes
        through a file, not a pipe: Wine's service processes, started by whichever program
        comes first, inherit its handles and would hold a pipe open."""
        env = dict(self.env, **(extra_env or {}))
        with tempfile.TemporaryFile() as out:
            p = subprocess.Popen(["wine"] + args, cwd=cwd, env=env, stdout=out, stderr=subprocess.DEVNULL,
                                 stdin=subprocess.DEVNULL)
            try:
                rc = p.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
                raise Failure(f"{' '.join(args)} did not end within {timeout} s")
            out.seek(0)
            return subprocess.CompletedProcess(args, rc, out.read().decode("utf-8", "replace"), "")

    def set_program_version(self, version):
        """Sets (or with None removes) the Windows version Wine reports to lumora.exe."""
        key = r"HKCU\Software\Wine\AppDefaults\lumora.exe"
        if version is None:
            self.run(["reg", "delete", key, "/f"])
        else:
            self.run(["reg", "add", key, "/v", "Version", "/d", version, "/f"])


class Harness:
    """One scenario: a program folder, a board copy, the program and the helper."""

    def __init__(self, wine, bin_dir, boards_dir, wintest, board="default", with_files=PROGRAM_FILES):
        self.wine = wine
        self.wintest_exe = wintest
        self.dir = Path(tempfile.mkdtemp(prefix="lumora-e2e."))
        self.program = self.dir / "program"
        self.board = self.dir / "board"
        self.program.mkdir()
        for name in with_files:
            shutil.copy(Path(bin_dir) / name, self.program / name)
        self.pristine = {}
        if board is not None:
            source = Path(boards_dir) / board
            check((source / "board.ini").exists(), f"no generated board {board} at {source}")
            shutil.copytree(source, self.board)
            self.pristine = {p.name: p.read_bytes() for p in source.iterdir() if p.name.startswith("rom")}
        self.processes = []
        self.pids = {}  # process -> the Windows process id of the lumora.exe it runs

    # -- the program ------------------------------------------------------------------
    def start(self):
        """Starts lumora.exe through the helper, which ends with the program's exit code and
        reports its Windows process id: the harness then looks only at that program's windows
        (and those of the other copies it started), never at another test's."""
        env = dict(self.wine.env, LUMORA_BOARD=windows_path(self.board))
        with tempfile.TemporaryFile() as out:
            p = subprocess.Popen(["wine", str(self.wintest_exe), "run", windows_path(self.program / "lumora.exe")],
                                 cwd=self.program, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                 stderr=subprocess.DEVNULL)
            self.processes.append(p)
            self.pids[p] = self._started_pid(p, out)
        return p

    @staticmethod
    def _started_pid(process, out, timeout_s=60):
        deadline = time.monotonic() + timeout_s
        while True:
            out.seek(0)
            m = re.search(rb"^started pid=(\d+)", out.read(), re.M)
            if m:
                return int(m.group(1))
            if process.poll() is not None:
                raise Failure(f"the helper did not start the program (exit code {process.returncode})")
            if time.monotonic() > deadline:
                raise Failure(f"the program did not start within {timeout_s} s")
            time.sleep(0.05)

    def wait_exit(self, process, timeout=30):
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout} s")

    def finish(self):
        """Ends whatever is still running; answers whether nothing was."""
        alive = [p for p in self.processes if p.poll() is None]
        for p in alive:
            if p in self.pids:  # the helper ends with the program it runs
                self.wine.run([str(self.wintest_exe), "kill", str(self.pids[p])])
                with contextlib.suppress(subprocess.TimeoutExpired):
                    p.wait(timeout=10)
            if p.poll() is None:
                p.kill()
                p.wait()
        shutil.rmtree(self.dir, ignore_errors=True)
        return not alive

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        clean = self.finish()
        if kind is None:
            check(clean, "a program was still running at the end of the scenario")
        return False

    # -- the helper -------------------------------------------------------------------
    def wintest(self, *args, timeout=60, any_process=False):
        """Runs the helper; its searches by title look only at the windows of the programs
        that this harness started, unless any_process."""
        if args[0] in WINDOW_COMMANDS and not any_process:
            args += tuple(a for pid in self.pids.values() for a in ("--pid", pid))
        start = time.monotonic()
        for attempt in range(3):
            r = self.wine.run([str(self.wintest_exe)] + [str(a) for a in args], timeout=timeout)
            # The helper ends with 0 to 3 and says why; any other status with nothing said is
            # Wine failing to run it (seen on a loaded machine), not an answer: run it again.
            if r.returncode in (0, 1, 2, 3) or r.stdout.strip():
                break
            print(f"wintest {args[0]}: ended with {r.returncode} and said nothing; running it again",
                  file=sys.stderr, flush=True)
        if os.environ.get("LUMORA_E2E_VERBOSE"):
            print(f"[{time.monotonic() - start:5.2f}s] wintest {' '.join(map(str, args))} -> {r.returncode}\n"
                  f"{r.stdout}", end="", flush=True)
        lines = [parse_line(l) for l in r.stdout.splitlines() if l.strip()]
        return r.returncode, lines

    def wait_window(self, title, cls, timeout_s, any_process=False):
        rc, lines = self.wintest("wait-window", title, "--class", cls, "--timeout", int(timeout_s * 1000),
                                 timeout=timeout_s + 30, any_process=any_process)
        return lines[0][1] if rc == 0 and lines else None

    def window_texts(self, title, cls):
        rc, lines = self.wintest("texts", title, "--class", cls)
        check(rc == 0, f"no window {title!r} to read")
        return {
            "title": lines[0][1].get("title"),
            "message": next((f["text"] for k, f in lines if k == "message"), None),
            "controls": [f for k, f in lines if k == "control"],
        }

    def wait_message_box(self, caption="Error", timeout_s=60):
        box = self.wait_window(caption, DIALOG_CLASS, timeout_s)
        check(box is not None, f"no message box {caption!r} within {timeout_s} s; files: {self.work_files()}")
        for _ in range(20):  # the text arrives with the box's controls
            texts = self.window_texts(caption, DIALOG_CLASS)
            if texts["message"]:
                return texts
            time.sleep(0.1)
        return texts

    def error_box_text(self):
        rc, lines = self.wintest("texts", "Error", "--class", DIALOG_CLASS)
        if rc != 0:
            return None
        return next((f["text"] for k, f in lines if k == "message"), "")

    def count_colour(self, rect, colour, tolerance, title=MAIN_TITLE):
        rc, lines = self.wintest("count-colour", title, *rect, colour, tolerance, "--class", MAIN_CLASS)
        check(rc == 0 and lines and lines[0][0] == "colour", f"cannot read the window's pixels: {lines}")
        return int(lines[0][1]["count"])

    def wait_ready(self, timeout_s=120):
        """Ready: the window shows the status panel (its values' colour in the panel and
        no gauge), and the dumps, probe copies and the tool's report exist."""
        rc, lines = self.wintest("wait-colour", MAIN_TITLE, *PANEL, VALUE_COLOUR, 48, 40, "--class", MAIN_CLASS,
                                 "--timeout", timeout_s * 1000, "--abort-title", "Error",
                                 "--abort-class", DIALOG_CLASS, timeout=timeout_s + 30)
        if rc == 3:
            raise Failure(f"the program shows an error: {self.error_box_text()!r}")
        check(rc == 0, f"the status panel did not appear within {timeout_s} s: {lines}; "
                       f"files: {self.work_files()}")
        check(self.count_colour(GAUGE, GAUGE_RED, 24) == 0, "the gauge is still drawn at ready")
        missing = [f for f in ("~tt@123!.tmp", "~tt@124!.tmp", "~tt@113!.tmp", "~tt@127!.tmp", "~td@#00.tmp",
                               "kill.exe") if not (self.program / f).exists()]
        check(not missing, f"ready window without work files {missing}")

    def press(self, button):
        """Moves onto a button of the main window, presses and releases it there."""
        x, y = button
        rc, _ = self.wintest("mouse", MAIN_TITLE, "move", x, y, "ldown", x, y, "lup", x, y, "--class", MAIN_CLASS)
        check(rc == 0, "no main window to click")

    def click_exit(self):
        self.press(EXIT_BUTTON)

    def exit(self, process):
        """Exit ends the program with exit code 0."""
        self.click_exit()
        check(self.wait_exit(process) == 0, "exit code not 0")

    def close_window(self, title, command, what):
        """Sends a dialog or message box the command of one of its buttons; it must close."""
        self.wintest("command", title, command, "--class", DIALOG_CLASS)
        check(self.wintest("wait-gone", title, "--class", DIALOG_CLASS, "--timeout", 10000)[0] == 0,
              f"{what} stayed open")

    # -- files ------------------------------------------------------------------------
    def work_files(self):
        return sorted(f for f in WORK_FILES if (self.program / f).exists())

    def live_rom(self):
        text = (self.board / "state.ini").read_text()
        m = re.search(r"^\s*live_rom\s*=\s*(\d+)", text, re.M)
        check(m is not None, f"state.ini has no live_rom: {text!r}")
        return int(m.group(1))

    def set_board_value(self, section, key, value):
        """Sets one key of board.ini, adding the section or key when missing."""
        path = self.board / "board.ini"
        lines = path.read_text().splitlines()
        out, in_section, done = [], False, False
        for line in lines:
            stripped = line.strip()
            if stripped.startswith("["):
                if in_section and not done:
                    out.append(f"{key}={value}")
                    done = True
                in_section = stripped.lower() == f"[{section}]"
            elif in_section and not done and re.match(rf"{re.escape(key)}\s*=", stripped):
                out.append(f"{key}={value}")
                done = True
                continue
            out.append(line)
        if not done:
            if not in_section:
                out.append(f"[{section}]")
            out.append(f"{key}={value}")
        path.write_text("\n".join(out) + "\n")


# -- what the scenario scripts share ---------------------------------------------------------
def scenario_registry():
    """The scenarios of a script by name, and the decorator that adds one."""
    scenarios = {}

    def scenario(fn):
        scenarios[fn.__name__] = fn
        return fn

    return scenarios, scenario


@contextlib.contextmanager
def shared_wine(root):
    """Wine in the shared test prefix, whose Wine server other tests use at the same time."""
    wine = Wine(root)
    try:
        wine.set_program_version(None)  # a version left by an interrupted run
        yield wine
    finally:
        wine.close()


@contextlib.contextmanager
def private_wine(root):
    """Wine in a copy of the prepared prefix (its own Wine server) on its own Xvfb display, so
    that no other test's windows, message boxes or tool processes meet the scenario's."""
    Wine(root).close()  # prepares the shared prefix when it is missing
    shared = Path(os.environ.get("WINEPREFIX", Path.home() / ".cache" / "lumora-wine"))
    prefix = Path(tempfile.mkdtemp(prefix="lumora-e2e-prefix."))
    # Linked, not copied: Wine only reads the installed files; the registry files are copied,
    # since the private server rewrites them. The shared server may be saving a hive meanwhile:
    # its temporary files come and go, and are no part of the prefix.
    shutil.copytree(shared, prefix, symlinks=True, dirs_exist_ok=True, copy_function=os.link,
                    ignore=shutil.ignore_patterns("reg*.tmp"))
    for hive in prefix.glob("*.reg"):
        hive.unlink()
        shutil.copy2(shared / hive.name, hive)
    saved = {key: os.environ.get(key) for key in ("WINEPREFIX", "DISPLAY")}
    os.environ["WINEPREFIX"] = str(prefix)
    os.environ.pop("DISPLAY", None)
    wine = Wine(root)
    wine.set_program_version(None)  # a version another scenario had set when it was copied
    try:
        yield wine
    finally:
        subprocess.run(["wineserver", "-k"], env=wine.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        wine.close()
        for key, value in saved.items():
            if value is None:
                os.environ.pop(key, None)
            else:
                os.environ[key] = value
        shutil.rmtree(prefix, ignore_errors=True)


def run_scenario(argv, scenarios, wine_context=shared_wine):
    """A scenario script's main: runs the scenario named by argv[1] with the Wine of
    wine_context and a maker of harnesses (board, program files) on the build's programs
    (environment: LUMORA_SOURCE_DIR, LUMORA_BIN_DIR, LUMORA_BOARDS_DIR, LUMORA_WINTEST).
    Prints PASS or FAIL and answers the exit status."""
    if len(argv) != 2 or argv[1] not in scenarios:
        print(f"usage: {Path(argv[0]).name} {{{','.join(scenarios)}}}", file=sys.stderr)
        return 2
    env = os.environ
    try:
        with wine_context(env["LUMORA_SOURCE_DIR"]) as wine:
            make = lambda board="default", files=PROGRAM_FILES: Harness(  # noqa: E731
                wine, env["LUMORA_BIN_DIR"], env["LUMORA_BOARDS_DIR"], env["LUMORA_WINTEST"], board, files)
            scenarios[argv[1]](wine, make)
    except Failure as e:
        print(f"FAIL {argv[1]}: {e}")
        return 1
    print(f"PASS {argv[1]}")
    return 0
