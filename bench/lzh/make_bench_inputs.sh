#!/usr/bin/env bash
# Writes the LH5 benchmark inputs into DIR, the same ones on every run on one machine:
#   program.bin   the first ELF program in /usr/bin of at least 1 MiB, cut to 1 MiB
#   binaries.bin  the ELF programs of /usr/bin in name order, one after another, cut to 16 MiB
#   text.txt      the Perl modules of the essential perl-base package and the common licences,
#                 repeated to 8 MiB (a repeat lies far beyond the 8 KiB dictionary, so the
#                 encoder sees text it has not seen)
#   picture.bmp   a 640x480 256-colour picture drawn by ImageMagick from a fixed seed
#   zeros.bin     4 MiB of zeros: matches of full length at distance 1, the decoder's fastest case
# usage: make_bench_inputs.sh DIR
set -euo pipefail
dir=${1:?usage: make_bench_inputs.sh DIR}
mkdir -p "$dir"
command -v /usr/bin/convert >/dev/null || { echo "missing /usr/bin/convert (install imagemagick)" >&2; exit 1; }

is_elf() { [ -f "$1" ] && [ "$(head -c 4 "$1" | tail -c 3)" = "ELF" ]; }

binary=
for candidate in /usr/bin/*; do
  is_elf "$candidate" && [ "$(stat -L -c %s "$candidate")" -ge 1048576 ] && { binary=$candidate; break; }
done
[ -n "$binary" ] || { echo "no ELF program of 1 MiB in /usr/bin" >&2; exit 1; }
head -c 1048576 "$binary" > "$dir/program.bin"

# head stops reading once it has enough: the writer's broken pipe is expected.
programs() { for candidate in /usr/bin/*; do if is_elf "$candidate"; then cat "$candidate"; fi; done; }
(set +o pipefail; programs 2>/dev/null | head -c 16777216 > "$dir/binaries.bin")
[ "$(stat -c %s "$dir/binaries.bin")" = 16777216 ] || { echo "less than 16 MiB of programs in /usr/bin" >&2; exit 1; }

text_sources() {
  find /usr/lib/*/perl-base -name '*.pm' -type f | LC_ALL=C sort
  find /usr/share/common-licenses -type f | LC_ALL=C sort
}
mapfile -t sources < <(text_sources)
[ "${#sources[@]}" -gt 0 ] || { echo "no perl-base modules or licences found" >&2; exit 1; }
(set +o pipefail; while :; do cat "${sources[@]}" || exit 0; done 2>/dev/null | head -c 8388608 > "$dir/text.txt")
[ "$(stat -c %s "$dir/text.txt")" = 8388608 ] || { echo "could not write 8 MiB of text" >&2; exit 1; }

head -c 4194304 /dev/zero > "$dir/zeros.bin"
/usr/bin/convert -seed 7 -size 640x480 plasma:fractal -colors 256 -compress none -type Palette BMP3:"$dir/picture.bmp"
