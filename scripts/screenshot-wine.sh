#!/usr/bin/env bash
# Takes docs/screenshot-wine.png: zelvo.exe under Wine on a small Wine
# desktop (so that Wine draws the window frame itself), in a throw-away
# prefix with the Chinese locale, with the entries whose codes are widest
# typed in and Enter pressed. Builds the exe first when it is missing.
# Needs xdotool, x11-utils and imagemagick.
#   scripts/screenshot-wine.sh [zelvo.exe] [out.png]
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/windows/zelvo.exe}
out=${2:-docs/screenshot-wine.png}
if [ ! -f "$exe" ]; then
  cmake --workflow --preset windows-build
fi
mkdir -p "$(dirname "$out")"
exec scripts/wine-env.sh bash -c '
  set -euo pipefail
  exe=$1 out=$2
  wine explorer /desktop=Zelvo,400x240 "$exe" &
  app=$!
  # Wait until the window is up, then a little more for it to paint.
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q "Zelvo频率代码计算器" && break
    sleep 0.1
  done
  sleep 1
  # The entries whose codes draw widest in this font (every code of the band
  # measured: FFC5DD0D and FF26DD0D), then Enter. The focus starts on the
  # default button; Tab selects each entry and typing replaces it.
  xdotool mousemove 200 20 key Tab
  xdotool type --delay 20 427275
  xdotool key Tab
  xdotool type --delay 20 484675
  xdotool key Return
  sleep 1
  # The desktop around the window is one flat colour: trim it away.
  import -display "$DISPLAY" -window root -crop 400x240+0+0 +repage -trim +repage "$out"
  wineserver -k
  wait "$app" 2>/dev/null || true
  echo "wrote $out"
' screenshot "$exe" "$out"
