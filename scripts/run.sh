#!/usr/bin/env bash
# Builds the program and starts it under Wine (Windows XP) on a fresh copy of a
# generated board:   sudo bash scripts/run.sh [board]     (default: "default")
# The Wine prefix and the program folder persist under ~/.local/share/lumora; each run
# gets a fresh program folder and board. Without a display the program runs under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
board=${1:-default}

bash scripts/install-deps.sh
# shellcheck source=build-trees.sh
. scripts/build-trees.sh
lumora_build_native

boards="$root/build/native/boards"
list_boards() {
  local d names=()
  for d in "$boards"/*/; do [ -f "$d/board.ini" ] && names+=("$(basename "$d")"); done
  echo "${names[*]:-none}"
}
# The name picks a folder: only plain names of generated boards are taken.
if [[ ! "$board" =~ ^[A-Za-z0-9][A-Za-z0-9._-]*$ ]] || [ ! -f "$boards/$board/board.ini" ]; then
  echo "run: unknown board '$board'; the boards are: $(list_boards)" >&2
  exit 2
fi

lumora_build_win32
bin="$root/build/win32/bin"
files=(lumora.exe KorvoCLibA.dll rnd.dat 2nd.dat 3nd.dat lumora.sys)
for f in "${files[@]}"; do
  [ -f "$bin/$f" ] || { echo "run: the build made no $bin/$f" >&2; exit 1; }
done

data="${XDG_DATA_HOME:-$HOME/.local/share}/lumora"
run_dir="$data/run"
export WINEPREFIX="$data/wine"
# shellcheck source=wine-prefix.sh
. scripts/wine-prefix.sh
trap lumora_wine_cleanup EXIT
lumora_wine_display
LUMORA_WINE_VERSION=winxp lumora_wine_init

# A fresh program folder: no work files of an earlier run, the board as generated.
rm -rf "$run_dir"
mkdir -p "$run_dir"
for f in "${files[@]}"; do cp "$bin/$f" "$run_dir/"; done
cp -r "$boards/$board" "$run_dir/board"
unset LUMORA_BOARD  # the library then uses board\ beside it

echo "run: starting lumora.exe on board '$board' in $run_dir (display $DISPLAY)"
cd "$run_dir"
status=0
wine lumora.exe || status=$?
echo "run: lumora.exe ended with exit code $status"
exit "$status"
