"""The chip job the guest's /init runs: named steps of lumora-rom commands on the board's own
chip, each framed on the serial console so the harness can tell them apart:

    @@step NAME                      before the step
    @@status NAME RC                 a command's exit status (a step may run several)
    @@sha NAME WHOLE OUTSIDE         SHA-256 of a file the step made, whole and with the
                                     area the BIOS rewrites at each start zeroed
    @@end reset|halt                 the job is over; the board is reset or halted

The files a step reads and makes are in /data; lumora-rom keeps its backups in
/data/home/lumora/backup.
"""

# flashrom's laptop guard stops the probe on boards without SMBIOS tables; these are desktops.
PROGRAMMER = "internal:laptop=this_is_not_a_laptop"

PRELUDE = r"""#!/bin/busybox sh
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
exec >/dev/ttyS0 2>&1 </dev/null
echo "@@init $(cut -d' ' -f1 /proc/uptime)"
export XDG_DATA_HOME=/data/home HOME=/data
P={programmer}
PIC=/data/{picture}
TARGET=--{target}
AREA_START={area_start}
AREA_BLOCKS={area_blocks}
run() {{ name=$1; shift; "$@"; echo "@@status $name $?"; }}
outside() {{
  cp "$1" /tmp/outside && dd if=/dev/zero of=/tmp/outside bs=64 seek=$AREA_START count=$AREA_BLOCKS conv=notrunc 2>/dev/null &&
    sha256sum /tmp/outside | cut -d' ' -f1
}}
sha() {{ echo "@@sha $1 $(sha256sum "$2" | cut -d' ' -f1) $(outside "$2")"; }}
chipsha() {{ rm -f /tmp/now.bin; lumora-rom read --chip $P /tmp/now.bin >/dev/null 2>&1 && sha "$1" /tmp/now.bin; }}
backup_of() {{ for f in /data/home/lumora/backup/*; do cmp -s "$f" "$1" && echo "$f" && return; done; }}
"""

# Each step: the shell lines it runs. A step's files are named after it, so a step may come
# twice; the later one overwrites them.
STEPS = {
    # The probe without the override: flashrom's laptop guard finds no chip.
    "laptop_guard": "run info lumora-rom info --chip internal",
    # flashrom's own probe of the board, for what it tells of the board.
    "flashrom_probe": "run flashrom flashrom -p internal",
    # The chip's own read, the content every later step is measured against.
    "read": "run read lumora-rom read --chip $P /data/chip.bin\nsha chip /data/chip.bin",
    # The picture put on the chip, what put makes of the chip's own read, and the chip after.
    "put": "\n".join([
        "run put lumora-rom put --chip $P $TARGET $PIC --prepared-out /data/prepared.gif --yes",
        "run expected lumora-rom put /data/chip.bin $TARGET $PIC -o /data/expected.bin",
        "sha expected /data/expected.bin",
        "chipsha after_put",
    ]),
    # The backup of the chip's own read written back.
    "restore": "\n".join([
        'B=$(backup_of /data/chip.bin); echo "backup: $B"',
        'run write lumora-rom write --chip $P "$B" --yes',
        "chipsha after_restore",
    ]),
    # A write that the chip fails: the course's JSON says what the chip holds.
    "put_fails": "\n".join([
        "run put lumora-rom put --chip $P $TARGET $PIC --yes --json",
        "chipsha after_put",
    ]),
    # The board's vendor image written (it differs from the chip in two blocks: the picture's
    # and the BIOS's own area), cut short by SIGKILL once the second block is under way, so that
    # the chip holds neither image; the next chip command names the cut-short write and its way
    # back, which is then run.
    "cut_short": "\n".join([
        # Its output read through a FIFO by the shell itself: the kill (a builtin) follows the line
        # at once, before the second block's erase has gone far.
        "rm -f /tmp/cut.fifo; mkfifo /tmp/cut.fifo",
        "lumora-rom write --chip $P /data/image.bin --yes >/tmp/cut.fifo 2>&1 &",
        "W=$!",
        'while read -r line; do echo "$line"; case "$line" in "writing: block 2 of"*) kill -9 $W; break;; esac; done </tmp/cut.fifo',
        'wait $W; echo "@@status cut $?"; ls /data/home/lumora/backup',
        # info is the next chip command: the chip's hash is taken after it, by a read that would
        # itself have found (and, on a whole chip, ended) the record.
        "run next lumora-rom info --chip $P >/tmp/next.log 2>&1; cat /tmp/next.log",
        "chipsha after_cut",
        "WAY=$(grep -o 'lumora-rom write --chip [^ ]* [^ ]*' /tmp/next.log | head -1 | sed 's/[.;,]$//')",
        'echo "way back: $WAY"',
        'if [ -n "$WAY" ]; then run way_back sh -c "$WAY --yes"; else echo "@@status way_back none"; fi',
        "chipsha after_way_back",
    ]),
}

# After the job the guest halts, once the serial line has sent the last line; for a reset the
# harness then resets the board (a reset the guest makes through port 0xCF9 or a triple fault
# powers the emulated board off instead). Before a reset the CMOS checksum is spoilt, so that a
# BIOS that stops on it holds its POST screen, with the picture, at its "Press F1".
SPOIL_CMOS_CHECKSUM = "\n".join(
    f"printf '\\{index:03o}' | dd of=/dev/port bs=1 seek=112 2>/dev/null; "
    f"printf '\\377' | dd of=/dev/port bs=1 seek=113 2>/dev/null" for index in (0x2E, 0x2F))
ENDINGS = {
    "reset": SPOIL_CMOS_CHECKSUM + "\nsync\necho '@@end reset'\nsleep 2\nhalt -f",
    "halt": "sync\necho '@@end halt'\nsleep 2\nhalt -f",
}


def init_script(steps, ending, bios_area, picture_name, target="epa"):
    """/init for the steps in order, then the ending; bios_area is (start, end) of the bytes the
    BIOS rewrites at each start, in 64-byte units; target is put's picture option (epa, logo)."""
    unknown = [s for s in steps if s not in STEPS]
    if unknown or ending not in ENDINGS:
        raise ValueError(f"unknown step or ending: {unknown or ending}")
    start, end = bios_area
    if start % 64 or end % 64:
        raise ValueError("the BIOS's own area must start and end on 64 bytes")
    lines = [PRELUDE.format(programmer=PROGRAMMER, picture=picture_name, target=target, area_start=start // 64, area_blocks=(end - start) // 64)]
    for step in steps:
        lines += [f"echo '@@step {step}'", STEPS[step]]
    lines.append(ENDINGS[ending])
    # Should reboot or halt return, the guest still ends without a kernel panic in the log.
    lines.append("while true; do sleep 60; done")
    return "\n".join(lines) + "\n"
