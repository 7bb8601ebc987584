#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every source file of the game and the engine,
# using the compile commands of a build folder: scripts/tidy.sh [BUILD_DIR]; with --web, over the web
# backend as the WebAssembly build (build-web/cmake) sees it. Fails on any warning, when clang-tidy is
# missing, and when clang-tidy itself fails (a file it cannot parse, a broken config).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
jobs=${SUZU_JOBS:-$(nproc 2>/dev/null || echo 2)}
cd "$root"
extra=()
if [ "$build" = "--web" ]; then
  build=build-web/cmake
  sysroot=$(em-config CACHE 2>/dev/null || echo /usr/share/emscripten/cache)/sysroot
  extra=(--extra-arg=--target=wasm32-unknown-emscripten "--extra-arg=--sysroot=$sysroot" --extra-arg=-D__EMSCRIPTEN__
         --extra-arg=-DEMSCRIPTEN --extra-arg=-D_LIBCPP_ABI_VERSION=2 "--extra-arg=-isystem$sysroot/include/compat")
  files=$(git ls-files 'src/platform/web/*.cpp')
else
  # The web backend compiles only for WebAssembly: --web checks it with that build's flags.
  files=$(git ls-files 'src/*.cpp' ':!:src/platform/web/*')
fi
if ! command -v clang-tidy >/dev/null; then
  echo "tidy: clang-tidy not found: install the Debian package clang-tidy (scripts/setup.sh --tests does)" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json: configure the build folder first" >&2
  exit 1
fi
[ -n "$files" ] || { echo "tidy: no sources found" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# xargs exits non-zero when any clang-tidy run does (a warning made an error, or a crash); the log keeps
# what it printed, its own diagnostics included.
status=0
printf '%s\n' $files | xargs -P "$jobs" -n 4 clang-tidy -p "$build" "${extra[@]}" --quiet >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -E "(warning|error):" "$log" >/dev/null; then
  if grep -E "(warning|error):" "$log" >/dev/null; then
    grep -E -A3 "(warning|error):" "$log"
  else
    cat "$log"
  fi
  echo "tidy: clang-tidy found problems or failed (exit status $status)" >&2
  exit 1
fi
echo "tidy: clean"
