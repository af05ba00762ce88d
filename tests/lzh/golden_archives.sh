#!/usr/bin/env bash
# lh5 pack writes, for each reference input, the archive of the size and SHA-256 that an
# independent writer and encoder give. usage: golden_archives.sh GOLDEN_DIR WORK_DIR LH5 [EMULATOR]
# GOLDEN_DIR holds expected.tsv and make-inputs.py, and is only read; when it does not hold
# the inputs they are made in WORK_DIR (once: the script takes half a minute, and its seeds
# are fixed, so inputs of the listed sizes are the ones it would make again).
set -euo pipefail
golden=$1 work=$2 lh5=$3 emulator=${4:-}
[ -d "$golden" ] && golden=$(cd "$golden" && pwd)
if [ ! -f "$golden/expected.tsv" ]; then
  echo "FAIL: no $golden/expected.tsv: put the shared folder beside the repository" >&2
  exit 1
fi
mkdir -p "$work"
# Whether folder $1 holds every input at its listed size.
holds_inputs() {
  local name bytes
  while IFS=$'\t' read -r name bytes _; do
    case $name in '#'*) continue ;; esac
    [ -f "$1/$name" ] && [ "$(stat -c %s "$1/$name")" = "$bytes" ] || return 1
  done < "$golden/expected.tsv"
}
inputs=$golden
if ! holds_inputs "$inputs"; then
  inputs=$work/inputs
  holds_inputs "$inputs" || python3 "$golden/make-inputs.py" "$inputs"
fi

status=0 count=0
cd "$work"
while IFS=$'\t' read -r name _ archiveBytes sha; do
  case $name in '#'*) continue ;; esac
  count=$((count + 1))
  cp "$inputs/$name" "$name"  # the stored name is the input's file name, without a folder
  rm -f "$name.lzh"
  if ! $emulator "$lh5" pack "$name" "$name.lzh" --name "$name" >/dev/null; then
    echo "FAIL: $name: lh5 pack failed" >&2; status=1; continue
  fi
  size=$(stat -c %s "$name.lzh")
  actual=$(sha256sum "$name.lzh" | cut -d' ' -f1)
  if [ "$size" != "$archiveBytes" ] || [ "$actual" != "$sha" ]; then
    echo "FAIL: $name: archive of $size bytes, sha256 $actual; expected $archiveBytes bytes, $sha" >&2
    status=1
  fi
done < "$golden/expected.tsv"
[ $count -gt 0 ] || { echo "FAIL: expected.tsv lists no input" >&2; exit 1; }
[ $status -eq 0 ] && echo "all $count archives match the reference sizes and SHA-256"
exit $status
