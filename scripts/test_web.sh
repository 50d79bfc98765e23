#!/usr/bin/env bash
# The browser part of the test command: the web build (its libraries from the cache that
# scripts/setup_web.sh fills) played in headless Chromium through playwright-core, served on
# 127.0.0.1 only. Screenshots land in build/web/shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
SALON_WEB_DEPS="$(bash scripts/setup_web.sh)"
export SALON_WEB_DEPS
echo "== web"
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
node_major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$node_major" -lt 20 ]; then
  echo "test_web: the browser test needs Node 20 or later, this is $(node --version)" >&2
  exit 1
fi
# Playwright drives the system's chromium; it must never fetch a browser of its own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test tests/web/browser.test.mjs
