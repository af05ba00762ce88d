#!/usr/bin/env python3
"""End-to-end scenarios under Wine of what keeps a user's BIOS safe from the program's own
slips, one per run:

    safety_scenarios.py NAME   (environment: LUMORA_SOURCE_DIR, LUMORA_BIN_DIR, LUMORA_BOARDS_DIR,
                                LUMORA_WINTEST, LUMORA_OPEN_FILE, LUMORA_NATIVE_BIN)

Each scenario runs the real program on a fresh copy of a generated board, in a Wine prefix copy
of its own."""

import sys
import time
from pathlib import Path

here = Path(__file__).resolve().parent
sys.path.insert(0, str(here.parent / "e2e"))
sys.path.insert(0, str(here.parent / "e2e_update"))
from lumora_e2e import (DIALOG_CLASS, GAUGE, GAUGE_RED, MAIN_CLASS, MAIN_TITLE, PANEL, VALUE_COLOUR,  # noqa: E402
                        check, private_wine, run_scenario, scenario_registry)
from update_scenarios import LOAD_BUTTON, UPDATE_BUTTON, exit_without_flash  # noqa: E402

BASTION_BUTTON = (414, 316)

SCENARIOS, scenario = scenario_registry()


def no_dialog_for(h, seconds):
    """No dialog or message box of the program shows within the time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        rc, lines = h.wintest("list")
        dialogs = [f for k, f in lines if f.get("class") == DIALOG_CLASS and f.get("visible", "1") == "1"]
        check(not dialogs, f"a dialog opened: {dialogs}")
        time.sleep(0.2)


@scenario
def stale_input(wine, make):
    """Clicks on Load Image, Update to BIOS and Bastion BIOS and presses of Enter and Space, all
    given while the start-up phases are shown, change nothing once the program is
    ready: no dialog opens and both ROM files stay as they were."""
    with make("default") as h:
        p = h.start()
        check(h.wait_window(MAIN_TITLE, MAIN_CLASS, 30) is not None, "the main window did not appear")
        # Rounds of input while the dumps fill the gauge and one more once it is full: the analysis
        # that follows keeps the program busy for seconds, so none of it can come after the
        # program is ready.
        while_busy = 0
        for _ in range(60):
            if h.count_colour(PANEL, VALUE_COLOUR, 48) >= 40:
                break
            dumping = h.count_colour(GAUGE, GAUGE_RED, 24) > 0
            clicks = [a for x, y in (LOAD_BUTTON, UPDATE_BUTTON, BASTION_BUTTON)
                      for a in ("move", x, y, "ldown", x, y, "lup", x, y)]
            h.wintest("mouse", MAIN_TITLE, *clicks, "--class", MAIN_CLASS)
            h.wintest("type", "return", "space", "return")
            while_busy += 1
            if not dumping:
                break
        check(while_busy >= 1, "no input reached the busy phases")
        h.wait_ready()
        no_dialog_for(h, 3.0)
        exit_without_flash(h, p)


if __name__ == "__main__":
    sys.exit(run_scenario(sys.argv, SCENARIOS, private_wine))
