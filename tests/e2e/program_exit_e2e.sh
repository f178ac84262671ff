#!/usr/bin/env bash
# How the program ends while its reply thread runs, each way on a virtual X server of its own
# inside netlab's "pc": a closed main window ends it with 0; a display that goes away ends it
# as the toolkit decides (1), never with an abort.
#   program_exit_e2e.sh PATH-TO-WIRELESS
set -uo pipefail
wireless=$1
if [[ -z ${NETLAB_DIR:-} ]]; then
  echo "run inside scripts/netlab: the program broadcasts"
  exit 2
fi

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# run WAY: starts the program on a new X server, ends it the way WAY says once its main window
# is up, and leaves its exit status in $NETLAB_DIR/WAY/status and its errors in .../err.
run() {
  local way=$1 dir=$NETLAB_DIR/$1
  mkdir -p "$dir/config" "$dir/run"
  chmod 700 "$dir/run"
  private_x "$dir" || return
  HOME=$dir XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/run "$wireless" 2>"$dir/err" &
  local program=$! window=""
  wait_for "$step_limit" wavelorn_window || echo "$way: no window titled Wavelorn after $step_limit s"
  # Long enough for the showing's search to be under way, so replies are read meanwhile.
  sleep 1
  case $way in
    # No window manager: the focus is given directly, as the user's click would.
    closed) xdotool windowfocus --sync "$window" key Escape ;;
    lost) kill "$xvfb" ;;
  esac
  wait_for "$step_limit" not kill -0 "$program" 2>/dev/null || kill -KILL "$program"
  wait "$program"
  echo $? >"$dir/status"
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
}

run closed
run lost
check "the closed main window ends the program with 0" [ "$(<"$NETLAB_DIR/closed/status")" = 0 ]
check "a lost display ends it with 1" [ "$(<"$NETLAB_DIR/lost/status")" = 1 ]
for way in closed lost; do
  check "$way: no abort" not grep -q "terminate called" "$NETLAB_DIR/$way/err"
done
((failures == 0)) || {
  for way in closed lost; do echo "--- $way, status $(<"$NETLAB_DIR/$way/status")"; cat "$NETLAB_DIR/$way/err"; done
  exit 1
}
echo "all checks passed"
