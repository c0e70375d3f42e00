#!/usr/bin/env bash
# Holds the sources of src/ and tools/ to the checks of .clang-tidy (each
# finding an error), with the compile commands of a build.
#
# Usage: check_tidy.sh BUILD_DIR
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
[ -f "$build_dir/compile_commands.json" ] ||
  { echo "No compile_commands.json in $build_dir: configure it first." >&2; exit 1; }
jobs="$(nproc)"
[ "$jobs" -le 8 ] || jobs=8

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -quiet -p "$build_dir" -j "$jobs" "^$source_dir/(src|tools)/" >"$log" 2>&1 ||
  status=$?
# Each finding with its place and the line under it; not the counts of what
# the headers of other libraries would give.
grep -E -A3 '(warning|error): ' "$log" || true
if [ $status -ne 0 ]; then
  echo "The sources fail the checks of .clang-tidy (above)."
  exit 1
fi
echo "The sources pass the checks of .clang-tidy."
