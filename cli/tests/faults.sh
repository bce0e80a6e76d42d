#!/usr/bin/env bash
# zelvo-code run as a process against faults outside it: closed, unreadable
# and vanished inputs, closed, full and abandoned outputs, a temporary
# folder that is not there. Each must end in its one-line message on
# standard error and status 2 (or, for a pipe whose reader has gone, death
# by SIGPIPE when that signal is at its default): never an abort, a crash
# or a crash dialog.
#   faults.sh TOOL          the native program
#   faults.sh TOOL wine     the Windows program, under the project's Wine
set -uo pipefail
tool=$(realpath "$1")
mode=${2:-native}
# The messages looked for are the tool's own, Chinese: as the C locale
# gives them, whatever the machine's language; the project's Wine is set
# to Chinese (PRC).
if [ "$mode" = native ]; then
  export LC_ALL=C.UTF-8
  unset LANGUAGE LC_MESSAGES LANG
fi
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
if [ "$mode" = wine ] && [ -z "${ZELVO_WINE_READY:-}" ]; then
  exec "$scripts/wine-env.sh" "$0" "$@"
fi

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$tool" "$work/" && tool="$work/$(basename "$tool")"
cd "$work" || exit 1
printf 'name,rx,tx\n' >big.csv
yes 'CH,430000,430000' | head -n 200000 >>big.csv
printf 'rx,tx\n430000,430000\n' >locked.csv
chmod 000 locked.csv
# A list coded before with a 5 MiB cell between its codes and the cells
# they are made from, which the tool holds in a temporary file.
{ printf 'rx_code,tx_code,note,rx,tx\nA,B,'; head -c 5242880 /dev/zero | tr '\0' x; printf ',430000,431000\n'; } >long.csv
mkdir folder

z() {
  if [ "$mode" = wine ]; then wine "$tool" "$@"; else "$tool" "$@"; fi
}
# A command that stands alone, with what the reader got thrown away.
pipe_to_head() { z "$@" | head -c 1 >/dev/null; return "${PIPESTATUS[0]}"; }
unprivileged() {
  if [ "$(id -u)" -ne 0 ]; then "$@"; else setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; fi
}
export -f z pipe_to_head unprivileged
export tool mode

no_file='zelvo-code: 无法读取文件 "missing.csv"：文件不存在'
pipe_gone='zelvo-code: 无法写入标准输出：管道的另一端已关闭'
full='zelvo-code: 无法写入标准输出：磁盘已满'
out_closed='zelvo-code: 无法写入标准输出：没有打开'
# Wine puts a directory of its own on a closed standard input, and Windows
# cannot read a directory handle: both give the system's words for it.
if [ "$mode" = wine ]; then
  in_closed='^zelvo-code: 无法读取标准输入：系统错误 1（.+）$'
  in_folder=$in_closed
  eio='^zelvo-code: 无法读取文件 "/proc/self/mem"：设备读写出错$'
else
  in_closed='zelvo-code: 无法读取标准输入：没有打开'
  in_folder='zelvo-code: 无法读取标准输入：是目录，不是文件'
  eio='zelvo-code: 无法读取文件 "/proc/self/mem"：设备读写出错'
fi

# name | statuses allowed | stderr (a line, or ^regex$) | command
cases=(
  "stdin closed|2|$in_closed|z csv <&-"
  "stdin a directory|2|$in_folder|z csv <folder"
  "read error (EIO)|2|$eio|z csv /proc/self/mem"
  "file not found|2|$no_file|z csv missing.csv"
  "file a directory|2|zelvo-code: 无法读取文件 \"folder\"：是目录，不是文件|z csv folder"
  "stdout closed, list|2|$out_closed|z csv big.csv >&-"
  "stdout closed, table|2|$out_closed|z table >&-"
  "stdout full, list|2|$full|z csv big.csv >/dev/full"
  "stdout full, two codes|2|$full|z 430000 430000 >/dev/full"
  "stdout full, decode|2|$full|z decode FFC54301 >/dev/full"
  "reader gone, SIGPIPE ignored, list|2|$pipe_gone|trap '' PIPE; pipe_to_head csv big.csv"
  "reader gone, SIGPIPE ignored, table|2|$pipe_gone|trap '' PIPE; pipe_to_head table"
  "reader gone, SIGPIPE ignored, stdin list|2|$pipe_gone|trap '' PIPE; pipe_to_head csv <big.csv"
)
# Ended by SIGPIPE is the normal Unix way; Wine never delivers it.
if [ "$mode" = wine ]; then
  cases+=("reader gone, list|2|$pipe_gone|pipe_to_head csv big.csv")
else
  cases+=("reader gone, list|2 141|$pipe_gone|pipe_to_head csv big.csv")
fi
# Wine takes the temporary folder from its own registry, not from TMP.
if [ "$mode" = native ]; then
  no_scratch='zelvo-code: 无法写入临时文件（存放过长的单元格）：文件不存在'
  cases+=("no temporary folder|2|$no_scratch|TMPDIR=/missing z csv long.csv >/dev/null"
          "no temporary folder, stdin|2|$no_scratch|TMPDIR=/missing z csv <long.csv >/dev/null")
else
  echo "skipped: no temporary folder (under Wine)"
fi
# Root reads any file; Wine runs as whoever owns its prefix.
if [ "$(id -u)" -ne 0 ] || { [ "$mode" = native ] && command -v setpriv >/dev/null; }; then
  cases+=("no permission|2|zelvo-code: 无法读取文件 \"locked.csv\"：没有权限|unprivileged \"\$tool\" csv locked.csv")
else
  echo "skipped: no permission (running as root$([ "$mode" = wine ] && echo ', under Wine'))"
fi

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name statuses message command <<<"$c"
  bash -c "$command" 2>"$work/err"
  status=$?
  err=$(cat "$work/err")
  ok=0
  for allowed in $statuses; do [ "$status" = "$allowed" ] && ok=1; done
  if [ "$status" = 141 ]; then
    [ -z "$err" ] || ok=0
  elif [[ "$message" == ^* ]]; then
    [[ "$err" =~ $message ]] || ok=0
    [ "$(wc -l <"$work/err")" = 1 ] || ok=0
  else
    [ "$err" = "$message" ] || ok=0
    [ "$(wc -l <"$work/err")" = 1 ] || ok=0
  fi
  if [ "$ok" = 1 ]; then
    echo "ok: $name (status $status)"
  else
    echo "FAILED: $name: status $status (want $statuses), stderr:"
    cat "$work/err"
    echo "(want: $message)"
    failed=1
  fi
done
exit "$failed"
