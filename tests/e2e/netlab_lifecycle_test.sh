#!/usr/bin/env bash
# What the other end-to-end tests rely on scripts/netlab for: its names are its own, two runs
# live side by side, and nothing of a run is left behind however it ends.
#   netlab_lifecycle_test.sh PATH-TO-NETLAB
set -uo pipefail
netlab=$1
if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: needs root, as scripts/netlab does"
  exit 77
fi

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT

host_links() { ip -o link show | awk -F': ' '{print $2}' | sort; }
ours_left() {  # any namespace whose name starts with one of the given prefixes?
  local p
  for p in "$@"; do ip netns list | awk '{print $1}' | grep -q "^$p" && return 0; done
  return 1
}
file_has() { [[ -s $1 ]]; }
# A process killed after its parent is gone may stay a zombie until init reaps it: dead all
# the same.
running() { local st; st=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $st != Z* ]]; }

links_before=$(host_links)

# Two runs at once, each with the same addresses in namespaces of its own.
for run in a b; do
  "$netlab" --devices 2 -- bash -c '
    echo "$NETLAB_NS_PC $NETLAB_NS_SW $NETLAB_NS_DEV1 $NETLAB_NS_DEV2" >"$0/$1.names"
    ip -br -4 addr show eth0 | awk "{print \$3}" >"$0/$1.addr"
    ip netns exec "$NETLAB_NS_DEV2" ip -br -4 addr show eth0 | awk "{print \$3}" >>"$0/$1.addr"
    while [ ! -e "$0/release" ]; do sleep 0.1; done' "$scratch" "$run" &
  eval "pid_$run=$!"
done
check "both parallel runs come up" wait_for 120 file_has "$scratch/a.names"
wait_for 120 file_has "$scratch/b.names"
read -ra names_a <"$scratch/a.names"
read -ra names_b <"$scratch/b.names"
check "the runs use different namespace names" [ "${names_a[0]}" != "${names_b[0]}" ]
check "both runs exist at the same time" \
  bash -c "ip netns list | awk '{print \$1}' | grep -qx '${names_a[0]}' &&
           ip netns list | awk '{print \$1}' | grep -qx '${names_b[0]}'"
check "pc is 10.77.0.1/24 and dev2 10.77.0.3/24 in run a" \
  [ "$(tr '\n' ' ' <"$scratch/a.addr")" = "10.77.0.1/24 10.77.0.3/24 " ]
check "the same addresses in run b" cmp -s "$scratch/a.addr" "$scratch/b.addr"
touch "$scratch/release"
wait "$pid_a"; rc_a=$?
wait "$pid_b"; rc_b=$?
check "both runs exit 0" [ "$rc_a$rc_b" = 00 ]
prefix_a=${names_a[0]%pc}
prefix_b=${names_b[0]%pc}
check "nothing of either run is left" not ours_left "$prefix_a" "$prefix_b"

# The foreground command's status is netlab's; a failing background command fails the run.
"$netlab" -- bash -c 'echo "$NETLAB_NS_PC" >"$0/fail.names"; exit 3' "$scratch"; rc=$?
check "a failing command's status comes back (3)" [ "$rc" = 3 ]
check "a failed run leaves nothing" not ours_left "$(sed 's/pc$//' "$scratch/fail.names")"
"$netlab" --bg dev ': >"$NETLAB_DIR/started"; exit 4' -- bash -c '
  until [ -e "$NETLAB_DIR/started" ] && [ -z "$(ip netns pids "$NETLAB_NS_DEV")" ]; do
    sleep 0.1
  done'; rc=$?
check "a background command that failed fails the run" [ "$rc" = 1 ]
# Told apart by what netlab says, not by how long it took: a device that ended is seen at once,
# a silent one only after the whole wait.
"$netlab" --bg dev 'sleep 600' --wait-udp 9999 -- true 2>"$scratch/silent.err"; rc=$?
check "waiting for a port nobody opens fails the run" [ "$rc" = 1 ]
check "and says that nothing listens" grep -q "nothing listens on UDP port 9999" "$scratch/silent.err"
"$netlab" --bg dev 'exit 5' --wait-udp 9999 -- true 2>"$scratch/ended.err"; rc=$?
check "a device that never starts fails the run" [ "$rc" = 1 ]
check "at once, as it ended" grep -q "ended before listening on UDP port 9999" "$scratch/ended.err"

# SIGTERM (a CTest timeout), SIGINT (Ctrl-C) and SIGHUP (a closed terminal) while commands run
# in the background. Job control on: a script's background job would otherwise start with SIGINT
# ignored, as no Ctrl-C ever finds netlab.
set -m
for sig in TERM INT HUP; do
  rm -f "$scratch/sig.names"
  "$netlab" --bg dev 'sleep 60' -- bash -c 'echo "$NETLAB_NS_DEV" >"$0/sig.names"; sleep 60' \
    "$scratch" &
  pid=$!
  wait_for 120 file_has "$scratch/sig.names"
  dev_ns=$(cat "$scratch/sig.names")
  wait_for 120 bash -c "[ -n \"\$(ip netns pids $dev_ns)\" ]"
  inside=$(ip netns pids "$dev_ns")
  kill -"$sig" "$pid"
  wait "$pid"; rc=$?
  case $sig in TERM) expected=143 ;; INT) expected=130 ;; HUP) expected=129 ;; esac
  check "SIG$sig ends netlab with $expected" [ "$rc" = "$expected" ]
  check "SIG$sig leaves no namespace" not ours_left "${dev_ns%dev}"
  alive=0
  for p in $inside; do running "$p" && alive=1; done
  check "SIG$sig stops the background command" [ "$alive" = 0 ]
done
set +m

# SIGKILL (how CTest ends a test that timed out): no trap runs, netlab's watcher cleans up.
rm -f "$scratch/sig.names"
"$netlab" --bg dev 'sleep 60' -- bash -c 'echo "$NETLAB_NS_DEV $NETLAB_DIR" >"$0/sig.names"; sleep 60' \
  "$scratch" &
pid=$!
wait_for 120 file_has "$scratch/sig.names"
read -r dev_ns run_dir <"$scratch/sig.names"
inside="$(ip netns pids "$dev_ns") $(ip netns pids "${dev_ns%dev}pc")"
kill -KILL "$pid"
check "SIGKILL: the namespaces go soon after" wait_for 120 not ours_left "${dev_ns%dev}"
check "SIGKILL: so does the scratch folder" wait_for 120 not test -e "$run_dir"
alive=0
for p in $inside; do running "$p" && alive=1; done
check "SIGKILL: the commands inside are stopped" [ "$alive" = 0 ]

# A run whose watcher died as well is cleaned up by the next run.
dead=999999
while kill -0 "$dead" 2>/dev/null; do dead=$((dead + 1)); done
ip netns add "wl$dead-pc"
"$netlab" -- true
check "namespaces of a dead run are removed by the next run" not ours_left "wl$dead-"

# Not root: skipped with a reason, nothing created. The unprivileged user may not be able to
# reach the checkout (a clone in a private temporary folder), so it runs a copy of its own.
unprivileged=$(mktemp -d)
chmod 755 "$unprivileged"
install -m 755 "$netlab" "$unprivileged/netlab"
out=$(setpriv --reuid=65534 --regid=65534 --clear-groups "$unprivileged/netlab" -- true 2>&1); rc=$?
rm -rf -- "$unprivileged"
check "without root netlab exits 77" [ "$rc" = 77 ]
check "and says why" grep -q "need root" <<<"$out"

check "the machine's own links are as they were" [ "$(host_links)" = "$links_before" ]

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
