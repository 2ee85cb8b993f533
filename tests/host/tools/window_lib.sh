# Shared by the window tests: a virtual X server with a minimal window manager, and helpers to
# wait for windows and processes, dump a window's picture and compare it with a headless
# screenshot. Source it after setting BIN, SRC and TOOLS; it sets WORK, DISPLAY and STARTED.
# With XVFB_FBDIR=1 the X server keeps its screen in the file $WORK/Xvfb_screen0 (an XWD image).

fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in Xvfb xdotool xwd xwininfo python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (apt-get install xvfb xdotool x11-apps x11-utils python3)"
done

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

# Compare dump $1 with the headless screenshot $2, the picture expected at X Y W H ($3..$6).
compare() {
    local ok=0
    python3 "$TOOLS/xwd_picture.py" compare "$WORK/$1.xwd" "$2" "$3" "$4" "$5" "$6" >"$WORK/$1.txt" || ok=1
    echo "$1: $(head -1 "$WORK/$1.txt")"
    [ "$ok" -eq 0 ] || fail "$1: the window does not show the headless picture $2: $(cat "$WORK/$1.txt")"
}

# Wait for the program to end by itself within $1 seconds, with exit code 0.
expect_exit() {
    wait_end "$PROG" "$1" || fail "$2: the program still runs $1 s later"
    wait "$PROG"
    local code=$?
    [ "$code" -eq 0 ] || fail "$2: exit code $code: $(cat "$WORK/window.log")"
}

# --- the X server, and a window manager for full screen and closing ---------------------------

fbdir=()
[ "${XVFB_FBDIR:-0}" = 1 ] && fbdir=(-fbdir "$WORK")
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "${fbdir[@]}" 3>"$WORK/display" 2>"$WORK/xvfb.log" &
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

