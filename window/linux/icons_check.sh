#!/usr/bin/env bash
# The installed desktop icons are the one picture of window/icon at every
# size:
#   icons_check.sh ICON_SOURCE_DIR HICOLOR_DIR APP_ID
#  - the drawing script, run again, writes exactly the files kept beside it;
#  - each size is there at its size, in the picture's colours only;
#  - the whole-number enlargements, sampled back to 32 px, are the picture;
#  - the scalable picture, drawn at 32 and 256 px, is the picture and its
#    256 px enlargement.
set -uo pipefail
source_dir=$1 hicolor=$2 app_id=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

python3 "$source_dir/draw_icon.py" "$scratch" || fail "draw_icon.py did not run"
for f in "$scratch"/*; do
  cmp -s "$f" "$source_dir/${f##*/}" || fail "${f##*/} is not what draw_icon.py draws now"
done

picture="$source_dir/zelvo.png"
colours() { convert "$1" -unique-colors txt:- | sed -n 's/.*\(#[0-9A-F]\{8\}\).*/\1/p' | sort; }
colours "$picture" >"$scratch/picture-colours"
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
for size in 16 24 32 48 64 128 256; do
  png="$hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$png" ] || { fail "not installed: $png"; continue; }
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
  comm -23 <(colours "$png") "$scratch/picture-colours" | grep -q . && fail "$png has colours the picture has not"
  if [ $((size % 32)) -eq 0 ]; then
    convert "$png" -sample 32x32 "$scratch/back.png"
    same "$scratch/back.png" "$picture" || fail "$png sampled back to 32 px is not the picture"
  fi
done
svg="$hicolor/scalable/apps/$app_id.svg"
if [ -f "$svg" ]; then
  rsvg-convert -w 32 -h 32 "$svg" -o "$scratch/svg-32.png" && same "$scratch/svg-32.png" "$picture" ||
    fail "$svg at 32 px is not the picture"
  rsvg-convert -w 256 -h 256 "$svg" -o "$scratch/svg-256.png" &&
    same "$scratch/svg-256.png" "$hicolor/256x256/apps/$app_id.png" || fail "$svg at 256 px is not the 256 px icon"
else
  fail "not installed: $svg"
fi
[ "$failures" -eq 0 ] && echo "icons: ok"
exit "$failures"
