#!/usr/bin/env bash
# Installs the Debian packages that a command needs, when any is missing:
# "play" for building and running the game, "test" (the default) for the
# tests, the sanitizer and fuzzing builds and the benchmarks as well. Safe to
# run again.
set -euo pipefail

play=(cmake ninja-build g++ pkg-config libacl1-dev qt6-base-dev qt6-qpa-plugins)
test=("${play[@]}" python3 libgtest-dev libbenchmark-dev xvfb xauth clang libclang-rt-14-dev)
case "${1:-test}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${test[@]}") ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), then run this again." >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
