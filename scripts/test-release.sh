#!/usr/bin/env bash
# Tests the release as its users get it:
#  - two builds of HEAD by scripts/release.sh, from two clones in different
#    folders, at different times, with a different umask, locale and time
#    zone, give the same SHA256SUMS;
#  - the Debian packages pass lintian and appstreamcli compose, install with
#    apt-get, run, validate, complete in bash and remove without a trace (they
#    are installed on this machine, as root, and always removed again);
#  - the Windows zip unpacked into a folder whose path has blanks and Chinese
#    characters runs both programs under the project's Wine;
#  - the page in the web zip, unpacked likewise, passes its browser tests.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
scripts/deps.sh build qt qt-test windows release release-check

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zelvo-release-test.XXXXXX")
cleanup() {
  remove_packages
  rm -rf "$scratch"
}
installed=
remove_packages() {
  [ -n "$installed" ] || return 0
  "${sudo[@]}" dpkg --purge zelvo-dbgsym zelvo >/dev/null 2>&1 || true
  installed=
}
trap cleanup EXIT
trap 'exit 130' INT TERM

passes=0 failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }
section() { echo "== release test: $* ($SECONDS s)"; }
# A check that is one command: its output kept in LOG and shown only when
# it fails.
logged() { # LOG PASS_TEXT FAIL_TEXT COMMAND...
  local log=$1 passed=$2 failed=$3
  shift 3
  if "$@" >"$log" 2>&1; then
    pass "$passed"
  else
    cat "$log" >&2
    fail "$failed"
  fi
}

section "two builds"
commit=$(git rev-parse HEAD)
one="$scratch/第一 one"
two="$scratch/b/第二个 second build"
for clone in "$one" "$two"; do
  git clone -q --no-checkout "$repo" "$clone"
  git -C "$clone" checkout -q --detach "$commit"
done
# The first as a developer would run it; the second elsewhere, later, with a
# narrow umask, another locale and time zone, its scratch folders deeper, and
# on fewer processors (as on a smaller machine: parallel link-time
# optimisation and compression must not change the bytes).
(cd "$one" && scripts/release.sh) >"$scratch/one.log" 2>&1 || { cat "$scratch/one.log" >&2; exit 1; }
mkdir -p "$scratch/tmp/for-the-second"
locale=C.UTF-8
locale -a 2>/dev/null | grep -qix 'zh_CN.utf-\?8' && locale=zh_CN.UTF-8
cpus=$(($(nproc) > 2 ? 2 : 1))
(cd "$two" && umask 077 && TMPDIR="$scratch/tmp/for-the-second" LC_ALL=$locale LANG=$locale \
  TZ=Asia/Shanghai CMAKE_BUILD_PARALLEL_LEVEL=$cpus taskset -c "0-$((cpus - 1))" scripts/release.sh) >"$scratch/two.log" 2>&1 || { cat "$scratch/two.log" >&2; exit 1; }
dist="$one/dist"
if cmp -s "$dist/SHA256SUMS" "$two/dist/SHA256SUMS"; then
  pass "both builds give the same SHA256SUMS"
else
  fail "the two builds differ:"
  diff "$dist/SHA256SUMS" "$two/dist/SHA256SUMS" >&2 || true
fi
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) && pass "SHA256SUMS matches the files" || fail "SHA256SUMS does not match dist/"

version=$(dpkg-deb -f "$dist"/zelvo_*_amd64.deb Version)
expected="zelvo-$version-win32.zip zelvo_${version}_amd64.deb zelvo-dbgsym_${version}_amd64.deb zelvo-$version-web.zip"
listed=$(awk '{ print $2 }' "$dist/SHA256SUMS" | sort | paste -sd ' ')
if [ "$listed" = "$(tr ' ' '\n' <<<"$expected" | sort | paste -sd ' ')" ]; then
  pass "dist/ holds $expected"
else
  fail "SHA256SUMS lists '$listed', expected '$expected'"
fi
ls -l "$dist"

section "lintian"
deb="$dist/zelvo_${version}_amd64.deb" dbgsym="$dist/zelvo-dbgsym_${version}_amd64.deb"
if lintian --fail-on error,warning --info --display-level '>=info' "$deb" "$dbgsym" 2>&1 |
   grep -v 'running with root privileges'; then :; fi
lintian --fail-on error,warning -q "$deb" "$dbgsym" >/dev/null 2>&1 &&
  pass "lintian: no errors or warnings" || fail "lintian reports errors or warnings (above)"

