#!/usr/bin/env bash
# What netlab, devsim and the demo say when asked for help or called wrongly: the help asked
# for on standard output, a wrong or incomplete option named on standard error with status 2.
#   tool_options_test.sh PATH-TO-NETLAB PATH-TO-DEVSIM PATH-TO-DEMO
set -uo pipefail
netlab=$1 devsim=$2 demo=$3
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT

# run NAME COMMAND...: its status in $scratch/NAME.rc, its outputs in .out and .err
run() {
  local name=$1; shift
  "$@" >"$scratch/$name.out" 2>"$scratch/$name.err"
  echo $? >"$scratch/$name.rc"
}
said() { grep -qF -- "$2" "$scratch/$1"; }
status() { [ "$(cat "$scratch/$1.rc")" = "$2" ]; }

for tool in netlab devsim; do
  run "$tool-help" "${!tool}" --help
  check "$tool --help succeeds" status "$tool-help" 0
  check "$tool --help writes nothing to standard error" [ ! -s "$scratch/$tool-help.err" ]
done
check "netlab's help is on standard output" said netlab-help.out "scripts/netlab [--devices N]"
check "devsim's help is on standard output" said devsim-help.out "usage: devsim"

for tool in netlab devsim; do
  run "$tool-bogus" "${!tool}" --bogus
  check "$tool --bogus fails with 2" status "$tool-bogus" 2
  check "$tool names the bad option" said "$tool-bogus.err" "unknown option"
  check "$tool names it as given" said "$tool-bogus.err" "--bogus"
done
run netlab-short "$netlab" --devices
check "netlab --devices without a number fails with 2" status netlab-short 2
check "netlab says what --devices wants" said netlab-short.err "--devices wants a value"
run devsim-short "$devsim" --port
check "devsim --port without a number fails with 2" status devsim-short 2
check "devsim says what --port wants" said devsim-short.err "--port wants a value"

# The demo checks its arguments before it builds or starts anything, and leaves no file behind
# for an argument that is no picture's path.
run demo-help "$demo" --help
check "demo --help succeeds" status demo-help 0
check "demo's help is on standard output" said demo-help.out "./demo setup [SCREENSHOT]"
cd "$scratch"
for args in "--bogus" "setup -x" "a.png b.png" "$scratch"; do
  read -ra words <<<"$args"
  run demo-wrong "$demo" "${words[@]}"
  check "demo $args fails with 2" status demo-wrong 2
  check "demo $args says why" said demo-wrong.err "demo: "
done
check "and leaves no file named after an option" [ ! -e "$scratch/--bogus" -a ! -e "$scratch/-x" ]

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
