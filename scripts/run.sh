#!/usr/bin/env bash
# Sets up, builds and opens the calculator window. It needs a desktop
# session: an X11 display (DISPLAY) or a Wayland one (WAYLAND_DISPLAY).
set -euo pipefail
cd "$(dirname "$0")/.."

no_desktop() {
  echo "run.sh: $1" >&2
  echo "run.sh: the calculator is a desktop window; run this from a graphical session" >&2
  echo "run.sh: (or, without one, under a virtual display: xvfb-run -a scripts/run.sh)." >&2
  exit 1
}

# Set up and build first, so that a machine without a desktop still ends
# with the program built and a plain word on what is missing.
scripts/deps.sh build qt
cmake --workflow --preset default-build

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  no_desktop "no desktop session: neither DISPLAY nor WAYLAND_DISPLAY is set."
fi

# Qt aborts with a long platform-plugin message when the display named
# cannot be reached; say it plainly instead.
if [ -z "${WAYLAND_DISPLAY:-}" ] && ! xdpyinfo >/dev/null 2>&1; then
  no_desktop "cannot open the X11 display '${DISPLAY}'."
fi
exec build/default/window/qt/zelvo
