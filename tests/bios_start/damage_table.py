"""The damage table: kinds of damage a ROM image suffers (an interrupted chip write, a bad read,
a wrong file, a careless edit), each made on a copy of a real image, to be judged by the
module tool's check and by a start in the emulator.

The members are found by this module's own reader of the format (award_image.py), never
through the module tool, so the damage lands where the format says and not where the tool
thinks.
"""

import os
import subprocess
from dataclasses import dataclass
from pathlib import Path
from typing import Optional

import award_image

SECTOR = 0x1000
# Another maker's BIOS: SeaBIOS, from the Debian package seabios, in both chip sizes.
OTHER_MAKER_IMAGES = {131072: Path("/usr/share/seabios/bios.bin"), 262144: Path("/usr/share/seabios/bios-256k.bin")}


@dataclass
class Damage:
    kind: str
    offset: Optional[int]     # where it lands, when one place
    note: str
    data: Optional[bytes]     # None: the case cannot be made on this image (note says why)
    board_loads: bool = True  # False: a file the board's chip cannot hold as it is (its size)
    refused: bool = False     # the edit that makes it was refused (data is None)


def _changed(data, at, values):
    out = bytearray(data)
    out[at:at + len(values)] = values
    return bytes(out)


def _erased(data, start, end):
    return _changed(data, start, b"\xff" * (end - start))


def none(data, members):
    yield Damage("none", None, "the vendor image", data)


def erased_start(data, members):
    yield Damage("erased start byte", 0, "byte 0 made FFh", _changed(data, 0, b"\xff"))
    yield Damage("erased first sector", 0, "0-FFFh made FFh", _erased(data, 0, SECTOR))


def torn_write(data, members):
    """What an interrupted write leaves: one 4 KB sector erased, the rest as it was."""
    for start in range(0, min(0x10000, len(data)), SECTOR):
        if data[start:start + SECTOR] != b"\xff" * SECTOR:
            yield Damage("torn write", start, f"{start:X}-{start + SECTOR - 1:X}h erased",
                         _erased(data, start, start + SECTOR))


def flipped_byte(data, members):
    """One byte in the middle of each member's packed data, all its bits inverted."""
    for m in members:
        at = (m.data_start + m.end) // 2
        yield Damage("flipped byte", at, f"member {m.kind:04X} at {m.start:X}h, byte {at:X}h",
                     _changed(data, at, bytes([data[at] ^ 0xFF])))


def _chains(members):
    """Members in runs that follow each other back to back (an end and a checksum byte may
    sit between two of them)."""
    chains, chain = [], []
    for m in members:
        if chain and m.start - chain[-1].end > 2:
            chains.append(chain)
            chain = []
        chain.append(m)
    if chain:
        chains.append(chain)
    return chains


def lost_end_byte(data, members):
    """The 00h after the last member of a run made FFh; once as it is, once with the system
    BIOS checksum byte changed too (a generation without that byte is told by other signs)."""
    try:
        checksum_at = award_image.system_bios_checksum_offset(data)
    except award_image.LayoutError:
        checksum_at = None
    for chain in _chains(members):
        end = chain[-1].end
        if end < len(data) and data[end] == 0:
            lost = _changed(data, end, b"\xff")
            yield Damage("lost end byte", end, f"end byte {end:X}h after member {chain[-1].kind:04X}", lost)
            if checksum_at is not None and checksum_at != end:
                yield Damage("lost end byte, checksum changed", end,
                             f"end byte {end:X}h made FFh, checksum byte {checksum_at:X}h changed",
                             _changed(lost, checksum_at, bytes([lost[checksum_at] ^ 0x5A])))


def vanished_group(data, members):
    """One header byte of the first member of each run but the one at 0 broken (the group at
    10000h, a picture group above the code): the header's sum, and the l of its method mark."""
    for chain in _chains(members)[1:]:
        first = chain[0]
        for at, what in ((first.start + 1, "header sum"), (first.start + 3, "method mark")):
            yield Damage("vanished group", at, f"{what} {at:X}h of member {first.kind:04X} at {first.start:X}h",
                         _changed(data, at, bytes([data[at] ^ (0x01 if what == "header sum" else 0xFF)])))


