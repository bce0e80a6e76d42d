#!/usr/bin/env bash
# The program as a desktop user meets it: started on an X display with a
# window manager, looked at from outside through the window's X properties,
# sent keys, and closed the way the close box closes it.
#   desktop_session_test.sh ZELVO DESKTOP_FILE     (run on a virtual display)
set -euo pipefail
zelvo=$1 desktop_file=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
# xprop writes a title's Chinese as octal escapes unless its own locale is
# UTF-8, and the tester's may be one this machine does not have.
xprop() { LC_ALL=C.UTF-8 command xprop "$@"; }

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
app=
trap 'kill $wm 2>/dev/null || true; [ -z "$app" ] || kill "$app" 2>/dev/null || true' EXIT
# Ready once it announces what it supports: it sets its check window before
# the list, and activating a window needs _NET_ACTIVE_WINDOW in that list.
wm_ready() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_ACTIVE_WINDOW'; }
for _ in $(seq 200); do
  wm_ready && break
  sleep 0.1
done
wm_ready || fail "the window manager did not start"

"$zelvo" &
app=$!
id=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) || true
[ -n "$id" ] || fail "no window appeared"
props=$(xprop -id "$id")
has() { grep -qF -- "$1" <<<"$props" || fail "window lacks: $1"; }

has '_NET_WM_NAME(UTF8_STRING) = "Zelvo频率代码计算器"'
# Docks match the window to its menu entry by the window's class: the
# entry's StartupWMClass, and its file's name too.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ "$wm_class.desktop" = "$(basename "$desktop_file")" ] || fail "StartupWMClass '$wm_class' is not the desktop file's name"
has "WM_CLASS(STRING) = \"zelvo\", \"$wm_class\""
# Fixed client size, 312 x 143 at 96 dpi.
has 'program specified minimum size: 312 by 143'
has 'program specified maximum size: 312 by 143'
# A normal window, so it is listed in the taskbar.
has '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL'
if grep -q 'SKIP_TASKBAR\|WM_TRANSIENT_FOR' <<<"$props"; then fail "window kept out of the taskbar"; fi
# The icon at the sizes drawn for it, so none is scaled.
for size in 16 32 48; do has "Icon ($size x $size):"; done
# Motif functions: close (0x20) allowed, minimise (0x08) and maximise (0x10) not.
functions=$(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = [^,]*, \([^,]*\),.*/\1/p' <<<"$props")
[ -n "$functions" ] || fail "no Motif hints"
(( (functions & 0x20) && !(functions & 0x18) )) || fail "Motif functions $functions"

# Centred on the screen (no panel here, so the whole screen is available).
read -r sw sh < <(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
geometry=$(xwininfo -id "$id")
x=$(sed -n 's/ *Absolute upper-left X: *//p' <<<"$geometry")
y=$(sed -n 's/ *Absolute upper-left Y: *//p' <<<"$geometry")
dx=$(( 2 * x + 312 - sw )); dy=$(( 2 * y + 143 - sh ))
(( dx * dx <= 4 && dy * dy <= 4 )) || fail "not centred: at $x,$y on ${sw}x${sh}"

timeout 10 xdotool windowactivate --sync "$id" || fail "window could not be activated"
xdotool key Escape
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "Escape closed the window"

# The window manager's close (what the close box does), here by its key.
xdotool key alt+F4
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "still running after the close request"
status=0
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "exit status $status after closing"
echo "desktop session: ok"
