#!/usr/bin/env bash
# The program on a Wayland desktop (a headless compositor): the app id it
# gives its window, by which the desktop ties it to its menu entry, is the
# desktop file's name, and its title is the caption. Read from the
# program's own Wayland requests (WAYLAND_DEBUG).
#   wayland_session_test.sh ZELVO DESKTOP_FILE
set -euo pipefail
zelvo=$1 desktop_file=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

runtime=$(mktemp -d)
chmod 0700 "$runtime"
compositor= app=
trap '[ -z "$app" ] || kill "$app" 2>/dev/null || true; [ -z "$compositor" ] || kill "$compositor" 2>/dev/null || true; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
weston --no-config --backend=headless-backend.so --socket=wayland-zelvo --idle-time=0 >"$runtime/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 200); do
  [ -S "$runtime/wayland-zelvo" ] && break
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.05
done
[ -S "$runtime/wayland-zelvo" ] || { cat "$runtime/weston.log" >&2; fail "the compositor did not start"; }

env -u DISPLAY WAYLAND_DISPLAY=wayland-zelvo QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  "$zelvo" 2>"$runtime/requests" &
app=$!
for _ in $(seq 200); do
  grep -q 'xdg_toplevel@[0-9]*\.set_app_id' "$runtime/requests" && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.05
done
app_id=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\(.*\)")$/\1/p' "$runtime/requests" | tail -n 1)
title=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_title("\(.*\)")$/\1/p' "$runtime/requests" | tail -n 1)
[ -n "$app_id" ] || { grep -v '^\[' "$runtime/requests" >&2 || true; fail "the window set no app id"; }
[ "$app_id.desktop" = "$(basename "$desktop_file")" ] || fail "app id '$app_id' is not the desktop file's name"
[ "$title" = "Zelvo频率代码计算器" ] || fail "title '$title'"
kill -0 "$app" 2>/dev/null || fail "the program ended on its own"
echo "wayland session: app id $app_id, title $title: ok"
