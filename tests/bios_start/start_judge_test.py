#!/usr/bin/env python3
"""The start judge without an emulator: which screens end a POST, and the board data against
the emulator's own machine table (read from its source tarball).

    start_judge_test.py EMULATOR_SOURCE_TARBALL
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "start_judge"))
from start_judge import boards, machine_table, screen_text  # noqa: E402
from start_judge.boards import BOARDS  # noqa: E402
from start_judge.screens import CHECKSUM_ERROR_TEXT, END_OF_POST_TEXTS  # noqa: E402

TARBALL = None


class EndOfPostTest(unittest.TestCase):
    def test_only_the_end_of_the_post_counts(self):
        # Screens as tesseract read them from the emulated boards.
        cases = [
            ("CMOS checksum error -- Defaults loaded\nPress Fi to contlnue, DEL to enter SETUP", True),
            ("Verifying DMI Pool Data .... Update Success\nDlSK BOOT FAILURE, INSERT SYSTEM DISK AND PRESS ENTER", True),
            ("Memory Test : 16384K OK\nDetecting HDD Primary Master... [Press F4 to skip]_\nPress DEL to enter SETUP",
             False),
            ("Award Modular BIOS v4.51PG, An Energy Star Ally\nPress DEL to enter SETUP\n04/28/99-i430HX", False),
            ("Award BootBlock BIOS v1.0\nBIOS ROM checksum error\nDetecting floppy drive A media...", False),
            ("", False),
        ]
        for text, ended in cases:
            with self.subTest(text=text):
                self.assertEqual(screen_text.first_shown(text, END_OF_POST_TEXTS) is not None, ended)
        self.assertTrue(screen_text.contains("BlOS R0M checksurn error", CHECKSUM_ERROR_TEXT))


class MachineTableTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        subprocess.run(["tar", "-xJf", TARBALL, "-C", cls.scratch.name, "--wildcards", "*/src/machine/*"],
                       check=True, timeout=120)
        source = next(Path(cls.scratch.name).glob("*/src/machine")).parents[1]
        cls.table = machine_table.read_machine_table(source)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_every_board_loads_the_file_it_is_given_under(self):
        for board in BOARDS.values():
            with self.subTest(board=board.machine):
                machine = self.table.get(board.machine)
                self.assertIsNotNone(machine, "not in the machine table")
                bios = board.bios_choice[1] if board.bios_choice else None
                self.assertEqual(machine_table.rom_files(machine, bios), (board.rom_path,))
                if board.bios_choice:
                    self.assertEqual(machine.device_section, board.bios_choice[0])
                    self.assertIn(bios, [v.internal_name for v in machine.versions])

    def test_a_board_not_listed_is_made_from_the_table(self):
        # Two Award boards whose ROM folder is not their machine's name, one with a BIOS choice.
        cases = [("p65up5_cp55t2d", None, "machines/p65up5/TD5I0201.AWD", None),
                 ("hot433a", "hot433a_v451pg", "machines/hot433/2A4X5H21.BIN", "hot433a_v451pg")]
        for name, bios, rom_path, version in cases:
            with self.subTest(machine=name):
                board = boards.board_from_table(self.table[name], bios)
                self.assertEqual(board.rom_path, rom_path)
                self.assertIn(f"machine = {name}", board.config_text())
                self.assertEqual(board.bios_choice and board.bios_choice[1], version)
        for board in BOARDS.values():
            with self.subTest(listed=board.machine):
                made = boards.board_from_table(self.table[board.machine], board.bios_choice and board.bios_choice[1])
                self.assertEqual((made.rom_path, made.cpu, made.bios_choice, made.rom_size),
                                 (board.rom_path, board.cpu, board.bios_choice, board.rom_size))

if __name__ == "__main__":
    TARBALL = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
