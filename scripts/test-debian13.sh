#!/usr/bin/env bash
# scripts/test-debian13.sh DEB DBGSYM
# The Debian packages in a clean Debian 13 (trixie), as its users get them:
# a minimal system made by debootstrap from the Debian archive this machine
# uses, the packages installed into it by apt-get, which brings their
# dependencies from trixie; then zelvo-code codes, zelvo opens its window
# under Xvfb, man finds the page, and a purge leaves nothing behind.
# Prints ok:/FAIL: for each check; exits non-zero if any failed.
#
# The fresh system is kept as a tarball in build/debian13/ (made when
# missing) and unpacked anew for each run; the packages apt-get fetches are
# kept beside it. The test runs in a mount and process namespace of its
# own: what it mounts, and whatever it started, ends with it, even when the
# test is killed, and this machine's own system is never touched.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"
suite=trixie
title=Zelvo频率代码计算器

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
die() { echo "FAIL: $*" >&2; exit 1; }

# ---- inside the namespace: ROOT WORK ARCHIVES DEB DBGSYM ----
if [ "${1:-}" = --in-namespace ]; then
  root=$2 work=$3 archives=$4 deb=$5 dbgsym=$6
  failures=0
  version=$(dpkg-deb -f "$deb" Version)

  # Only what programs need of /dev, and a /tmp of its own.
  mount -t proc proc "$root/proc"
  mount -t tmpfs -o mode=0755,size=1m dev "$root/dev"
  for node in null zero full random urandom tty; do
    touch "$root/dev/$node"
    mount --bind "/dev/$node" "$root/dev/$node"
  done
  mkdir "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  ln -s pts/ptmx "$root/dev/ptmx"
  ln -s /proc/self/fd "$root/dev/fd"
  mount -t tmpfs -o mode=1777 tmp "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmp "$root/tmp"
  # The downloads kept between runs.
  mkdir -p "$archives/partial"
  mount --bind "$archives" "$root/var/cache/apt/archives"

  in_root() { # [NAME=VALUE...] COMMAND...: in the new system, with a clean environment
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
      DEBIAN_FRONTEND=noninteractive "$@"
  }
  logged() { # LOG COMMAND...: its output kept in LOG, shown only when it fails
    "${@:2}" >"$work/$1.log" 2>&1 || { cat "$work/$1.log" >&2; return 1; }
  }
  # Its files, but for the mounts, what apt and the logs churn, and
  # man-db's cache of the pages it formatted, which it expires itself.
  snapshot() {
    (cd "$root" && find . \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./var/cache/apt \
       -o -path ./var/lib/apt/lists -o -path ./var/log -o -path ./var/cache/man \) -prune -o -print) |
      sed 's|^\.||' | LC_ALL=C sort
  }

  logged update in_root apt-get update -q || die "apt-get update in Debian 13"
  logged tools in_root apt-get install -y -q --no-install-recommends xvfb xauth xdotool x11-utils man-db ||
    die "installing the test's tools in Debian 13"
  snapshot >"$work/before"

  mkdir -m 0755 "$root/tmp/packages"
  cp "$deb" "$dbgsym" "$root/tmp/packages/"
  chmod 0644 "$root/tmp/packages/"*
  if logged install in_root apt-get install -y -q --no-install-recommends \
       "/tmp/packages/${deb##*/}" "/tmp/packages/${dbgsym##*/}"; then
    pass "apt-get installs both packages in Debian 13, their dependencies from $suite"
  else
    die "apt-get install in Debian 13 (above)"
  fi
  in_root dpkg -L zelvo zelvo-dbgsym >"$work/files"

  out=$(in_root zelvo-code 430000 430000 2>&1) && [ "$out" = $'FFC54301\nFF26CC00' ] &&
    pass "Debian 13: zelvo-code 430000 430000 gives FFC54301 FF26CC00" ||
    fail "Debian 13: zelvo-code 430000 430000 gave '$out'"
  out=$(in_root zelvo-code --version 2>&1) && [ "$out" = "zelvo-code $version" ] &&
    pass "Debian 13: zelvo-code --version says $version" || fail "Debian 13: zelvo-code --version says '$out'"
  page=$(in_root man -w zelvo-code 2>&1) && [ "$page" = /usr/share/man/man1/zelvo-code.1.gz ] &&
    in_root MANWIDTH=80 man zelvo-code 2>/dev/null | grep -q "zelvo-code $version" &&
    pass "Debian 13: man zelvo-code finds its page, of version $version" || fail "Debian 13: man zelvo-code: $page"

  # The window on a screen of its own: up within 30 seconds, then still
  # running, without a word on stderr, a few seconds later.
  in_root Xvfb :7 -nolisten tcp -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -S "$root/tmp/.X11-unix/X7" ] && break; sleep 0.1; done
  mkdir -m 0700 "$root/tmp/runtime"
  in_root DISPLAY=:7 XDG_RUNTIME_DIR=/tmp/runtime zelvo >"$work/zelvo.out" 2>"$work/zelvo.err" &
  app=$!
  up=
  for _ in $(seq 300); do
    if in_root DISPLAY=:7 xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; then up=1; break; fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$up" ] && sleep 3
  if [ -n "$up" ] && kill -0 "$app" 2>/dev/null && [ ! -s "$work/zelvo.err" ]; then
    pass "Debian 13: zelvo opens its window \"$title\" under Xvfb and keeps it, stderr empty"
  else
    cat "$work/xvfb.log" "$work/zelvo.err" >&2
    fail "Debian 13: zelvo did not open its window, ended or wrote to stderr (above)"
  fi
  kill "$app" "$xvfb" 2>/dev/null || true
  wait "$app" "$xvfb" 2>/dev/null || true

  if logged purge in_root apt-get purge -y -q zelvo-dbgsym zelvo; then
    pass "Debian 13: apt-get purge removes both packages"
  else
    fail "Debian 13: apt-get purge (above)"
  fi
  # New paths named for us, and the packages' own paths still there, but
  # for folders that another package holds.
  left=$(comm -13 "$work/before" <(snapshot) | grep -i zelvo || true)
  while read -r path; do
    [ "$path" != /. ] || continue
    { [ -e "$root$path" ] || [ -L "$root$path" ]; } || continue
    grep -qxF "$path" "$work/before" && continue
    [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1 && continue
    left+=$'\n'"$path"
  done <"$work/files"
  left=$(sed '/^$/d' <<<"$left" | sort -u)
  [ -z "$left" ] && pass "Debian 13: nothing of the packages is left after the purge" ||
    fail "Debian 13: left after the purge: $left"
  # Downloads that no version in the archive has any more.
  in_root apt-get autoclean -q >/dev/null 2>&1 || true
  exit $((failures > 0))
fi

# ---- on this machine ----
[ $# -eq 2 ] || { echo "usage: $0 DEB DBGSYM" >&2; exit 2; }
deb=$(realpath "$1") dbgsym=$(realpath "$2")
repo=$(cd "$(dirname "$0")/.." && pwd)
cache="$repo/build/debian13"
tarball="$cache/$suite-minbase.tar"
mkdir -p "$cache/archives"

# The archive this machine's apt uses, for its own release and its security
# updates: the URI of the first enabled source of each suite, from deb822
# .sources files or one-line lists.
archive_uri() { # SUITE
  local want=$1 file sources=() lists=()
  for file in /etc/apt/sources.list.d/*.sources; do [ -f "$file" ] && sources+=("$file"); done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do [ -f "$file" ] && lists+=("$file"); done
  {
    [ ${#sources[@]} -eq 0 ] || cat "${sources[@]}"
    # One-line entries as one stanza each.
    [ ${#lists[@]} -eq 0 ] ||
      sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]*\)\?\([^[:space:]]\+\)[[:space:]]\+\([^[:space:]]\+\).*/\nTypes: deb\nURIs: \2\nSuites: \3\n/p' "${lists[@]}"
  } | awk -v want="$want" '
    function check() {
      if (!found && types ~ /(^| )deb( |$)/ && enabled != "no")
        for (i = 1; i <= ns; i++) if (s[i] == want) { print u[1]; found = 1; break }
    }
    /^[[:space:]]*#/ { next }
    /^[[:space:]]*$/ { check(); types = ""; enabled = ""; ns = 0; next }
    /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
    /^Enabled:/ { enabled = tolower($2) }
    /^URIs:/ { split(substr($0, 6), u, " ") }
    /^Suites:/ { ns = split(substr($0, 8), s, " ") }
    END { check() }'
}
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(archive_uri "$codename")
security=$(archive_uri "$codename-security")
[ -n "$mirror" ] && [ -n "$security" ] ||
  die "no source for $codename and $codename-security in this machine's apt sources"

# One run at a time in this build folder; the tarball made under the lock.
exec 8>"$cache/lock"
flock -w 1800 8 || die "another Debian 13 test held build/debian13 for 30 minutes"
rm -rf "$cache"/run.*
namespace=(unshare --mount --propagation private --pid --fork --kill-child --mount-proc)
if [ ! -s "$tarball" ]; then
  echo "debian13: making a $suite system with debootstrap from $mirror" >&2
  make="$cache/run.make"
  mkdir -p "$make/root"
  if ! "${namespace[@]}" debootstrap --variant=minbase --components=main \
       --keyring=/usr/share/keyrings/debian-archive-keyring.gpg "$suite" "$make/root" "$mirror" \
       >"$cache/debootstrap.log" 2>&1; then
    tail -n 30 "$cache/debootstrap.log" >&2
    rm -rf "$make"
    die "debootstrap $suite (above; whole log in build/debian13/debootstrap.log)"
  fi
  # Less what apt-get fetches anew: the downloads and the package lists.
  find "$make/root/var/cache/apt/archives" "$make/root/var/lib/apt/lists" -maxdepth 1 -type f -delete
  tar --numeric-owner -C "$make/root" -cf "$make/root.tar" .
  mv "$make/root.tar" "$tarball"
  rm -rf "$make"
fi

work=$(mktemp -d "$cache/run.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/root"
tar --numeric-owner -C "$work/root" -xf "$tarball"
root="$work/root"
# Its archive and security updates from the same Debian as this machine's.
rm -f "$root/etc/apt/sources.list"
printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' \
  "$mirror" "$suite" "$suite" "$security" "$suite" >"$root/etc/apt/sources.list.d/debian.sources"
rm -f "$root/etc/resolv.conf"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# No service starts inside.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 0755 "$root/usr/sbin/policy-rc.d"
# Stopped, it takes the namespace and all in it along (--kill-child).
"${namespace[@]}" "$0" --in-namespace "$root" "$work" "$cache/archives" "$deb" "$dbgsym" &
inside=$!
trap 'kill "$inside" 2>/dev/null; exit 130' INT TERM
status=0
wait "$inside" || status=$?
exit "$status"
