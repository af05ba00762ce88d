#!/usr/bin/env python3
"""The board flash harness itself: what it refuses before a start, and that no display or
emulator outlives a run, however the run ends.

    harness_test.py IMAGE MACHINE    (a vendor image and its board)
"""

import json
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
HARNESS = HERE / "board_flash.py"
sys.path.insert(0, str(HERE.parents[1] / "tests" / "common"))
from marked_processes import marked_processes, processes_left  # noqa: E402
IMAGE = MACHINE = None


class HarnessTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.picture = Path(cls.folder.name) / "picture.png"
        subprocess.run(["convert", "-size", "136x84", "xc:#0000aa", "-fill", "#ffff55", "-draw",
                        "rectangle 0,0 67,41", str(cls.picture)], check=True, capture_output=True, timeout=60)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def _harness(self, out, *args, mark=None, env=None):
        env = dict(env or os.environ, LUMORA_RUN_MARK=mark or uuid.uuid4().hex)
        return subprocess.Popen([sys.executable, str(HARNESS), IMAGE, "--machine", MACHINE, "--epa",
                                 str(self.picture), "--out", str(out), *args], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_refused_before_a_start(self):
        with tempfile.TemporaryDirectory() as scratch:
            cases = [
                (["--steps", "read,format_the_disk"], None, "unknown step"),
                ([], dict(os.environ, LUMORA_I386_DIR=str(Path(scratch) / "none")), "no i386 lumora-rom at"),
            ]
            for args, env, message in cases:
                with self.subTest(message=message):
                    out = Path(scratch) / "out"
                    proc = self._harness(out, *args, env=env)
                    _, err = proc.communicate(timeout=120)
                    self.assertEqual(proc.returncode, 2, err)
                    self.assertIn(message, json.loads((out / "verdict.json").read_text())["error"])

    def test_no_process_outlives_a_run(self):
        # Ended while the board boots, by SIGTERM (the harness ends what it started) or by
        # SIGKILL (its children die with it).
        for ending in (signal.SIGTERM, signal.SIGKILL):
            with self.subTest(ending=ending.name), tempfile.TemporaryDirectory() as scratch:
                mark = uuid.uuid4().hex
                proc = self._harness(Path(scratch) / "out", mark=mark)
                deadline = time.monotonic() + 120
                while not any(name == "86Box" for _, name in marked_processes(mark)):
                    self.assertIsNone(proc.poll(), "the harness ended before the emulator started")
                    self.assertLess(time.monotonic(), deadline, "the emulator did not start")
                    time.sleep(0.2)
                time.sleep(2)
                proc.send_signal(ending)
                proc.communicate(timeout=90)
                self.assertEqual(processes_left(mark), [], "processes outlived the run")


if __name__ == "__main__":
    IMAGE, MACHINE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
