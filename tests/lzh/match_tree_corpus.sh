#!/usr/bin/env bash
# The match tree against the plain tree on every generated input: the board images and
# artwork of the native tree, the golden archives' inputs (left in GOLDEN_WORK by the golden
# test) and the benchmark's inputs (made here).
# usage: match_tree_corpus.sh CHECK NATIVE_DIR GOLDEN_DIR GOLDEN_WORK BENCH_INPUTS_SCRIPT WORK_DIR
set -euo pipefail
check=$1 native=$2 golden=$3 goldenWork=$4 benchInputs=$5 work=$6
files=()
for dir in "$native/boards" "$native/artwork"; do
  [ -d "$dir" ] || { echo "FAIL: no $dir: build the native tree first" >&2; exit 1; }
  while IFS= read -r f; do files+=("$f"); done < <(find "$dir" -type f -size +0 | LC_ALL=C sort)
done
while IFS=$'\t' read -r name _; do
  case $name in '#'*) continue ;; esac
  [ -f "$goldenWork/$name" ] || { echo "FAIL: no $goldenWork/$name: run lzh_golden_archives first" >&2; exit 1; }
  files+=("$goldenWork/$name")
done < "$golden/expected.tsv"
rm -rf "$work" && mkdir -p "$work"
bash "$benchInputs" "$work"
files+=("$work"/*)
exec "$check" "${files[@]}"
