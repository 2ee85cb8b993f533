#!/usr/bin/env bash
# Sets up, checks the layers, builds with the sanitizers, generates the data and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
python3 "$root/scripts/check-layers.py" "$root"
build="$root/build-test"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVPC_SANITIZE=ON -DVPC_TESTS=ON
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
