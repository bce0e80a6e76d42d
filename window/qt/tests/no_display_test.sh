#!/usr/bin/env bash
# The program started where there is no display to open: it must say so in
# one Chinese line on stderr, with how to run it on a virtual display, and
# end with status 2, not abort.
#   no_display_test.sh ZELVO
set -uo pipefail
zelvo=$1
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A display number with no server behind it.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

check() { # WHAT ENV...
  local what=$1 status=0
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$zelvo" >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
  local lines
  lines=$(wc -l <"$scratch/err")
  if [ "$status" -eq 2 ] && [ ! -s "$scratch/out" ] && [ "$lines" -eq 1 ] &&
     grep -q '^zelvo：无法打开图形显示.*xvfb-run -a zelvo$' "$scratch/err"; then
    echo "ok: $what"
  else
    echo "FAIL: $what: status $status, $lines lines on stderr:" >&2
    cat "$scratch/err" >&2
    failures=$((failures + 1))
  fi
}
check "no desktop session at all"
check "an X display that nobody serves" DISPLAY=":$n"
check "X asked for by name, with no display" QT_QPA_PLATFORM=xcb
check "a platform that is not there" QT_QPA_PLATFORM=nothing-of-the-kind
# A Wayland session whose compositor has gone: its socket is not there.
mkdir -m 0700 "$scratch/runtime"
check "a Wayland display that nobody serves" XDG_RUNTIME_DIR="$scratch/runtime" WAYLAND_DISPLAY=wayland-gone
check "Wayland asked for by name, with no compositor" XDG_RUNTIME_DIR="$scratch/runtime" WAYLAND_DISPLAY=wayland-gone \
  QT_QPA_PLATFORM=wayland
[ "$failures" -eq 0 ] && echo "no display: ok"
exit "$failures"
