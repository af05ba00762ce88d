"""Starts BIOS images on emulated boards and tells a start from a stop by their screens."""
