#!/usr/bin/env bash
# The window's cost, run by hand (not by ctest): under Xvfb at 960x720, the CPU share of one core
# taken by the menu waiting for a key and by the balloon game being played with xdotool keys, both
# without a sound device, by the game with its music through SDL's dummy audio driver, and by the
# game without sound on the accelerated path (on a machine without a GPU: OpenGL in software).
# The music runs also print the sound sink's account of how the sound kept up (VPC_SOUND_REPORT).
# Each over 8 s, the median of several runs, split into the program's threads (grouped by name)
# and the X server.
#
#   bash tests/host/tools/window_bench.sh BINARY_DIR SOURCE_DIR [RUNS]
#
# Measure a Release build (build-release); the machine's other load shows in the figures, so run
# it on a quiet machine or with more runs.
set -u

BIN=${1:?usage: window_bench.sh BINARY_DIR SOURCE_DIR [RUNS]}
SRC=${2:?usage: window_bench.sh BINARY_DIR SOURCE_DIR [RUNS]}
RUNS=${3:-5}
TOOLS=$SRC/tests/host/tools
SECONDS_MEASURED=8

source "$TOOLS/window_lib.sh"
XVFB=${STARTED[0]}
HZ=$(getconf CLK_TCK)

# "NAME TICKS" for every thread of process $1, the llvmpipe and SDL threads grouped.
thread_ticks() {
    local t
    for t in /proc/"$1"/task/*; do
        [ -r "$t/stat" ] || continue
        sed 's/^[0-9]* (\(.*\)) [A-Z] \(.*\)/\1 \2/' "$t/stat" | awk '{n = $1; sub(/-?[0-9]+$/, "", n); print n, $12 + $13}'
    done | awk '{s[$1] += $2} END {for (n in s) print n, s[n]}'
}

# Run $6 of scenario $1: the program $2 with the keys $3 before the measurement ("MS KEY" steps,
# each MS after the one before, separated by commas; the key "none" only waits), keys all through
# it when $4 is "play", and the environment $5 (VAR=VALUE words). Writes "NAME PERCENT" lines
# into $WORK/$1.$6.txt.
run_once() {
    local tag=$1 exe=$2 keys=$3 play=$4 vars=$5 n=$6 out
    out="$WORK/$tag.$n"
    rm -rf "$WORK/pkg" && cp -r "$BIN/package" "$WORK/pkg"
    # shellcheck disable=SC2086 # the words are the variables
    env $vars "$BIN/$exe" --dir "$WORK/pkg" --scale 3 >"$WORK/window.log" 2>&1 &
    PROG=$!
    STARTED+=("$PROG")
    WIN=$(timeout 20 xdotool search --sync --name "^${exe^^}\\.EXE\$" | head -1)
    [ -n "$WIN" ] || fail "no window for $exe: $(cat "$WORK/window.log")"
    xdotool windowfocus --sync "$WIN"
    local step
    IFS=, read -ra steps <<<"$keys"
    for step in "${steps[@]}"; do
        read -r ms key <<<"$step"
        sleep "$(awk -v m="$ms" 'BEGIN {printf "%.3f", m / 1000}')"
        [ "$key" = none ] || xdotool key --window "$WIN" "$key"
    done
    local player=
    if [ "$play" = play ]; then
        (while :; do
            for key in Left Up Right Right Up Left; do
                xdotool key --window "$WIN" "$key" 2>/dev/null
                sleep 0.2
            done
        done) &
        player=$!
    fi
    local t0 t1 x0 x1
    thread_ticks "$PROG" >"$out.before"
    x0=$(cpu_ticks "$XVFB")
    t0=$(date +%s%N)
    sleep "$SECONDS_MEASURED"
    thread_ticks "$PROG" >"$out.after"
    x1=$(cpu_ticks "$XVFB")
    t1=$(date +%s%N)
    [ -n "$player" ] && kill "$player" && wait "$player" 2>/dev/null
    alive "$PROG" || fail "$exe ended during the measurement: $(cat "$WORK/window.log")"
    kill "$PROG"
    wait "$PROG" 2>/dev/null
    awk -v hz="$HZ" -v s="$(((t1 - t0) / 1000))" -v x=$((x1 - x0)) '
        FNR == NR {b[$1] = $2; next}
        {d = $2 - b[$1]; total += d; if (d > 0) printf "%s %.2f\n", $1, 100 * d / hz / (s / 1e6)}
        END {printf "program %.2f\nX-server %.2f\n", 100 * total / hz / (s / 1e6), 100 * x / hz / (s / 1e6)}' \
        "$out.before" "$out.after" >"$out.txt"
}

# The medians over the runs of scenario $1, on one line.
report() {
    local tag=$1 what=$2
    cat "$WORK/$tag".*.txt | awk -v what="$what" -v runs="$RUNS" '
        {v[$1] = v[$1] " " $2}
        END {
            line = sprintf("%-44s", what)
            order = "program"
            for (n in v) if (n != "program" && n != "X-server") order = order " " n
            order = order " X-server"
            k = split(order, names, " ")
            for (i = 1; i <= k; i++) {
                m = split(substr(v[names[i]], 2), xs, " ")
                for (a = m + 1; a <= runs; a++) xs[a] = 0  # a thread missing from a run took nothing
                for (a = 1; a <= runs; a++) for (b = a + 1; b <= runs; b++) if (xs[b] < xs[a]) {t = xs[a]; xs[a] = xs[b]; xs[b] = t}
                med = runs % 2 ? xs[(runs + 1) / 2] : (xs[runs / 2] + xs[runs / 2 + 1]) / 2
                line = line sprintf(" %s %.1f%%", names[i], med)
            }
            print line
        }'
}

echo "window benchmark: $RUNS runs of ${SECONDS_MEASURED} s each, medians in % of one core (1/$HZ s ticks)"
for ((n = 1; n <= RUNS; n++)); do
    run_once menu Blokmenu "1000 space,5000 none" wait SDL_AUDIODRIVER=none "$n"
    run_once quiet Blokan1V "3000 Return" play SDL_AUDIODRIVER=none "$n"
    run_once music Blokan1V "3000 Return" play "SDL_AUDIODRIVER=dummy VPC_SOUND_REPORT=$WORK/sound.$n.txt" "$n"
    run_once gl Blokan1V "3000 Return" play "SDL_AUDIODRIVER=none VPC_PRESENT=accelerated" "$n"
done
report menu "the menu waiting for a key, no sound device"
report quiet "the balloon game played, no sound device"
report music "the balloon game played, music (dummy audio)"
report gl "the same without sound, accelerated path"
for ((n = 1; n <= RUNS; n++)); do
    echo "music run $n, $(head -1 "$WORK/sound.$n.txt" 2>/dev/null || echo "no sound report")"
done
