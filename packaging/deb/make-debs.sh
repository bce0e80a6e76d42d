#!/usr/bin/env bash
# packaging/deb/make-debs.sh ROOT VERSION RELEASE_DATE OUTDIR
# Makes zelvo_VERSION_amd64.deb and zelvo-dbgsym_VERSION_amd64.deb in OUTDIR
# from ROOT, a `cmake --install` tree with the prefix /usr. ROOT is moved
# into a scratch folder and finished there: debug symbols split off, man
# pages and changelog compressed, the copyright added, Depends computed from
# the binaries. Every time stamp is SOURCE_DATE_EPOCH, so the same ROOT
# gives the same bytes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$1 version=$2 release_date=$3 outdir=$4
: "${SOURCE_DATE_EPOCH:?}"
maintainer="Zelvo <zelvo@zelvo.org>"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps expects a source tree: debian/control and debian/PACKAGE.
mkdir -p "$work/debian"
printf 'Source: zelvo\n\nPackage: zelvo\nArchitecture: amd64\n' >"$work/debian/control"
pkg="$work/debian/zelvo" dbg="$work/debian/zelvo-dbgsym"
mv "$root" "$pkg"
mkdir -p "$dbg"

render() { # TEMPLATE: fills in the @NAME@ fields from the variables below
  sed -e "s|@VERSION@|$version|g" -e "s|@MAINTAINER@|$maintainer|g" \
      -e "s|@DATE@|${date_rfc:-}|g" -e "s|@DEPENDS@|${depends:-}|g" \
      -e "s|@INSTALLED_SIZE@|${installed_size:-}|g" -e "s|@BUILD_IDS@|${build_ids:-}|g" "$1"
}

# Debug symbols go to /usr/lib/debug/.build-id, where debuggers look for them.
ids=()
for exe in "$pkg"/usr/bin/*; do
  id=$(readelf -n "$exe" | sed -n 's/^ *Build ID: *//p')
  [ -n "$id" ] || { echo "make-debs: $exe has no build id" >&2; exit 1; }
  ids+=("$id")
  debug="$dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  mkdir -p "$(dirname "$debug")"
  objcopy --only-keep-debug --compress-debug-sections "$exe" "$debug"
  chmod 0644 "$debug"
  strip --remove-section=.comment --remove-section=.note "$exe"
done
build_ids=$(printf '%s\n' "${ids[@]}" | LC_ALL=C sort | paste -sd ' ')

# Documents: man pages and changelog compressed, the copyright beside them.
find "$pkg/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
date_rfc=$(date -u -R -d "$release_date 12:00")
mkdir -p "$pkg/usr/share/doc/zelvo"
cp "$here/copyright" "$pkg/usr/share/doc/zelvo/copyright"
render "$here/changelog.in" | gzip -9n >"$pkg/usr/share/doc/zelvo/changelog.gz"
# A debug package holds only debug files; its documents are zelvo's, which it
# depends on, as in every Debian debug package.
mkdir -p "$dbg/usr/share/doc"
ln -s zelvo "$dbg/usr/share/doc/zelvo-dbgsym"

# dpkg-shlibdeps finds a binary's package by the DEBIAN folder above it.
mkdir -p "$pkg/DEBIAN"
depends=$(cd "$work" && dpkg-shlibdeps -O debian/zelvo/usr/bin/* | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "make-debs: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

build() { # PACKAGE_TREE CONTROL_TEMPLATE
  local tree=$1 template=$2
  find "$tree" -type d -exec chmod 0755 {} +
  find "$tree" -type f ! -perm -u+x -exec chmod 0644 {} +
  find "$tree" -type f -perm -u+x -exec chmod 0755 {} +
  # Installed-Size as dpkg-gencontrol counts it: KiB per file, rounded up,
  # and one per folder; from sizes, not blocks, so any file system agrees.
  installed_size=$(find "$tree" -mindepth 1 -path "$tree/DEBIAN" -prune -o -printf '%y %s\n' |
    awk '$1 == "f" { n += int(($2 + 1023) / 1024) } $1 != "f" { n += 1 } END { print n }')
  mkdir -p "$tree/DEBIAN"
  render "$template" >"$tree/DEBIAN/control"
  (cd "$tree" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$tree/DEBIAN/md5sums"
  chmod 0644 "$tree/DEBIAN/control" "$tree/DEBIAN/md5sums"
  dpkg-deb --root-owner-group --threads-max=1 -Zxz --build "$tree" "$outdir" >/dev/null
}
build "$pkg" "$here/control.in"
build "$dbg" "$here/dbgsym-control.in"
