#!/usr/bin/env bash
# Builds the game alone (no tests, benchmarks or tools) and starts it from its
# own directory. A second run only checks that the build is up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh play
log=build/play.log
if [ ! -f build/CMakeCache.txt ]; then
  echo "Building the game in build/ (a few minutes the first time; log: $log)"
  mkdir -p build
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_TESTS=OFF -DVX_BENCH=OFF \
    > "$log" 2>&1 || { tail -n 30 "$log"; exit 1; }
fi
cmake --build build -j "$(nproc)" --target kakuro_brevando >> "$log" 2>&1 \
  || { tail -n 30 "$log"; exit 1; }
cd build/bin
echo "Kakuro Brevando runs from $PWD; saves go to $PWD/Saves, settings to $PWD/kakuro_brevando.ini"
exec ./kakuro_brevando
