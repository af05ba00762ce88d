#!/usr/bin/env bash
# Writes the picture fuzzer's seed corpus into DIR: the hand-made GIFs of FOLDER and real
# pictures from ImageMagick and giflib-tools, both the kinds the check accepts and the kinds
# it refuses (GIF87a, interlaced, local colour tables, too large, bitmaps).
#   make_fuzz_seeds.sh FOLDER DIR
set -euo pipefail
cp "$1"/* "$2"/
cd "$2"
convert=/usr/bin/convert
"$convert" -size 640x480 xc:navy -fill white -draw 'circle 320,240 320,400' -colors 4 GIF:full-screen.gif
"$convert" -size 136x84 gradient:red-blue -colors 16 GIF:skin.gif
"$convert" -size 64x48 gradient: -comment 'Lumora seed' GIF:comment.gif
"$convert" -size 40x30 gradient:white-black -transparent white GIF:transparent.gif
"$convert" -size 64x48 gradient: -interlace GIF GIF:interlaced.gif
"$convert" -size 64x48 gradient: GIF87:gif87a.gif
"$convert" -size 800x600 xc:gray -colors 2 GIF:too-large.gif
"$convert" -delay 20 -loop 0 -size 32x24 xc:red -page +8+6 xc:blue -size 16x12 xc:green GIF:frames.gif
"$convert" -size 48x32 gradient:yellow-black -colors 8 BMP3:palette.bmp
"$convert" -size 48x32 gradient:yellow-black -type TrueColor BMP3:truecolor.bmp
# giflib's own writer, from its text form: a screen with a global table, one image, a comment.
printf 'screen width 64\nscreen height 48\nscreen map\n\trgb 000 000 000 is a\n\trgb 255 255 255 is b\nend\n\nimage\nimage left 3\nimage top 4\nimage bits 4 by 2\nabab\nbaba\n\ncomment\nmade by gifbuild\nend\n' |
  /usr/bin/gifbuild >giflib.gif
