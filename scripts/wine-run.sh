#!/usr/bin/env bash
# Runs one Windows program under Wine; CMake's emulator for the Windows build.
# Inside scripts/wine-env.sh it uses that Wine; alone, it makes a throw-away
# one for this program only (slower).
set -uo pipefail
if [ -z "${ZELVO_WINE_READY:-}" ]; then
  exec "$(dirname "$0")/wine-env.sh" "$0" "$@"
fi
# Windows' C runtime ends text lines with CR LF; tests compare text as on
# Linux, so the CR goes.
wine "$@" | LC_ALL=C sed -u 's/\r$//'
exit "${PIPESTATUS[0]}"
