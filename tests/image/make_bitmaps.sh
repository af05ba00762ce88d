#!/usr/bin/env bash
# Makes the pictures the Win32 check test loads through the platform: 640x480 BMPs of every
# depth ImageMagick writes, an 800x600 one, a file that is no bitmap, and a GIF87a picture.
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
