#!/usr/bin/env bash
# Sets up, checks the layers, builds with the sanitizers and warnings as errors, builds the play
# command's Release configuration with the benchmarks (so that neither rots), generates the data
# and runs every test; builds the fuzz targets with clang and runs each over its seed corpus and
# a few seconds more before the tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" --fuzz
python3 "$root/scripts/check-layers.py" "$root"
build="$root/build-test"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVPC_SANITIZE=ON -DVPC_TESTS=ON -DVPC_WERROR=ON
# the configuration of scripts/play.sh, in a folder of its own
release="$root/build-release"
"$root/scripts/build.sh" "$release" -DCMAKE_BUILD_TYPE=Release -DVPC_TESTS=OFF -DVPC_WERROR=ON
cmake --build "$release" -j"$(nproc)" --target benchmarks music_bench
# the fuzz targets (clang, both sanitizers) over their seed corpora and a few seconds more
fuzz="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVPC_FUZZ=ON -DVPC_TESTS=OFF >/dev/null
cmake --build "$fuzz" -j"$(nproc)" --target fuzz_targets program_executables
"$root/fuzz/run.sh" "$fuzz" 8
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
