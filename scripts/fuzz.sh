#!/usr/bin/env bash
# Builds the fuzz targets and runs each from its seeds, under ASan + UBSan.
# FUZZ_SECONDS (default 60) is the time for all of them together, shared
# evenly; each target gets at least a second. Each target is one process on
# one core, so they run side by side, as many at once as there are
# processors.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build fuzz
cmake --workflow --preset fuzz

# Every target keeps its seeds in fuzz/corpus/<target>/, so that folder
# names them all.
targets=()
for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
seconds="${FUZZ_SECONDS:-60}"
each=$((seconds / ${#targets[@]}))
[ "$each" -ge 1 ] || each=1
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts=build/fuzz/artifacts  # a crashing input is kept here
mkdir -p "$artifacts"

# One target, its status left in $work/TARGET.status for the report below.
fuzz_one() { # TARGET
  local target=$1 status=0
  # New inputs go to a scratch folder; the seeds in the repository stay as they are.
  cp -r "fuzz/corpus/$target" "$work/$target"
  ASAN_OPTIONS=detect_leaks=1 "build/fuzz/fuzz/${target}_fuzzer" \
    -max_total_time="$each" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/${target}-" -print_final_stats=1 "$work/$target" 2>"$work/$target.log" || status=$?
  echo "$status" >"$work/$target.status"
}

slots=$(nproc)
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$slots" ]; then
    wait -n || true  # a target's fault is read from its status below
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait

# In the targets' order, whichever finished first.
failed=0
for target in "${targets[@]}"; do
  status=$(cat "$work/$target.status" 2>/dev/null || echo "none")
  if [ "$status" != 0 ]; then
    cat "$work/$target.log" >&2 2>/dev/null || true
    echo "fuzz: $target failed (status $status); the input is in $artifacts/" >&2
    failed=1
    continue
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$target.log" | tr '\n' ' '
  echo
  echo "fuzz: $target ran ${each}s and found nothing"
done
[ "$failed" -eq 0 ]
