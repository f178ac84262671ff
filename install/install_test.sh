#!/usr/bin/env bash
# `cmake --install` into a prefix of its own: the programs under their installed names, the
# desktop entry and icons where the freedesktop layout puts them and nothing else, a valid entry
# that names the installed program, a manifest that names what a staged install put down, the
# build tree left as it was, and the installed programs start.
#   install_test.sh BUILD-DIR
# Runs inside scripts/netlab, since the installed `wireless` broadcasts as soon as it starts.
set -uo pipefail
readonly WINDOW_WAIT_SECONDS=120
readonly WIRELESS_ALIVE_SECONDS=3
readonly SETUP_ALIVE_SECONDS=2

# On a private X server (xvfb-run below): the installed wireless until its main window shows,
# then for WIRELESS_ALIVE_SECONDS more; prints the titles of the visible windows then.
if [[ ${1:-} == --on-x ]]; then
  program=$2 log=$3
  "$program" >"$log" 2>&1 &
  pid=$!
  timeout "$WINDOW_WAIT_SECONDS" xdotool search --sync --onlyvisible --name '^Wavelorn$' >/dev/null \
    || { echo "no window titled Wavelorn after $WINDOW_WAIT_SECONDS s" >&2; kill "$pid"; exit 1; }
  sleep "$WIRELESS_ALIVE_SECONDS"
  kill -0 "$pid" 2>/dev/null || { echo "wireless ended by itself" >&2; exit 1; }
  for w in $(xdotool search --onlyvisible --name '.'); do xdotool getwindowname "$w"; done
  kill "$pid"
  wait "$pid" 2>/dev/null
  exit 0
fi

build=$1
[[ -n ${NETLAB_DIR:-} ]] || { echo "install_test.sh: run me inside scripts/netlab" >&2; exit 2; }
command -v desktop-file-validate >/dev/null \
  || { echo "install_test.sh: desktop-file-validate is missing (scripts/install-deps)" >&2; exit 2; }

source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/checks.sh"
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT

# CMake lists every install in the build tree's manifest; it is put back as it was.
manifest=$build/install_manifest.txt
[[ -e $manifest ]] && cp -p -- "$manifest" "$scratch/manifest"
restore_manifest() {
  if [[ -e $scratch/manifest ]]; then cp -p -- "$scratch/manifest" "$manifest"; else rm -f -- "$manifest"; fi
}
fingerprint() { sha256sum "$build/wireless/wireless" "$build/setup/setup" "$build/CMakeCache.txt"; }
before=$(fingerprint)

prefix=$scratch/prefix
# As the README installs: stripped.
cmake --install "$build" --prefix "$prefix" --strip >"$scratch/install.log" 2>&1
check "cmake --install succeeds" [ $? -eq 0 ] || cat "$scratch/install.log"
odd_prefix=$scratch/'a b$c"d'
cmake --install "$build" --prefix "$odd_prefix" --strip >"$scratch/install-odd.log" 2>&1
check "cmake --install into a prefix with a blank, a dollar and a quote succeeds" [ $? -eq 0 ] \
  || cat "$scratch/install-odd.log"
# A staged install: every file the manifest names lies under DESTDIR at that name.
DESTDIR=$scratch/stage cmake --install "$build" --prefix /opt/wl --strip >"$scratch/install-staged.log" 2>&1
check "cmake --install with DESTDIR succeeds" [ $? -eq 0 ] || cat "$scratch/install-staged.log"
check "the manifest names five files" [ "$(grep -c '' "$manifest")" = 5 ]
check "the manifest names each without DESTDIR" \
  bash -c 'while read -r f || [[ -n $f ]]; do [[ $f == /opt/wl/* && -f $0$f ]] || exit 1; done <"$1"' \
  "$scratch/stage" "$manifest"
restore_manifest
check "the build's programs and cache are unchanged" [ "$(fingerprint)" = "$before" ]