section "software catalogue"
# What a distribution's catalogue makes of the package: its files composed
# into catalogue data, with no error or warning and the component kept.
tree="$scratch/deb-tree"
dpkg-deb -x "$deb" "$tree"
if appstreamcli compose --no-net --print-report=full --origin=zelvo --result-root="$scratch/catalogue" \
     --hints-dir="$scratch/catalogue-hints" "$tree" >"$scratch/compose.log" 2>&1 &&
   ! grep -q '^ *[EW]: ' "$scratch/compose.log" &&
   zcat "$scratch/catalogue/usr/share/swcatalog/xml/zelvo.xml.gz" | grep -q '<id>org.zelvo.Zelvo</id>' &&
   [ -s "$scratch/catalogue/usr/share/swcatalog/icons/zelvo/64x64/org.zelvo.Zelvo.png" ]; then
  pass "appstreamcli compose keeps the component with its 64 px icon, without an error or warning"
else
  cat "$scratch/compose.log" >&2
  fail "appstreamcli compose on the package's files (above)"
fi

section "install"
# One install test at a time on a machine: another run's would see ours.
exec 9>/tmp/zelvo-release-install.lock
if ! flock -w 1800 9; then
  fail "another release test held the install lock for 30 minutes"
elif [ "$(dpkg-query -W -f='${Status}' zelvo 2>/dev/null)" = "install ok installed" ]; then
  fail "zelvo is already installed on this machine; the install test would replace it"
