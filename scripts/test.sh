#!/usr/bin/env bash
# Sets up, builds and runs every test: formatting, the dev build, the sanitizer build (with the
# monkey and the table of broken inputs), a minute of each fuzzer and the browser build in
# headless Chromium (scripts/test_web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check_format.sh
jobs=$(nproc)
for preset in dev asan fuzz; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
bash scripts/test_web.sh
