#!/usr/bin/env bash
# Installs the native tree into a throw-away prefix and makes its Debian package, then runs the
# installed lumora-rom from each (it must work from where it is installed) and reads the
# package's fields and files with dpkg-deb.
#   check_install.sh BUILD_DIR BOARD_ROM
set -euo pipefail
build=$1 rom=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }
# Whether TEXT has a line matching PATTERN. Outputs are taken whole first: a grep -q that
# ends at its match would end a writer still writing by SIGPIPE, which pipefail reports.
contains() { grep -q -e "$2" <<< "$1"; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for file in bin/lumora-rom bin/modtool bin/lh5 share/man/man1/lumora-rom.1.gz share/man/man1/modtool.1.gz \
            share/man/man1/lh5.1.gz; do
  [ -e "$scratch/prefix/$file" ] || fail "cmake --install left out $file"
done
for page in "$scratch"/prefix/share/man/man1/*.1.gz; do
  [[ $(zcat "$page" | sed -n 1p) == .TH\ * ]] || fail "$page is no manual page"
done
contains "$(zcat "$scratch/prefix/share/man/man1/lumora-rom.1.gz")" '^\.SH COMMAND write' ||
  fail "the manual page of lumora-rom lacks its write command"
contains "$("$scratch/prefix/bin/lumora-rom" info "$rom")" 'check: passes' || fail "the installed lumora-rom does not work"

# The package: a fresh CPack run into a folder of its own, so that an old package cannot pass.
cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
contains "$depends" 'libflashrom1' || fail "the package does not depend on libflashrom1: $depends"
listing=$(dpkg-deb -c "$deb")
for file in usr/bin/lumora-rom usr/bin/modtool usr/bin/lh5 usr/share/man/man1/lumora-rom.1.gz; do
  contains "$listing" "\./$file\$" || fail "the package lacks /$file"
done
dpkg-deb -x "$deb" "$scratch/root"
contains "$("$scratch/root/usr/bin/lumora-rom" info "$rom")" 'check: passes' || fail "the packed lumora-rom does not work"
contains "$("$scratch/root/usr/bin/lumora-rom" write --help)" '--other-bios' || fail "the packed lumora-rom lacks write"
echo "check_install: $(basename "$deb"), Depends: $depends"