else
  watched=(/usr/bin /usr/share/applications /usr/share/metainfo /usr/share/icons/hicolor
           /usr/share/man/man1 /usr/share/man/zh_CN/man1 /usr/share/bash-completion/completions
           /usr/share/doc /usr/lib/debug)
  # Caches that the desktop's dpkg triggers refresh are not the package's.
  snapshot() { find "${watched[@]}" 2>/dev/null | grep -v '\.cache$' | LC_ALL=C sort; }
  snapshot >"$scratch/before"
  installed=1
  logged "$scratch/apt.log" "apt-get installs both packages" "apt-get install failed" \
    env DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q \
    --no-install-recommends "$deb" "$dbgsym"
  dpkg -L zelvo zelvo-dbgsym >"$scratch/files" 2>/dev/null || true

  out=$(/usr/bin/zelvo-code 430000 430000) && [ "$out" = $'FFC54301\nFF26CC00' ] &&
    pass "/usr/bin/zelvo-code 430000 430000 gives FFC54301 FF26CC00" ||
    fail "/usr/bin/zelvo-code 430000 430000 gave '$out'"
  out=$(/usr/bin/zelvo-code --version) && [ "$out" = "zelvo-code $version" ] &&
    pass "zelvo-code --version says $version" || fail "zelvo-code --version says '$out'"

  # The window runs until it is closed: it must still be up, without a word
  # on stderr, when it is stopped after a few seconds.
  status=0
  mkdir -m 0700 "$scratch/runtime"
  XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen timeout 4 /usr/bin/zelvo >"$scratch/zelvo.out" 2>"$scratch/zelvo.err" || status=$?
  if [ "$status" -eq 124 ] && [ ! -s "$scratch/zelvo.err" ]; then
    pass "/usr/bin/zelvo starts cleanly on the offscreen platform"
  else
    cat "$scratch/zelvo.err" >&2
    fail "/usr/bin/zelvo ended with status $status before it was stopped, or wrote to stderr"
  fi

  # Without a display: one Chinese line, status 2, no abort.
  logged "$scratch/no-display.log" "/usr/bin/zelvo without a display says so in one line and exits with status 2" \
    "/usr/bin/zelvo without a display (above)" window/qt/tests/no_display_test.sh /usr/bin/zelvo

  app=/usr/share/applications/org.zelvo.Zelvo.desktop
  out=$(desktop-file-validate "$app" 2>&1) && ! grep -q 'error:\|warning:' <<<"$out" &&
    pass "desktop-file-validate $app" || fail "desktop-file-validate $app: $out"
  meta=/usr/share/metainfo/org.zelvo.Zelvo.metainfo.xml
  out=$(appstreamcli validate --no-net "$meta" 2>&1) && pass "appstreamcli validate $meta" ||
    fail "appstreamcli validate $meta: $out"
  grep -q "<release version=\"$version\"" "$meta" && grep -q '<project_license>MIT</project_license>' "$meta" &&
    pass "the metainfo names release $version and the MIT licence" || fail "$meta lacks the release or the licence"
  # Read under C.UTF-8, which every Debian has: under a locale the machine
  # lacks, man warns of that before any page.
  man_page() { LC_ALL=C.UTF-8 MANWIDTH=80 man "$@"; }
  for page in zelvo zelvo-code; do
    out=$(man_page --warnings -E UTF-8 "$page" 2>&1 >/dev/null) &&
      [ -z "$out" ] && shown=$(man_page "$page" 2>/dev/null) &&
      grep -q '^NAME' <<<"$shown" && grep -q "$page $version" <<<"$shown" &&
      pass "man $page reads cleanly and names version $version" || fail "man $page: $out"
    # The same page in Simplified Chinese, found by the language.
    out=$(man_page -L zh_CN --warnings -E UTF-8 "$page" 2>&1 >/dev/null) &&
      [ -z "$out" ] && shown=$(man_page -L zh_CN -E UTF-8 "$page" 2>/dev/null) &&
      grep -q '^名称' <<<"$shown" && grep -q "$page $version" <<<"$shown" &&
      pass "man -L zh_CN $page shows the Chinese page, cleanly, with version $version" ||
      fail "man -L zh_CN $page: $out"
  done
  # Completed as a user's bash completes it: bash-completion loaded, which
  # finds the installed completion by itself.
  logged "$scratch/completion.log" "bash-completion completes zelvo-code's commands, options and csv's files" \
    "bash completion of the installed zelvo-code (above)" \
    env XDG_DATA_DIRS=/usr/share python3 cli/tests/completion_test.py --installed
  logged "$scratch/icons.log" "the installed icons are the one picture at every size, and scalable" \
    "the installed icons (above)" window/linux/icons_check.sh window/icon /usr/share/icons/hicolor org.zelvo.Zelvo
  # The debugger's path to each program's symbols: its build id.
  for exe in /usr/bin/zelvo /usr/bin/zelvo-code; do
    id=$(readelf -n "$exe" | sed -n 's/^ *Build ID: *//p')
    debug="/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
    if [ -n "$id" ] && readelf -S "$debug" 2>/dev/null | grep -q '\.debug_info' &&
       ! readelf -S "$exe" | grep -q '\.debug_info'; then
      pass "$exe is stripped, its debug symbols are in $debug"
    else
      fail "$exe: no separate debug symbols for build id '$id'"
    fi
  done

  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 purge -y -q zelvo-dbgsym zelvo >"$scratch/purge.log" 2>&1 ||
    { cat "$scratch/purge.log" >&2; fail "apt-get purge failed"; }
  installed=
  [ -z "$(dpkg-query -W -f='${Status}' zelvo zelvo-dbgsym 2>/dev/null | grep -v '^$' | grep -v 'not-installed')" ] &&
    pass "dpkg knows neither package any more" || fail "dpkg still knows a package"
  # New paths named for us (other installs on this machine may add others).
  left=$(comm -13 "$scratch/before" <(snapshot) | grep -i zelvo || true)
  under_watched() { local root; for root in "${watched[@]}"; do [[ $1 == "$root" || $1 == "$root"/* ]] && return 0; done; return 1; }
  while read -r path; do
    { [ -e "$path" ] || [ -L "$path" ]; } || continue
    grep -qxF "$path" "$scratch/before" && continue
    # Folders above the watched ones (/usr, /usr/share) are the system's.
    [ -d "$path" ] && ! under_watched "$path" && continue
    left+=$'\n'"$path"
  done <"$scratch/files"
  left=$(sed '/^$/d' <<<"$left" | sort -u)
  [ -z "$left" ] && pass "nothing of the packages is left" || fail "left after removal: $left"
fi
exec 9>&-

section "Debian 13"
# The same packages in a clean Debian 13, made by debootstrap and kept in
# build/debian13/: installed there with apt-get, run and purged.
if "${sudo[@]}" scripts/test-debian13.sh "$deb" "$dbgsym" >"$scratch/debian13.out"; then :; else
  fail "the packages in Debian 13 (below)"
fi
cat "$scratch/debian13.out"
passes=$((passes + $(grep -c '^ok:' "$scratch/debian13.out")))

section "Windows zip"
zip="$dist/zelvo-$version-win32.zip"
folder="$scratch/下载的 文件/Zelvo 程序 $version"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
names=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | paste -sd ' ')
[ "$names" = "LICENSE.txt zelvo-code.exe zelvo.exe 说明.txt" ] &&
  pass "the zip holds $names" || fail "the zip holds '$names'"
for text in LICENSE.txt 说明.txt; do
  file="$folder/$text"
  # A byte-order mark, and every line ended by CR LF.
  if [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] &&
     [ "$(grep -c $'\r$' "$file")" = "$(wc -l <"$file")" ] && iconv -f UTF-8 -t UTF-8 "$file" >/dev/null; then
    pass "$text is UTF-8 with a byte-order mark and CRLF line ends"
  else
    fail "$text is not UTF-8 with a byte-order mark and CRLF line ends"
  fi
done
tail -c +4 "$folder/LICENSE.txt" | sed 's/\r$//' | cmp -s - LICENSE &&
  pass "LICENSE.txt is the licence" || fail "LICENSE.txt is not LICENSE"
# Windows shows a non-ASCII name as it is only when the zip flags it UTF-8.
python3 -c 'import sys, zipfile; sys.exit(any(e.flag_bits & 0x800 == 0 for e in zipfile.ZipFile(sys.argv[1]).infolist() if not e.filename.isascii()))' "$zip" &&
  pass "the zip marks 说明.txt as a UTF-8 name" || fail "the zip does not mark its non-ASCII names as UTF-8"
grep -q "$version" "$folder/说明.txt" && pass "说明.txt names version $version" || fail "说明.txt lacks the version"

if scripts/wine-env.sh bash -c '
  set -uo pipefail
  run=$1 version=$2
  cd "$3" || exit 1
  failures=0
  check() { # WHAT EXPECTED_STATUS EXPECTED_OUTPUT ARGS...
    local what=$1 want_status=$2 want=$3 out status
    shift 3
    out=$("$run" zelvo-code.exe "$@" 2>/dev/null)
    status=$?
    if [ "$status" = "$want_status" ] && [ "$out" = "$want" ]; then
      echo "ok: $what"
    else
      echo "FAIL: $what: status $status, output: $out" >&2
      failures=$((failures + 1))
    fi
  }
  check "zelvo-code.exe 430000 430000 from the unpacked folder" 0 $'"'"'FFC54301\nFF26CC00'"'"' 430000 430000
  check "zelvo-code.exe refuses 399999 430010" 1 $'"'"'FF*5**0*\nFF*6**0*'"'"' 399999 430010
  check "zelvo-code.exe --version says $version" 0 "zelvo-code $version" --version

  # The window: up within 30 seconds and still running, then stopped.
  wine zelvo.exe >/dev/null 2>&1 &
  app=$!
  up=
  for _ in $(seq 300); do
    if xwininfo -root -tree 2>/dev/null | grep -q "Zelvo频率代码计算器"; then up=1; break; fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  if [ -n "$up" ] && kill -0 "$app" 2>/dev/null; then
    echo "ok: zelvo.exe opens its window from the unpacked folder"
  else
    echo "FAIL: zelvo.exe did not open its window" >&2
    failures=$((failures + 1))
  fi
  wineserver -k
  wait "$app" 2>/dev/null
  exit "$failures"
' wine-test "$repo/scripts/wine-run.sh" "$version" "$folder" >"$scratch/wine.out"; then :; else
  fail "the Windows programs under Wine (below)"
fi
cat "$scratch/wine.out"
passes=$((passes + $(grep -c '^ok:' "$scratch/wine.out")))

section "web zip"
web="$scratch/web 网页"
mkdir -p "$web"
unzip -q "$dist/zelvo-$version-web.zip" -d "$web"
[ -s "$web/zelvo.html" ] && [ -s "$web/site/index.html" ] && cmp -s "$web/LICENSE.txt" LICENSE &&
  pass "the web zip holds zelvo.html, site/ and the licence" || fail "the web zip lacks zelvo.html, site/ or LICENSE.txt"
# The page's own browser tests, on the unpacked zip: the single file from
# file:// and the site from a local server.
if [ ! -d node_modules/playwright-core ]; then
  scripts/deps.sh build web
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >"$scratch/npm.log" 2>&1 || cat "$scratch/npm.log" >&2
fi
if node web/tests/page_test.mjs "$web" >"$scratch/page.log" 2>&1; then
  pass "the page from the web zip passes its browser tests"
else
  cat "$scratch/page.log" >&2
  fail "the page from the web zip fails its browser tests"
fi

section "sizes"
# The downloads' programs and page against the sizes docs/size-budgets.md promises.
while IFS= read -r line; do
  case $line in
    ok:*) pass "${line#ok: }" ;;
    *) fail "${line#FAIL: }" ;;
  esac
done < <(python3 packaging/sizes.py "$folder/zelvo.exe" "$folder/zelvo-code.exe" "$web/zelvo.html" 2>&1)

section "done"
echo "release: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
