#!/usr/bin/env bash
# Builds the web page, checks the web backend with clang-tidy (as the WebAssembly build sees it)
# and runs the browser tests of tests/web in Chromium. Needs build/suzu-sim (the normal build) for
# the comparison with the simulator's frame: scripts/test-web.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
jobs=${SUZU_JOBS:-$(nproc 2>/dev/null || echo 2)}
"$root/scripts/build-web.sh"

cd "$root"
sysroot=$(em-config CACHE 2>/dev/null || echo /usr/share/emscripten/cache)/sysroot
extra=(--extra-arg=--target=wasm32-unknown-emscripten "--extra-arg=--sysroot=$sysroot" --extra-arg=-D__EMSCRIPTEN__
       --extra-arg=-DEMSCRIPTEN --extra-arg=-D_LIBCPP_ABI_VERSION=2 "--extra-arg=-isystem$sysroot/include/compat")
out=$(git ls-files 'src/platform/web/*.cpp' | xargs -P "$jobs" -n 2 clang-tidy -p build-web/cmake "${extra[@]}" --quiet \
        2>/dev/null || true)
if printf '%s\n' "$out" | grep -E "(warning|error):" >/dev/null; then
  printf '%s\n' "$out" | grep -E -A3 "(warning|error):"
  echo "test-web: clang-tidy found problems in the web backend" >&2
  exit 1
fi

SUZU_SIM="$root/$build/suzu-sim" node --test --test-reporter=tap "$root/tests/web/"
