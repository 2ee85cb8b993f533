#!/bin/bash
# install-data.sh PACKAGE-DIR USER-DIR [USER-FILES-LIST]
#
# Copies the generated package files into the user's package folder. Files that the programs
# rewrite (top-ten tables, level files, result sheets, session logs: data/user-files.txt, or
# the list given) are copied only when no file of that name exists there yet, compared without
# regard to case as DOS names are; every other file is replaced by the package's version. A
# file that is already there under another spelling is updated under that spelling, so the
# folder never holds two files that DOS would see as one.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 PACKAGE-DIR USER-DIR [USER-FILES-LIST]" >&2
    exit 2
fi
package_dir=$1
user_dir=$2
list=${3:-$(dirname "$0")/../data/user-files.txt}

[ -d "$package_dir" ] || { echo "$0: no package folder $package_dir" >&2; exit 1; }
[ -f "$list" ] || { echo "$0: no list $list" >&2; exit 1; }
mkdir -p "$user_dir"

lower() { printf '%s' "$1" | tr '[:upper:]' '[:lower:]'; }

declare -A user_file
while IFS= read -r line || [ -n "$line" ]; do
    line=${line%%#*}
    line=$(printf '%s' "$line" | tr -d '[:space:]')
    [ -n "$line" ] && user_file[$(lower "$line")]=1
done < "$list"

# The names already in the user's folder, by their lower-case form.
declare -A present
for f in "$user_dir"/* "$user_dir"/.[!.]*; do
    [ -e "$f" ] || continue
    name=${f##*/}
    present[$(lower "$name")]=$name
done

copied=0
kept=0
for f in "$package_dir"/*; do
    [ -f "$f" ] || continue
    name=${f##*/}
    key=$(lower "$name")
    target=$name
    if [ -n "${present[$key]:-}" ]; then
        if [ -n "${user_file[$key]:-}" ]; then
            kept=$((kept + 1))
            continue
        fi
        target=${present[$key]}
    fi
    cp -f -- "$f" "$user_dir/$target"
    copied=$((copied + 1))
done
echo "install-data: $copied files copied, $kept of the player's files kept"
