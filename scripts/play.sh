#!/usr/bin/env bash
# Sets up, builds, generates the data, installs it into the user's package folder and starts the
# package in a window. Extra arguments go to the program (host options such as --scale 4).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
build="$root/build"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DVPC_TESTS=OFF
user="${BLOKAN_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/blokan}"
"$root/scripts/install-data.sh" "$build/package" "$user"
program=TITLE
[ -x "$build/Blokmenu" ] && program=Blokmenu
status=0
"$build/$program" --dir "$user" "$@" || status=$?
# the menu's own exit code after its exit item is 1: a normal quit
if [ "$program" = Blokmenu ] && [ "$status" -eq 1 ]; then status=0; fi
exit "$status"
