#!/usr/bin/env bash
# Sets up, builds every tree and runs every test: native, sanitized native (with the
# fuzzers), and the Win32 build under Wine in a throw-away prefix. Ends with one summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh

jobs=$(nproc)
LUMORA_ROOT=$root LUMORA_JOBS=$jobs
# shellcheck source=build-trees.sh
. scripts/build-trees.sh
lumora_build_native
lumora_build_emulator
lumora_build_i386
lumora_build_asan
lumora_build_win32

export WINEPREFIX
WINEPREFIX=$(mktemp -d /tmp/lumora-wine.XXXXXX)
# shellcheck source=wine-prefix.sh
. scripts/wine-prefix.sh
trap 'lumora_wine_cleanup; rm -rf "$WINEPREFIX"' EXIT
lumora_wine_display
lumora_wine_init

passed=0 failed=0 status=0
run_ctest() {
  local tree=$1 log
  log=$(mktemp)
  echo "=== tests: $tree ==="
  ( cd "$tree" && ctest --output-on-failure -j "$jobs" --timeout 600 ) 2>&1 | tee "$log" || status=1
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1 || true)
  if [ -n "$line" ]; then
    local f t
    f=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    t=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + t - f)); failed=$((failed + f))
    [ "$f" -eq 0 ] || status=1
  elif ! grep -q 'No tests were found' "$log"; then
    status=1
  fi
  rm -f "$log"
}
run_ctest build/native
run_ctest build/asan
run_ctest build/win32

echo "=== all trees ==="
echo "$passed passed, $failed failed"
exit $status
