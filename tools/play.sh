#!/usr/bin/env bash
# Builds the game and starts it from its own directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -x build/bin/kakuro_brevando ]; then
  cd build/bin && exec ./kakuro_brevando
fi
echo "The core is built; the game's window comes with the desktop front-end."
