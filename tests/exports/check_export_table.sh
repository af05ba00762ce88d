#!/usr/bin/env bash
# lumora.exe exports each of its four functions under the name that a program built with the
# Windows platform's own C++ compiler links to (clang in that compiler's mode decorates alike)
# and under the name that a program built with our compiler (MinGW g++) links to, both names at
# one address, and exports nothing else.
# Usage: check_export_table.sh LUMORA_EXE CALLERS_SOURCE OBJDUMP NM MINGW_CXX CLANG_CXX
set -euo pipefail
exe=$1 callers=$2 objdump=$3 nm=$4 mingw_cxx=$5 clang_cxx=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "name rva" for every exported name: the name table gives each name's index in the address table.
"$objdump" -p "$exe" | awk '
  /^Export Address Table -- Ordinal Base/ { part = "rva"; next }
  /^\[Ordinal\/Name Pointer\] Table/ { part = "name"; next }
  NF == 0 { part = "" }
  part == "rva" && /Export RVA/ { gsub(/[][]/, " "); rva[$1 + 0] = $4 }
  part == "name" && /^\t\[/ { gsub(/[][]/, " "); names[$2] = $1 + 0 }
  END { for (n in names) print n, rva[names[n]] }' > "$work/exports"

# The one name that an object file needs from outside.
needed_name() { "$nm" -u "$1" | awk '{ print $2 }'; }

rva_of() { awk -v n="$1" '$1 == n { print $2 }' "$work/exports"; }

failures=0
for call in 1 2 3 4; do
  "$clang_cxx" --target=i686-pc-windows-msvc -DCALL=$call -c "$callers" -o "$work/msvc$call.obj"
  "$mingw_cxx" -DCALL=$call -c "$callers" -o "$work/mingw$call.o"
  msvc=$(needed_name "$work/msvc$call.obj")
  mingw=$(needed_name "$work/mingw$call.o")
  mingw=${mingw#_}  # the i386 symbol prefix, which export names do not carry
  msvc_rva=$(rva_of "$msvc") mingw_rva=$(rva_of "$mingw")
  if [ -z "$msvc_rva" ] || [ -z "$mingw_rva" ] || [ "$msvc_rva" != "$mingw_rva" ]; then
    echo "FAIL: call $call: '$msvc' at '${msvc_rva:-not exported}', '$mingw' at '${mingw_rva:-not exported}'"
    failures=$((failures + 1))
  else
    echo "ok: $msvc = $mingw at $msvc_rva"
  fi
done

count=$(wc -l < "$work/exports")
if [ "$count" -ne 8 ]; then
  echo "FAIL: $count exported names, expected 8:"; cat "$work/exports"
  failures=$((failures + 1))
fi
exit $((failures > 0))
