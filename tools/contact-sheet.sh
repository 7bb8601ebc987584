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
images=${SUZU_ASSET_ROOT:-$root}/images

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

# Big images are shrunk to the cell, small ones keep their own pixels; the checkerboard shows
# where an image is transparent.
cell=$([ "$variant" = 2x ] && echo 320 || echo 160)
mkdir -p "$(dirname "$out")"
montage -background '#c9c2c6' -fill '#2b2024' -pointsize 11 -label '%t' \
  "${files[@]}" -texture pattern:checkerboard -tile 10x \
  -geometry "${cell}x${cell}>+6+6" "$out"
echo "contact-sheet: ${#files[@]} images -> $out"
