#!/usr/bin/env bash
# Takes the README's screenshot of the calculator window, docs/screenshot-linux.png,
# on a virtual X display with a window manager, with the entries whose codes
# are widest typed in and Enter pressed.
#   scripts/screenshot-linux.sh             builds with the default preset first
#   scripts/screenshot-linux.sh BUILD_DIR   uses the zelvo already built there
set -euo pipefail
cd "$(dirname "$0")/.."

out=docs/screenshot-linux.png
receive=427275
transmit=484675

if [ "${1:-}" = "--on-display" ]; then
  zelvo=$2
  pids=()
  scratch=$(mktemp -d)
  trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$scratch"' EXIT
  # Openbox draws minimise and maximise buttons on every window, whatever
  # the window allows (it ignores those Motif hints on purpose); have it draw
  # only the buttons this window asks for, as other desktops do.
  sed 's|<titleLayout>[A-Z]*</titleLayout>|<titleLayout>NLC</titleLayout>|' \
    /etc/xdg/openbox/rc.xml >"$scratch/rc.xml"
  openbox --sm-disable --config-file "$scratch/rc.xml" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  "$zelvo" &
  pids+=($!)
  id=$(timeout 20 xdotool search --sync --onlyvisible --name 'Zelvo' | head -n 1)
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  # The entries whose codes draw widest in this font (every code of the band
  # measured: FFC5DD0D and FF26DD0D), so the picture shows the tightest fit.
  # Tab from the button selects each entry, typing replaces it.
  xdotool key --clearmodifiers Tab
  xdotool type --delay 20 "$receive"
  xdotool key --clearmodifiers Tab
  xdotool type --delay 20 "$transmit"
  xdotool key --clearmodifiers Return
  sleep 1
  mkdir -p "$(dirname "$out")"
  import -frame -window "$id" "$out"
  echo "wrote $out"
  exit 0
fi

scripts/deps.sh build qt
if [ $# -eq 0 ]; then
  cmake --workflow --preset default-build
  build=build/default
else
  build=$1
fi
zelvo="$build/window/qt/zelvo"
[ -x "$zelvo" ] || { echo "screenshot-linux.sh: no program at $zelvo" >&2; exit 1; }
export LANG=C.UTF-8
xvfb-run -a -s "-screen 0 640x480x24" "$0" --on-display "$zelvo"
