#!/usr/bin/env bash
# Builds the PC emulator from its source tarball into OUT_DIR once: OUT_DIR/86Box is kept
# until the tarball's content changes (its SHA-256 is stamped beside the binary), so a test
# run after the first costs one checksum.
#   build_emulator.sh TARBALL OUT_DIR [JOBS]    (JOBS: LUMORA_JOBS, else every core)
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 TARBALL OUT_DIR [JOBS]" >&2; exit 2; }
tarball=$1 out=$2 jobs=${3:-${LUMORA_JOBS:-$(nproc)}}
[ -f "$tarball" ] || { echo "build_emulator: no emulator source at $tarball" >&2; exit 1; }

sum=$(sha256sum "$tarball" | cut -d' ' -f1)
stamp=$out/source.sha256
if [ -x "$out/86Box" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$sum" ]; then
  exit 0
fi

echo "build_emulator: building the emulator from $tarball with $jobs jobs (once; kept in $out)"
start=$(date +%s)
rm -rf "$out"
src=$out/source
mkdir -p "$src"
log=$out/build.log
# A failed build leaves no binary and no stamp, so the next run starts again.
if ! {
  tar -xJf "$tarball" -C "$src" &&
  cmake -S "$src/86Box" -B "$src/86Box/build" -G Ninja -D CMAKE_BUILD_TYPE=Release \
    -D QT=OFF -D SDL2=ON -D RTMIDI=OFF -D FLUIDSYNTH=OFF -D MUNT=OFF -D SOUNDCANVAS=OFF \
    -D DISCORD=OFF -D LIBRASHADER=OFF &&
  cmake --build "$src/86Box/build" -j "$jobs"
} >"$log" 2>&1; then
  tail -30 "$log" >&2
  echo "build_emulator: the emulator build failed; the whole log is $log" >&2
  exit 1
fi
cp "$src/86Box/build/src/86Box" "$out/86Box.tmp"
mv "$out/86Box.tmp" "$out/86Box"
echo "$sum" >"$stamp"
echo "build_emulator: built $out/86Box in $(( $(date +%s) - start )) s"
