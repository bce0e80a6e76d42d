#!/usr/bin/env bash
# Builds the benchmarks and what they measure, runs them against their
# floors and prints the Markdown results. They go to build/bench/bench/;
# when a figure of the table in bench/RESULTS.md changes, also to
# bench/RESULTS.md and their figures to bench/results.json.
#   scripts/bench.sh [--rounds N] [--runs N] [--rows N] [--clicks N] [--only SECTIONS]
# A program that does not build is reported as "not built"; the rest is
# still measured.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build qt windows bench web
# The rendering of the results checks itself before anything is measured.
python3 -m unittest discover -s bench/tests -q >&2

jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}"

# Builds each named target; those that fail are listed in not-built.txt.
build_targets() {
  local dir=$1 target
  shift
  : >"$dir/bench/not-built.txt"
  for target in "$@"; do
    if ! cmake --build "$dir" --target "$target" >&2; then
      echo "bench.sh: $target did not build; reported as not built" >&2
      echo "$target" >>"$dir/bench/not-built.txt"
    fi
  done
}

# Each run configures afresh (--fresh), so that flags set only at a first
# configure (a toolchain file's) are those of the sources as they are now.
# The bench's own programs must build; the measured ones may be missing.
echo "== native bench build (build/bench)" >&2
cmake --workflow --fresh --preset bench >&2
build_targets build/bench zelvo click_driver zelvo-code

# The Windows programs are built as zelvo.exe is (the bench-windows preset
# inherits the windows one), into a directory of the bench's own.
windows=()
echo "== Windows bench build (build/bench/windows)" >&2
if cmake --workflow --fresh --preset bench-windows >&2; then
  build_targets build/bench/windows zelvo zelvo-code
  windows=(--windows-build build/bench/windows)
else
  echo "bench.sh: the Windows build failed; its figures are reported as not built" >&2
fi

# The web page, built as the web preset builds it; the browser driver at its
# locked version, using Debian's Chromium, and Lighthouse, which only the
# bench uses, from a package of the bench's own (bench/package-lock.json).
web=()
echo "== web bench build (build/bench/web)" >&2
if cmake --workflow --fresh --preset bench-web >&2; then
  web=(--web-build build/bench/web)
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >&2 ||
    echo "bench.sh: npm ci failed; the page's timing is reported as not measured" >&2
  npm ci --prefix bench --no-audit --no-fund >&2 ||
    echo "bench.sh: npm ci in bench/ failed; Lighthouse's scores are reported as not measured" >&2
else
  echo "bench.sh: the web build failed; its figures are reported as not built" >&2
fi

python3 bench/run_bench.py --build build/bench "${windows[@]}" "${web[@]}" --out bench/RESULTS.md \
  --figures bench/results.json "$@"
