#!/usr/bin/env bash
# Builds everything and runs every test: the full build, then the core tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run
# of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_STRICT=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_STRICT=ON \
      -DVX_SANITIZE=ON -DVX_CORE_ONLY=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

if [ -f tests/fuzz/CMakeLists.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVX_STRICT=ON -DVX_CORE_ONLY=ON -DVX_FUZZ=ON
  cmake --build build-fuzz -j "$jobs"
  bash tests/fuzz/run.sh build-fuzz "${VX_FUZZ_SECONDS:-30}"
fi
