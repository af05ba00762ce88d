#!/usr/bin/env python3
"""Pairs two builds of lzh_bench on the same files: runs them in turn, A B A B ..., and
prints for each file the encode and decode throughput of each build and the ratio new/old
of each pair, as min, median and max, so a comparison holds while the machine's speed drifts.

    python3 bench/lzh/compare_lzh_bench.py OLD_LZH_BENCH NEW_LZH_BENCH FILE... [--pairs N]
"""

import argparse
import statistics
import subprocess
import sys


def run(bench, files):
    """{file: (encode MB/s, decode MB/s, packed bytes)} from one lzh_bench run."""
    out = subprocess.run([bench, *files], capture_output=True, text=True, check=True).stdout
    result = {}
    for line in out.splitlines()[1:]:
        fields = line.split()
        if len(fields) == 6 and fields[0] in files:
            result[fields[0]] = (float(fields[4]), float(fields[5]), int(fields[2]))
    return result


def spread(values):
    return f"{min(values):8.2f} {statistics.median(values):8.2f} {max(values):8.2f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("files", nargs="+")
    parser.add_argument("--pairs", type=int, default=5)
    args = parser.parse_args()
    pairs = [(run(args.old, args.files), run(args.new, args.files)) for _ in range(args.pairs)]
    print(f"{args.pairs} pairs; each figure min median max")
    for f in args.files:
        if any(old[f][2] != new[f][2] for old, new in pairs):
            sys.exit(f"{f}: the two builds write different sizes")
        for what, k in (("encode", 0), ("decode", 1)):
            old = [o[f][k] for o, _ in pairs]
            new = [n[f][k] for _, n in pairs]
            ratio = [n[f][k] / o[f][k] for o, n in pairs]
            print(f"{f:20} {what}  old MB/s {spread(old)} | new MB/s {spread(new)} | new/old {spread(ratio)}")


if __name__ == "__main__":
    main()
