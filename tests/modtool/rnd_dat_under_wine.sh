#!/usr/bin/env bash
# Runs the Win32 module tool as the program runs it ("kill.exe" in a folder with the work files)
# under Wine on copies of a generated board and of a real image, and compares every result with
# the native tool's.
# Usage: rnd_dat_under_wine.sh EMULATOR RND_DAT NATIVE_MODTOOL BOARDS_DIR REAL_IMAGE
set -euo pipefail
emulator=$1 rnd=$2 native=$3 boards=$4 real=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$boards/default/rom1.bin" ] || fail "no generated boards in $boards (build the native tree first)"
[ -x "$native" ] || fail "no native module tool at $native"
[ -f "$real" ] || fail "no real image at $real"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$rnd" kill.exe
wine_tool() { "$emulator" kill.exe "$@"; }

# Report: the same text, line ends aside.
cp "$boards/default/rom1.bin" '~tt@123!.tmp'
wine_tool '~tt@123!.tmp' /d | tr -d '\r' > wine.txt
"$native" '~tt@123!.tmp' /d > native.txt
cmp -s wine.txt native.txt || { diff wine.txt native.txt >&2; fail "/d reports differ"; }
grep -q '^Remain compress code space = [0-9A-F]\{5\}h$' wine.txt || fail "no free-space line"

# Releases and an add: byte-identical images, the add compressed by the same encoder, and
# nothing written to standard output (the program's hidden console would make it wait).
head -c 40000 "$boards/2nd.dat" > Prism
cp '~tt@123!.tmp' native.tmp
for args in "/logo1 release" "/LOGO7 RELEASE" "/logo2 release" "/logo1 Prism"; do
  # shellcheck disable=SC2086
  wine_tool '~tt@123!.tmp' $args > out.txt || fail "rnd.dat $args failed"
  [ ! -s out.txt ] || fail "rnd.dat $args wrote to standard output: $(cat out.txt)"
  # shellcheck disable=SC2086
  "$native" native.tmp $args > /dev/null || fail "native $args failed"
  cmp -s '~tt@123!.tmp' native.tmp || fail "images differ after $args"
done
wine_tool '~tt@123!.tmp' --check > out.txt || fail "--check refused the edited image"
[ ! -s out.txt ] || fail "--check wrote to standard output: $(cat out.txt)"
wine_tool --verbose '~tt@123!.tmp' --check > out.txt || fail "--verbose --check refused the edited image"
grep -q 'image is sound' out.txt || fail "--verbose --check said: $(cat out.txt)"
[ -z "$(ls | grep -v -x -e kill.exe -e wine.txt -e native.txt -e Prism -e native.tmp -e out.txt -e '~tt@123!.tmp')" ] ||
  fail "files left behind: $(ls)"

# A real image: the same report, and an add and a release that leave the same bytes (the sum
# byte included).
cp "$real" real.tmp
cp "$real" real-native.tmp
chmod u+w real.tmp real-native.tmp  # the shared images are read-only
wine_tool real.tmp /d | tr -d '\r' > wine.txt
"$native" real.tmp /d > native.txt
cmp -s wine.txt native.txt || { diff wine.txt native.txt >&2; fail "/d reports of the real image differ"; }
# Pictures that shrink: the real image holds no stored module. Cut to size after writing: a
# pipe into head can end seq by SIGPIPE, which pipefail reports as a failure.
seq 1 2000 > Further && truncate -s 6000 Further
seq 5000 9000 > Skin && truncate -s 9000 Skin
for args in "/logo2 Further" "/logo1 Skin" "/logo2 release"; do
  # shellcheck disable=SC2086
  wine_tool real.tmp $args > /dev/null || fail "rnd.dat $args failed on the real image"
  # shellcheck disable=SC2086
  "$native" real-native.tmp $args > /dev/null || fail "native $args failed on the real image"
  cmp -s real.tmp real-native.tmp || fail "real images differ after $args"
done
wine_tool real.tmp --check || fail "--check refused the edited real image"
cmp -s real.tmp "$real" && fail "the edits left the real image as it was"
cp real.tmp real.before
if wine_tool real.tmp /logo Prism 2> err.txt; then fail "a stored module was added to the real image"; fi
grep -q 'stored (-lh0-)' err.txt || fail "the stored module's refusal said: $(cat err.txt)"
cmp -s real.tmp real.before || fail "a refused add changed the real image"

# Releasing an absent module: success, the file untouched.
cp '~tt@123!.tmp' before.tmp
wine_tool '~tt@123!.tmp' /logo7 release > /dev/null || fail "releasing an absent module failed"
cmp -s '~tt@123!.tmp' before.tmp || fail "releasing an absent module changed the image"

# Failures: nonzero status, one line on standard error, nothing created or changed.
if wine_tool missing.tmp /logo1 release 2> err.txt; then fail "a missing image succeeded"; fi
[ ! -e missing.tmp ] || fail "a missing image was created"
[ "$(tr -d '\r' < err.txt | wc -l)" -eq 1 ] || fail "expected one line on standard error: $(cat err.txt)"
head -c 20000 "$boards/default/rom1.bin" > big.gif  # compressed data: does not compress again
cp "$boards/tight-256k/rom1.bin" tight.tmp
cp tight.tmp tight.before
if wine_tool tight.tmp /logo big.gif 2> err.txt; then fail "an add to a full image succeeded"; fi
cmp -s tight.tmp tight.before || fail "a failed add changed the image"
if wine_tool tight.tmp /logo9 release 2> err.txt; then fail "an unknown switch succeeded"; fi
printf '\x55' | dd of=tight.tmp bs=1 seek=100 conv=notrunc status=none
if wine_tool tight.tmp --check 2> err.txt; then fail "--check passed a changed image"; fi
echo "rnd.dat under Wine: all results match the native tool"
