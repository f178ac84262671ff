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

# wait_for SECONDS command...: runs the command every tenth of a second until it succeeds, and
# fails once SECONDS have passed without that; the limit only bounds a wait for what never
# comes, so it is far beyond what a busy machine takes.
step_limit=60
wait_for() {
  local end=$((SECONDS + $1)); shift
  until "$@"; do ((SECONDS < end)) || return 1; sleep 0.1; done
}

# private_x DIR: starts a virtual X server of its own with a 1024 x 768 screen, its number in
# DIR/display and its errors in DIR/xvfb.err; leaves its pid in $xvfb and DISPLAY naming it.
private_x() {
  # -noreset: a server that resets when its last client leaves stalls a client that connects
  # meanwhile in its connection setup, for good.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$1/display" 2>"$1/xvfb.err" &
  xvfb=$!
  wait_for "$step_limit" test -s "$1/display" || {
    echo "no X server after $step_limit s: $(<"$1/xvfb.err")"
    return 1
  }
  export DISPLAY=:$(<"$1/display")
}

# wavelorn_window [OTHER]: true once a visible window titled "Wavelorn" other than OTHER is
# there, its id in $window. Polled, not --sync: a search that meets the splash as it goes
# fails with BadWindow.
wavelorn_window() {
  window=$(xdotool search --onlyvisible --name '^Wavelorn$' 2>/dev/null | grep -vx "${1:-}" | head -n1)
  [[ -n $window ]]
}
