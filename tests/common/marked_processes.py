"""The processes one test run started, found by the environment variable LUMORA_RUN_MARK that
the run gives them and their children inherit: what is left of them after a run is a leak."""

import os
import signal
import time
from pathlib import Path


def marked_processes(mark):
    """(pid, name) of each live process that inherited LUMORA_RUN_MARK=mark."""
    needle = f"LUMORA_RUN_MARK={mark}".encode()
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            environ = (entry / "environ").read_bytes()
            state = (entry / "stat").read_text().rsplit(")", 1)[1].split()[0]
            name = (entry / "comm").read_text().strip()
        except OSError:
            continue
        if state != "Z" and needle in environ.split(b"\0"):
            found.append((int(entry.name), name))
    return found


def processes_left(mark, seconds=15):
    """The marked processes still alive after seconds of waiting for them to end; each is killed
    then, so that a leak fails its test without outliving it."""
    deadline = time.monotonic() + seconds
    while marked_processes(mark) and time.monotonic() < deadline:
        time.sleep(0.2)
    left = marked_processes(mark)
    for pid, _ in left:
        os.kill(pid, signal.SIGKILL)
    return left
