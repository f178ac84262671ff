#!/usr/bin/env bash
# ./demo without a display, as a user with a home of their own runs it: it writes its two
# pictures and leaves that home as it was, however the programs inside it keep their settings.
#   demo_home_test.sh BUILD-DIR
# The demo makes its own private network, so this needs root; elsewhere it is skipped (77).
set -uo pipefail
readonly SKIP=77

build=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ $(id -u) -ne 0 ]]; then
  echo "demo_home_test.sh: skipped: the demo's private network needs root" >&2
  exit $SKIP
fi

scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
mkdir "$scratch/home"
# A marker the demo must neither change nor remove.
echo keep >"$scratch/home/.profile"
touch -d '2001-01-01' "$scratch/home/.profile" "$scratch/home"
listing() { (cd "$scratch/home" && find . -printf '%p %s %T@\n' | LC_ALL=C sort); }
before=$(listing)

env -u DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR \
  HOME="$scratch/home" BUILD_DIR="$build" "$root/demo" "$scratch/shots/demo.png" \
  >"$scratch/demo.log" 2>&1
status=$?
cat "$scratch/demo.log"
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
check "the demo succeeds" [ "$status" -eq 0 ]
for shot in demo.png demo-status.png; do
  check "it wrote $shot" [ "$(identify -format %m "$scratch/shots/$shot" 2>/dev/null)" = PNG ]
done
check "the home is as it was" [ "$(listing)" = "$before" ] || diff <(echo "$before") <(listing)
check "the demo says nothing of a runtime folder" not grep -q XDG_RUNTIME_DIR "$scratch/demo.log"

# What a program started by the demo writes where it keeps settings, data, caches and its
# running-copy socket, and under the home itself; it then waits to be ended as the demo's
# programs are.
cat >"$scratch/writer" <<WRITER
#!/usr/bin/env bash
for dir in "\$XDG_CONFIG_HOME/wavelorn" "\$XDG_DATA_HOME/wavelorn" "\$XDG_CACHE_HOME" "\$HOME"; do
  mkdir -p "\$dir" && echo written >"\$dir/written-by-demo"
done
stat -c %a "\$XDG_RUNTIME_DIR" >'$scratch/runtime-mode'
exec sleep 60
WRITER
chmod 755 "$scratch/writer"
env -u DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR \
  HOME="$scratch/home" "$root/scripts/netlab" -- "$root/demo" --in-pc "$scratch/writer" \
  "$scratch/shots/writer.png" >"$scratch/writer.log" 2>&1
check "the demo runs a program of its own" [ $? -eq 0 ] || cat "$scratch/writer.log"
check "what that program writes stays out of the home" [ "$(listing)" = "$before" ] \
  || diff <(echo "$before") <(listing)
check "it has a runtime folder of its own, mode 0700" [ "$(cat "$scratch/runtime-mode")" = 700 ]
((failures == 0))
