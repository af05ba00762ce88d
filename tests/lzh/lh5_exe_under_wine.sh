#!/usr/bin/env bash
# lh5.exe under Wine writes byte for byte the archives the native lh5 writes, and expands
# them back. usage: lh5_exe_under_wine.sh EMULATOR LH5_EXE NATIVE_LH5
set -euo pipefail
emulator=$1 exe=$2 native=$3
[ -x "$native" ] || { echo "native lh5 missing: $native" >&2; exit 1; }
work=$(mktemp -d /tmp/lh5-wine.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

head -c 300000 "$native" > program.bin
seq 1 40000 > numbers.txt
head -c 6000 /dev/urandom > random.bin
status=0
for f in program.bin numbers.txt random.bin; do
  "$native" pack "$f" "$f.native.lzh" >/dev/null
  "$emulator" "$exe" pack "$f" "$f.wine.lzh" >/dev/null
  if ! cmp -s "$f.native.lzh" "$f.wine.lzh"; then
    echo "FAIL: $f packs differently under Wine" >&2; status=1
  fi
  "$emulator" "$exe" expand "$f.native.lzh" 0 "$f.out"
  if ! cmp -s "$f" "$f.out"; then
    echo "FAIL: $f does not expand back under Wine" >&2; status=1
  fi
done
[ $status -eq 0 ] && echo "lh5.exe matches the native lh5 on all inputs"
exit $status
