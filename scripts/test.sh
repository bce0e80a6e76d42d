#!/usr/bin/env bash
# Sets up and runs every test: the native build, the sanitizer build, a
# bounded fuzz run, the Windows build under Wine, the web page (the
# library as WebAssembly under Node, the page in headless Chromium) and the
# release packages.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build qt qt-test fuzz windows
# Every build of the test run treats a warning as an error, so that none
# lands; a user's own build only shows them (another compiler or library may
# warn where these do not).
export ZELVO_WERROR=ON
# ctest runs one test at a time unless told otherwise.
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

# Each part's start, with the seconds since this script's own start.
part() { echo "== $1 ($SECONDS s)"; }

for preset in default sanitize; do
  part "$preset build"
  cmake --workflow --preset "$preset"
done

part fuzz
scripts/fuzz.sh
part windows
scripts/test-windows.sh

part web
scripts/build-web.sh
# The browser driver at its locked version; it uses Debian's Chromium and
# never downloads a browser of its own.
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
ctest --preset web

part release
scripts/test-release.sh
part done
