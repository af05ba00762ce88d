#!/usr/bin/env python3
"""lumora-rom's chip write cut short by signals, by a kill and by a rival run, on an emulated SPI chip
behind flashrom's serprog programmer that keeps every erase and page program at once
(serprog_chip.py). After each, the chip holds its content from before, the new image, or a torn
one that every later chip command names as torn with the way back, and never calls sound.

  chip_cut_short_test.py --lumora-rom build/native/bin/lumora-rom --boards build/native/boards
"""
import argparse
import os
import re
import resource
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serprog_chip import SerprogChip  # noqa: E402

LUMORA_ROM = BOARDS = None
FLASH_CHIP = "W25Q40.V"


def no_core():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class Run:
    """lumora-rom started in the background, its standard error followed line by line."""

    def __init__(self, arguments, cwd, env):
        self.process = subprocess.Popen([LUMORA_ROM] + arguments, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        preexec_fn=no_core)
        self.err = ""
        self.out = ""
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stderr:
            self.err += line

    def wait_for(self, words, timeout=60):
        end = time.time() + timeout
        while words not in self.err:
            if time.time() > end or self.process.poll() is not None and not self.reader.is_alive():
                raise AssertionError(f"no {words!r} in: {self.err}")
            time.sleep(0.01)

    def end(self, timeout=120):
        self.out = self.process.stdout.read()
        self.process.wait(timeout)
        self.reader.join(10)
        self.process.stdout.close()
        self.process.stderr.close()
        return self.process.returncode


class ChipCutShortTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="lumora-cut-short-")
        cls.old = open(os.path.join(BOARDS, "default", "rom1.bin"), "rb").read()
        logo = os.path.join(cls.work, "logo.gif")
        subprocess.run(["convert", "-seed", "1", "-size", "640x480", "plasma:fractal", "-colors", "16", logo],
                       check=True)
        cls.new_file = os.path.join(cls.work, "new.bin")
        subprocess.run([LUMORA_ROM, "put", os.path.join(BOARDS, "default", "rom1.bin"), "--logo", logo, "-o",
                        cls.new_file], check=True, capture_output=True)
        cls.new = open(cls.new_file, "rb").read()
        cls.blocks = [i for i in range(0, len(cls.old), 0x10000) if cls.old[i:i + 0x10000] != cls.new[i:i + 0x10000]]
        assert len(cls.blocks) == 3, cls.blocks

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        self.scratch = tempfile.mkdtemp(dir=self.work)
        self.env = dict(os.environ, XDG_DATA_HOME=os.path.join(self.scratch, "data"),
                        PATH=os.path.dirname(LUMORA_ROM) + os.pathsep + os.environ["PATH"])
        self.backups = os.path.join(self.scratch, "data", "lumora", "backup")
        chip_file = os.path.join(self.scratch, "chip.bin")
        with open(chip_file, "wb") as out:
            out.write(self.old)
        self.chip = SerprogChip(chip_file)
        self.chip_options = ["--chip", self.chip.programmer, "--flash-chip", FLASH_CHIP]

    def tearDown(self):
        self.chip.close()

    def start(self, *arguments):
        return Run(list(arguments), self.scratch, self.env)

    def cli(self, *arguments):
        run = self.start(*arguments)
        run.end()
        return run

    def write_new(self):
        return self.start("write", *self.chip_options, "--yes", self.new_file)

    def records(self):
        if not os.path.isdir(self.backups):
            return []
        return [name for name in os.listdir(self.backups) if name.endswith(".write-begun")]

    def mid_block(self, run, block):
        """Waits until the run is well inside the block's page programs."""
        run.wait_for(f"writing: block {block} of 3")
        programs = self.chip.programs
        end = time.time() + 30
        while self.chip.programs < programs + 40:
            self.assertLess(time.time(), end, run.err)
            time.sleep(0.005)

    def assert_named_torn_with_the_way_back(self):
        """Every later chip command tells the cut-short write and the torn chip; none calls it sound."""
        for arguments in (["info", *self.chip_options], ["read", *self.chip_options, "torn.bin"]):
            run = self.cli(*arguments)
            self.assertIn("was cut short", run.err)
            self.assertIn("the chip holds a torn image", run.err)
            self.assertNotIn("passes", run.out + run.err)
            self.assertNotIn("would start", run.out)
            if arguments[0] == "info":
                self.assertEqual(run.process.returncode, 1, run.err)
        put = self.cli("put", *self.chip_options, "--logo", os.path.join(self.work, "logo.gif"), "--yes")
        self.assertEqual(put.process.returncode, 1, put.err)
        self.assertIn("torn", put.err)
        return run

    def test_held_signals_let_the_write_finish_and_end_with_the_signal(self):
        self.chip.program_delay = 0.002
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
            with self.subTest(signal=signal.Signals(number).name):
                self.chip.reset(self.old)
                run = self.write_new()
                self.mid_block(run, 2)
                run.process.send_signal(number)
                if number == signal.SIGINT:
                    run.wait_for("finishing the write")
                    run.process.send_signal(number)  # a second Ctrl+C
                self.assertEqual(run.end(), -number, run.err)
                self.assertIn("finishing the write to the chip first", run.err)
                self.assertIn("The chip holds the new image", run.out)
                self.assertIn("3 of 3 blocks done", run.err)
                self.assertEqual(self.chip.content(), self.new)
                self.assertEqual(self.records(), [])

    def test_a_kill_mid_block_leaves_a_torn_chip_that_is_named_and_the_printed_command_puts_it_back(self):
        self.chip.program_delay = 0.002
        run = self.write_new()
        self.mid_block(run, 2)
        run.process.kill()
        run.end()
        self.assertNotIn(self.chip.content(), (self.old, self.new))
        self.assertEqual(len(self.records()), 1)
        self.chip.program_delay = 0
        read = self.assert_named_torn_with_the_way_back()
        self.assertFalse(os.path.exists(os.path.join(self.scratch, "torn.bin")) and
                         open(os.path.join(self.scratch, "torn.bin"), "rb").read() == self.old)
        # The printed command, with the yes a terminal would be asked for.
        command = re.search(r"put the backup back with: (.*)", read.err).group(1)
        self.assertIn("--flash-chip " + FLASH_CHIP, command)
        back = subprocess.run(command + " --yes", shell=True, cwd=self.scratch, env=self.env, capture_output=True,
                              text=True, stdin=subprocess.DEVNULL)
        self.assertEqual(back.returncode, 0, back.stderr)
        self.assertEqual(self.chip.content(), self.old)
        self.assertEqual(self.records(), [])
        info = self.cli("info", *self.chip_options)
        self.assertEqual(info.process.returncode, 0, info.err)
        self.assertNotIn("cut short", info.err)

    def test_a_kill_during_the_read_back_leaves_the_new_image_and_the_next_command_ends_the_record(self):
        self.chip.whole_read_delay = 0.5
        run = self.write_new()
        run.wait_for("reading the whole chip back")
        run.process.kill()
        run.end()
        self.assertEqual(self.chip.content(), self.new)
        self.assertEqual(len(self.records()), 1)
        self.chip.whole_read_delay = 0
        info = self.cli("info", *self.chip_options)
        self.assertIn("was cut short", info.err)
        self.assertIn("holds the image that write planned, whole", info.err)
        self.assertEqual(info.process.returncode, 0, info.err)
        self.assertEqual(self.records(), [])

    def test_a_second_run_on_the_chip_changes_nothing(self):
        self.chip.program_delay = 0.008  # the first run outlasts the others
        first = self.write_new()
        self.mid_block(first, 1)
        for arguments in (["write", *self.chip_options, "--yes", os.path.join(BOARDS, "default", "rom1.bin")],
                          ["put", *self.chip_options, "--logo", os.path.join(self.work, "logo.gif"), "--yes"],
                          ["info", *self.chip_options]):
            second = self.cli(*arguments)
            self.assertEqual(second.process.returncode, 1, second.err)
            self.assertIn("another lumora-rom is using the chip", second.err)
            self.assertNotIn("cut short", second.err)
        # Another chip (another programmer's parameters) is written meanwhile.
        other_file = os.path.join(self.scratch, "other-chip.bin")
        with open(other_file, "wb") as out:
            out.write(self.old)
        other = SerprogChip(other_file)
        try:
            beside = self.cli("write", "--chip", other.programmer, "--yes", self.new_file)
            self.assertEqual(beside.process.returncode, 0, beside.err)
            self.assertEqual(other.content(), self.new)
        finally:
            other.close()
        self.assertIsNone(first.process.poll(), "the first run was still writing")
        self.assertEqual(first.end(), 0, first.err)
        self.assertEqual(self.chip.content(), self.new)
        self.assertEqual(self.records(), [])

    def test_a_write_the_chip_does_not_take_is_written_back_through_flashrom_also_after_a_signal(self):
        # Refused in its first changed block, the write stops there; refused in its last, the
        # first two are the new image's when the write stops, and go back as well.
        last = self.blocks[-1]
        last_refused = self.old[:last] + self.new[last:last + 0x10000] + self.old[last + 0x10000:]
        for refused, refuse, number in (("the last changed block", last_refused, None),
                                        ("every changed block", self.new, signal.SIGTERM)):
            with self.subTest(refused=refused, signal=number):
                self.chip.reset(self.old)
                self.chip.refuse = refuse
                self.chip.program_delay = 0.002 if number else 0
                run = self.write_new()
                if number:
                    run.wait_for("writing back the content from before")
                    run.process.send_signal(number)
                self.assertEqual(run.end(), -number if number else 1, run.err)
                self.assertIn("The chip holds its content from before", run.err)
                self.assertIn("writing back the content from before", run.err)
                if refuse is last_refused:
                    self.assertIn("writing: block 3 of 3", run.err)
                self.assertEqual(self.chip.content(), self.old)
                self.assertEqual(self.records(), [])

if __name__ == "__main__":
    ap = argparse.ArgumentParser()
    ap.add_argument("--lumora-rom", required=True)
    ap.add_argument("--boards", required=True)
    args, rest = ap.parse_known_args()
    LUMORA_ROM, BOARDS = os.path.abspath(args.lumora_rom), os.path.abspath(args.boards)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
