"""What a start or a stop looks like on the emulated screen, with no disks and CMOS defaults.

A BIOS has started when its POST has ended: it asks for F1 after the POST's errors (no floppy
drive, CMOS defaults), or has gone on to look for a boot device and found none. Texts of the
POST itself ("Press DEL to enter SETUP" from its first screen on) say nothing of its end: a BIOS
can stop half way. A stop is the boot block's checksum error, a screen that stays black, a
screen that no longer changes before the POST's end (a hang), or the emulator's own end.
"""

import enum

# The screens at the end of the POST; a board with a full-screen logo hides the POST behind it
# until the boot fails.
END_OF_POST_TEXTS = (
    "Press F1 to continue",
    "DISK BOOT FAILURE",
    "INSERT SYSTEM DISK",
    "Boot from",
)
# The boot block's answer to a system BIOS whose checksum byte is wrong.
CHECKSUM_ERROR_TEXT = "BIOS ROM checksum error"
# A screen unchanged this long before the POST's end is a hang: the POST's slowest still
# screen (a 486 board's search for a drive) lasts about 20 s. A black screen is given less:
# every board draws its first POST screen within seconds.
STILL_SECONDS = 35.0
BLACK_SECONDS = 20.0


class Outcome(enum.Enum):
    STARTS = "starts"
    CHECKSUM_ERROR = "checksum error"
    BLACK_SCREEN = "black screen"
    HANG = "hang"
    EMULATOR_ENDED = "emulator ended"
    STOPPED = "stop text"            # another text the caller named as a stop
    TIME_OUT = "time out"            # the screen kept changing without the POST's end

    @property
    def started(self):
        return self is Outcome.STARTS


def is_black(pixels):
    """Whether every dot of a screenshot is black (a screen the BIOS has not drawn on)."""
    return not any(pixels.rgb)
