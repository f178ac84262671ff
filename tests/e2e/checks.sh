# What the test scripts beside this file check with, sourced by each: `check "what" command...`
# runs the command and prints "ok" or "FAIL" with what it checks, and on a failure the command's
# status and how many seconds it ran, counting the failures in $failures for the script's
# verdict at its end; it fails where the command does, so that the script can show why.
failures=0
not() { ! "$@"; }
check() {
  local what=$1 start=$EPOCHREALTIME rc=0; shift
  "$@" || rc=$?
  if ((rc == 0)); then echo "ok   $what"; return 0; fi
  local took
  took=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  echo "FAIL $what (status $rc after $took s: $*)"
  failures=$((failures + 1))
  return 1
}
