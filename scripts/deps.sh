#!/usr/bin/env bash
# Installs the Debian packages that the named parts of the build need, when
# any is missing. Parts: build qt qt-test fuzz windows bench web release release-check.
set -euo pipefail

packages=()
for part in "$@"; do
  case "$part" in
    build) packages+=(cmake ninja-build g++ pkg-config libgtest-dev libfast-float-dev libfmt-dev gettext) ;;
    qt) packages+=(qt6-base-dev qt6-wayland qt6-translations-l10n xvfb xauth xdotool x11-utils imagemagick fonts-noto-cjk openbox
                   desktop-file-utils appstream) ;;
    # What the window's tests meet it with beyond those: a screen reader's
    # view over AT-SPI on a private D-Bus, the scalable icon drawn, the
    # completion loaded as bash-completion loads it, a headless Wayland desktop.
    qt-test) packages+=(at-spi2-core dbus-daemon python3-pyatspi librsvg2-bin bash-completion weston) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    windows) packages+=(g++-mingw-w64-i686-win32 gcc-mingw-w64-i686-win32 googletest binutils-mingw-w64-i686 wine wine32:i386
                        fonts-wine fonts-noto-cjk locales xvfb xauth xdotool x11-utils imagemagick) ;;
    release) packages+=(git dpkg-dev binutils xz-utils python3) ;;
    release-check) packages+=(lintian unzip desktop-file-utils appstream appstream-compose bash-completion man-db
                            debootstrap debian-archive-keyring) ;;
    bench) packages+=(libbenchmark-dev python3 libx11-dev libxdamage-dev xvfb xauth valgrind) ;;
    web) packages+=(clang-22 lld-22 libc++-22-dev-wasm32 libc++abi-22-dev-wasm32 libclang-rt-22-dev-wasm32
                    wasi-libc googletest nettle-dev nodejs chromium fonts-noto-cjk)
         # A Node from elsewhere brings its own npm, which Debian's would clash with.
         command -v npm >/dev/null || packages+=(npm) ;;
    *) echo "deps.sh: unknown part '$part' (parts: build qt qt-test fuzz windows bench web release release-check)" >&2; exit 2 ;;
  esac
done
[ ${#packages[@]} -gt 0 ] || exit 0

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -gt 0 ] || exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
for p in "${missing[@]}"; do
  if [[ "$p" == *:i386 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
done
echo "Installing: ${missing[*]}"
# Wait for another install in progress rather than fail on its lock.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
