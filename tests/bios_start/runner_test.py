#!/usr/bin/env python3
"""The start runner itself: what it reads through OCR errors, what it refuses before a start,
and that no display or emulator outlives a run however the run ends.

    runner_test.py ROM MACHINE    (a vendor image and its board)
"""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import uuid
from pathlib import Path

HERE = Path(__file__).resolve().parent
PACKAGE_DIR = HERE.parents[1] / "tools" / "start_judge"
sys.path.insert(0, str(PACKAGE_DIR))
sys.path.insert(0, str(HERE.parents[1] / "tests" / "common"))
from start_judge import runner, screen_text  # noqa: E402
from marked_processes import marked_processes, processes_left  # noqa: E402
ROM = MACHINE = None


class PhraseMatchTest(unittest.TestCase):
    def test_ocr_errors_forgiven_other_texts_not(self):
        cases = [
            ("Press Fl to contlnue, DEL to enter SETUP", "Press F1 to continue", True),
            ("Press DEL t0 enter SETUP\n04/28/99", "DEL to enter SETUP", True),
            ("BlOS R0M checksurn error", "BIOS ROM checksum error", True),
            ("B I O S  ROM   checksum  error", "BIOS ROM checksum error", True),
            ("DlSK BOOT FAlLURE, INSERT SYSTEM DISK", "DISK BOOT FAILURE", True),
            ("Detecting HDD Primary Master... [Press F4 to skip]", "Press F1 to continue", False),
            ("Award BootBlock BIOS v1.0", "BIOS ROM checksum error", False),
            ("Detecting floppy drive A media...", "DEL to enter SETUP", False),
            ("", "Press F1 to continue", False),
        ]
        for text, phrase, shown in cases:
            with self.subTest(text=text, phrase=phrase):
                self.assertEqual(screen_text.contains(text, phrase), shown)


class RunnerTest(unittest.TestCase):
    def _runner(self, *args, mark=None, **kwargs):
        env = dict(os.environ, LUMORA_RUN_MARK=mark or uuid.uuid4().hex)
        return subprocess.Popen([sys.executable, "-m", "start_judge.runner", *args], env=env, cwd=PACKAGE_DIR,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kwargs)

    def test_refused_before_a_start(self):
        with tempfile.TemporaryDirectory() as scratch:
            short = Path(scratch) / "short.bin"
            short.write_bytes(Path(ROM).read_bytes()[:100000])
            cases = [
                ([str(short), "--machine", MACHINE], "holds 100000 bytes"),
                ([str(Path(scratch) / "missing.bin"), "--machine", MACHINE], "cannot read the image"),
                ([ROM, "--machine", MACHINE, "--emulator", str(Path(scratch) / "none")], "no emulator at"),
            ]
            for args, message in cases:
                with self.subTest(message=message):
                    proc = self._runner(*args)
                    _, err = proc.communicate(timeout=60)
                    self.assertEqual(proc.returncode, 2, err)
                    self.assertIn(message, err)

    def _wait_for_emulator(self, mark, proc):
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and proc.poll() is None:
            if any(name == "86Box" for _, name in marked_processes(mark)):
                return
            time.sleep(0.2)
        self.fail("the emulator did not start")

    def _assert_nothing_left(self, mark):
        self.assertEqual(processes_left(mark), [], "processes outlived the run")

    def test_no_process_outlives_a_run(self):
        # The run never sees its text: it ends by its time limit, by SIGTERM, or by SIGKILL.
        for ending in ("time limit", "SIGTERM", "SIGKILL"):
            with self.subTest(ending=ending):
                mark = uuid.uuid4().hex
                proc = self._runner(ROM, "--machine", MACHINE, "--expect", "words no BIOS shows",
                                    "--seconds", "6", mark=mark)
                self._wait_for_emulator(mark, proc)
                if ending != "time limit":
                    proc.send_signal(signal.SIGTERM if ending == "SIGTERM" else signal.SIGKILL)
                out, err = proc.communicate(timeout=90)
                if ending == "time limit":
                    self.assertEqual(proc.returncode, 1, err)
                    self.assertIn("no expected text after", out)
                self._assert_nothing_left(mark)

    def test_an_emulator_crash_at_start_is_started_again(self):
        # A stand-in that dies of SIGSEGV on its first runs and then runs the emulator: a crash
        # on every run fails the start, a passing crash does not.
        start_bios = runner
        for crashes, status in ((1, 0), (start_bios.CRASH_ATTEMPTS, 1)):
            with self.subTest(crashes=crashes), tempfile.TemporaryDirectory() as scratch:
                count = Path(scratch) / "runs"
                stand_in = Path(scratch) / "emulator"
                stand_in.write_text(
                    "#!/bin/sh\n"
                    f"echo run >> '{count}'\n"
                    f"if [ $(wc -l < '{count}') -le {crashes} ]; then kill -SEGV $$; fi\n"
                    f"exec '{start_bios.DEFAULT_EMULATOR}' \"$@\"\n")
                stand_in.chmod(0o755)
                proc = self._runner(ROM, "--machine", MACHINE, "--emulator", str(stand_in))
                out, err = proc.communicate(timeout=180)
                self.assertEqual(proc.returncode, status, out + err)
                self.assertEqual(len(count.read_text().split()), min(crashes + 1, start_bios.CRASH_ATTEMPTS))
                if status:
                    self.assertIn("ended with status -11", out)


if __name__ == "__main__":
    ROM, MACHINE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
