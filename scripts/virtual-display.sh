#!/usr/bin/env bash
# A private Xvfb screen on the first free display number, which Xvfb picks
# itself (-displayfd): programs started side by side each get their own,
# and none can take another's number between looking and starting.
#
#   scripts/virtual-display.sh [-s "XVFB OPTIONS"] COMMAND...
#                                    runs COMMAND on it, then closes it
#   . scripts/virtual-display.sh     defines zelvo_display_start / _stop

# zelvo_display_start DIR [XVFB OPTION...]: Xvfb's log and number in DIR;
# exports DISPLAY and ZELVO_XVFB_PID.
zelvo_display_start() {
  local dir=$1
  shift
  [ $# -gt 0 ] || set -- -screen 0 1024x768x24
  Xvfb -displayfd 5 "$@" -nolisten tcp -noreset 5>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  ZELVO_XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [ -s "$dir/display" ] && break
    kill -0 "$ZELVO_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$dir/display" ]; then
    echo "virtual-display: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$dir/display")" ZELVO_XVFB_PID
}

zelvo_display_stop() {
  if [ -n "${ZELVO_XVFB_PID:-}" ]; then
    kill "$ZELVO_XVFB_PID" 2>/dev/null || true
    wait "$ZELVO_XVFB_PID" 2>/dev/null || true
  fi
  unset ZELVO_XVFB_PID
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  options=()
  if [ "${1:-}" = -s ]; then
    read -r -a options <<<"${2:-}"
    shift 2
  fi
  if [ $# -eq 0 ]; then
    echo "usage: $0 [-s \"XVFB OPTIONS\"] COMMAND..." >&2
    exit 2
  fi
  zelvo_display_dir=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-display.XXXXXX") || exit 1
  trap 'zelvo_display_stop; rm -rf "$zelvo_display_dir"' EXIT
  trap 'exit 130' INT TERM
  zelvo_display_start "$zelvo_display_dir" "${options[@]}" || exit 1
  "$@"
  exit $?
fi
