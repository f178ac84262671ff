#!/usr/bin/env bash
# The include check must notice each kind of broken rule: run it on a small tree that breaks
# each one once and expect exactly those reports and a failure.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fixture=$here/fixture
out=$(bash "$here/check_includes.sh" "$fixture" --core "$fixture/wireless/main" Core.cpp 2>&1)
status=$?
expected=(
  'wireless/main/Leaky.h includes Qt: 2:#include <QString>'
  'wireless/main/Partner.cpp includes Qt: 1:#include <QObject>'
  'platform/Service.cpp includes program code: wireless/main/Main.h'
  'formkit/Control.cpp includes program code: setup/Main.h'
  'setup/Menu.cpp includes the wireless program: wireless/main/Core.h'
  'wireless/main/Replies.cpp includes a window above the main window: wireless/config/Status.h'
  'wireless/main/Replies.cpp includes a window above the main window: wireless/tcpip/Dialog.h'
  "wireless/config/Window.cpp includes the main window's form: wireless/main/Main.h"
  "wireless/main/Passwd.cpp includes the main window's form: wireless/main/Main.h"
  'include loop: wireless/main/Lang -> wireless/main/Layout -> wireless/main/Lang'
)
ok=1
[[ $status -eq 1 ]] || { echo "expected exit 1, got $status"; ok=0; }
for line in "${expected[@]}"; do
  grep -qF "include rule broken: $line" <<<"$out" || { echo "not reported: $line"; ok=0; }
done
[[ $(grep -c 'include rule broken' <<<"$out") -eq ${#expected[@]} ]] || { echo "extra reports:"; echo "$out"; ok=0; }
((ok)) && echo "the include check reports each broken rule"
((ok))
