#!/usr/bin/env bash
# The menu in a real window on Xvfb, driven with xdotool as a user would: past the title show,
# into the balloon game, out of it through its quit question, back on the menu, and out of the
# menu with exit code 1. At each resting screen the window's picture must equal the headless
# screenshot of the same keys at the same moments.
#
#   bash tests/host/menu_window_test.sh BINARY_DIR SOURCE_DIR
set -u

BIN=${1:?usage: menu_window_test.sh BINARY_DIR SOURCE_DIR}
SRC=${2:?usage: menu_window_test.sh BINARY_DIR SOURCE_DIR}
EXE=$BIN/Blokmenu
TOOLS=$SRC/tests/host/tools

source "$TOOLS/window_lib.sh"
[ -x "$EXE" ] || fail "no program $EXE"

# The user's folder: a copy of the package, so the runs write nowhere else.
PKG=$WORK/package
cp -r "$BIN/package" "$PKG"

# The keys, in milliseconds from the start, and the moments the screens are compared. Each step
# leaves the programs seconds to settle, so a busy machine keeps the same resting screens.
#   1 s: a key ends the title show; 6 s: Enter runs item 1, the balloon game; 11 s: its title
#   menu is up; 12-14 s: Up to its quit item, Enter, Enter for yes; 19 s: the menu is back;
#   20-21 s: Up to the exit item, Enter.
STEPS=("1000 space" "6000 Return" "11000 shot:game" "12000 Up" "13000 Return" "14000 Return" "19000 shot:menu"
       "20000 Up" "21000 Return")

# the timer tick (18.2 a second) at a millisecond
tick() { echo $(($1 * 1193182 / 65536000)); }

keyname() {
    case "$1" in
        space) echo Space ;;
        Return) echo Enter ;;
        *) echo "$1" ;;
    esac
}

# --- headless: the same keys at the same ticks --------------------------------------------------

: >"$WORK/keys.txt"
shots=()
for step in "${STEPS[@]}"; do
    read -r at what <<<"$step"
    if [[ $what == shot:* ]]; then
        shots+=(--screenshot "$(tick "$at"):$WORK/${what#shot:}.png")
    else
        echo "$(tick "$at") $(keyname "$what")" >>"$WORK/keys.txt"
    fi
done
cp -r "$PKG" "$WORK/headless-package"
"$EXE" --headless --dir "$WORK/headless-package" --keys "$WORK/keys.txt" --max-ticks 2000 "${shots[@]}" \
    >"$WORK/headless.log" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "the headless menu run ended with $code, not 1: $(cat "$WORK/headless.log")"
for f in game menu; do
    [ -s "$WORK/$f.png" ] || fail "the headless run took no $f screenshot"
done

# --- the window ----------------------------------------------------------------------------------

ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$EXE" --dir "$PKG" --scale 2 --integer-scale \
    >"$WORK/window.log" 2>&1 &
PROG=$!
STARTED+=("$PROG")
start=$(date +%s%N)
WIN=$(timeout 20 xdotool search --sync --name '^BLOKMENU\.EXE$' | head -1)
[ -n "$WIN" ] || fail "no window named BLOKMENU.EXE appeared: $(cat "$WORK/window.log")"
xdotool windowfocus --sync "$WIN"

for step in "${STEPS[@]}"; do
    read -r at what <<<"$step"
    due=$((start + at * 1000000))
    now=$(date +%s%N)
    if [ "$now" -lt "$due" ]; then
        wait_ms=$(((due - now) / 1000000))
        sleep "$((wait_ms / 1000)).$(printf '%03d' $((wait_ms % 1000)))"
    fi
    if [[ $what == shot:* ]]; then
        grab "$WIN" "${what#shot:}"
    else
        alive "$PROG" || fail "the menu ended before the key $what: $(cat "$WORK/window.log")"
        xdotool key --window "$WIN" "$what"
    fi
done
wait_end "$PROG" 5 || fail "the menu still runs after its exit item"
wait "$PROG"
code=$?
[ "$code" -eq 1 ] || fail "the menu ended with $code, not 1: $(cat "$WORK/window.log")"

compare game "$WORK/game.png" 0 0 640 480
compare menu "$WORK/menu.png" 0 0 640 480
python3 "$TOOLS/xwd_picture.py" compare "$WORK/game.xwd" "$WORK/menu.png" 0 0 640 480 >/dev/null &&
    fail "the game's screen and the menu's screen are the same picture"
echo "PASS"
