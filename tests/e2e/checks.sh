# What the test scripts beside this file check with, sourced by each: `check "what" command...`
# runs the command and prints "ok" or "FAIL" with what it checks, counting the failures in
# $failures for the script's verdict at its end; it fails where the command does, so that the
# script can show why.
failures=0
not() { ! "$@"; }
check() {
  local what=$1; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); return 1; fi
}
