#!/usr/bin/env bash
# The Win32 console build of lumora-rom under Wine writes the native build's bytes and tells
# the same figures, and refuses a damaged image alike.
# Usage: wine_bytes.sh WINE_RUN LUMORA_ROM_EXE NATIVE_LUMORA_ROM BOARDS_DIR
set -euo pipefail
wine_run=$1 exe=$2 native=$3 boards=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
win() { printf 'Z:%s' "${1//\//\\}"; }

convert -size 320x200 xc:navy -fill gold -draw 'circle 160,100 160,40' "$work/logo.gif"
convert -size 640x480 xc:navy -fill gold -draw 'circle 320,240 320,96' "$work/skin.gif"
default=$boards/default level2=$boards/bastion-level2
status=0
# Each case: a name, then the arguments with @ in front of every path; OUT files are out*.bin.
compare() {
  local name=$1; shift
  local native_args=() wine_args=() a
  for a in "$@"; do
    case $a in
      @*) native_args+=("${a#@}"); wine_args+=("$(win "${a#@}")") ;;
      *) native_args+=("$a"); wine_args+=("$a") ;;
    esac
  done
  rm -f "$work"/out*.bin "$work"/out*.native
  "$native" "${native_args[@]}" >/dev/null
  for f in "$work"/out*.bin; do mv "$f" "${f%.bin}.native"; done
  if ! bash "$wine_run" "$exe" "${wine_args[@]}" >"$work/wine.txt" 2>&1; then
    echo "FAIL: $name: the Win32 build refused:"; cat "$work/wine.txt"; status=1; return
  fi
  local same=1
  for f in "$work"/out*.native; do
    cmp -s "$f" "${f%.native}.bin" || { echo "FAIL: $name: ${f##*/} differs"; same=0; status=1; }
  done
  [ $same -eq 0 ] || echo "ok: $name"
}
compare "logo into ROM 1" put "@$default/rom1.bin" --logo "@$work/logo.gif" -o "@$work/out1.bin"
compare "Prism skin into ROM 2" put "@$default/rom2.bin" --prism "@$work/skin.gif" --rom 2 -o "@$work/out2.bin"
compare "Cadenza skin, level-2 board" put "@$level2/rom2.bin" --cadenza "@$work/skin.gif" --rom 2 \
  -o "@$work/out2.bin"
compare "upgrade" upgrade "@$default/rom2.bin" --level2 "@$boards/2nd.dat" -o "@$work/out2.bin" \
  --rom1 "@$default/rom1.bin" --out1 "@$work/out1.bin"
compare "restore" restore "@$level2/rom1.bin" "@$level2/rom2.bin" -o "@$work/out2.bin"
compare "extract" extract "@$default/rom1.bin" prism "@$work/out3.bin"

figures='import json,sys
d=json.load(open(sys.argv[1]))
print([r["free_space"] for r in d["roms"]], d.get("bios_level"))'
"$native" info --json "$default/rom1.bin" "$level2/rom2.bin" >"$work/native.json"
bash "$wine_run" "$exe" info --json "$(win "$default/rom1.bin")" "$(win "$level2/rom2.bin")" >"$work/wine.json"
if [ "$(python3 -c "$figures" "$work/native.json")" != "$(python3 -c "$figures" "$work/wine.json" | tr -d '\r')" ]; then
  echo "FAIL: info figures differ"; status=1
else
  echo "ok: info figures"
fi

set +e
bash "$wine_run" "$exe" put "$(win "$boards/damaged-rom1/rom1.bin")" --cadenza "$(win "$work/skin.gif")" \
  -o "$(win "$work/out9.bin")" >/dev/null 2>"$work/err.txt"
refused=$?
set -e
if [ $refused -ne 1 ] || [ -e "$work/out9.bin" ] || [ "$(grep -c . "$work/err.txt")" -ne 1 ]; then
  echo "FAIL: the damaged image: status $refused"; cat "$work/err.txt"; status=1
else
  echo "ok: the damaged image refused in one line"
fi
# Refusals where the Win32 path differs (file identity, the rename): status 1, one line, every
# input and the earlier OUT byte for byte as before.
mkdir -p "$work/in/sub"
cp "$default/rom1.bin" "$work/in/bios.bin"
cp "$default/rom2.bin" "$work/in/rom2.bin"
cp "$work/skin.gif" "$work/in/skin.gif"
printf 'earlier OUT' > "$work/in/out.bin"
cp -r "$work/in" "$work/before"
refuse() {
  local name=$1 says=$2; shift 2
  local args=() a
  for a in "$@"; do case $a in @*) args+=("$(win "${a#@}")") ;; *) args+=("$a") ;; esac; done
  set +e
  bash "$wine_run" "$exe" "${args[@]}" >/dev/null 2>"$work/err.txt"
  local code=$?
  set -e
  if [ $code -ne 1 ] || [ "$(grep -c . "$work/err.txt")" -ne 1 ] || ! grep -q "$says" "$work/err.txt" ||
    ! diff -r "$work/in" "$work/before" >/dev/null; then
    echo "FAIL: $name: status $code"; cat "$work/err.txt"; status=1
  else
    echo "ok: $name refused"
  fi
}
in=$work/in
refuse "extract over the ROM under another name" "itself" extract "@$in/bios.bin" logo "@$in/sub/../bios.bin"
refuse "put over its picture" "itself" put "@$in/bios.bin" --cadenza "@$in/skin.gif" -o "@$in/./skin.gif"
refuse "restore over ROM 2" "itself" restore "@$in/bios.bin" "@$in/rom2.bin" -o "@$in/sub/../rom2.bin"
refuse "upgrade with one file for both" "one file" upgrade "@$in/rom2.bin" --level2 "@$boards/2nd.dat" \
  -o "@$in/out.bin" --rom1 "@$in/bios.bin" --out1 "@$in/sub/../out.bin"
refuse "upgrade with OUT1 unwritable" "not written" upgrade "@$in/rom2.bin" --level2 "@$boards/2nd.dat" \
  -o "@$in/out.bin" --rom1 "@$in/bios.bin" --out1 "@$in/none/out1.bin"
refuse "check of a device" "not a regular file" check NUL --target logo
exit $status
