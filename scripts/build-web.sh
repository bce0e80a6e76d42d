#!/usr/bin/env bash
# Sets up and builds the web page: the library as WebAssembly, and from it
#   build/web/zelvo.html   one file that works opened straight from disk;
#   build/web/site/        the page, its module, manifest, icons and service
#                          worker, to put on any HTTPS host.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build web
cmake --workflow --preset web-build
