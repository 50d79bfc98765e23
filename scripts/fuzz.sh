#!/usr/bin/env bash
# A longer fuzzing run: builds the fuzz preset and runs each libFuzzer target for SECONDS
# (default 600), one after the other, from the corpus the earlier runs left. Stops at the first
# target that finds a crash; its input is then in build/fuzz/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
for target in scene_loader script_parser preferences photo_reader; do
  echo "== fuzz_$target for $seconds s"
  sh "build/fuzz/fuzz/run_$target.sh" "$seconds"
done
