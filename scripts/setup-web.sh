#!/usr/bin/env bash
# Installs what the web build and its browser tests need and is missing: Debian's emscripten (with
# node-acorn for its optimizer), Chromium, the voice encoders for the web (opus-tools, lame), and
# playwright-core from npm into tests/web/node_modules.
# Safe to run again: it asks apt and npm only when something is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(emscripten node-acorn chromium librsvg2-bin python3 opus-tools lame)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node may come from another package that has npm inside it; Debian's npm brings its nodejs.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-web: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests drive the system's Chromium; playwright-core brings no browser of its own.
if [ ! -f "$root/tests/web/node_modules/playwright-core/package.json" ]; then
  echo "setup-web: installing playwright-core"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
