#!/usr/bin/env bash
# Runs a test program from a copy in a private folder of its own: programs that read files
# beside themselves (the setup menu's language files) then get a folder that only the test
# fills, and parallel runs never share one.
set -euo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/"
"$dir/$(basename "$1")" "${@:2}"
