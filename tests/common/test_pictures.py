"""Pictures the tests put into BIOS images."""

import subprocess


def generated_picture(path, width, height):
    """A picture no BIOS carries: colour fields, a disc and a bar, in any size."""
    w, h = width - 1, height - 1
    subprocess.run(["convert", "-size", f"{width}x{height}", "xc:#0000aa",
                    "-fill", "#ffff55", "-draw", f"rectangle 0,0 {w // 2},{h // 2}",
                    "-fill", "#aa0000", "-draw", f"rectangle {w // 2 + 1},{h // 2 + 1} {w},{h}",
                    "-fill", "#55ff55", "-draw", f"circle {w // 2},{h // 2} {w // 2},{h // 5}",
                    "-fill", "#ffffff", "-draw", f"rectangle 0,{h - h // 8} {w // 3},{h}",
                    str(path)], check=True, capture_output=True, timeout=60)
    return path
