#!/usr/bin/env bash
# Makes the pictures the Win32 check test loads through the platform: 640x480 BMPs of every
# depth ImageMagick writes, an 800x600 one, a file that is no bitmap, a GIF87a picture and two
# bitmaps only the platform takes.
set -euo pipefail
dir=$1
convert=/usr/bin/convert
mkdir -p "$dir"
cd "$dir"
picture=(-size 640x480 gradient:red-blue)
"$convert" -size 640x480 gradient: -monochrome BMP3:depth1.bmp
"$convert" -size 640x480 gradient: -monochrome BMP2:os2.bmp
"$convert" "${picture[@]}" -colors 16 -type Palette BMP3:depth4.bmp
"$convert" "${picture[@]}" -type Palette -compress None BMP3:depth8.bmp
"$convert" "${picture[@]}" -type Palette -compress RLE BMP3:rle8.bmp
"$convert" "${picture[@]}" -type TrueColor -define bmp:subtype=RGB565 BMP:depth16.bmp
"$convert" "${picture[@]}" -type TrueColor BMP3:depth24.bmp
"$convert" "${picture[@]}" -alpha set -channel A -evaluate set 50% BMP:depth32.bmp
"$convert" -size 800x600 gradient:red-blue -type Palette -compress None BMP3:800x600.bmp
"$convert" "${picture[@]}" GIF:not-a-bitmap.bmp
"$convert" -size 64x48 gradient: gif87:gif87a.gif
# Two that the platform's bitmap loading takes but the picture decoder refuses, from the 4-bit
# one: a negative height (rows top-down) and a depth of 2 bits. Load Image and Update must
# judge them by one rule.
python3 - <<'PY'
import struct
bmp = bytearray(open("depth4.bmp", "rb").read())
top_down = bytearray(bmp)
struct.pack_into("<i", top_down, 22, -struct.unpack_from("<i", bmp, 22)[0])
open("top-down.bmp", "wb").write(top_down)
depth2 = bytearray(bmp)
struct.pack_into("<H", depth2, 28, 2)
open("depth2.bmp", "wb").write(depth2)
PY
