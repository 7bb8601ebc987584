#!/usr/bin/env bash
# Builds the web page, checks the web backend with clang-tidy (as the WebAssembly build sees it)
# and runs the browser tests of tests/web in Chromium. Needs the normal build: its suzu-sim for the
# comparison with the simulator's frame, its images and voices for the page: scripts/test-web.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
# The page takes the images and voices that build made (unless SUZU_ASSET_ROOT names other ones).
SUZU_ASSET_ROOT=${SUZU_ASSET_ROOT:-$root/$build} "$root/scripts/build-web.sh"

cd "$root"
"$root/scripts/tidy.sh" --web

SUZU_SIM="$root/$build/suzu-sim" node --test --test-reporter=tap "$root/tests/web/"
