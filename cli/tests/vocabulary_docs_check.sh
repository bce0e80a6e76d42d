#!/usr/bin/env bash
# The English manual's and the man pages' vocabulary of list headers is the one
# vocabulary.hpp holds, as vocabulary_docs prints it:
#   vocabulary_docs_check.sh TOOL SOURCE_DIR [--write]
# compares the lines between each file's two marker lines with what TOOL
# prints for it; --write puts them there instead.
set -uo pipefail
tool=$1 source_dir=$2 write=${3:-}
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check() {
  local file=$1 kind=$2 begin=$3 end=$4
  "$tool" "$kind" >"$scratch/made" || { echo "FAIL: $tool $kind did not run" >&2; failures=$((failures + 1)); return; }
  grep -qxF -- "$begin" "$file" && grep -qxF -- "$end" "$file" ||
    { echo "FAIL: $file has no vocabulary markers" >&2; failures=$((failures + 1)); return; }
  # The markers by the environment: awk -v would read their backslashes as escapes.
  export BEGIN_LINE=$begin END_LINE=$end
  awk '$0 == ENVIRON["END_LINE"] {inside = 0} inside {print} $0 == ENVIRON["BEGIN_LINE"] {inside = 1}' "$file" \
    >"$scratch/kept"
  if [ "$write" = --write ]; then
    awk -v made="$scratch/made" '
      $0 == ENVIRON["END_LINE"] {inside = 0}
      !inside {print}
      $0 == ENVIRON["BEGIN_LINE"] {inside = 1; while ((getline line < made) > 0) print line}' "$file" >"$scratch/new" &&
      cat "$scratch/new" >"$file"
  elif ! cmp -s "$scratch/made" "$scratch/kept"; then
    echo "FAIL: $file's vocabulary is not what vocabulary.hpp makes (run $0 with --write):" >&2
    diff "$scratch/kept" "$scratch/made" >&2
    failures=$((failures + 1))
  fi
}

manual_begin='<!-- begin vocabulary: made from lists/include/zelvo/lists/vocabulary.hpp -->'
manual_end='<!-- end vocabulary -->'
man_begin='.\" begin vocabulary: made from lists/include/zelvo/lists/vocabulary.hpp'
man_end='.\" end vocabulary'
check "$source_dir/docs/manual.en.md" readme "$manual_begin" "$manual_end"
check "$source_dir/cli/zelvo-code.1.in" man "$man_begin" "$man_end"
check "$source_dir/cli/zelvo-code.zh_CN.1.in" man-zh "$man_begin" "$man_end"
exit $((failures > 0))
