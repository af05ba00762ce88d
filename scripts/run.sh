#!/usr/bin/env bash
# Builds the program and starts it under Wine (Windows XP) on a generated board:
#   bash scripts/run.sh [--fresh] [board]     (board: "default" when none is named)
# Each board has its own program folder under ~/.local/share/lumora/run, kept between runs
# with its board, so that the next start shows what an update wrote; the program files in it
# are replaced by the newest build. --fresh starts that folder anew from the generated board.
# The build's output and the program's diagnostic lines go to log files (the script says
# where); the terminal shows one line of build progress. Without a display it runs under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

usage() { echo "usage: bash scripts/run.sh [--fresh] [board]" >&2; }
fresh=0 board=default
for arg in "$@"; do
  case $arg in
    --fresh) fresh=1 ;;
    -h | --help) usage; exit 0 ;;
    -*) echo "run: unknown option '$arg'" >&2; usage; exit 2 ;;
    *) board=$arg ;;
  esac
done

data="${XDG_DATA_HOME:-$HOME/.local/share}/lumora"
logs="$data/logs"
build_log="$logs/build.log"
program_log="$logs/lumora.log"
mkdir -p "$logs"

bash scripts/install-deps.sh
# shellcheck source=build-trees.sh
. scripts/build-trees.sh

# Appends build output to the build log; on a terminal shows the step and cmake's latest
# percentage, always on the same line.
show_progress() {
  local name=$1 line percent=""
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$build_log"
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then percent="${BASH_REMATCH[1]}%"; fi
    if [ -t 1 ]; then printf '\r\033[Krun: building %s %s' "$name" "$percent"; fi
  done
  if [ -t 1 ]; then printf '\r\033[K'; fi
}

# Runs one build step with its output in the build log; on failure shows the log's end.
build_step() {
  local name=$1 step=$2 status=0
  [ -t 1 ] || echo "run: building $name (output in $build_log)"
  "$step" 2>&1 | show_progress "$name" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "run: building $name failed; the end of $build_log:" >&2
    tail -n 25 "$build_log" >&2
    exit 1
  fi
}

: >"$build_log"
build_step "the native tree" lumora_build_native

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

build_step "the Win32 tree" lumora_build_win32
echo "run: built (build output in $build_log)"
bin="$root/build/win32/bin"
files=(lumora.exe KorvoCLibA.dll rnd.dat 2nd.dat 3nd.dat lumora.sys)
for f in "${files[@]}"; do
  [ -f "$bin/$f" ] || { echo "run: the build made no $bin/$f; see $build_log" >&2; exit 1; }
done

export WINEPREFIX="$data/wine"
# shellcheck source=wine-prefix.sh
. scripts/wine-prefix.sh
trap lumora_wine_cleanup EXIT
lumora_wine_display
LUMORA_WINE_VERSION=winxp lumora_wine_init

run_dir="$data/run/$board"
[ "$fresh" = 1 ] && rm -rf "$run_dir"
mkdir -p "$run_dir"
for f in "${files[@]}"; do cp -f "$bin/$f" "$run_dir/"; done
if [ -f "$run_dir/board/board.ini" ]; then
  echo "run: board '$board' as the last run left it (bash scripts/run.sh --fresh $board starts anew)"
else
  rm -rf "$run_dir/board"
  cp -r "$boards/$board" "$run_dir/board"
  echo "run: board '$board' as generated"
fi
unset LUMORA_BOARD  # the library then uses board\ beside it

echo "run: starting lumora.exe in $run_dir (display $DISPLAY); its diagnostic lines go to $program_log"
cd "$run_dir"
status=0
# The library's reports about its board reach the log through Wine's debug-string channel.
WINEDEBUG=-all,warn+debugstr wine lumora.exe >"$program_log" 2>&1 || status=$?
echo "run: lumora.exe ended with exit code $status; diagnostic lines in $program_log"
exit "$status"
