#!/usr/bin/env bash
# Builds the benchmarks and what they measure, runs them against their
# floors, prints the Markdown results and writes them to bench/RESULTS.md,
# their figures to bench/results.json and the table to the README.
#   scripts/bench.sh [--runs N] [--rows N] [--clicks N] [--only SECTIONS]
# A program that does not build is reported as "not built"; the rest is
# still measured.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build qt windows bench web
# The rendering of the results checks itself before anything is measured.
python3 -m unittest discover -s bench/tests -q >&2

jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8

# Builds each named target; those that fail are listed in not-built.txt.
build_targets() {
  local dir=$1 target
  shift
  : >"$dir/bench/not-built.txt"
  for target in "$@"; do
    if ! cmake --build "$dir" -j "$jobs" --target "$target" >&2; then
      echo "bench.sh: $target did not build; reported as not built" >&2
      echo "$target" >>"$dir/bench/not-built.txt"
    fi
  done
}

# Each run configures afresh, so that flags set only at a first configure
# (a toolchain file's) are those of the sources as they are now.
rm -f build/bench/CMakeCache.txt build/bench/windows/CMakeCache.txt build/bench/web/CMakeCache.txt

echo "== native bench build (build/bench)" >&2
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELVO_BUILD_BENCH=ON -DZELVO_BUILD_TESTS=OFF -DZELVO_WERROR=ON >&2
# The bench's own programs must build; the measured ones may be missing.
cmake --build build/bench -j "$jobs" --target frequency_code_bench startup_probe peak_rss xlib_window qt_window >&2
build_targets build/bench zelvo click_driver zelvo-code

# The Windows programs are built by the project's windows preset, as
# zelvo.exe is, into a directory of the bench's own.
windows=()
if cmake --list-presets 2>/dev/null | grep -q '"windows"'; then
  echo "== Windows bench build (build/bench/windows)" >&2
  if cmake --preset windows -B build/bench/windows -DZELVO_BUILD_BENCH=ON -DZELVO_BUILD_TESTS=OFF >&2 &&
     cmake --build build/bench/windows -j "$jobs" --target win32_window win32_window_v6 >&2; then
    build_targets build/bench/windows zelvo zelvo-code
    windows=(--windows-build build/bench/windows)
  else
    echo "bench.sh: the Windows build failed; its figures are reported as not built" >&2
  fi
fi

# The web page, built by the project's web preset; the browser driver at its
# locked version, using Debian's Chromium.
web=()
if cmake --list-presets 2>/dev/null | grep -q '"web"'; then
  echo "== web bench build (build/bench/web)" >&2
  if cmake --preset web -B build/bench/web -DZELVO_BUILD_TESTS=OFF >&2 &&
     cmake --build build/bench/web -j "$jobs" >&2; then
    web=(--web-build build/bench/web)
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >&2 ||
      echo "bench.sh: npm ci failed; the page's timing is reported as not measured" >&2
  else
    echo "bench.sh: the web build failed; its figures are reported as not built" >&2
  fi
fi

python3 bench/run_bench.py --build build/bench "${windows[@]}" "${web[@]}" --out bench/RESULTS.md \
  --figures bench/results.json --readme README.md "$@"
