#!/usr/bin/env bash
# Small pictures of every kind the decoder reads, as the fuzzer's first inputs.
set -euo pipefail
dir=$1
mkdir -p "$dir"
cd "$dir"
scene=(-seed 1 -size 24x16 plasma:red-blue)
convert "${scene[@]}" -alpha set -channel A -evaluate set 60% +channel PNG32:alpha.png
convert "${scene[@]}" -colors 4 PNG8:palette.png
convert "${scene[@]}" -interlace JPEG -quality 70 progressive.jpg
convert "${scene[@]}" -quality 70 baseline.jpg
convert "${scene[@]}" -type TrueColor BMP3:true.bmp
convert "${scene[@]}" -colors 16 -type Palette -compress RLE BMP3:rle.bmp
convert "${scene[@]}" -define bmp:subtype=RGB565 BMP:bitfields.bmp
convert "${scene[@]}" -monochrome BMP3:mono.bmp
convert "${scene[@]}" -colors 8 -interlace GIF interlaced.gif
convert \( "${scene[@]}" -colors 8 \) \( -size 24x16 xc:red \) GIF87:frames.gif
