#!/usr/bin/env bash
# Sets up and builds a release of the committed tree (HEAD) into dist/:
#   zelvo-VERSION-win32.zip          zelvo.exe, zelvo-code.exe, LICENSE.txt, 说明.txt
#   zelvo_VERSION_amd64.deb          and zelvo-dbgsym_VERSION_amd64.deb
#   zelvo-VERSION-web.zip            the single-file page and the site
#   SHA256SUMS
# The same commit gives the same bytes, whoever builds it, in whatever folder,
# at whatever time: every date is the last commit's, no build path is kept,
# and the locale, time zone and umask are fixed here.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

scripts/deps.sh build qt windows web release

umask 022
export LC_ALL=C.UTF-8 TZ=UTC
unset LANGUAGE
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: building HEAD $(git rev-parse --short HEAD); uncommitted changes are left out" >&2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The build path goes into compiler flags, which cmake splits at blanks.
if [[ "$work" =~ [[:space:]] ]]; then
  echo "release: the scratch folder '$work' has a blank in its path; set TMPDIR to one without" >&2
  exit 2
fi
src="$work/src"
mkdir "$src"
git archive --format=tar HEAD | tar -x -C "$src"
cd "$src"
# Any build path that a compiler would write into a program becomes ".".
prefix_map="-ffile-prefix-map=$src=."

step() { echo "== release: $*"; }
log_run() { # LOG COMMAND...: quiet unless it fails
  "${@:2}" >"$work/$1.log" 2>&1 || { cat "$work/$1.log" >&2; echo "release: $1 failed" >&2; exit 1; }
}

step "Linux programs"
(
  # Debian's flags, every hardening feature on; cmake reads no CPPFLAGS.
  eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
  export CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS"
  log_run linux-build cmake --workflow --preset release-linux
  DESTDIR="$work/root" log_run linux-install cmake --install build/release-linux
)
# shellcheck source=/dev/null
. build/release-linux/release.env
out="$repo/dist"
rm -rf "$out"
mkdir -p "$out"

step "Debian packages"
packaging/deb/make-debs.sh "$work/root" "$version" "$release_date" "$out"

step "Windows programs"
(
  export CFLAGS="$prefix_map" CXXFLAGS="$prefix_map" LDFLAGS="-Wl,--no-insert-timestamp"
  unset CPPFLAGS
  log_run windows-build cmake --workflow --preset release-windows
)
windows_text() { # FILE: as Notepad on any Windows shows it: UTF-8 with a BOM, CRLF
  printf '\xef\xbb\xbf'
  sed -e "s|@VERSION@|$version|g" -e 's/$/\r/' "$1"
}
win="$work/win32"
mkdir "$win"
cp build/release-windows/zelvo.exe build/release-windows/cli/zelvo-code.exe "$win/"
windows_text LICENSE >"$win/LICENSE.txt"
windows_text packaging/windows/说明.txt >"$win/说明.txt"
python3 packaging/zip_tree.py "$out/zelvo-$version-win32.zip" "$win"

step "web page"
log_run web-build cmake --workflow --preset release-web
site="$work/web"
mkdir "$site"
cp build/release-web/zelvo.html "$site/"
cp -r build/release-web/site "$site/site"
cp LICENSE "$site/LICENSE.txt"
python3 packaging/zip_tree.py "$out/zelvo-$version-web.zip" "$site"

(cd "$out" && sha256sum -- *.deb *.zip >SHA256SUMS)
step "done: $out"
(cd "$out" && ls -l -- *.deb *.zip SHA256SUMS)
