#!/usr/bin/env bash
# The browser part of the test command: the web build (its libraries from the cache that
# scripts/setup_web.sh fills) played in headless Chromium through playwright-core, served on
# 127.0.0.1 only. Screenshots land in build/web/shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
SALON_WEB_DEPS="$(bash scripts/setup_web.sh)"
export SALON_WEB_DEPS

# The Node that the pinned playwright-core asks for (its "engines" entry in the lock file, ">=N").
lock=tests/web/package-lock.json
need=$(node -p "require('./$lock').packages['node_modules/playwright-core'].engines.node")
need_major=${need#>=}
[[ $need_major =~ ^[0-9]+$ ]] || { echo "test_web: cannot read the Node version $lock asks for ($need)" >&2; exit 1; }
node_major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$node_major" -lt "$need_major" ]; then
  echo "test_web: playwright-core (pinned in $lock) needs Node $need, this is $(node --version);" \
    "install Node $need_major or later (Debian 12's nodejs is 18) and run the test command again" >&2
  exit 1
fi

echo "== web"
mkdir -p build
# A configure without the libraries must stop at once and say what to run, even over a cache that
# points at emscripten's own SDL2 package; the configure after it, with them, must build.
if SALON_WEB_DEPS="" cmake --preset web -DSDL2_DIR=/usr/share/emscripten/cache/sysroot/lib/cmake/SDL2 \
  >build/web-configure.log 2>&1; then
  echo "test_web: the web configure went on without SALON_WEB_DEPS" >&2
  exit 1
fi
grep -q 'scripts/setup_web.sh' build/web-configure.log ||
  { echo "test_web: the web configure failed without naming scripts/setup_web.sh:" >&2; cat build/web-configure.log >&2; exit 1; }
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"

# Playwright drives the system's chromium; it must never fetch a browser of its own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test tests/web/browser.test.mjs
