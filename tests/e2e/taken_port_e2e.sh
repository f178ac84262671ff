#!/usr/bin/env bash
# With UDP port 9999 held by another program, on a virtual X server inside netlab's "pc": the
# bind error is shown, then the main window is on the screen, closing it ends the program with
# 0, and a later start is a copy of its own that shows the error again, not one swallowed by a
# copy left running unseen.
#   taken_port_e2e.sh PATH-TO-WIRELESS
set -uo pipefail
wireless=$1
if [[ -z ${NETLAB_DIR:-} ]]; then
  echo "run inside scripts/netlab: the program broadcasts"
  exit 2
fi

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

dir=$NETLAB_DIR/taken
mkdir -p "$dir/config" "$dir/run"
chmod 700 "$dir/run"

python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("0.0.0.0", 9999))
print("bound", flush=True)
time.sleep(3600)
' >"$dir/holder" &
holder=$!
trap 'kill "$holder" ${xvfb:-} 2>/dev/null' EXIT
private_x "$dir" || exit 1
wait_for "$step_limit" test -s "$dir/holder" || { echo "the port holder did not bind 9999"; exit 1; }

# start N: one start of the program, driven as a user would, its results under $dir/N.
start() {
  local run=$dir/$1
  mkdir -p "$run"
  HOME=$dir XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/run "$wireless" 2>"$run/err" &
  local program=$!
  # The error box comes before the main window.
  local window="" box main
  wait_for "$step_limit" wavelorn_window
  box=$window
  echo "$box" >"$run/box"
  [[ -n $box ]] && xdotool windowfocus --sync "$box" key Return
  # Then the main window, on the screen.
  : >"$run/main"
  window=""
  wait_for "$step_limit" wavelorn_window "$box"
  main=$window
  if [[ -n $main ]]; then
    xwininfo -id "$main" >"$run/main"
    # No window manager: the focus is given directly, as the user's click would.
    xdotool windowfocus --sync "$main" key Escape
  fi
  wait_for "$step_limit" not kill -0 "$program" 2>/dev/null || kill -KILL "$program"
  wait "$program"
  echo $? >"$run/status"
}

# The main window lies on the screen: its whole client area inside the 1024 x 768 screen.
on_screen() {
  local info=$1 x y w h
  x=$(awk '/Absolute upper-left X/ {print $4}' "$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' "$info")
  w=$(awk '/Width:/ {print $2}' "$info")
  h=$(awk '/Height:/ {print $2}' "$info")
  [[ -n $x && -n $y ]] && ((x >= 0 && y >= 0 && x + w <= 1024 && y + h <= 768))
}

for run in first later; do
  start "$run"
  check "$run: the bind error is shown" [ -n "$(<"$dir/$run/box")" ]
  check "$run: the main window is mapped after it" grep -q 'Map State: IsViewable' "$dir/$run/main"
  check "$run: the main window lies on the screen" on_screen "$dir/$run/main"
  check "$run: closing it ends the program with 0" [ "$(<"$dir/$run/status")" = 0 ]
done
((failures == 0)) || {
  for run in first later; do
    echo "--- $run, status $(<"$dir/$run/status")"
    cat "$dir/$run/main" "$dir/$run/err" 2>/dev/null
  done
  exit 1
}
echo "all checks passed"