expected="bin/setvaro
bin/wavelorn
share/applications/wavelorn.desktop
share/icons/hicolor/48x48/apps/wavelorn.png
share/icons/hicolor/64x64/apps/wavelorn.png"
check "exactly the programs, the entry and its icons are installed" \
  [ "$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)" = "$expected" ]
check "the programs are executable" [ -x "$prefix/bin/wavelorn" -a -x "$prefix/bin/setvaro" ]
stripped() { ! readelf -S --wide "$1" | grep -Eq '\.debug_|\.symtab'; }
for program in wavelorn setvaro; do
  check "the installed $program carries no debug sections or symbol table" \
    stripped "$prefix/bin/$program"
done
for png in "$prefix"/share/icons/hicolor/*/apps/*.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  check "${png#"$prefix"/} is a $size PNG" \
    [ "$(identify -format '%m %wx%h' "$png" 2>/dev/null)" = "PNG $size" ]
done

key() { sed -n "s/^$2=//p" "$1"; }  # key FILE KEY: its value
for row in "wavelorn Wavelorn wavelorn Network;"; do
  read -r id name program categories <<<"$row"
  entry=$prefix/share/applications/$id.desktop
  check "$id.desktop is valid" desktop-file-validate "$entry"
  check "$id.desktop is named $name" [ "$(key "$entry" Name)" = "$name" ]
  check "$id.desktop starts the installed $program" \
    [ "$(key "$entry" Exec)" = "$prefix/bin/$program" ]
  check "$id.desktop's icon $(key "$entry" Icon) is installed" \
    [ -f "$prefix/share/icons/hicolor/48x48/apps/$(key "$entry" Icon).png" ]
  check "$id.desktop is in $categories" [ "$(key "$entry" Categories)" = "$categories" ]
  check "$id.desktop is no terminal program" [ "$(key "$entry" Terminal)" = false ]
  odd_entry=$odd_prefix/share/applications/$id.desktop
  check "$id.desktop under the odd prefix is valid" desktop-file-validate "$odd_entry"
  # Quoted; the dollar and the quote escaped for the quoting and again for a string value.
  check "$id.desktop under the odd prefix quotes the program" \
    [ "$(key "$odd_entry" Exec)" = "\"$scratch/a b\\\\\$c\\\\\"d/bin/$program\"" ]
done

# The programs find no settings, key, running copy or X server of the user's.
mkdir -p "$scratch/home" && mkdir -m 700 "$scratch/runtime"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config \
  XDG_DATA_HOME=$scratch/home/.local/share XDG_RUNTIME_DIR=$scratch/runtime
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
errors='error|warning|critical|fatal|cannot|failed'

# The X server is started in this namespace, so the program reaches it through its socket.
# -noreset: the picture taker and the program connect one after the other, and a server that
# resets when its last client leaves can stall the next one in its connection setup.
xvfb-run -a -s "-screen 0 800x600x24 -nolisten tcp -noreset" \
  "$0" --on-x "$prefix/bin/wavelorn" "$scratch/wireless.log" >"$scratch/windows" 2>"$scratch/on-x.err"
check "the installed wavelorn shows its window and stays up for ${WIRELESS_ALIVE_SECONDS} s" [ $? -eq 0 ] \
  || cat "$scratch/on-x.err"
check "its only window then is the main window (no message box)" \
  [ "$(cat "$scratch/windows")" = Wavelorn ]
check "its output holds no error" not grep -Eiq "$errors" "$scratch/wireless.log" \
  || cat "$scratch/wireless.log"

# Nothing is clicked: the menu's items start other programs, wireless among them.
QT_QPA_PLATFORM=offscreen "$prefix/bin/setvaro" >"$scratch/setup.log" 2>&1 &
pid=$!
sleep "$SETUP_ALIVE_SECONDS"
check "the installed setvaro stays up offscreen for ${SETUP_ALIVE_SECONDS} s" kill -0 "$pid"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
check "its output holds no error" not grep -Eiq "$errors" "$scratch/setup.log" \
  || cat "$scratch/setup.log"

((failures == 0))
