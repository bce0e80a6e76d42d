#!/usr/bin/env bash
# Runs one Windows program under Wine; CMake's emulator for the Windows build.
# Inside scripts/wine-env.sh it uses that Wine; alone, it makes a throw-away
# one for this program only (slower).
set -uo pipefail
if [ -z "${ZELVO_WINE_READY:-}" ]; then
  exec "$(dirname "$0")/wine-env.sh" "$0" "$@"
fi

# Processes that Wine starts for the program (the desktop's explorer) can
# outlive it by many seconds, and whoever reads our output would wait for
# them too. So the program writes into files, copied out when it ends.
out=$(mktemp) err=$(mktemp)
program=
copy_out() {
  # Windows' C runtime ends text lines with CR LF; tests compare text as on
  # Linux, so the CR goes.
  LC_ALL=C sed 's/\r$//' "$out"
  cat "$err" >&2
  rm -f "$out" "$err"
}
stop() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  copy_out
  exit 143
}
trap stop TERM INT
wine "$@" <&0 >"$out" 2>"$err" &
program=$!
wait "$program"
status=$?
copy_out
exit "$status"
