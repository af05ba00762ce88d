#!/usr/bin/env bash
# LH5 codec benchmark: a 1 MiB executable-like file (a real binary cut to 1 MiB) and a
# ~300 KB 256-colour picture. Runs lzh_bench in-process, then times whole programs side by
# side: lh5 pack against jlha packing, lh5 expand against lhasa and jlha extracting.
# usage: bench/lzh/run_lzh_bench.sh [BUILD_DIR]   (default build/native)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/native}
lh5=$build/bin/lh5
bench=$build/bench/lzh/lzh_bench
[ -x "$bench" ] || bench=$build/bin/lzh_bench
for tool in "$lh5" "$bench"; do [ -x "$tool" ] || { echo "missing $tool (build it first)" >&2; exit 1; }; done
for peer in jlha lhasa /usr/bin/convert; do command -v "$peer" >/dev/null || { echo "missing $peer" >&2; exit 1; }; done

work=$(mktemp -d /tmp/lzh-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The first ELF program in /usr/bin of at least 1 MiB, cut to exactly 1 MiB.
binary=
for candidate in /usr/bin/*; do
  [ -f "$candidate" ] && [ "$(stat -L -c %s "$candidate")" -ge 1048576 ] || continue
  [ "$(head -c 4 "$candidate" | tail -c 3)" = "ELF" ] && { binary=$candidate; break; }
done
[ -n "$binary" ] || { echo "no binary of 1 MiB in /usr/bin" >&2; exit 1; }
head -c 1048576 "$binary" > program.bin
/usr/bin/convert -seed 7 -size 640x480 plasma:fractal -colors 256 -compress none -type Palette BMP3:picture.bmp
echo "inputs: program.bin (first 1 MiB of $binary), picture.bmp ($(stat -c %s picture.bmp) bytes)"
echo

echo "== in process (lzh_bench) =="
"$bench" program.bin picture.bmp
echo

# Best wall time of 7 runs of a command, in milliseconds.
best_ms() {
  local best=999999 t0 t1 ms
  for _ in 1 2 3 4 5 6 7; do
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    ms=$(( (t1 - t0) / 1000 ))
    [ "$ms" -lt "$best" ] && best=$ms
  done
  awk -v us="$best" 'BEGIN { printf "%.1f", us / 1000 }'
}

echo "== whole programs (best of 7, milliseconds) =="
printf "%-12s %10s %10s %8s | %11s %10s %10s %8s\n" file "lh5 pack" "jlha pack" speedup "lh5 expand" "lhasa x" "jlha x" speedup
for f in program.bin picture.bmp; do
  "$lh5" pack "$f" "$f.lzh" >/dev/null
  rm -f "$f.j.lzh"; jlha cqo5 "$f.j.lzh" "$f" >/dev/null
  mkdir -p x
  pack_ours=$(best_ms "$lh5" pack "$f" "$f.lzh")
  pack_jlha=$(best_ms sh -c "rm -f '$f.j.lzh'; jlha cqo5 '$f.j.lzh' '$f'")
  exp_ours=$(best_ms "$lh5" expand "$f.lzh" 0 "$f.out")
  exp_lhasa=$(best_ms sh -c "cd x && lhasa xqf '../$f.lzh'")
  exp_jlha=$(best_ms sh -c "cd x && jlha xqf '../$f.lzh'")
  cmp -s "$f" "$f.out" || { echo "lh5 expand of $f differs" >&2; exit 1; }
  cmp -s "$f" "x/$f" || { echo "peer extraction of $f differs" >&2; exit 1; }
  faster=$(awk -v a="$exp_lhasa" -v b="$exp_jlha" 'BEGIN { print (a < b) ? a : b }')
  printf "%-12s %10s %10s %7.1fx | %11s %10s %10s %7.1fx\n" "$f" "$pack_ours" "$pack_jlha" \
    "$(awk -v a="$pack_jlha" -v b="$pack_ours" 'BEGIN { print a / b }')" \
    "$exp_ours" "$exp_lhasa" "$exp_jlha" "$(awk -v a="$faster" -v b="$exp_ours" 'BEGIN { print a / b }')"
  printf "%-12s sizes: ours %s, jlha %s bytes\n" "" "$(stat -c %s "$f.lzh")" "$(stat -c %s "$f.j.lzh")"
done
echo

if command -v valgrind >/dev/null; then
  echo "== heap of lh5 pack (valgrind massif, peak) =="
  for f in program.bin picture.bmp; do
    valgrind --tool=massif --massif-out-file=massif.out "$lh5" pack "$f" "$f.m.lzh" >/dev/null 2>&1
    peak=$(grep -E '^mem_heap_B=' massif.out | cut -d= -f2 | sort -n | tail -1)
    echo "$f: peak heap $peak bytes ($(awk -v b="$peak" 'BEGIN { printf "%.1f", b / 1024 }') KiB), whole program"
  done
fi
