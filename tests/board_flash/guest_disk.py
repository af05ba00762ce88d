"""The small Linux an emulated board boots for the board flash test: an initramfs holding
busybox, lumora-rom with libflashrom and the job's /init, on a FAT16 disk that syslinux boots.

Everything comes from Debian's i386 packages unpacked by scripts/i386-parts.sh (PARTS_ROOT)
and from the host's syslinux and mtools; nothing is mounted.
"""

import gzip
import os
import shutil
import subprocess
from pathlib import Path

# The emulator's disk geometry: 63 sectors x 16 heads x 64 cylinders, one partition from
# sector 63 (the MBR's track).
SECTORS, HEADS, CYLINDERS = 63, 16, 64
PARTITION_START = 63
SYSLINUX_MBR = Path("/usr/lib/syslinux/mbr/mbr.bin")
# loglevel=4 keeps the kernel's chatter from cutting into the job's lines on the serial console.
KERNEL_COMMAND_LINE = "console=tty0 console=ttyS0,115200 iomem=relaxed acpi=force loglevel=4"
# syslinux greets on the serial line too: after a reset, that line is the sign that the BIOS
# came to the end of its POST and boots the disk again.
BOOT_LOADER_BANNER = "SYSLINUX"
LIBRARY_DIRS = ("lib/i386-linux-gnu", "usr/lib/i386-linux-gnu")


class GuestError(Exception):
    pass


def _run(argv, **kwargs):
    try:
        return subprocess.run(argv, check=True, capture_output=True, timeout=120, **kwargs)
    except FileNotFoundError:
        raise GuestError(f"{argv[0]} is not installed (bash scripts/install-deps.sh)")
    except subprocess.CalledProcessError as e:
        raise GuestError(f"{' '.join(map(str, argv))} failed: {e.stderr.decode(errors='replace').strip()}")


def _needed(binary):
    """The shared libraries an i386 ELF file names."""
    out = _run(["objdump", "-p", str(binary)]).stdout.decode()
    return [line.split()[1] for line in out.splitlines() if line.strip().startswith("NEEDED")]


def _library(parts_root, name):
    for folder in LIBRARY_DIRS:
        path = parts_root / folder / name
        if path.exists():
            return path
    raise GuestError(f"{name} is not in the unpacked i386 packages {parts_root} (scripts/i386-parts.sh)")


def kernel_path(parts_root):
    kernels = sorted((parts_root / "boot").glob("vmlinuz-*-686"))
    if not kernels:
        raise GuestError(f"no i386 kernel in {parts_root}/boot (scripts/i386-parts.sh)")
    return kernels[-1]


def make_initramfs(parts_root, programs, init_script, data_files, out):
    """A gzip'd newc cpio of busybox, the programs (host paths, put in /bin) with every library
    they need, /init and the data files (name -> host path, put in /data)."""
    parts_root = Path(parts_root)
    tree = Path(str(out) + ".tree")
    shutil.rmtree(tree, ignore_errors=True)
    for folder in ("bin", "dev", "proc", "sys", "tmp", "data", "lib/i386-linux-gnu"):
        (tree / folder).mkdir(parents=True)
    busybox = parts_root / "bin" / "busybox"
    if not busybox.exists():
        raise GuestError(f"no i386 busybox in {parts_root} (scripts/i386-parts.sh)")
    shutil.copyfile(busybox, tree / "bin" / "busybox")
    pending = []
    for program in programs:
        program = Path(program)
        if not program.exists():
            raise GuestError(f"no {program}")
        shutil.copyfile(program, tree / "bin" / program.name)
        pending.append(program)
    copied = set()
    while pending:
        for name in _needed(pending.pop()):
            if name in copied:
                continue
            copied.add(name)
            library = _library(parts_root, name)
            shutil.copyfile(library, tree / "lib/i386-linux-gnu" / name)
            pending.append(library)
    # The programs' loader path.
    os.symlink("i386-linux-gnu/ld-linux.so.2", tree / "lib" / "ld-linux.so.2")
    for name, path in data_files.items():
        shutil.copyfile(path, tree / "data" / name)
    (tree / "init").write_text(init_script)
    for path in [tree / "init", *(tree / "bin").iterdir(), *(tree / "lib/i386-linux-gnu").iterdir()]:
        path.chmod(0o755)
    listing = "\n".join(str(p.relative_to(tree)) for p in sorted(tree.rglob("*"))) + "\n"
    archive = _run(["cpio", "-o", "-H", "newc", "--quiet", "-R", "0:0"], input=listing.encode(), cwd=tree).stdout
    Path(out).write_bytes(gzip.compress(archive, 6))
    shutil.rmtree(tree)
    return Path(out)


def make_disk(kernel, initramfs, out):
    """A raw disk of the emulator's geometry: syslinux's MBR, one bootable FAT16 partition
    holding the kernel, the initramfs and syslinux.cfg."""
    out = Path(out)
    sectors = SECTORS * HEADS * CYLINDERS
    with open(out, "wb") as disk:
        disk.truncate(sectors * 512)
    if not SYSLINUX_MBR.exists():
        raise GuestError(f"no {SYSLINUX_MBR} (package syslinux-common: bash scripts/install-deps.sh)")
    mbr = bytearray(512)
    mbr[:440] = SYSLINUX_MBR.read_bytes()[:440]
    # One active FAT16 (LBA-less, type 6) partition from sector 63 to the end, with its CHS.
    size = sectors - PARTITION_START
    end_c, end_h, end_s = CYLINDERS - 1, HEADS - 1, SECTORS
    entry = bytes([0x80, 1, 1, 0, 0x06, end_h, ((end_c >> 2) & 0xC0) | end_s, end_c & 0xFF])
    entry += PARTITION_START.to_bytes(4, "little") + size.to_bytes(4, "little")
    mbr[446:462] = entry
    mbr[510:512] = b"\x55\xaa"
    with open(out, "r+b") as disk:
        disk.write(mbr)
    at = f"{out}@@{PARTITION_START * 512}"
    env = dict(os.environ, MTOOLS_SKIP_CHECK="1")
    _run(["mformat", "-i", at, "-T", str(size), "-h", str(HEADS), "-s", str(SECTORS),
          "-H", str(PARTITION_START), "::"], env=env)
    _run(["syslinux", "-t", str(PARTITION_START * 512), "-i", str(out)])
    config = out.parent / "syslinux.cfg"
    config.write_text(f"SERIAL 0 115200\nDEFAULT linux\nPROMPT 0\nTIMEOUT 0\nLABEL linux\n  KERNEL vmlinuz\n"
                      f"  APPEND initrd=initrd.gz {KERNEL_COMMAND_LINE}\n")
    for source, name in ((kernel, "vmlinuz"), (initramfs, "initrd.gz"), (config, "syslinux.cfg")):
        _run(["mcopy", "-i", at, str(source), f"::{name}"], env=env)
    return out
