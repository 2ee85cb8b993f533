#!/bin/bash
# The install script copies package files into the user's folder but keeps the player's own
# copies of the files that the programs rewrite, whatever the case of their names.
# Run as: bash install_data_test.sh BINARY-DIR SOURCE-DIR
set -u
source_dir=$2
script=$source_dir/scripts/install-data.sh
source "$source_dir/tests/support/script_checks.sh"

has() { [ "$(cat "$1" 2>/dev/null)" = "$2" ]; }

pkg=$work/package
user=$work/user
mkdir -p "$pkg" "$user"
echo new-title > "$pkg/TITLE.PIC"
echo new-font > "$pkg/TITLE.BIN"
echo new-table > "$pkg/TOPTEN4.DAT"
echo new-kid > "$pkg/TopTen.KID"
echo new-sheet > "$pkg/T1.REC"
echo new-sheet > "$pkg/T2.REC"
echo new-levels > "$pkg/LEVEL.KID"

echo old-title > "$user/TITLE.PIC"
echo old-font > "$user/title.bin"
echo player-table > "$user/topten4.dat"
echo player-kid > "$user/TopTen.Kid"
echo player-sheet > "$user/T1.REC"

check "the script runs" bash "$script" "$pkg" "$user" >/dev/null
check "a package file replaces the old one" has "$user/TITLE.PIC" new-title
check "a package file replaces an old one of another case" has "$user/title.bin" new-font
check "no second spelling appears" test ! -e "$user/TITLE.BIN"
check "a top-ten table of another case is kept" has "$user/topten4.dat" player-table
check "no package copy of the kept table appears" test ! -e "$user/TOPTEN4.DAT"
check "the balloon table under its written spelling is kept" has "$user/TopTen.Kid" player-kid
check "a result sheet is kept" has "$user/T1.REC" player-sheet
check "a missing result sheet is installed" has "$user/T2.REC" new-sheet
check "a missing level file is installed" has "$user/LEVEL.KID" new-levels

# A second install keeps what the first one installed and the player then changed.
echo player-levels > "$user/LEVEL.KID"
check "the script runs again" bash "$script" "$pkg" "$user" >/dev/null
check "a level file changed by the player survives" has "$user/LEVEL.KID" player-levels

check "the list names every top-ten table" grep -qx "TopTen.Num" "$source_dir/data/user-files.txt"
check "the list names the session logs" grep -qx "T56.REC" "$source_dir/data/user-files.txt"

finish
