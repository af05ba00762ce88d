#!/usr/bin/env bash
# LH5 codec benchmark on the inputs make_bench_inputs.sh writes (1 MiB of a program, 16 MiB
# of programs, 8 MiB of text, a ~300 KB 256-colour picture, 4 MiB of zeros). Runs lzh_bench
# in-process, then times whole programs side by side: lh5 pack against jlha packing, lh5
# expand against lhasa and jlha extracting.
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

bash "$root/bench/lzh/make_bench_inputs.sh" .
inputs="program.bin binaries.bin text.txt picture.bmp zeros.bin"
echo "inputs: $(for f in $inputs; do printf '%s (%s bytes) ' "$f" "$(stat -c %s "$f")"; done)"
echo

echo "== in process (lzh_bench) =="
"$bench" $inputs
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
for f in $inputs; do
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

echo "== 64 MiB of zeros: lh5 expand against a plain copy (best of 7, milliseconds) =="
# The copy reads and writes every byte (no sparse or reflink shortcut); the goal is 3x at most.
head -c 67108864 /dev/zero > zeros64.bin
"$lh5" pack zeros64.bin zeros64.lzh >/dev/null
copy_ms=$(best_ms sh -c "cat zeros64.bin > zeros64.copy")
expand_ms=$(best_ms "$lh5" expand zeros64.lzh 0 zeros64.out --max-size 67108864)
cmp -s zeros64.bin zeros64.out || { echo "lh5 expand of zeros64.bin differs" >&2; exit 1; }
printf "copy %s, lh5 expand %s: %sx a plain copy\n" "$copy_ms" "$expand_ms" \
  "$(awk -v a="$expand_ms" -v b="$copy_ms" 'BEGIN { printf "%.2f", a / b }')"
rm -f zeros64.bin zeros64.lzh zeros64.copy zeros64.out
echo

if command -v valgrind >/dev/null; then
  echo "== heap of lh5 pack (valgrind massif, peak) =="
  # The codec takes its memory once, whatever the input's size: the small inputs show it.
  for f in program.bin picture.bmp; do
    valgrind --tool=massif --massif-out-file=massif.out "$lh5" pack "$f" "$f.m.lzh" >/dev/null 2>&1
    peak=$(grep -E '^mem_heap_B=' massif.out | cut -d= -f2 | sort -n | tail -1)
    echo "$f: peak heap $peak bytes ($(awk -v b="$peak" 'BEGIN { printf "%.1f", b / 1024 }') KiB), whole program"
  done
fi
