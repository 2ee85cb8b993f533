#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build over its seed corpus and then for SECONDS more, three
# at a time (FUZZ_JOBS others), niced; a target that reports a fault fails the run (its report
# and input are kept in BUILD/fuzz-runs/<target>).
#   fuzz/run.sh BUILD SECONDS [TARGET...]
set -euo pipefail
build="$(cd "$1" && pwd)"; seconds="$2"; shift 2
root="$(cd "$(dirname "$0")/.." && pwd)"
python3 "$root/fuzz/make_corpus.py" "$build" "$build/fuzz-corpus"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz_*; do [ -x "$t" ] && targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done
fi
runs="$build/fuzz-runs"
rm -rf "$runs"; mkdir -p "$runs"
run_one() {
  local name="$1" dir="$runs/$1"
  mkdir -p "$dir/new" "$build/fuzz-corpus/$name"
  if (cd "$dir" && ASAN_OPTIONS=detect_leaks=0 nice "$build/fuzz_$name" -max_total_time="$seconds" -timeout=300 \
        -rss_limit_mb=4096 -print_final_stats=1 "$dir/new" "$build/fuzz-corpus/$name" >"$dir/log.txt" 2>&1); then
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log.txt" | grep -o '[0-9]*$') runs, no report"
  else
    echo "fuzz $name: REPORT (see $dir/log.txt)"; tail -40 "$dir/log.txt"; return 1
  fi
}
export -f run_one; export build runs seconds
printf '%s\n' "${targets[@]}" | xargs -P "${FUZZ_JOBS:-3}" -I{} bash -c 'run_one {}'
