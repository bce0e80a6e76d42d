#!/usr/bin/env bash
# Builds the 32-bit Windows programs with mingw-w64: build/windows/zelvo.exe
# and build/windows/cli/zelvo-code.exe, each one static file.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build windows
cmake --workflow --preset windows-build
