#!/usr/bin/env bash
# Writes the board.ini fuzzer's seed corpus into DIR: the hand-written samples of FOLDER and
# the board.ini of every generated board in BOARDS.
#   make_fuzz_seeds.sh FOLDER BOARDS DIR
set -euo pipefail
cp "$1"/* "$3"/
for ini in "$2"/*/board.ini; do
  cp "$ini" "$3/$(basename "$(dirname "$ini")").ini"
done
