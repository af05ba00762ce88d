#!/usr/bin/env bash
# Runs a fuzzer on its corpus for a bounded time, with a temporary folder of its own, and
# fails when the fuzzer fails or leaves anything in that folder.
#   run_fuzzer.sh FUZZER CORPUS SECONDS [OPTION...]
set -uo pipefail
fuzzer=$1 corpus=$2 seconds=$3
shift 3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lumora-fuzz.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
TMPDIR=$scratch "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 "$@" "$corpus"
status=$?
left=$(ls -A "$scratch")
if [ -n "$left" ]; then
  echo "$(basename "$fuzzer") left in its temporary folder: $left; it must remove what it creates" >&2
  status=1
fi
exit $status
