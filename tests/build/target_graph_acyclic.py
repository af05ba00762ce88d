#!/usr/bin/env python3
"""The CMake target graph of the source tree has no cycle: libraries link downward only.

Configures the tree afresh in a temporary folder with --graphviz and searches the graph for a
cycle between two or more targets. (An executable's edge to itself, which test discovery's
post-build step adds, is not a link between layers.)"""
import re
import subprocess
import sys
import tempfile
from collections import defaultdict


def read_graph(dot_path):
    labels, edges = {}, defaultdict(set)
    node = re.compile(r'\s*"(node\d+)" \[ label = "([^"]+)"')
    edge = re.compile(r'\s*"(node\d+)" -> "(node\d+)"')
    with open(dot_path) as dot:
        for line in dot:
            if m := node.match(line):
                labels[m.group(1)] = m.group(2)
            elif m := edge.match(line):
                if m.group(1) != m.group(2):
                    edges[m.group(1)].add(m.group(2))
    return labels, edges


def find_cycle(labels, edges):
    state, path = {}, []

    def visit(u):
        state[u] = "open"
        path.append(u)
        for v in sorted(edges[u]):
            if state.get(v) == "open":
                return path[path.index(v):] + [v]
            if v not in state and (cycle := visit(v)):
                return cycle
        path.pop()
        state[u] = "done"
        return None

    for u in sorted(labels):
        if u not in state and (cycle := visit(u)):
            return [labels.get(n, n) for n in cycle]
    return None


def main():
    source = sys.argv[1]
    with tempfile.TemporaryDirectory() as build:
        subprocess.run(["cmake", "-S", source, "-B", build, f"--graphviz={build}/targets.dot",
                        "-DLUMORA_BENCH=ON"], check=True, stdout=subprocess.DEVNULL)
        labels, edges = read_graph(f"{build}/targets.dot")
    if not labels:
        print("FAIL: the graph lists no target")
        return 1
    cycle = find_cycle(labels, edges)
    if cycle:
        print("FAIL: targets link one another in a loop: " + " -> ".join(cycle))
        return 1
    print(f"PASS: {len(labels)} targets, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
