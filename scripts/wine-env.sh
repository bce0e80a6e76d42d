#!/usr/bin/env bash
# A throw-away Wine for the Windows build: a fresh 32-bit prefix, the Chinese
# (PRC) locale so that Chinese fonts are found, no Mono or Gecko prompts, no
# crash dialog (a crash fails the run instead of waiting for a click) and a
# private Xvfb screen.
#
#   scripts/wine-env.sh COMMAND...   runs COMMAND inside it, then removes it
#   . scripts/wine-env.sh            defines zelvo_wine_setup / _teardown
#
# ZELVO_WINE_USE_DISPLAY=1 keeps the current $DISPLAY instead of Xvfb, to
# look at the window on your own screen.

# shellcheck source=virtual-display.sh
. "$(dirname "${BASH_SOURCE[0]}")/virtual-display.sh"

zelvo_wine_locale() {
  if locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8'; then return 0; fi
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "wine-env: generating the zh_CN.UTF-8 locale" >&2
  "${sudo[@]}" localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
}

zelvo_wine_setup() {
  zelvo_wine_locale || return 1
  ZELVO_WINE_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-wine.XXXXXX") || return 1
  export ZELVO_WINE_DIR
  export WINEPREFIX="$ZELVO_WINE_DIR/prefix"
  export WINEARCH=win32
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
  unset WINESERVER WINELOADER

  if [ "${ZELVO_WINE_USE_DISPLAY:-}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
    zelvo_display_start "$ZELVO_WINE_DIR" || return 1
  fi

  # One wineserver for the whole run rather than one per program.
  mkdir -p "$WINEPREFIX" && wineserver -p || return 1
  wineboot -i >"$ZELVO_WINE_DIR/wineboot.log" 2>&1 || {
    echo "wine-env: wineboot failed:" >&2
    cat "$ZELVO_WINE_DIR/wineboot.log" >&2
    return 1
  }
  # Debian's Wine does not look where fonts-wine puts Wine's own fonts
  # (Tahoma; Marlett, which draws the frame's close box); it does look in
  # the prefix's Fonts folder.
  local font
  for font in /usr/share/wine/fonts/*.ttf; do
    [ -e "$font" ] && ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
  done
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || return 1
  if [ -n "${ZELVO_XVFB_PID:-}" ]; then
    # Xvfb has no window manager: Wine draws the window frames itself rather
    # than wait for one that never answers (two seconds per closed window).
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || return 1
  fi
  export ZELVO_WINE_READY=1
}

zelvo_wine_teardown() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then wineserver -k 2>/dev/null || true; fi
  zelvo_display_stop
  if [ -n "${ZELVO_WINE_DIR:-}" ]; then rm -rf "$ZELVO_WINE_DIR"; fi
  unset ZELVO_WINE_READY ZELVO_WINE_DIR
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND..." >&2
    exit 2
  fi
  trap zelvo_wine_teardown EXIT
  trap 'exit 130' INT TERM
  zelvo_wine_setup || exit 1
  "$@"
  exit $?
fi
