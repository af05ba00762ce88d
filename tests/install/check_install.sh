#!/usr/bin/env bash
# Installs the native tree into a throw-away prefix and makes its Debian package, then runs the
# installed lumora-rom from each (it must work from where it is installed) and reads the
# package's fields and files with dpkg-deb: the programs stripped, the copyright file in Debian's
# machine-readable format holding the project's LICENSE.
#   check_install.sh BUILD_DIR BOARD_ROM LICENSE
set -euo pipefail
build=$1 rom=$2 license=$3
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
for program in lumora-rom modtool lh5; do
  sections=$(readelf -S -W "$scratch/prefix/bin/$program")
  ! contains "$sections" '\.debug_\|\.symtab' || fail "cmake --install left $program unstripped"
done

# The copyright file: Debian's format, GPL-2.0-or-later, and LICENSE itself as its last paragraph
# (each line after one blank, an empty line as " .").
check_copyright() {
  local file=$1
  [ "$(sed -n 1p "$file")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "$file is not in Debian's machine-readable format"
  contains "$(cat "$file")" '^License: GPL-2.0-or-later$' || fail "$file does not name GPL-2.0-or-later"
  contains "$(cat "$file")" 'either version 2 of the License, or (at your option) any later' ||
    fail "$file lacks the or-later terms"
  diff <(sed 's/[[:space:]]*$//' "$license") \
       <(awk '/^ +GNU GENERAL PUBLIC LICENSE$/ { on = 1 } on' "$file" | sed 's/^ //; s/^\.$//') >/dev/null ||
    fail "$file does not hold LICENSE as it is"
}
check_copyright "$scratch/prefix/share/doc/lumora-rom/copyright"

# The package: a fresh CPack run into a folder of its own, so that an old package cannot pass.
cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
contains "$depends" 'libflashrom1' || fail "the package does not depend on libflashrom1: $depends"
listing=$(dpkg-deb -c "$deb")
for file in usr/bin/lumora-rom usr/bin/modtool usr/bin/lh5 usr/share/man/man1/lumora-rom.1.gz \
            usr/share/doc/lumora-rom/copyright; do
  contains "$listing" "\./$file\$" || fail "the package lacks /$file"
done
dpkg-deb -x "$deb" "$scratch/root"
check_copyright "$scratch/root/usr/share/doc/lumora-rom/copyright"
contains "$("$scratch/root/usr/bin/lumora-rom" info "$rom")" 'check: passes' || fail "the packed lumora-rom does not work"
contains "$("$scratch/root/usr/bin/lumora-rom" write --help)" '--other-bios' || fail "the packed lumora-rom lacks write"
echo "check_install: $(basename "$deb"), Depends: $depends"