def checksum_flipped(data, members):
    try:
        at = award_image.system_bios_checksum_offset(data)
    except award_image.LayoutError as e:
        yield Damage("checksum byte flipped", None, str(e), None)
        return
    yield Damage("checksum byte flipped", at, f"checksum byte {at:X}h", _changed(data, at, bytes([data[at] ^ 0xFF])))


def mirrored_dump(data, members):
    """A read of a mirrored address range: the image twice (four times up to 1 MiB)."""
    yield Damage("mirrored dump", None, "image twice", data * 2, board_loads=False)
    if len(data) * 4 <= 0x100000:
        yield Damage("mirrored dump", None, "image four times", data * 4, board_loads=False)


def cut_image(data, members):
    yield Damage("cut image", len(data) // 2, f"cut at {len(data) // 2:X}h", data[:len(data) // 2], board_loads=False)
    yield Damage("cut image", len(data) - 1, "last byte cut", data[:-1], board_loads=False)


def other_maker(data, members):
    path = OTHER_MAKER_IMAGES.get(len(data))
    if not path or not path.is_file():
        yield Damage("another maker's image", None, f"no {path} (package seabios)", None)
        return
    yield Damage("another maker's image", None, str(path), path.read_bytes())


def epa_logo_not_bios_form(data, members, work, modtool):
    """The module tool asked to store a BMP as the EPA logo; when it refuses, that is the
    answer (no such image is made)."""
    if not any(m.kind == 0x4002 for m in members):
        return
    work.mkdir(parents=True, exist_ok=True)
    picture, image = work / "not-epa.bmp", work / "epa-as-bmp.bin"
    subprocess.run(["convert", "-size", "136x84", "xc:#0000aa", "-fill", "#ffff55", "-draw", "rectangle 8,8 60,40",
                    "BMP3:" + str(picture)], check=True, capture_output=True, timeout=60)
    image.write_bytes(data)
    done = subprocess.run([str(modtool), str(image), "/epa", str(picture)], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        yield Damage("EPA logo not in a BIOS form", None, f"/epa refused it: {done.stderr.strip()}", None,
                     refused=True)
        return
    yield Damage("EPA logo not in a BIOS form", None, "a BMP stored as the EPA logo by /epa", image.read_bytes())


def epa_logo_spliced(data, members, work, lh5):
    """A BMP packed as the EPA logo's member in place of the one the image holds, where that is
    the last of its run and the new one fits: the image the module tool's /epa made of any file
    before it refused such files, made here without the tool."""
    last = next((chain[-1] for chain in _chains(members) if chain[-1].kind == 0x4002), None)
    if last is None:
        return
    picture, archive = work / "spliced.bmp", work / "spliced.lzh"
    subprocess.run(["convert", "-size", "16x14", "xc:#0000aa", "-fill", "#ffff55", "-draw", "rectangle 2,2 8,8",
                    "BMP3:" + str(picture)], check=True, capture_output=True, timeout=60)
    subprocess.run([str(lh5), "pack", str(picture), str(archive), "--name", "awardepa.epa", "--load", "4002:0000"],
                   check=True, capture_output=True, timeout=60)
    member = archive.read_bytes()[:-1]   # without the end-of-archive byte
    ends = last.end < len(data) and data[last.end] == 0
    room = last.end - last.start
    if len(member) > room:
        yield Damage("EPA logo not in a BIOS form", last.start, "a BMP spliced in: no room", None)
        return
    tail = (b"\x00" if ends else b"") + b"\xff" * (room - len(member))
    spliced = data[:last.start] + member + tail + data[last.end + (1 if ends else 0):]
    yield Damage("EPA logo not in a BIOS form", last.start, f"a 16x14 BMP packed in place of the member at "
                 f"{last.start:X}h", spliced)


KINDS = (none, erased_start, torn_write, flipped_byte, lost_end_byte, vanished_group, checksum_flipped, mirrored_dump,
         cut_image, other_maker)


def damages(data, work, modtool, kinds=None):
    """Every damage of the table made on data (the vendor image), in table order. kinds
    limits them to those named."""
    members = award_image.members(data)
    out = []
    for make in KINDS:
        out += list(make(data, members))
    out += list(epa_logo_not_bios_form(data, members, Path(work), modtool))
    out += list(epa_logo_spliced(data, members, Path(work), Path(modtool).parent / "lh5"))
    if kinds is not None:
        out = [d for d in out if d.kind in kinds]
    return out
