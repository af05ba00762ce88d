#!/usr/bin/env bash
# Writes the seed corpus of one LH5 fuzzer (decode or roundtrip) into DIR: real files (source
# text, pictures from ImageMagick, pieces of a generated board's ROM) and, for the decoder,
# their archives as jlha and lh5 pack write them.
#   make_fuzz_seeds.sh SEEDS_PROGRAM LH5 TEXT ROM decode|roundtrip DIR
set -euo pipefail
seeds=$1 lh5=$2 text=$3 rom=$4 mode=$5 dir=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -c 20000 "$text" >"$work/text"
/usr/bin/convert -size 160x120 gradient:red-blue -colors 64 GIF:"$work/picture.gif"
/usr/bin/convert -size 96x64 gradient:green-yellow -type TrueColor BMP3:"$work/picture.bmp"
head -c 32768 "$rom" >"$work/modules"
tail -c 8192 "$rom" >"$work/boot"
files=(text picture.gif picture.bmp modules boot)
if [ "$mode" = roundtrip ]; then
  "$seeds" roundtrip "${files[@]/#/$work/}" "$dir"
  exit
fi
cd "$work"
archives=()
for f in "${files[@]}"; do
  jlha cqo5 "$f.jlha.lzh" "$f"
  "$lh5" pack "$f" "$f.lh5.lzh" >/dev/null
  archives+=("$work/$f.jlha.lzh" "$work/$f.lh5.lzh")
done
jlha c1qo5 text.level1.lzh text  # level 1 with extended headers
jlha cqz picture.stored.lzh picture.bmp
"$seeds" decode "${archives[@]}" "$work/text.level1.lzh" "$work/picture.stored.lzh" "$dir"
