#!/usr/bin/env bash
# Checks the include rules that keep the rooms apart:
#   - the Qt-free core (the sources given with --core, and every header of ours they reach)
#     includes no Qt;
#   - nothing under platform/, langfile/ or formkit/ includes program code (wireless/, setup/,
#     tools/): the control kit serves both programs and knows neither;
#   - nothing under setup/ includes anything from wireless/;
#   - nothing under wireless/main/ includes wireless/config/ or wireless/tcpip/: the windows there
#     reach down to the main window, and the main window hands them what they show;
#   - the main window's form (wireless/main/Main.h) is included only by its own sources
#     (wireless/main/Main*.cpp) and where the program's windows are made (wireless/*.cpp): every
#     other window reaches it through its session and the transport;
#   - no include loop under wireless/main/, where a header and its source count as one unit.
# Usage: check_includes.sh ROOT [--core DIR 'a.cpp;b.cpp']...
# Prints every broken rule with the file and the include, and exits 1 when there is one.
set -uo pipefail

root=$1
shift
core=()
while (($#)); do
  [[ $1 == --core ]] || { echo "check_includes: unknown argument $1" >&2; exit 2; }
  dir=$2
  IFS=';' read -r -a files <<<"$3"
  for f in "${files[@]}"; do
    [[ $f == *.cpp || $f == *.h ]] || continue
    [[ $f == /* ]] || f=$dir/$f
    core+=("$f")
  done
  shift 3
done

faults=0
fault() {
  echo "include rule broken: $1" >&2
  faults=$((faults + 1))
}

# Quoted includes are ours and named from the tree's root.
own_includes() { sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"; }
qt_includes() { grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q[A-Za-z]*(/[^>]*)?>' "$1"; }

# The core: follow our own includes from each source; a header's source partner is part of it.
declare -A seen=()
queue=("${core[@]}")
while ((${#queue[@]})); do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  [[ -n ${seen[$file]:-} ]] && continue
  seen[$file]=1
  [[ -f $file ]] || { fault "core file $file does not exist"; continue; }
  while IFS= read -r line; do
    fault "${file#"$root"/} includes Qt: $line"
  done < <(qt_includes "$file")
  while IFS= read -r inc; do
    [[ -f $root/$inc ]] && queue+=("$root/$inc")
  done < <(own_includes "$file")
  partner=${file%.h}.cpp
  [[ $file == *.h && -f $partner ]] && queue+=("$partner")
done

check_room() {
  local room=$1 pattern=$2 what=$3
  [[ -d $root/$room ]] || return 0
  while IFS= read -r -d '' file; do
    while IFS= read -r inc; do
      [[ $inc =~ $pattern ]] && fault "${file#"$root"/} includes $what: $inc"
    done < <(own_includes "$file")
  done < <(find "$root/$room" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
}
check_room platform '^(wireless|setup|tools)/' 'program code'
check_room langfile '^(wireless|setup|tools)/' 'program code'
check_room formkit '^(wireless|setup|tools)/' 'program code'
check_room setup '^wireless/' 'the wireless program'
check_room wireless/main '^wireless/(config|tcpip)/' 'a window above the main window'

while IFS= read -r -d '' file; do
  relative=${file#"$root"/}
  [[ $relative =~ ^wireless/main/Main[A-Za-z]*\.cpp$ || $relative =~ ^wireless/[^/]*\.cpp$ ]] &&
    continue
  while IFS= read -r inc; do
    [[ $inc == wireless/main/Main.h ]] && fault "$relative includes the main window's form: $inc"
  done < <(own_includes "$file")
done < <(find "$root/wireless" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)

# Include loops: a unit is a header with its source; a unit reaches the units its files include.
declare -A reaches=()
while IFS= read -r -d '' file; do
  unit=${file%.*}
  unit=${unit#"$root"/}
  while IFS= read -r inc; do
    [[ $inc == wireless/main/* && -f $root/$inc && ${inc%.*} != "$unit" ]] &&
      reaches[$unit]+="${inc%.*} "
  done < <(own_includes "$file")
done < <(find "$root/wireless/main" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null |
  sort -z)
declare -A state=()
visit() {
  local unit=$1 path=$2 next rest
  state[$unit]=open
  for next in ${reaches[$unit]:-}; do
    if [[ ${state[$next]:-} == open ]]; then
      rest=" $path -> "
      rest=${rest#*" $next -> "}
      fault "include loop: $next -> $rest$next"
    elif [[ -z ${state[$next]:-} ]]; then
      visit "$next" "$path -> $next"
    fi
  done
  state[$unit]=done
}
while IFS= read -r unit; do
  [[ -z ${state[$unit]:-} ]] && visit "$unit" "$unit"
done < <(printf '%s\n' "${!reaches[@]}" | sort)

if ((faults)); then
  echo "$faults include rule(s) broken" >&2
  exit 1
fi
echo "include rules hold (${#seen[@]} core files)"
