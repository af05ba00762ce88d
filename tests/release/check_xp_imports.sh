#!/usr/bin/env bash
# Every function that the given Windows programs import exists on Windows XP: it is listed in
# the allowed-imports file, or it is one that our KorvoCLibA.dll exports; no program needs any
# other DLL. Functions marked "not before XP" in the list are refused as well: the programs
# also run on Windows 98 SE, ME and 2000.
# Usage: check_xp_imports.sh OBJDUMP ALLOWED_LIST KORVOCLIBA_DLL PROGRAM...
set -euo pipefail
objdump=$1 allowed=$2 library=$3
shift 3

# "dll!function" for each import of a PE file, the DLL name in lower case.
imports_of() {
  "$objdump" -p "$1" | awk '
    /^\tDLL Name: / { dll = tolower($3); next }
    /Hint\/Ord Member-Name/ { listing = 1; next }
    listing && NF == 0 { listing = 0; next }
    listing && NF >= 3 { print dll "!" $3 }'
}

# The names a DLL exports.
exports_of() {
  "$objdump" -p "$1" | awk '
    /^\[Ordinal\/Name Pointer\] Table/ { listing = 1; next }
    listing && NF == 0 { listing = 0 }
    listing { gsub(/[][]/, " "); print $2 }'
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$allowed" |
  awk -F'!' '{ print tolower($1) "!" $2 }' | sort -u > "$work/allowed"
grep -i 'not before XP' "$allowed" | sed -e 's/[[:space:]]*#.*//' |
  awk -F'!' '{ print tolower($1) "!" $2 }' | sort -u > "$work/xp_only"
library_name=$(basename "$library" | tr 'A-Z' 'a-z')
exports_of "$library" | sed "s/^/$library_name!/" | sort -u > "$work/ours"
cat "$work/allowed" "$work/ours" | sort -u > "$work/known"

failures=0
for program in "$@"; do
  imports_of "$program" | sort -u > "$work/imports"
  if [ ! -s "$work/imports" ]; then
    echo "FAIL: $(basename "$program"): no imports found"; failures=$((failures + 1)); continue
  fi
  unknown=$(comm -23 "$work/imports" "$work/known")
  too_new=$(comm -12 "$work/imports" "$work/xp_only")
  if [ -n "$too_new" ]; then
    echo "FAIL: $(basename "$program") imports what Windows before XP lacks:"
    sed 's/^/  /' <<<"$too_new"
    failures=$((failures + 1))
  elif [ -n "$unknown" ]; then
    echo "FAIL: $(basename "$program") imports what is not known to exist on Windows XP:"
    sed 's/^/  /' <<<"$unknown"
    failures=$((failures + 1))
  else
    echo "ok: $(basename "$program"): $(wc -l < "$work/imports") imports from $(cut -d'!' -f1 "$work/imports" | sort -u | tr '\n' ' ')"
  fi
done
exit $((failures > 0))
