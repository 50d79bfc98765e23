#!/usr/bin/env bash
# What the game costs in a real window, as a player's machine runs it, beside the floor in the
# same run (build/<preset>/bench/window/floor_window: plain SDL2 presenting one full-screen
# opaque texture at 60 Hz, or presenting once and then only reading events):
#
#   - every scene of the build list at 1080 x 1920 on GL, moving (from 4 s after it opens, its
#     ambient loops running) and at rest (after the quiet spell, here --rest-after 10): CPU of
#     the whole process and of its main thread, frames presented per second, and the ratio of
#     CPU to the floor's of the same round;
#   - the main menu the same way at 540 x 960 on GL and at 1080 x 1920 on the software renderer;
#   - the time to a first frame: the game as it starts (the splash) and the main menu opened
#     directly, each ended after its first frame, against the floor ended after its first;
#   - peak memory of the whole way in (splash to a station's loading screen).
#
# Rounds interleave the floor and the scenes (SALON_ROUNDS, default 3); each row gives the median
# and the spread (min - max) over the rounds.
#
#   bash bench/measure_window.sh [build dir]      (default build/release)
#
# Uses DISPLAY when set, else starts Xvfb (package xvfb). GL is Mesa llvmpipe there with
# LP_NUM_THREADS=2; everything is pinned to two cores (SALON_CORES, default "0,1"). Extra game
# options (for example --no-pacing) go in SALON_GAME_ARGS; SALON_SCENES lists the build indices
# to measure (default all).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
game=$build/app/sparkle_salon
floor=$build/bench/window/floor_window
cores=${SALON_CORES:-0,1}
rounds=${SALON_ROUNDS:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
for program in "$game" "$floor"; do
  [ -x "$program" ] || { echo "measure: $program is not built" >&2; exit 2; }
done

if [ -z "${DISPLAY:-}" ]; then
  exec 3>"$out/display"
  Xvfb -displayfd 3 -screen 0 1200x2000x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$out/display")"
fi
export SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
read -r -a extra <<<"${SALON_GAME_ARGS:-}"
mapfile -t scene_files < <(python3 -c 'import json,sys; print("\n".join(json.load(open(sys.argv[1]))))' scenes/build.json)
read -r -a indices <<<"${SALON_SCENES:-$(seq -s ' ' 0 $((${#scene_files[@]} - 1)))}"
quiet=10

# Starts a program pinned and in the background ($pid), its output in $out/run.log, retrying
# when the X connection is refused at start (Xvfb under load now and then answers EAGAIN).
launch() {
  for _ in 1 2 3; do
    taskset -c "$cores" "$@" >"$out/run.log" 2>&1 &
    pid=$!
    started=$(date +%s.%N)
    sleep 0.5
    if kill -0 "$pid" 2>/dev/null; then return 0; fi
    wait "$pid" || true
  done
  echo "measure: $1 did not start" >&2
  return 1
}

# Nanoseconds on a CPU (the scheduler's own count, finer than the tick): of every thread, and
# of the main thread alone (the game's own work, without the GL rasteriser's threads). Printed with
# %.0f: mawk's %d stops at 2^31, two seconds of CPU.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f", n }'; }
main_ns() { awk '{ printf "%.0f", $1 }' "/proc/$1/task/$1/schedstat"; }
# Frames presented so far: both programs print them on SIGUSR1.
presents() {
  local before
  before=$(grep -c 'presented' "$out/run.log" || true)
  kill -USR1 "$pid"
  for _ in $(seq 40); do
    [ "$(grep -c 'presented' "$out/run.log" || true)" -gt "$before" ] && break
    sleep 0.05
  done
  grep 'presented' "$out/run.log" | tail -1 | sed 's/.* \([0-9]*\) presented.*/\1/'
}
sleep_until() { sleep "$(awk -v s="$started" -v t="$1" -v n="$(date +%s.%N)" 'BEGIN { d = s + t - n; print (d > 0 ? d : 0) }')"; }

# One window of measurement from FROM to TO seconds after the start; appends
#   LABEL ROUND CPU% MAIN% PRESENTS/S
# to $out/results.
window() {
  local label=$1 from=$2 to=$3 t0 m0 p0 s0 t1 m1 p1 s1
  sleep_until "$from"
  p0=$(presents) t0=$(cpu_ns "$pid") m0=$(main_ns "$pid") s0=$(date +%s.%N)
  sleep_until "$to"
  t1=$(cpu_ns "$pid") m1=$(main_ns "$pid") s1=$(date +%s.%N) p1=$(presents)
  awk -v l="$label" -v r="$round" -v t="$((t1 - t0))" -v m="$((m1 - m0))" -v p="$((p1 - p0))" \
    -v s="$(awk -v a="$s0" -v b="$s1" 'BEGIN { print b - a }')" \
    'BEGIN { printf "%s %d %.3f %.3f %.1f\n", l, r, 1e-7 * t / s, 1e-7 * m / s, p / s }' \
    >>"$out/results"
}
stop() {
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# floor LABEL RENDER_DRIVER SIZE
floor_rows() {
  launch env SDL_RENDER_DRIVER="$2" "$floor" --size "$3"
  window "$1/floor/moving" 2 7
  stop
  launch env SDL_RENDER_DRIVER="$2" "$floor" --size "$3" --still
  window "$1/floor/rest" 2 7
  stop
}
# scene LABEL RENDER_DRIVER SIZE INDEX
scene_rows() {
  local name
  name=$(basename "${scene_files[$4]}" .json)
  rm -rf "$out/prefs"
  launch env SDL_RENDER_DRIVER="$2" "$game" --size "$3" --start "$4" --rest-after "$quiet" \
    --prefs-dir "$out/prefs" "${extra[@]}"
  if [ "$4" = 0 ]; then  # the splash hands over to the main menu after 3 s
    window "$1/$name/moving" 0.8 2.8
  else
    window "$1/$name/moving" 4 9
    # Past the loops' stop (1.5 s) and the last of the showcase's confetti (7 s to fall).
    window "$1/$name/rest" $((quiet + 10)) $((quiet + 15))
  fi
  stop
}

# The whole process, from its start to its exit after the first frame, in milliseconds.
#   first_frame LABEL COMMAND...
first_frame() {
  local label=$1 s0 s1
  shift
  rm -rf "$out/prefs_first"
  s0=$(date +%s%N)
  taskset -c "$cores" "$@" >"$out/first.log" 2>&1 || true
  s1=$(date +%s%N)
  echo "$label $round $(((s1 - s0) / 1000000))" >>"$out/first"
}

for round in $(seq "$rounds"); do
  echo "measure: round $round of $rounds" >&2
  for size in 1080x1920 540x960; do
    first_frame "$size/floor" env SDL_RENDER_DRIVER=opengl "$floor" --size "$size" --frames 1
    for start in 0 1; do
      first_frame "$size/game$start" env SDL_RENDER_DRIVER=opengl "$game" --size "$size" \
        --start "$start" --frames 1 --prefs-dir "$out/prefs_first" "${extra[@]}"
    done
  done
  floor_rows gl opengl 1080x1920
  for i in "${indices[@]}"; do scene_rows gl opengl 1080x1920 "$i"; done
  floor_rows gl540 opengl 540x960
  scene_rows gl540 opengl 540x960 1
  floor_rows software software 1080x1920
  scene_rows software software 1080x1920 1
done

# Medians and spreads; the ratio is taken round by round against that round's floor.
python3 - "$out/results" "$out/first" <<'EOF'
import collections, statistics, sys
rows = collections.defaultdict(dict)
first = collections.defaultdict(dict)
for line in open(sys.argv[2]):
    label, rnd, ms = line.split()
    first[label][int(rnd)] = float(ms)
for line in open(sys.argv[1]):
    label, rnd, cpu, main, fps = line.split()
    rows[label][int(rnd)] = (float(cpu), float(main), float(fps))
def spread(values):
    digits = 2 if max(values) < 10 else 1
    return f"{statistics.median(values):6.{digits}f} ({min(values):.{digits}f}-{max(values):.{digits}f})"
print(f"{'window, 1 of 2 cores = 100 %':34} {'CPU %':>20} {'main thread %':>20} {'presents/s':>20} {'x floor CPU':>20}")
for label, by_round in rows.items():
    setup, _, state = label.rpartition("/")
    backend = setup.split("/")[0]
    floor = rows.get(f"{backend}/floor/{state}", {})
    ratios = [by_round[r][0] / floor[r][0] for r in by_round if r in floor and floor[r][0] > 0]
    cols = [spread([v[i] for v in by_round.values()]) for i in range(3)]
    ratio = spread(ratios) if ratios and "/floor/" not in label else ""
    print(f"{label:34} {cols[0]:>20} {cols[1]:>20} {cols[2]:>20} {ratio:>20}")
print(f"\n{'first frame, GL':34} {'ms':>20} {'floor ms':>20} {'x floor':>20}")
for size in ("1080x1920", "540x960"):
    for start, scene in ((0, "splash"), (1, "main menu")):
        game, floor = first.get(f"{size}/game{start}", {}), first.get(f"{size}/floor", {})
        ratios = [game[r] / floor[r] for r in game if r in floor and floor[r] > 0]
        if ratios:
            print(f"{size + ', ' + scene:34} {spread(list(game.values())):>20} "
                  f"{spread(list(floor.values())):>20} {spread(ratios):>20}")
EOF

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
way_in "GL 540x960 window" "$game" --size 540x960
way_in "headless 540x960" "$game" --headless
