"""Reads the emulator's own source for what a board loads: its machine table
(src/machine/machine_table.c) names each board, its init function and its device, and the
board's init function or the BIOS list of its device names the ROM files, under
roms/machines/<folder>/. The folder is often, not always, the machine's name, and a board with
a choice of BIOS versions loads the file of the version chosen in its device's section.
"""

import re
from dataclasses import dataclass
from pathlib import Path
from typing import Optional


@dataclass(frozen=True)
class BiosVersion:
    internal_name: str
    files: tuple          # ROM paths relative to the ROM folder ("machines/<folder>/<file>")
    size: Optional[int] = None   # the bytes it loads


@dataclass(frozen=True)
class TableMachine:
    internal_name: str
    name: str             # the name the emulator shows
    init: str
    device: Optional[str]             # the device variable holding the BIOS list, if any
    device_section: Optional[str]     # the configuration section of that device (its .name)
    files: tuple                      # ROM paths the init function names itself
    size: Optional[int]               # the bytes the init function loads from them
    versions: tuple                   # BiosVersion per choice of the device's BIOS list
    default_version: Optional[str]
    cpu_package: Optional[str] = None  # CPU_PKG_...
    ram_kb: tuple = ()                 # (least, most) memory it takes


_ENTRY = re.compile(r'\.name\s*=\s*"((?:[^"\\]|\\.)*)",\s*\.internal_name\s*=\s*"([^"]+)"(.*?)\.aliases', re.S)
_FIELD = r"\.{}\s*=\s*&?([A-Za-z0-9_]+)"
_ROM_PATH = re.compile(r'"roms/(machines/[^"]+)"')


def _field(text, name):
    m = re.search(_FIELD.format(name), text)
    return m.group(1) if m and m.group(1) != "NULL" else None


def _function_body(sources, name):
    """The text of a C function definition `int\\nname(...)` up to the next line that starts
    with `}`."""
    pattern = re.compile(r"^\w[\w\s\*]*?\b" + re.escape(name) + r"\s*\([^;{]*\)\s*\{(.*?)^\}", re.S | re.M)
    for text in sources:
        m = pattern.search(text)
        if m:
            return m.group(1)
    return ""


def _device(sources, variable):
    """(configuration section name, configuration variable) of `const device_t variable = {...}`."""
    pattern = re.compile(r"const\s+device_t\s+" + re.escape(variable) + r"\s*=\s*\{(.*?)\n\};", re.S)
    for text in sources:
        m = pattern.search(text)
        if m:
            body = m.group(1)
            name = re.search(r'\.name\s*=\s*"((?:[^"\\]|\\.)*)"', body)
            return (name.group(1) if name else None), _field(body, "config")
    return None, None


def _bios_list(sources, config):
    """(default internal name, BiosVersion per entry) of a device configuration's BIOS list."""
    pattern = re.compile(r"device_config_t\s+" + re.escape(config) + r"\s*\[\]\s*=\s*\{(.*?)\n\};", re.S)
    for text in sources:
        m = pattern.search(text)
        if not m:
            continue
        body = m.group(1)
        bios = re.search(r'\.name\s*=\s*"bios".*?\.default_string\s*=\s*"([^"]*)"(.*?)\.files_no\s*=\s*0\s*\}', body,
                         re.S)
        if not bios:
            return None, ()
        versions = []
        for entry in re.finditer(r'\.internal_name\s*=\s*"([^"]+)"(.*?)\.files\s*=\s*\{([^}]*)\}', bios.group(2), re.S):
            size = re.search(r"\.size\s*=\s*(\d+)", entry.group(2))
            versions.append(BiosVersion(entry.group(1), tuple(_ROM_PATH.findall(entry.group(3))),
                                        int(size.group(1)) if size else None))
        return bios.group(1), tuple(versions)
    return None, ()


def read_machine_table(source_dir):
    """Every machine of the emulator source at source_dir (the folder holding src/), by
    internal name."""
    machine_dir = Path(source_dir) / "src" / "machine"
    table = (machine_dir / "machine_table.c").read_text(errors="replace")
    sources = [p.read_text(errors="replace") for p in sorted(machine_dir.glob("m_*.c"))]
    machines = {}
    for m in _ENTRY.finditer(table):
        name, internal, rest = m.group(1), m.group(2), m.group(3)
        init, device = _field(rest, "init"), _field(rest, "device")
        if not init:
            continue
        body = _function_body(sources, init)
        files = tuple(_ROM_PATH.findall(body))
        loaded = re.search(r'bios_load_\w+\(\s*"roms/[^"]+",\s*0x[0-9a-fA-F]+,\s*(\d+)', body)
        section = default = None
        versions = ()
        if device:
            section, config = _device(sources, device)
            if config:
                default, versions = _bios_list(sources, config)
        package = re.search(r"\.package\s*=\s*([A-Z0-9_| ]+?)\s*,", rest)
        ram = re.search(r"\.ram\s*=\s*\{\s*\.min\s*=\s*(\d+),\s*\.max\s*=\s*(\d+)", rest)
        machines[internal] = TableMachine(internal, name, init, device, section, files,
                                          int(loaded.group(1)) if loaded else None, versions, default,
                                          package.group(1) if package else None,
                                          (int(ram.group(1)), int(ram.group(2))) if ram else ())
    return machines


def rom_size(machine, bios=None):
    """The bytes a machine of the table loads as its BIOS, None when the source does not say."""
    if machine.versions:
        chosen = bios or machine.default_version
        return next((v.size for v in machine.versions if v.internal_name == chosen), None)
    return machine.size


def rom_files(machine, bios=None):
    """The ROM paths a machine of the table loads with the BIOS version bios (its default
    when None)."""
    if machine.versions:
        chosen = bios or machine.default_version
        for version in machine.versions:
            if version.internal_name == chosen:
                return version.files
        return ()
    return machine.files
