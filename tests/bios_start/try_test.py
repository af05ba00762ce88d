#!/usr/bin/env python3
"""lumora-rom try on real images: the vendor image starts on the board its boot block names,
the image with a wrong checksum byte does not start and the verdict says what the screen
showed, an image no board is known for cannot be tried and the boards that take its size are
listed, yet it is tried on a board of the emulator's machine table named with --machine and
--emulator-source, Ctrl+C part way leaves no process and no folder behind, and put --try and
put --chip --try write only an image that starts.

    try_test.py LUMORA_ROM REAL_BIOS_DIR EMULATOR_SOURCE_TARBALL
                                              (LUMORA_EMULATOR: the emulator program)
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
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parents[1] / "tests" / "common"))
import award_image  # noqa: E402
from marked_processes import marked_processes  # noqa: E402

LUMORA_ROM = REAL_BIOS = EMULATOR_SOURCE = None
MACHINE, IMAGE = "p55t2p4", "machines/p55t2p4/0207_j2.bin"
# A board of the same flash size whose chipset the p55t2p4's BIOS does not set up: there its
# boot block finds the system BIOS unreadable and stops with its checksum error.
OTHER_CHIPSET = "5sbm2"


class TryTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.folder = Path(self.scratch.name)
        self.tmp = self.folder / "tmp"
        self.tmp.mkdir()
        self.mark = uuid.uuid4().hex
        self.env = dict(os.environ, TMPDIR=str(self.tmp), LUMORA_RUN_MARK=self.mark)
        emulator = os.environ.get("LUMORA_EMULATOR")
        self.emulator = ["--emulator", emulator] if emulator else []

    def tearDown(self):
        self.scratch.cleanup()

    def _try(self, image, *args):
        return subprocess.run([LUMORA_ROM, "try", str(image), *self.emulator, *args], capture_output=True, text=True,
                              timeout=240, env=self.env)

    def _assert_nothing_left(self):
        self.assertEqual(marked_processes(self.mark), [], "processes outlived the try")
        self.assertEqual(list(self.tmp.iterdir()), [], "the try left files in the temporary folder")

    def test_vendor_image_starts_and_a_wrong_checksum_does_not(self):
        vendor = Path(REAL_BIOS) / IMAGE
        flipped = self.folder / "flipped.bin"
        flipped.write_bytes(award_image.with_checksum_flipped(vendor.read_bytes()))
        shot = self.folder / "shot.png"
        done = self._try(vendor, "--out", shot)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn(f"starts on the emulated {MACHINE}: its POST ended", done.stdout)
        self.assertEqual(shot.read_bytes()[:8], b"\x89PNG\r\n\x1a\n")
        done = self._try(flipped, "--json")
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        told = json.loads(done.stdout)
        self.assertEqual((told["verdict"], told["machine"], told["outcome"]),
                         ("does not start", MACHINE, "checksum error"))
        self.assertIn("BIOS ROM checksum error", told["line"])
        self._assert_nothing_left()

    def test_cannot_be_tried(self):
        unknown = self.folder / "unknown.bin"
        unknown.write_bytes(bytes(range(256)) * 512)
        odd_size = self.folder / "odd_size.bin"
        odd_size.write_bytes(bytes(200000))
        cases = [
            ([unknown], "no board is known to run this BIOS; name one with --machine: 430vx, 4dps, 5ax, 5sbm2, "
                        "abpb4, p55t2p4, p5vxb, or one of the emulator's machine table with --emulator-source"),
            ([odd_size], "no emulated board takes an image of 200000 bytes"),
            ([Path(REAL_BIOS) / IMAGE, "--emulator", self.folder / "none"], "no emulator program at"),
            ([Path(REAL_BIOS) / IMAGE, "--emulator-roms", self.folder], "no emulator ROM folder with"),
            ([Path(REAL_BIOS) / IMAGE, "--machine", "no-such-board"], "no emulated board no-such-board"),
        ]
        for args, told in cases:
            with self.subTest(told=told):
                done = subprocess.run([LUMORA_ROM, "try", *map(str, args)], capture_output=True, text=True,
                                      timeout=60, env=self.env)
                self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
                self.assertIn("cannot be tried: " + told, done.stdout)
                self.assertIn("cannot be tried", done.stderr)

    def test_put_try_writes_only_an_image_that_starts(self):
        picture, out = self.folder / "picture.png", self.folder / "out.bin"
        subprocess.run(["convert", "-size", "136x84", "xc:#0000aa", "-fill", "#ffff55", "-draw", "circle 68,42 68,10",
                        str(picture)], check=True, capture_output=True, timeout=60)
        vendor = Path(REAL_BIOS) / IMAGE
        put = [LUMORA_ROM, "put", str(vendor), "--epa", str(picture), "-o", str(out), "--try"]
        done = subprocess.run(put + ["--emulator", str(self.folder / "none")], capture_output=True, text=True,
                              timeout=120, env=self.env)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("the edited image: cannot be tried: no emulator program at", done.stderr)
        self.assertIn(f"{out} is not written", done.stderr)
        self.assertFalse(out.exists())
        prepared = self.folder / "prepared.gif"
        done = subprocess.run(put + self.emulator + ["--prepared-out", str(prepared)], capture_output=True, text=True,
                              timeout=240, env=self.env)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn(f"Tried: the edited image: starts on the emulated {MACHINE}", done.stdout)
        self.assertTrue(out.exists())
        # The picture put in shows where the BIOS shows its EPA logo (the start cases prove that
        # the vendor's logo is not taken for it).
        done = self._try(out, "--picture", prepared)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn("the picture shows at", done.stdout)
        self._assert_nothing_left()

    def test_put_chip_try_writes_the_chip_after_the_try(self):
        picture, chip = self.folder / "picture.png", self.folder / "chip.bin"
        subprocess.run(["convert", "-size", "136x84", "xc:#aa0000", str(picture)], check=True, capture_output=True,
                       timeout=60)
        vendor = (Path(REAL_BIOS) / IMAGE).read_bytes()
        chip.write_bytes(vendor)
        env = dict(self.env, XDG_DATA_HOME=str(self.folder / "data"))
        done = subprocess.run([LUMORA_ROM, "put", "--chip", f"dummy:emulate=VARIABLE_SIZE,size={len(vendor)},image={chip}",
                               "--epa", str(picture), "--yes", "--try", *self.emulator], capture_output=True, text=True,
                              timeout=240, env=env)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn(f"Tried: the edited chip content: starts on the emulated {MACHINE}", done.stdout)
        self.assertNotEqual(chip.read_bytes(), vendor)
        self._assert_nothing_left()

    def test_unseen_image_is_tried_on_a_board_of_the_machine_table(self):
        # The 440BX image with a boot block no vendor image has, as a revision the board list
        # does not know would have, on the Socket 370 model of that board, which only the
        # emulator's machine table has.
        unseen = self.folder / "unseen.bin"
        unseen.write_bytes(award_image.with_boot_block_changed((Path(REAL_BIOS) / "machines/atc6310bxii/6310s102.bin")
                                                               .read_bytes()))
        done = self._try(unseen)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("cannot be tried: no board is known to run this BIOS; name one with --machine: 686bx, "
                      "atc6310bxii, ax6bc, be6ii, ms6119, ms6318, p3v133, p5a, vei8, or one of the emulator's "
                      "machine table with --emulator-source", done.stdout)
        done = self._try(unseen, "--machine", "atc7020bxii")
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("cannot be tried: no emulated board atc7020bxii", done.stdout)
        self.assertIn("(others with --emulator-source)", done.stdout)
        done = self._try(unseen, "--machine", "atc7020bxii", "--emulator-source", EMULATOR_SOURCE, "--json")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        told = json.loads(done.stdout)
        self.assertEqual((told["verdict"], told["machine"], told["outcome"]), ("starts", "atc7020bxii", "starts"))
        self._assert_nothing_left()

    def test_put_try_refuses_an_edit_that_does_not_start(self):
        picture, out, chip = self.folder / "picture.png", self.folder / "out.bin", self.folder / "chip.bin"
        subprocess.run(["convert", "-size", "136x84", "xc:#00aa00", str(picture)], check=True, capture_output=True,
                       timeout=60)
        vendor = Path(REAL_BIOS) / IMAGE
        tried_there = ["--try", "--machine", OTHER_CHIPSET, *self.emulator]
        stop = (f'does not start on the emulated {OTHER_CHIPSET}: the boot block stopped it with "BIOS ROM checksum '
                f'error"; the screen read "Award BootBlock Bios')
        done = subprocess.run([LUMORA_ROM, "put", str(vendor), "--epa", str(picture), "-o", str(out), *tried_there],
                              capture_output=True, text=True, timeout=240, env=self.env)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("the edited image: " + stop, done.stderr)
        self.assertIn(f"; {out} is not written", done.stderr)
        self.assertFalse(out.exists())
        chip.write_bytes(vendor.read_bytes())
        env = dict(self.env, XDG_DATA_HOME=str(self.folder / "data"))
        done = subprocess.run([LUMORA_ROM, "put", "--chip", f"dummy:emulate=VARIABLE_SIZE,size={chip.stat().st_size},"
                               f"image={chip}", "--epa", str(picture), "--yes", *tried_there],
                              capture_output=True, text=True, timeout=240, env=env)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("the edited chip content: " + stop, done.stderr)
        self.assertIn("is not written", done.stderr)
        self.assertEqual(chip.read_bytes(), vendor.read_bytes(), "the chip was written")
        self._assert_nothing_left()

    def test_ctrl_c_ends_every_process(self):
        proc = subprocess.Popen([LUMORA_ROM, "try", str(Path(REAL_BIOS) / IMAGE), *self.emulator],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=self.env,
                                start_new_session=True)
        deadline = time.monotonic() + 60
        while not any(name == "86Box" for _, name in marked_processes(self.mark)):
            self.assertLess(time.monotonic(), deadline, "the emulator did not start")
            time.sleep(0.2)
        os.killpg(proc.pid, signal.SIGINT)   # as the terminal sends it: to every process of the group
        out, err = proc.communicate(timeout=60)
        self.assertNotEqual(proc.returncode, 0, out + err)
        deadline = time.monotonic() + 10
        while marked_processes(self.mark) and time.monotonic() < deadline:
            time.sleep(0.2)
        self._assert_nothing_left()


if __name__ == "__main__":
    LUMORA_ROM, REAL_BIOS = sys.argv[1], sys.argv[2]
    # The machine table is read from the emulator's source, as a user would give it.
    with tempfile.TemporaryDirectory() as source:
        subprocess.run(["tar", "-xJf", sys.argv[3], "-C", source, "--wildcards", "*/src/machine/*"], check=True,
                       timeout=120)
        EMULATOR_SOURCE = str(next(Path(source).glob("*/src/machine")).parents[1])
        result = unittest.main(argv=sys.argv[:1], verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
