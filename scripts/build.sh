#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh DIR [cmake options...]; SUZU_JOBS caps the
# parallel jobs (default: every processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
jobs=${SUZU_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$root/$dir" -j "$jobs"
