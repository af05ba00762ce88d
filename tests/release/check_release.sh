#!/usr/bin/env bash
# The release script packs the program directory: exactly the program's files, the default board
# as board\ and the user guide with Windows line ends, each as built.
# Usage: check_release.sh CMAKE RELEASE_SCRIPT BIN BOARD GUIDE
set -euo pipefail
cmake=$1 script=$2 bin=$3 board=$4 guide=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cmake" -DBIN="$bin" -DBOARD="$board" -DGUIDE="$guide" -DSTAGE="$work/stage" \
  -DZIP="$work/lumora-release.zip" -P "$script" >/dev/null
mkdir "$work/unpacked"
(cd "$work/unpacked" && "$cmake" -E tar xf "$work/lumora-release.zip")

expected="Lumora/2nd.dat
Lumora/3nd.dat
Lumora/KorvoCLibA.dll
Lumora/README.txt
Lumora/board/board.ini
Lumora/board/rom1.bin
Lumora/board/rom2.bin
Lumora/lumora-rom.exe
Lumora/lumora.exe
Lumora/lumora.sys
Lumora/rnd.dat"
actual=$(cd "$work/unpacked" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "FAIL: the zip holds"; echo "$actual"; exit 1
fi

status=0
for file in lumora.exe lumora-rom.exe KorvoCLibA.dll rnd.dat 2nd.dat 3nd.dat lumora.sys; do
  cmp -s "$bin/$file" "$work/unpacked/Lumora/$file" || { echo "FAIL: $file differs"; status=1; }
done
for file in board.ini rom1.bin rom2.bin; do
  cmp -s "$board/$file" "$work/unpacked/Lumora/board/$file" || { echo "FAIL: board/$file differs"; status=1; }
done
packed_guide="$work/unpacked/Lumora/README.txt"
if grep -qv $'\r$' "$packed_guide" || ! cmp -s <(tr -d '\r' < "$packed_guide") <(tr -d '\r' < "$guide"); then
  echo "FAIL: README.txt is not the guide with Windows line ends"; status=1
fi
# The guide names the program's version, the one of src/state's version constant.
version=$(sed -n 's/.*kLumoraVersion\[\] = "\(.*\)";/\1/p' "$(dirname "$0")/../../src/state/include/state/version.h")
if [ -z "$version" ] || ! grep -q "^Version $version " "$guide"; then
  echo "FAIL: the guide does not name version ${version:-?}"; status=1
fi
for named in 'PNG' 'JPEG' '"pictures"' 'Show loaded picture...' 'Pictures in ROM...' '"board"'; do
  grep -qF "$named" "$guide" || { echo "FAIL: the guide does not name $named"; status=1; }
done
[ $status -eq 0 ] && echo "ok: $(wc -l <<<"$actual") files"
exit $status
