#!/usr/bin/env bash
# The window host on a real X server (Xvfb) driven from outside as a user would: the title
# program in a window, keys typed with xdotool, the window's picture dumped with xwd and compared
# pixel for pixel with the headless screenshot of the same program, full screen on and off with
# Alt+Enter, a resized window, closing the window, and the CPU that a waiting program uses; all
# of it on both presentation paths (an accelerated renderer, and the software renderer writing
# into the window's frame buffer).
#
#   bash tests/host/window_xvfb_test.sh BINARY_DIR SOURCE_DIR
#
# Needs Xvfb, xdotool, xwd (Debian: xvfb xdotool x11-apps) and python3; without them it fails.
set -u

BIN=${1:?usage: window_xvfb_test.sh BINARY_DIR SOURCE_DIR}
SRC=${2:?usage: window_xvfb_test.sh BINARY_DIR SOURCE_DIR}
EXE=$BIN/TITLE
PKG=$BIN/package
TOOLS=$SRC/tests/host/tools
NAME='^TITLE\.EXE$'
MAX_CPU_PERCENT=10

source "$TOOLS/window_lib.sh"
[ -x "$EXE" ] || fail "no program $EXE"
[ -f "$PKG/TITLE.PIC" ] || fail "no package data in $PKG"

# Start the title program in a window with the given host options; sets PROG and WIN. In a
# sanitizer build the leak check is off for window runs: the display's libraries (D-Bus, the
# GL driver) keep allocations to the end that are not ours.
start_window() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$EXE" --dir "$PKG" --scale 2 --present "$PRESENT" "$@" \
        >"$WORK/window.log" 2>&1 &
    PROG=$!
    STARTED+=("$PROG")
    WIN=$(timeout 20 xdotool search --sync --name "$NAME" | head -1)
    [ -n "$WIN" ] || fail "no window named TITLE.EXE appeared: $(cat "$WORK/window.log")"
}

# --- the headless picture: the title picture after its fade-in, before any key -----------------

printf '# the picture is taken before the key\n60 Space\n' >"$WORK/keys.txt"
"$EXE" --headless --dir "$PKG" --keys "$WORK/keys.txt" --screenshot "22:$WORK/headless.png" >"$WORK/headless.log" 2>&1 ||
    fail "the headless run failed: $(cat "$WORK/headless.log")"

for PRESENT in accelerated software; do
    echo "--- the $PRESENT path"

    # --- 1: whole multiples; full screen on and off; a resized window; a key ends the program ---

    start_window --integer-scale
    [ "$(window_size "$WIN")" = 640x480 ] || fail "--scale 2 opened a $(window_size "$WIN") window, not 640x480"
    sleep 1
    grab "$WIN" window
    xdotool windowfocus --sync "$WIN"
    xdotool key alt+Return
    wait_size "$WIN" 1280x1024
    sleep 0.3
    grab "$WIN" fullscreen
    xdotool key alt+Return
    wait_size "$WIN" 640x480
    sleep 0.3
    grab "$WIN" windowed
    xdotool windowmove --sync "$WIN" 0 0
    xdotool windowsize --sync "$WIN" 1000 600
    wait_size "$WIN" 1000x600
    sleep 0.3
    grab "$WIN" whole-multiple
    alive "$PROG" || fail "Alt+Enter reached the program: it ended"
    xdotool key space
    expect_exit 2 "a key in the window"
    compare window "$WORK/headless.png" 0 0 640 480
    compare fullscreen "$WORK/headless.png" 0 32 1280 960
    compare windowed "$WORK/headless.png" 0 0 640 480
    compare whole-multiple "$WORK/headless.png" 180 60 640 480

    # --- 2: a resized window letterboxes the 4:3 picture; CPU while waiting; closing the window --

    start_window
    xdotool windowmove --sync "$WIN" 0 0
    xdotool windowsize --sync "$WIN" 1000 600
    wait_size "$WIN" 1000x600
    # the picture has faded in after half a second; the show ends by itself after five
    sleep 1
    grab "$WIN" resized
    hz=$(getconf CLK_TCK)
    t0=$(date +%s%N)
    c0=$(cpu_ticks "$PROG")
    sleep 2
    c1=$(cpu_ticks "$PROG")
    t1=$(date +%s%N)
    alive "$PROG" || fail "the program ended while it should wait for a key"
    percent=$(awk -v c=$((c1 - c0)) -v hz="$hz" -v ns=$((t1 - t0)) 'BEGIN {printf "%.1f", 100 * c / hz / (ns / 1e9)}')
    echo "CPU while the program waits for a key: $percent% of a core ($((c1 - c0)) ticks of 1/$hz s in $(((t1 - t0) / 1000000)) ms)"
    awk -v p="$percent" -v max="$MAX_CPU_PERCENT" 'BEGIN {exit !(p <= max)}' ||
        fail "a waiting program uses $percent% of a core (at most $MAX_CPU_PERCENT% allowed)"
    python3 "$TOOLS/mini_wm.py" close "$WIN"
    expect_exit 1 "closing the window"
    compare resized "$WORK/headless.png" 100 0 800 600
done
echo "PASS"
