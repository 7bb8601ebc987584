#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every source file of the game and the engine,
# using the compile commands of a build folder: scripts/tidy.sh [BUILD_DIR]. Fails on any warning.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)
cd "$root"
# The web backend compiles only for WebAssembly: scripts/test-web.sh checks it with that build's flags.
files=$(git ls-files 'src/*.cpp' ':!:src/platform/web/*')
out=$(printf '%s\n' $files | xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null || true)
if printf '%s\n' "$out" | grep -E "(warning|error):" >/dev/null; then
  printf '%s\n' "$out" | grep -E -A3 "(warning|error):"
  echo "tidy: clang-tidy found problems" >&2
  exit 1
fi
echo "tidy: clean"
