"""Reads the emulated screen: tesseract's text of a screenshot, and a match of expected
texts that forgives what OCR gets wrong in the BIOS's VGA font (a few letters per phrase,
the usual look-alikes, spacing)."""

import os
import re
import subprocess

# Characters OCR confuses in that font, each mapped to one representative.
_LOOKALIKES = str.maketrans({"0": "o", "1": "l", "i": "l", "|": "l", "!": "l", "5": "s", "8": "b"})


def normalise(text):
    text = text.lower().translate(_LOOKALIKES)
    return re.sub(r"[^a-z0-9]+", " ", text).strip()


def _distance_within(pattern, text):
    """Fewest edits that turn pattern into some substring of text (Sellers' algorithm)."""
    previous = list(range(len(pattern) + 1))
    best = previous[-1]
    for ch in text:
        current = [0]
        for i, pc in enumerate(pattern, 1):
            current.append(min(previous[i] + 1, current[i - 1] + 1, previous[i - 1] + (pc != ch)))
        previous = current
        best = min(best, current[-1])
    return best


def contains(text, phrase):
    """Whether OCR text shows phrase, allowing one error in six characters."""
    pattern = normalise(phrase)
    if not pattern:
        raise ValueError("an empty phrase matches anything")
    return _distance_within(pattern, normalise(text)) <= max(1, len(pattern) // 6)


def first_shown(text, phrases):
    return next((p for p in phrases if contains(text, p)), None)


def ocr(png_path, timeout=30):
    """tesseract's text of a screenshot. The picture is enlarged and inverted first: tesseract
    reads dark text on light ground in letters of about 30 pixels best, and the BIOS shows
    light text of 16 pixels on black."""
    prepared = subprocess.run(
        ["convert", png_path, "-colorspace", "Gray", "-negate", "-resize", "200%", "png:-"],
        check=True, capture_output=True, timeout=timeout).stdout
    # One thread: its own thread pool slows tesseract many times over when runs go side by side.
    result = subprocess.run(["tesseract", "stdin", "stdout", "--psm", "6"], input=prepared,
                            capture_output=True, timeout=timeout,
                            env=dict(os.environ, OMP_THREAD_LIMIT="1"))
    if result.returncode != 0:
        raise RuntimeError(f"tesseract failed on {png_path}: {result.stderr.decode(errors='replace')}")
    return result.stdout.decode(errors="replace")
