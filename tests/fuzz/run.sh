#!/usr/bin/env bash
# Runs every fuzz target for a fixed time, side by side, each on a copy of its
# seed corpus in a scratch directory. Fails when any target reports a crash, a
# leak, a sanitizer finding or a broken property.
#   bash tests/fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
cd "$(dirname "$0")/../.."
seconds=${2:?seconds per target}
targets=(puzzle savegame grouphints difficulty)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vxfuzz-run-XXXXXX")
# The targets write every input to a file: on a RAM disk they run twice as fast.
files=$(mktemp -d /dev/shm/vxfuzz-files-XXXXXX 2>/dev/null || mktemp -d "$scratch/files-XXXXXX")
trap 'rm -rf "$scratch" "$files"' EXIT

pids=()
for target in "${targets[@]}"; do
  work="$scratch/$target"
  mkdir -p "$work/corpus" "$files/$target"
  cp -r "tests/fuzz/corpus/$target/." "$work/corpus/"
  (
    cd "$work"
    TMPDIR="$files/$target" "$build/bin/fuzz_$target" -max_total_time="$seconds" -max_len=16384 \
      -timeout=30 -print_final_stats=1 -artifact_prefix="$work/" corpus </dev/null >log 2>&1
  ) &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log="$scratch/$target/log"
  status=0
  wait "${pids[$i]}" || status=$?
  if [ "$status" -ne 0 ] || grep -qE "runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|FUZZ_CHECK failed" "$log"; then
    echo "fuzz_$target: FAILED (exit $status)"
    tail -n 60 "$log"
    # Keep the failing inputs beside the build.
    mkdir -p "$build/fuzz-findings/$target"
    find "$scratch/$target" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o \
         -name 'timeout-*' -o -name 'oom-*' \) -exec cp {} "$build/fuzz-findings/$target/" \;
    echo "failing inputs: $build/fuzz-findings/$target"
    failed=1
  else
    runs=$(grep -oE "stat::number_of_executed_units: *[0-9]+" "$log" | grep -oE "[0-9]+$" || echo "?")
    echo "fuzz_$target: ok, $runs runs in ${seconds}s"
  fi
done
exit "$failed"
