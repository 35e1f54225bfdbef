#!/usr/bin/env bash
# clang-tidy over the program's sources (src/) with the repository's .clang-tidy, on the compile
# commands of the default build (make tidy builds it first). Prints each finding once and fails
# when there is any; the checks are those clang-tidy counts as bugs (.clang-tidy).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=build/default

if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: $build/compile_commands.json is missing: run make build first" >&2
  exit 1
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$root/src/.*\.cpp$" >"$log" 2>&1 || status=$?
# Findings in our own files, each once (a header's finding repeats for every file including it).
# clang-tidy colours its output even into a file: the colours go first.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" |
  grep -E "^$root/src/[^:]+:[0-9]+:[0-9]+: (warning|error): " | sort -u || true)
if [ -n "$findings" ]; then
  printf '%s\n' "$findings"
  echo "tidy: $(printf '%s\n' "$findings" | wc -l) finding(s)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log" >&2
  echo "tidy: run-clang-tidy failed (status $status)" >&2
  exit 1
fi
echo "tidy: no findings in $(grep -c '^clang-tidy' "$log") files"
