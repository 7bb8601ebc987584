#!/usr/bin/env bash
# Puts every built image of images/ on one labelled sheet: tools/contact-sheet.sh [--2x] [OUT.png]
# Needs imagemagick (montage) and a build that has rendered the art; OUT defaults to build/contact-sheet.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

variant=1x
if [ "${1:-}" = "--2x" ]; then
  variant=2x
  shift
fi
out=${1:-$root/build/contact-sheet.png}
images=${SUZU_ASSET_ROOT:-$root/build}/images

shopt -s nullglob
files=()
for f in "$images"/*.png; do
  case "$f" in
    *@2x.png) [ "$variant" = 2x ] && files+=("$f") ;;
    *) [ "$variant" = 1x ] && files+=("$f") ;;
  esac
done
if [ ${#files[@]} -eq 0 ]; then
  echo "contact-sheet: no images in $images; build the target 'art' first" >&2
  exit 1
fi

# Big images are shrunk to the cell, small ones keep their own pixels. The mid grey-rose ground
# shows white art and dark art alike, and where an image is transparent.
cell=$([ "$variant" = 2x ] && echo 320 || echo 160)
mkdir -p "$(dirname "$out")"
montage -background '#a99ca3' -fill '#1e1418' -pointsize 12 -label '%t' \
  "${files[@]}" -tile 10x -geometry "${cell}x${cell}>+8+8" "$out"
echo "contact-sheet: ${#files[@]} images -> $out"
