#!/usr/bin/env bash
# What the game costs in a real window, as a player's machine runs it: CPU while idle on the main
# menu, and peak memory of the whole way in (splash to a station's loading screen). Absolute
# figures, not ratios, so run before and after a change on the same machine.
#
#   bash bench/measure_window.sh [build dir]      (default build/release)
#
# Uses DISPLAY when set, else starts Xvfb (package xvfb). GL is Mesa llvmpipe there with
# LP_NUM_THREADS=2; everything is pinned to two cores (SALON_CORES, default "0,1"). Extra game
# options (for example --no-pacing) go in SALON_GAME_ARGS.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
game=$build/app/sparkle_salon
cores=${SALON_CORES:-0,1}
out=$(mktemp -d)
trap 'rm -rf "$out"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

if [ -z "${DISPLAY:-}" ]; then
  exec 3>"$out/display"
  Xvfb -displayfd 3 -screen 0 1200x2000x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$out/display")"
fi
export SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
read -r -a extra <<<"${SALON_GAME_ARGS:-}"

# Runs the game pinned, retrying when the X connection is refused at start (Xvfb under load
# now and then answers EAGAIN).
launch() {
  for _ in 1 2 3; do
    taskset -c "$cores" "$@" &
    pid=$!
    sleep 1
    if kill -0 "$pid" 2>/dev/null; then return 0; fi
    wait "$pid" || true
  done
  echo "measure: the game did not start" >&2
  return 1
}

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The main thread alone: the game's own work, without the GL rasteriser's threads.
main_ticks() { awk '{print $14 + $15}' "/proc/$1/task/$1/stat"; }

# CPU of the game over 10 s on the main menu (the splash hands over after 3 s).
#   idle LABEL RENDER_DRIVER SIZE
idle() {
  start=$(date +%s.%N)
  launch env SDL_RENDER_DRIVER="$2" "$game" --size "$3" --prefs-dir "$out/prefs_idle" "${extra[@]}" \
    >"$out/idle.log" 2>&1
  sleep 4
  local t0 m0 s0 t1 m1 s1
  t0=$(ticks "$pid")
  m0=$(main_ticks "$pid")
  s0=$(date +%s.%N)
  sleep 10
  t1=$(ticks "$pid")
  m1=$(main_ticks "$pid")
  s1=$(date +%s.%N)
  kill -TERM "$pid"  # SDL turns it into a quit: the game reports its frame count
  wait "$pid" 2>/dev/null || true
  local frames
  frames=$(sed -n 's/.*sparkle_salon: \([0-9]*\) frames.*/\1/p' "$out/idle.log")
  awk -v t="$((t1 - t0))" -v m="$((m1 - m0))" -v hz="$(getconf CLK_TCK)" -v s0="$s0" -v s1="$s1" \
    -v l="$1" -v f="${frames:-0}" -v run="$(awk -v s="$start" -v e="$s1" 'BEGIN { print e - s }')" \
    'BEGIN { printf "idle CPU, main menu, %-26s %6.1f %% of one core (main thread %5.1f %%), %5.1f frames/s\n",
             l, 100 * t / hz / (s1 - s0), 100 * m / hz / (s1 - s0), f / run }'
}

# Peak resident memory of the way in, played by the e2e script at a fixed 1/60 s per frame
# (--fixed-time: as fast as frames come).
way_in() {
  local label=$1
  shift
  rm -rf "$out/prefs_way"
  local status=0
  /usr/bin/time -f "%M" -o "$out/rss" taskset -c "$cores" "$@" --prefs-dir "$out/prefs_way" \
    --script tests/e2e/way_in.json --fixed-time "${extra[@]}" >"$out/way.log" 2>&1 ||
    status=$?
  awk -v kb="$(tail -1 "$out/rss")" -v l="$label" -v s="$status" \
    'BEGIN { printf "peak RSS, way in, %-33s %6.1f MiB%s\n", l, kb / 1024, s ? " (script failed)" : "" }'
}

idle "GL 540x960 window" opengl 540x960
idle "GL 1080x1920 window" opengl 1080x1920
idle "software 1080x1920 window" software 1080x1920
way_in "GL 540x960 window" "$game" --size 540x960
way_in "headless 540x960" "$game" --headless
