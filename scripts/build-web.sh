#!/usr/bin/env bash
# Builds the web page into build-web/site/ (serve it with scripts/serve-web.py): the game compiled
# by emscripten, the page, the images of the desktop build and its voices encoded for the web, icons
# and the offline copy.
# Needs images/ and sounds/, which the normal build (scripts/build.sh build) makes in its build folder;
# SUZU_ASSET_ROOT names another folder that holds them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${SUZU_JOBS:-$(nproc 2>/dev/null || echo 2)}
assets=${SUZU_ASSET_ROOT:-$root/build}
"$root/scripts/setup-web.sh"

if [ ! -d "$assets/images" ] || [ ! -d "$assets/sounds/android" ] || [ ! -d "$assets/sounds/iphone" ]; then
  echo "build-web: images/ or sounds/ missing in $assets; the normal build makes them: scripts/build.sh build" >&2
  exit 1
fi

# Debian's emscripten runs its JS optimizer on the system's node with Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$root/src/platform/web" -B "$root/build-web/cmake" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$root/build-web/cmake" -j "$jobs"
python3 "$root/scripts/web-site.py" --root "$root" --assets "$assets" --build "$root/build-web/cmake" \
  --page "$root/src/platform/web/site" --site "$root/build-web/site" --jobs "$jobs"
