"""The one fact of the Award image layout the start test needs on its own: where the system
BIOS checksum byte is, so that a copy with that byte wrong can be made.

Read from the format, not through the module tool, so that the test judges the tool's output
with an independent reader.
"""

import struct
from dataclasses import dataclass

SYSTEM_BIOS_TYPE = 0x5000


class LayoutError(Exception):
    pass


def _member_at(data, start):
    """(end, type) of an LHA level-1 member whose header starts at start, or None."""
    if start + 22 > len(data):
        return None
    size = data[start]
    if data[start + 2:start + 4] != b"-l" or data[start + 6:start + 7] != b"-" or data[start + 20] != 1:
        return None
    if start + 2 + size > len(data) or sum(data[start + 2:start + 2 + size]) & 0xFF != data[start + 1]:
        return None
    packed, _, stamp = struct.unpack_from("<III", data, start + 7)
    end = start + 2 + size + packed
    if end > len(data):
        return None
    return end, stamp >> 16


@dataclass(frozen=True)
class Member:
    start: int        # its header's first byte
    data_start: int   # its packed data's first byte
    end: int          # the byte after its packed data
    kind: int         # the module type (the high word of the time stamp)


def members(data):
    """Every LHA level-1 member of the image in the order they lie, each found by a header
    whose sum holds, and none inside another's packed data."""
    found, pos = [], 0
    while True:
        hit = data.find(b"-l", pos)
        if hit < 0:
            return found
        start = hit - 2
        member = _member_at(data, start) if start >= 0 else None
        if member is None:
            pos = hit + 1
            continue
        end, kind = member
        found.append(Member(start, start + 2 + data[start], end, kind))
        pos = end


def system_bios_checksum_offset(data):
    """Offset of the checksum byte after the first module of type 5000h: the member, its 00h
    end byte, then the sum modulo 256 of the member's bytes. Raises LayoutError where the
    image has no such byte (no system BIOS, or a generation without the checksum)."""
    pos = 0
    while True:
        hit = data.find(b"-l", pos)
        if hit < 2:
            if hit < 0:
                raise LayoutError("no system BIOS module (type 5000h) found")
            pos = hit + 1
            continue
        member = _member_at(data, hit - 2)
        if member is None:
            pos = hit + 1
            continue
        end, kind = member
        if kind != SYSTEM_BIOS_TYPE:
            pos = end
            continue
        start = hit - 2
        if end + 1 >= len(data) or data[end] != 0:
            raise LayoutError(f"the system BIOS at {start:X}h has no 00h end byte")
        if sum(data[start:end]) & 0xFF != data[end + 1]:
            raise LayoutError(f"the byte after the system BIOS at {start:X}h is not its checksum")
        return end + 1


def with_checksum_flipped(data):
    """A copy of the image with its system BIOS checksum byte wrong (all its bits inverted)."""
    offset = system_bios_checksum_offset(data)
    out = bytearray(data)
    out[offset] ^= 0xFF
    return bytes(out)


BOOT_BLOCK_SIZE = 0x1000


def with_boot_block_changed(data):
    """A copy of the image whose boot block (its last 4 KB) is another than any vendor image's,
    and still runs: one byte in the middle of the boot block's longest run of zeros, the fill
    between its code and its tables, is set."""
    start = len(data) - BOOT_BLOCK_SIZE
    best_at, best_length, at = start, 0, start
    while at < len(data):
        end = at
        while end < len(data) and data[end] == 0:
            end += 1
        if end - at > best_length:
            best_at, best_length = at, end - at
        at = end + 1
    if best_length < 64:
        raise LayoutError("the boot block has no run of 64 zeros to change")
    out = bytearray(data)
    out[best_at + best_length // 2] = 0x5A
    return bytes(out)
