#!/usr/bin/env bash
# The picture library in the Win32 program: prepares real pictures under Wine byte for byte as
# the native build does, with the same verdicts, and imports only what Windows 98 SE to XP
# have.
# Usage: prepare_under_wine.sh EMULATOR WIN32_PROGRAM NATIVE_PROGRAM OBJDUMP ALLOWED_IMPORTS KORVOCLIBA_DLL
set -euo pipefail
emulator=$1 win32=$2 native=$3 objdump=$4 allowed=$5 library=$6
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir native win32
convert -seed 1 -size 800x600 plasma:orange-purple \( -size 800x600 radial-gradient: -negate \) \
  -compose CopyOpacity -composite PNG32:alpha.png
convert -seed 2 -size 1024x768 plasma:skyblue-darkgreen -quality 85 -interlace JPEG progressive.jpg
convert -seed 4 -size 320x240 plasma:gold-navy -colors 100 -type Palette -compress RLE BMP3:rle.bmp
convert -seed 5 -size 500x400 plasma:red-green -colors 200 -interlace GIF interlaced.gif
pictures=(alpha.png progressive.jpg rle.bmp interlaced.gif)

"$native" logo native "${pictures[@]}" > native.txt
"$emulator" "$win32" logo win32 "${pictures[@]}" | tr -d '\r' > win32.txt
failures=0
if ! diff native.txt win32.txt; then echo "FAIL: the verdicts differ"; failures=$((failures + 1)); fi
for picture in "${pictures[@]}"; do
  ours=win32/${picture%.*}.gif theirs=native/${picture%.*}.gif
  if cmp -s "$ours" "$theirs"; then
    echo "ok: $picture: $(identify -format '%W %H %w %h %X %Y %k colours' "$ours"), the same bytes in both trees"
  else
    echo "FAIL: $picture: the Win32 and native programs prepare different files"; failures=$((failures + 1))
  fi
done
bash "$here/../release/check_xp_imports.sh" "$objdump" "$allowed" "$library" "$win32" || failures=$((failures + 1))
exit $((failures > 0))
