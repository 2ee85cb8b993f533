#!/usr/bin/env bash
# The window's latencies, run by hand (not by ctest): under Xvfb at 960x720, the time from a key
# to the window's pixels changing, in the menu and in the balloon game being played (with its
# music through SDL's dummy audio driver), and the time from a key to the sound it starts, through
# SDL's disk audio driver, less the program's own delay measured headless. Each sound run also
# prints the sound sink's own account (VPC_SOUND_REPORT): events that came too late for their
# sample, the longest gap between two buffers, resyncs.
#
#   bash tests/host/tools/window_latency.sh BINARY_DIR SOURCE_DIR [RUNS] [TRIALS]
#
# Measure a Release build (build-release); the machine's load shows in the figures.
set -u

BIN=${1:?usage: window_latency.sh BINARY_DIR SOURCE_DIR [RUNS] [TRIALS]}
SRC=${2:?usage: window_latency.sh BINARY_DIR SOURCE_DIR [RUNS] [TRIALS]}
RUNS=${3:-5}
TRIALS=${4:-40}
TOOLS=$SRC/tests/host/tools
XVFB_FBDIR=1

source "$TOOLS/window_lib.sh"
SCREEN=$WORK/Xvfb_screen0
[ -f "$SCREEN" ] || fail "Xvfb keeps no screen file in $WORK"
RATE=48000

# Start the program $1 in a 960x720 window with the environment words $2..; sets PROG, WIN and
# LEFT and TOP (the window's place on the screen).
start() {
    local exe=$1
    shift
    rm -rf "$WORK/pkg" && cp -r "$BIN/package" "$WORK/pkg"
    env "$@" "$BIN/$exe" --dir "$WORK/pkg" --scale 3 >"$WORK/window.log" 2>&1 &
    PROG=$!
    STARTED+=("$PROG")
    WIN=$(timeout 20 xdotool search --sync --name "^${exe^^}\\.EXE\$" | head -1)
    [ -n "$WIN" ] || fail "no window for $exe: $(cat "$WORK/window.log")"
    xdotool windowfocus --sync "$WIN"
    LEFT=$(xwininfo -id "$WIN" | awk '/Absolute upper-left X/ {print $4}')
    TOP=$(xwininfo -id "$WIN" | awk '/Absolute upper-left Y/ {print $4}')
}

stop() {
    alive "$PROG" || fail "the program ended too early: $(cat "$WORK/window.log")"
    kill "$PROG"
    wait "$PROG" 2>/dev/null
}

median() {
    sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "none"; else printf "%.1f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

echo "window latencies: $RUNS runs, $TRIALS keys each"

# --- key to screen ------------------------------------------------------------------------------
for ((n = 1; n <= RUNS; n++)); do
    start Blokmenu SDL_AUDIODRIVER=dummy
    sleep 7
    python3 "$TOOLS/latency.py" keys-to-screen "$SCREEN" "$LEFT" "$TOP" 960 720 "$TRIALS" Down Up >"$WORK/menu.$n.txt"
    stop
    sed 's/^/menu: /' "$WORK/menu.$n.txt" | grep -v '^key-to-screen-median'
    start Blokan1V SDL_AUDIODRIVER=dummy
    sleep 3
    xdotool key --window "$WIN" Return
    sleep 5
    # the well only: the panel at its right changes colour at every timer tick
    python3 "$TOOLS/latency.py" keys-to-screen "$SCREEN" "$LEFT" "$TOP" 600 720 "$TRIALS" Left Right >"$WORK/play.$n.txt"
    stop
    sed 's/^/play: /' "$WORK/play.$n.txt" | grep -v '^key-to-screen-median'
done

# --- sound --------------------------------------------------------------------------------------
# The balloon game's title menu: the settings screen turns the music off, Esc goes back, and
# Alt+F1 plays the first voice sample on silence.
printf '60 Down\n62 Down\n64 Enter\n100 Down\n102 Right\n104 Esc\n220 Alt+F1\n' >"$WORK/sound-keys.txt"
rm -rf "$WORK/pkg" && cp -r "$BIN/package" "$WORK/pkg"
"$BIN/Blokan1V" --headless --dir "$WORK/pkg" --keys "$WORK/sound-keys.txt" --audio "$WORK/reference.wav" \
    --max-ticks 260 >"$WORK/headless.log" 2>&1
[ $? -eq 124 ] || fail "the headless reference run failed: $(cat "$WORK/headless.log")"
STEPS="3000 Down,150 Down,150 Return,2000 Down,150 Right,150 Escape,5000 alt+F1"
for ((n = 1; n <= RUNS; n++)); do
    start Blokan1V SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/capture.raw" VPC_SOUND_REPORT="$WORK/report.txt"
    key=$(python3 "$TOOLS/latency.py" type "$STEPS" | awk '/^last-key/ {print $2}')
    sleep 1
    stop
    python3 "$TOOLS/latency.py" sound-lag "$WORK/capture.raw" "$WORK/report.txt" "$key" "$WORK/reference.wav" 220 1000 \
        >"$WORK/sound.$n.txt" || fail "sound run $n: $(cat "$WORK/sound.$n.txt")"
    grep -q "^sound: $RATE Hz" "$WORK/report.txt" || fail "the disk driver did not take $RATE Hz: $(head -1 "$WORK/report.txt")"
    echo "sound: $(grep '^sound-lag' "$WORK/sound.$n.txt" | cut -d' ' -f2) ms from the key; $(head -1 "$WORK/report.txt")"
done
head -1 "$WORK/sound.1.txt"

echo "medians over the runs:"
echo "  key to screen in the menu: $(cat "$WORK"/menu.*.txt | awk '/^key-to-screen-median/ {print $2}' | median) ms"
echo "  key to screen in play: $(cat "$WORK"/play.*.txt | awk '/^key-to-screen-median/ {print $2}' | median) ms"
echo "  key to sound, less the program's own delay: $(cat "$WORK"/sound.*.txt | awk '/^sound-lag/ {print $2}' | median) ms"
