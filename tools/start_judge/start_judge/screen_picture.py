"""Finds a picture on the emulated screen: where a prepared picture (every dot as the BIOS
shows it) appears in a screenshot of the emulator's window, and how many of its dots match.

A BIOS puts its pictures on its text grid (the EPA logo: 8-dot columns, rows of 14 lines in
text mode, of 16 in the 640x480 mode of later POST screens) or centres them on the screen (a
full-screen logo), so only those places are tried.
"""

import subprocess

COLUMN = 8
ROWS = (14, 16)
# Per channel: the emulator and the picture file turn the BIOS's 6-bit colour values into
# 8 bits by slightly different rules; the 16 text colours lie 85 or more apart.
COLOUR_TOLERANCE = 24
# The BIOS writes its own text line over the bottom of a full-screen logo (16 of 480 lines).
SHOWN_SHARE = 0.95
_SAMPLES = 64


class Pixels:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb
        self._lit_rows = None

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return self.rgb[i:i + 3]

    def lit_rows(self):
        """For each row, the columns of its dots that are not black."""
        if self._lit_rows is None:
            self._lit_rows = [[x for x in range(self.width) if any(self.at(x, y))] for y in range(self.height)]
        return self._lit_rows


def read_pixels(path, timeout=30):
    """The dots of any picture file ImageMagick reads, as 8-bit RGB."""
    data = subprocess.run(["convert", str(path), "-depth", "8", "ppm:-"], check=True,
                          capture_output=True, timeout=timeout).stdout
    # P6 header: magic, width, height, maximum, each followed by one white-space byte.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"{path}: not an 8-bit picture")
    width, height = int(fields[1]), int(fields[2])
    return Pixels(width, height, data[pos + 1:pos + 1 + 3 * width * height])


def _same(a, b):
    return a == b or all(abs(p - q) <= COLOUR_TOLERANCE for p, q in zip(a, b))


def _shares(screen, picture, left, top):
    """(share of all dots, share of the dots that are not black) matched with the picture's
    top left corner at (left, top). Rows that are byte for byte the same count whole."""
    width, lit_rows = picture.width, picture.lit_rows()
    hits = lit_hits = 0
    for y in range(picture.height):
        i = 3 * ((top + y) * screen.width + left)
        j = 3 * y * width
        if screen.rgb[i:i + 3 * width] == picture.rgb[j:j + 3 * width]:
            hits += width
            lit_hits += len(lit_rows[y])
            continue
        row = [_same(screen.at(left + x, top + y), picture.at(x, y)) for x in range(width)]
        hits += sum(row)
        lit_hits += sum(row[x] for x in lit_rows[y])
    lit = sum(map(len, lit_rows))
    return hits / (width * picture.height), (lit_hits / lit if lit else 1.0)


def _share(screen, picture, left, top, points):
    hits = sum(_same(screen.at(left + x, top + y), picture.at(x, y)) for x, y in points)
    return hits / len(points)


def _places(screen, picture):
    centred = ((screen.width - picture.width) // 2, (screen.height - picture.height) // 2)
    tops = sorted({y for row in ROWS for y in range(0, screen.height - picture.height + 1, row)})
    grid = [(x, y) for y in tops for x in range(0, screen.width - picture.width + 1, COLUMN)]
    return [p for p in dict.fromkeys([centred] + grid) if p[0] >= 0 and p[1] >= 0]


def _sample_points(picture):
    """Dots spread over the picture, most of them not black, so that a dark screen does not
    pass for a dark picture."""
    lit = [(x, y) for y, row in enumerate(picture.lit_rows()) for x in row]
    every = [(x, y) for y in range(0, picture.height, 7) for x in range(0, picture.width, 5)]
    return lit[::max(1, len(lit) // (_SAMPLES * 3 // 4))] + every[::max(1, len(every) // (_SAMPLES // 4))]


def find_picture(screen, picture):
    """(share of the picture's dots matched, left, top) at the best place tried. The share is
    the lower of the share of all dots and that of the dots that are not black, so that a
    mostly black picture is not found on a black screen. Places are weeded out by a few dots
    first: the runner looks at every new screen while the emulator runs."""
    samples = _sample_points(picture)
    few = samples[::max(1, len(samples) // 8)]
    places = [p for p in _places(screen, picture) if _share(screen, picture, p[0], p[1], few) >= 0.5]
    ranked = sorted(((_share(screen, picture, x, y, samples), x, y) for x, y in places), reverse=True)[:3]
    if not ranked:
        return 0.0, 0, 0
    if ranked[0][0] < SHOWN_SHARE - 0.1:
        return ranked[0]
    return max((min(_shares(screen, picture, x, y)), x, y) for _, x, y in ranked)


def shows(screen, picture):
    share, _, _ = find_picture(screen, picture)
    return share >= SHOWN_SHARE
