#!/usr/bin/env bash
# Both programs started without a display they can open, inside netlab's "pc" (wireless would
# broadcast if it started): each ends with status 1 and one line that names the display, never
# with the toolkit's abort.
#   no_display_e2e.sh PATH-TO-WIRELESS PATH-TO-SETUP
set -uo pipefail
if [[ -z ${NETLAB_DIR:-} ]]; then
  echo "run inside scripts/netlab: the program broadcasts"
  exit 2
fi

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

dir=$NETLAB_DIR/no-display
mkdir -p "$dir/config" "$dir/run"
chmod 700 "$dir/run"

# names FILE START NAMED: the file's text begins with START and holds NAMED after it.
names() { local line; line=$(<"$1"); [[ $line == "$2"*"$3"* ]]; }

# Each way: the platform variable ("-" unset), the display ("-" unset) and what the line names.
ways=(
  "xcb - DISPLAY"
  "xcb nonsense \"nonsense\""
  "xcb :4242 \":4242\""
  "- - DISPLAY"
  "- :4242 \":4242\""
)
for program in "$1" "$2"; do
  name=$(basename "$program")
  for way in "${ways[@]}"; do
    read -r platform display named <<<"$way"
    settings=(-u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u DISPLAY -u QT_QPA_PLATFORM)
    [[ $platform != - ]] && settings+=("QT_QPA_PLATFORM=$platform")
    [[ $display != - ]] && settings+=("DISPLAY=$display")
    out=$dir/$name-${platform}-${display}
    env "${settings[@]}" HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" \
      timeout 60 "$program" >"$out.out" 2>"$out.err"
    echo $? >"$out.status"
    what="$name, platform $platform, display $display"
    check "$what: status 1" [ "$(<"$out.status")" = 1 ]
    check "$what: one line" [ "$(wc -l <"$out.err")" = 1 ]
    check "$what: the line names $named" names "$out.err" "$name: cannot open" "$named"
    check "$what: no abort" not grep -q "Reinstalling" "$out.err"
  done
done
((failures == 0)) || {
  for err in "$dir"/*.err; do echo "--- $err, status $(<"${err%.err}.status")"; cat "$err"; done
  exit 1
}
echo "all checks passed"
