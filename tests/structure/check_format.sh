#!/usr/bin/env bash
# Checks that every C++ source of the tree follows its .clang-format, so that the style stays the
# one the tree was written in. Usage: check_format.sh ROOT
# Prints each file that clang-format would change and exits 1 when there is one.
set -uo pipefail
root=$1
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
faults=0
while IFS= read -r -d '' file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: ${file#"$root"/}" >&2
    faults=$((faults + 1))
  fi
done < <(find "$root" \( -path "$root/build*" -o -path "$root/.git" -o -path "$root/out" \) -prune \
           -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
if ((faults)); then
  echo "$faults file(s) differ from .clang-format; run clang-format -i on them" >&2
  exit 1
fi
echo "every source follows .clang-format"
