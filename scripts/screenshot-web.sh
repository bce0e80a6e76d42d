#!/usr/bin/env bash
# Takes the README's pictures of the page's channel lists, from the single
# file with the CHIRP fixture open: docs/screenshot-list-phone.png (360 px,
# as cards), docs/screenshot-list-desktop.png (1280 px) and
# docs/screenshot-list-print.png (the first A4 sheet). Builds the page
# first when it is missing.
#   scripts/screenshot-web.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/web}
[ -f "$build/zelvo.html" ] || scripts/build-web.sh
[ -d node_modules ] || PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
node web/tests/list_pictures.mjs "$build/zelvo.html" lists/tests/fixtures/chirp.csv docs
