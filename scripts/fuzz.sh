#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time from its seeds.
# FUZZ_SECONDS sets the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build fuzz
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

seconds="${FUZZ_SECONDS:-60}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts=build/fuzz/artifacts  # a crashing input is kept here
mkdir -p "$artifacts"
# New inputs go to a scratch folder; the seeds in the repository stay as they are.
cp -r fuzz/corpus/frequency_code "$work/corpus"
ASAN_OPTIONS=detect_leaks=1 build/fuzz/fuzz/frequency_code_fuzzer \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "$work/corpus"
echo "fuzz: frequency_code ran ${seconds}s and found nothing"
