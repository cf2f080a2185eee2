#!/usr/bin/env bash
# Builds everything and runs every test: the full build, then the tests again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of
# each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_STRICT=ON \
      -DVX_TESTS=ON -DVX_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The sanitizer build holds the game and its tests, without the benchmarks.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_STRICT=ON \
      -DVX_SANITIZE=ON -DVX_CORE_ONLY=OFF -DVX_TESTS=ON -DVX_BENCH=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" -L core
# The front-end's programs run without leak detection: Qt, its platform
# plugins and the font and X libraries beneath them keep allocations to the
# end of the process, which LeakSanitizer reports as leaks that are not ours.
# The core, whose memory is all ours, is checked for leaks above.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE core

if [ -f tests/fuzz/CMakeLists.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVX_STRICT=ON -DVX_CORE_ONLY=ON -DVX_FUZZ=ON
  cmake --build build-fuzz -j "$jobs"
  bash tests/fuzz/run.sh build-fuzz "${VX_FUZZ_SECONDS:-30}"
fi
