#!/usr/bin/env bash
# The window host on a real X server (Xvfb) driven from outside as a user would: the title
# program in a window, keys typed with xdotool, the window's picture dumped with xwd and compared
# pixel for pixel with the headless screenshot of the same program, full screen on and off with
# Alt+Enter, a resized window, closing the window, and the CPU that a waiting program uses.
#
#   bash tests/window_xvfb_test.sh BINARY_DIR SOURCE_DIR
#
# Needs Xvfb, xdotool, xwd (Debian: xvfb xdotool x11-apps) and python3; without them it fails.
set -u

BIN=${1:?usage: window_xvfb_test.sh BINARY_DIR SOURCE_DIR}
SRC=${2:?usage: window_xvfb_test.sh BINARY_DIR SOURCE_DIR}
EXE=$BIN/TITLE
PKG=$BIN/package
TOOLS=$SRC/tests/tools
NAME='^TITLE\.EXE$'
MAX_CPU_PERCENT=10

fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in Xvfb xdotool xwd xwininfo python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (apt-get install xvfb xdotool x11-apps x11-utils python3)"
done
[ -x "$EXE" ] || fail "no program $EXE"
[ -f "$PKG/TITLE.PIC" ] || fail "no package data in $PKG"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vpc-window.XXXXXX")
STARTED=()
cleanup() {
    local p
    for p in "${STARTED[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${STARTED[@]}"; do wait "$p" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT

# --- helpers ----------------------------------------------------------------------------------

# True while the process runs (a finished child that was not waited for yet is a zombie).
alive() {
    [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" != Z ]
}

# Wait up to $2 seconds for process $1 to end.
wait_end() {
    local i
    for ((i = 0; i < $2 * 20; i++)); do
        alive "$1" || return 0
        sleep 0.05
    done
    return 1
}

# "WIDTHxHEIGHT" of a window
window_size() {
    xwininfo -id "$1" | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}'
}

# Wait up to 3 s for window $1 to take the size $2 (WIDTHxHEIGHT).
wait_size() {
    local i
    for ((i = 0; i < 60; i++)); do
        [ "$(window_size "$1")" = "$2" ] && return 0
        sleep 0.05
    done
    fail "the window is $(window_size "$1"), not $2"
}

# CPU time of a process in clock ticks (user + system)
cpu_ticks() {
    sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# Dump the window into $WORK/$2.xwd.
grab() {
    alive "$PROG" || fail "the program ended before its window was dumped as $2: $(cat "$WORK/window.log")"
    xwd -id "$1" -silent >"$WORK/$2.xwd" || fail "xwd could not dump the window"
}

# Compare dump $1 with the headless screenshot, the picture expected at X Y W H.
compare() {
    local ok=0
    python3 "$TOOLS/xwd_picture.py" compare "$WORK/$1.xwd" "$WORK/headless.png" "$2" "$3" "$4" "$5" >"$WORK/$1.txt" || ok=1
    echo "$1: $(head -1 "$WORK/$1.txt")"
    [ "$ok" -eq 0 ] || fail "$1: the window does not show the headless picture: $(cat "$WORK/$1.txt")"
}

# Start the title program in a window with the given host options; sets PROG and WIN. In a
# sanitizer build the leak check is off for window runs: the display's libraries (D-Bus, the
# GL driver) keep allocations to the end that are not ours.
start_window() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$EXE" --dir "$PKG" --scale 2 "$@" >"$WORK/window.log" 2>&1 &
    PROG=$!
    STARTED+=("$PROG")
    WIN=$(timeout 20 xdotool search --sync --name "$NAME" | head -1)
    [ -n "$WIN" ] || fail "no window named TITLE.EXE appeared: $(cat "$WORK/window.log")"
}

# Wait for the program to end by itself within $1 seconds, with exit code 0.
expect_exit() {
    wait_end "$PROG" "$1" || fail "$2: the program still runs $1 s later"
    wait "$PROG"
    local code=$?
    [ "$code" -eq 0 ] || fail "$2: exit code $code: $(cat "$WORK/window.log")"
}

# --- the X server, and a window manager for full screen and closing ---------------------------

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
STARTED+=($!)
for ((i = 0; i < 100; i++)); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
DISPLAY=":$(head -1 "$WORK/display")"
export DISPLAY
echo "Xvfb on $DISPLAY"

python3 "$TOOLS/mini_wm.py" run >"$WORK/wm.log" 2>&1 &
STARTED+=($!)
for ((i = 0; i < 100; i++)); do
    grep -q ready "$WORK/wm.log" 2>/dev/null && break
    sleep 0.1
done
grep -q ready "$WORK/wm.log" || fail "the window manager did not start: $(cat "$WORK/wm.log")"

# no sound device is needed, and none is heard
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11

# --- the headless picture: the title picture after its fade-in, before any key -----------------

printf '# the picture is taken before the key\n60 Space\n' >"$WORK/keys.txt"
"$EXE" --headless --dir "$PKG" --keys "$WORK/keys.txt" --screenshot "22:$WORK/headless.png" >"$WORK/headless.log" 2>&1 ||
    fail "the headless run failed: $(cat "$WORK/headless.log")"

# --- 1: whole multiples; full screen on and off; a resized window; a key ends the program -------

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
compare window 0 0 640 480
compare fullscreen 0 32 1280 960
compare windowed 0 0 640 480
compare whole-multiple 180 60 640 480

# --- 2: a resized window letterboxes the 4:3 picture; CPU while waiting; closing the window ------

start_window
xdotool windowmove --sync "$WIN" 0 0
xdotool windowsize --sync "$WIN" 1000 600
wait_size "$WIN" 1000x600
sleep 0.3
grab "$WIN" resized
sleep 0.5
hz=$(getconf CLK_TCK)
t0=$(date +%s%N)
c0=$(cpu_ticks "$PROG")
sleep 3
c1=$(cpu_ticks "$PROG")
t1=$(date +%s%N)
alive "$PROG" || fail "the program ended while it should wait for a key"
percent=$(awk -v c=$((c1 - c0)) -v hz="$hz" -v ns=$((t1 - t0)) 'BEGIN {printf "%.1f", 100 * c / hz / (ns / 1e9)}')
echo "CPU while the program waits for a key: $percent% of a core ($((c1 - c0)) ticks of 1/$hz s in $(((t1 - t0) / 1000000)) ms)"
awk -v p="$percent" -v max="$MAX_CPU_PERCENT" 'BEGIN {exit !(p <= max)}' ||
    fail "a waiting program uses $percent% of a core (at most $MAX_CPU_PERCENT% allowed)"
python3 "$TOOLS/mini_wm.py" close "$WIN"
expect_exit 1 "closing the window"
compare resized 100 0 800 600

echo "PASS"
