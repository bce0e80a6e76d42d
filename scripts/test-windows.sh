#!/usr/bin/env bash
# Builds zelvo.exe and the Windows test programs with mingw-w64, then runs
# every test of the windows preset under a throw-away Wine on Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== windows build"
scripts/build-windows.sh
scripts/wine-env.sh ctest --preset windows -j "$(nproc)"
