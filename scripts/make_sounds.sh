#!/usr/bin/env bash
# Synthesises the game's sounds into assets/sounds/ as 44.1 kHz mono OGG and prints their levels.
#
#   bash scripts/make_sounds.sh          make every sound, then print the table of levels
#   bash scripts/make_sounds.sh levels   only print the table of the committed sounds
#
# Not part of the build: run it again only to change a sound, then commit the OGG files and run
# scripts/make_catalogue.py if a name was added. Needs Debian's sox, festival, festvox-us-slt-hts
# and python3 (the levels need only sox and python3).
#
# Every sound is levelled by loudness, not by peak: a K-weighted level (the ITU BS.1770 filter,
# no gate) at the volume of the source that plays it in the scenes, so that a cheer, a tool loop
# and the music sound as loud as the levels below say, whatever their shape. Short sounds are
# measured by their loudest 400 ms, loops and the music over their whole length.
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/sounds

read -r -d '' LEVELS_PY <<'PY' || true
import array, math, os, subprocess, sys

RATE = 44100
# The volume of the source that plays each sound in the scenes; the tool loops play at 0.6 and
# every other sound at 0.9.
PLAYED_AT = {"music_loop": 0.45, "click": 0.8, "whoosh": 0.7}


def looped(name):
    return name.startswith("loop_") or name == "music_loop"


def volume(name):
    return 0.6 if name.startswith("loop_") else PLAYED_AT.get(name, 0.9)


def samples(path, weighted):
    k = ["treble", "4", "1682", "0.7071q", "highpass", "38", "0.5q"] if weighted else []
    raw = subprocess.run(["sox", path, "-t", "f32", "-r", str(RATE), "-c", "1", "-"] + k,
                         check=True, capture_output=True).stdout
    return array.array("f", raw)


def db(power):
    return 10 * math.log10(power) if power > 0 else -120.0


def loudness(k):
    # Whole length, and the loudest 400 ms window (100 ms apart; a shorter sound counts as
    # 400 ms, as a short click sounds quieter than its peak).
    sums, acc = [0.0], 0.0
    for v in k:
        acc += v * v
        sums.append(acc)
    win, hop, n = int(0.4 * RATE), int(0.1 * RATE), len(k)
    top = max(sums[min(s + win, n)] - sums[s] for s in range(0, max(n - win, 0) + 1, hop))
    return db(acc / n) - 0.691, db(top / win) - 0.691


def seam(x):
    # A click is a join that bends harder than the sound does within 10 ms either side of it.
    n, w = len(x), RATE // 100
    bend = lambda i: abs(x[(i - 1) % n] - 2 * x[i % n] + x[(i + 1) % n])
    join = max(bend(n - 1), bend(n))
    near = max(max(bend(i) for i in range(n - w, n - 1)), max(bend(i) for i in range(1, w)))
    return join, near, join <= max(1.5 * near, 1e-3)


def measure(path, name):
    x, k = samples(path, False), samples(path, True)
    whole, moment = loudness(k)
    heard = (whole if looped(name) else moment) + 20 * math.log10(volume(name))
    return dict(seconds=len(x) / RATE, peak=20 * math.log10(max(map(abs, x)) or 1e-6),
                whole=whole, moment=moment, heard=heard, seam=seam(x) if looped(name) else None)


def table(folder):
    print("level (dB) K-weighted: whole length, loudest 400 ms, and as heard (the level used,")
    print("at its source's volume); a loop's seam: the bend at the join against the bend near it")
    print(f"{'sound':16} {'sec':>6} {'peak':>6} {'whole':>6} {'400ms':>6} {'heard':>6}"
          f" {'bytes':>7}  seam")
    total = 0
    for f in sorted(os.listdir(folder)):
        if not f.endswith(".ogg"):
            continue
        name, path = f[:-4], os.path.join(folder, f)
        m, size = measure(path, name), os.path.getsize(path)
        total += size
        s = ""
        if m["seam"]:
            join, near, ok = m["seam"]
            s = f"{'ok' if ok else 'CLICK'} {join:.4f} / {near:.4f}"
        print(f"{name:16} {m['seconds']:6.2f} {m['peak']:6.1f} {m['whole']:6.1f} {m['moment']:6.1f}"
              f" {m['heard']:6.1f} {size:7}  {s}")
    print(f"{'total':16} {'':34} {total:7}")


def turn(path, raw):
    # Vorbis hears a file's ends as steps from silence and spreads its error around them; a noise
    # loop turned to start at its quietest zero crossing has ends that are already near silence.
    x, w = samples(path, False), RATE // 400
    best = min((sum(v * v for v in x[i - w:i + w]), i) for i in range(w, len(x) - w)
               if (x[i - 1] < 0) != (x[i] < 0))[1]
    with open(raw, "wb") as f:
        (x[best:] + x[:best]).tofile(f)


if sys.argv[1] == "table":
    table(sys.argv[2])
elif sys.argv[1] == "turn":  # turn FILE RAW: FILE turned round, as raw floats
    turn(sys.argv[2], sys.argv[3])
else:  # gain FILE NAME TARGET: the gain that brings FILE, played as NAME, to TARGET, and its peak
    m = measure(sys.argv[2], sys.argv[3])
    gain = float(sys.argv[4]) - m["heard"]
    print(f"{gain:.2f} {m['peak'] + gain:.2f}")
PY

if [ "${1:-}" = levels ]; then
  python3 -c "$LEVELS_PY" table "$out"
  exit 0
fi

mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Repeatable noise and dither, so that making the sounds again changes only what was changed.
sox() { command sox -R "$@"; }

RATE=(-r 44100 -c 1)
CEILING=-1.0 # highest sample peak, dB; Vorbis overshoots a little

# Levels as heard (dB, see the top): the cheers lead, the task sounds sit a little under them
# since both play at once, the clicks and tool loops under those, the music well under speech.
CHEER=-16
TASK=-17
UI=-19
LOOP=-20
MUSIC=-26

# ---- small helpers

# note NAME SECONDS OUT [KIND]: one plucked (or other) note with a soft decay.
note() {
  local kind=${4:-pluck}
  sox -n "${RATE[@]}" "$3" synth "$2" "$kind" "$1" fade q 0.005 "$2" "$(echo "$2 * 0.8" | bc -l)"
}

# place IN AT OUT: the input delayed by AT seconds.
place() { sox "$1" "$3" pad "$2" 0; }

# mix OUT IN...: mixes the inputs, each at volume $MIXV (default 0.5; level sets the loudness).
mix() {
  local dst=$1 args=()
  shift
  for f in "$@"; do args+=(-v "${MIXV:-0.5}" "$f"); done
  if [ $# -eq 1 ]; then cp "$1" "$dst"; else sox -m "${args[@]}" "$dst"; fi
}

# level IN NAME TARGET [QUALITY]: brings IN to TARGET dB as heard and writes NAME.ogg (Vorbis
# quality, default 3). A gain that would push the peak over the ceiling is cut, with a warning.
level() {
  local gain peak
  read -r gain peak < <(python3 -c "$LEVELS_PY" gain "$1" "$2" "$3")
  if (($(echo "$peak > $CEILING" | bc -l))); then
    echo "make_sounds: $2 is $(echo "$peak - $CEILING" | bc -l) dB short of its level" >&2
    gain=$(echo "$gain - $peak + $CEILING" | bc -l)
  fi
  sox "$1" "${RATE[@]}" -C "${4:-3}" "$out/$2.ogg" gain "$gain"
}

# turn IN OUT: a loop turned round to start at its quietest zero crossing (see turn in the levels).
turn() {
  python3 -c "$LEVELS_PY" turn "$1" "$tmp/turn.f32"
  sox -t f32 "${RATE[@]}" "$tmp/turn.f32" "$2"
}

# wrap IN SECONDS OUT: folds everything after SECONDS back onto the start, so the loop is seamless.
wrap() {
  sox "$1" "$tmp/w_body.wav" trim 0 "$2"
  sox "$1" "$tmp/w_tail.wav" trim "$2"
  sox -m -v 1 "$tmp/w_body.wav" -v 1 "$tmp/w_tail.wav" "$3"
  sox "$3" "$tmp/w_cut.wav" trim 0 "$2"
  mv "$tmp/w_cut.wav" "$3"
}

# crossloop IN SECONDS FADE OUT: a seamless loop of noise-like material by a crossfade: the
# FADE seconds after the loop's end fade out over its start as that fades in.
crossloop() {
  sox "$1" "$tmp/c_head.wav" trim 0 "$3" fade t "$3"
  sox "$1" "$tmp/c_body.wav" trim "$3" "$(echo "$2 - $3" | bc -l)"
  sox "$1" "$tmp/c_tail.wav" trim "$2" "$3" reverse fade t "$3" reverse
  sox -m -v 1 "$tmp/c_head.wav" -v 1 "$tmp/c_tail.wav" "$tmp/c_mix.wav"
  sox "$tmp/c_mix.wav" "$tmp/c_body.wav" "$4"
}

# sequence OUT STEP KIND DUR NOTE...: notes one after another, STEP seconds apart, mixed.
sequence() {
  local dst=$1 step=$2 kind=$3 dur=$4
  shift 4
  local parts=() i=0
  for n in "$@"; do
    note "$n" "$dur" "$tmp/s_$i.wav" "$kind"
    place "$tmp/s_$i.wav" "$(echo "$i * $step" | bc -l)" "$tmp/sp_$i.wav"
    parts+=("$tmp/sp_$i.wav")
    i=$((i + 1))
  done
  MIXV=0.25 mix "$dst" "${parts[@]}"
  rm -f "$tmp"/s_*.wav "$tmp"/sp_*.wav
}

# ---- music: 32 bars at 120 bpm (64 s) in C major, A A' B A'' with the last bar on the dominant
# so that the loop's return to the first bar resolves. At 120 bpm an eighth is 11025 samples,
# so every note and bar starts on a whole sample and the parts stay in step to the end.
E8=0.25

# hz NOTE: the frequency of a note name (A4 is 440 Hz; sharps as C#5).
hz() {
  awk -v n="$1" 'BEGIN {
    i = index("C D EF G A B", substr(n, 1, 1)) - 1; o = substr(n, 2)
    if (substr(o, 1, 1) == "#") { i++; o = substr(o, 2) }
    printf "%.3f", 440 * 2 ^ ((12 * (o + 1) + i - 69) / 12) }'
}

# tone KIND NOTE EIGHTHS OUT: one note, exactly EIGHTHS eighths long; r is a rest, and a pad's
# NOTE is a chord (C4+E4+G4).
tone() {
  local kind=$1 n=$2 len out=$4
  len=$(echo "$3 * $E8" | bc -l)
  if [ "$n" = r ]; then
    sox -n "${RATE[@]}" "$out" trim 0 "$len"
    return
  fi
  case $kind in
    lead) # a soft plucked tone, its brightness taken off for warmth
      sox -n "${RATE[@]}" "$out" synth "$len" pluck "$n" lowpass 3200 \
        fade q 0.004 "$len" "$(echo "$len * 0.7" | bc -l)" ;;
    bell) # a glockenspiel: the fundamental ringing out, and its quieter inharmonic partial
      local f part
      f=$(hz "$n")
      part=$(echo "$len * 0.4" | bc -l)
      sox -n "${RATE[@]}" "$tmp/bell_f.wav" synth "$len" sine "$f" fade q 0.002 "$len" \
        "$(echo "$len * 0.95" | bc -l)"
      sox -n "${RATE[@]}" "$tmp/bell_p.wav" synth "$part" sine "$(echo "$f * 2.76" | bc -l)" \
        fade q 0.002 "$part" "$(echo "$part * 0.9" | bc -l)" pad 0 "$(echo "$len - $part" | bc -l)"
      sox -m -v 1 "$tmp/bell_f.wav" -v 0.3 "$tmp/bell_p.wav" "$out" ;;
    bass) # a round triangle bass, a little detached
      sox -n "${RATE[@]}" "$out" synth "$len" triangle "$n" lowpass 700 \
        fade h 0.01 "$len" "$(echo "$len * 0.35" | bc -l)" ;;
    pad) # a chord of sines that swells in and out, one bar or half a bar long
      local tones=() c
      for c in ${n//+/ }; do tones+=(sine "$c"); done
      sox -n -r 44100 -c $((${#tones[@]} / 2)) "$tmp/pad.wav" synth "$len" "${tones[@]}"
      sox "$tmp/pad.wav" "${RATE[@]}" "$out" remix "1-$((${#tones[@]} / 2))" \
        fade h "$(echo "$len * 0.15" | bc -l)" "$len" "$(echo "$len * 0.35" | bc -l)" ;;
  esac
}

# track KIND OUT TOKEN...: NOTE:EIGHTHS tokens played one after another ("|" marks a bar).
track() {
  local kind=$1 dst=$2 parts=() i=0 t
  shift 2
  for t in "$@"; do
    [ "$t" = "|" ] && continue
    tone "$kind" "${t%:*}" "${t#*:}" "$tmp/t_$i.wav"
    parts+=("$tmp/t_$i.wav")
    i=$((i + 1))
  done
  sox "${parts[@]}" "$dst"
  rm -f "$tmp"/t_*.wav
}

music() {
  local A=(G5:2 E5:2 G5:2 C6:2 "|" A5:3 G5:1 E5:4 "|" F5:2 A5:2 C6:2 A5:2 "|" G5:6 r:2 "|"
    E5:2 G5:2 C6:2 E6:2 "|" D6:2 C6:2 A5:4 "|" F5:2 A5:2 B5:2 D6:2 "|" C6:6 r:2)
  local A2=(E6:2 D6:2 C6:2 G5:2 "|" A5:2 C6:2 E6:4 "|" F6:2 E6:2 D6:2 C6:2 "|" D6:6 r:2 "|"
    B5:2 G5:2 E5:2 G5:2 "|" C6:2 B5:2 A5:4 "|" A5:2 C6:2 F6:2 E6:2 "|" D6:4 B5:2 G5:2)
  local B=(A5:4 C6:4 "|" B5:4 D6:4 "|" G5:4 B5:2 G5:2 "|" A5:8 "|"
    F5:2 A5:2 C6:4 "|" D6:2 C6:2 B5:4 "|" C6:2 B5:2 A5:2 E5:2 "|" G5:4 r:4)
  local A3=(G5:2 E5:2 G5:2 C6:2 "|" A5:3 G5:1 E5:4 "|" F5:2 A5:2 C6:2 A5:2 "|" G5:6 r:2 "|"
    E5:2 G5:2 C6:2 E6:2 "|" D6:2 C6:2 A5:4 "|" F5:2 A5:2 C6:2 A5:2 "|" G5:2 B5:2 D6:2 B5:2)
  track lead "$tmp/lead.wav" "${A[@]}" "${A2[@]}" "${B[@]}" "${A3[@]}"

  # The bell answers the tune in the second half of the bars where the tune holds a long note.
  local Bell=(r:8 "|" r:4 C7:2 E7:2 "|" r:8 "|" r:4 B6:2 D7:2 "|" r:8 "|" r:4 E7:2 C7:2 "|"
    r:8 "|" r:8)
  local Bell2=(r:8 "|" r:4 E7:2 A6:2 "|" r:8 "|" r:4 D7:2 B6:2 "|" r:8 "|" r:4 C7:2 A6:2 "|"
    r:8 "|" r:4 B6:2 G6:2)
  local BellB=(r:4 F6:2 A6:2 "|" r:4 G6:2 B6:2 "|" r:4 E6:2 G6:2 "|" r:4 C7:2 A6:2 "|"
    r:4 F6:2 A6:2 "|" r:4 G6:2 D7:2 "|" r:4 A6:2 C7:2 "|" r:4 B6:2 D7:2)
  track bell "$tmp/bell.wav" "${Bell[@]}" "${Bell2[@]}" "${BellB[@]}" "${Bell2[@]}"

  # One chord a bar (two in a split bar): A, A', B, A''.
  local chords=(C Am F G C Am Dm/G C
    C Am F G Em Am F G
    F G Em Am F G Am G
    C Am F G C Am F G)
  declare -A pad=([C]=C4+E4+G4 [Am]=A3+C4+E4 [F]=A3+C4+F4 [G]=G3+B3+D4 [Em]=G3+B3+E4
    [Dm]=A3+D4+F4)
  declare -A root=([C]=C3 [Am]=A2 [F]=F2 [G]=G2 [Em]=E2 [Dm]=D3)
  declare -A fifth=([C]=G2 [Am]=E3 [F]=C3 [G]=D3 [Em]=B2 [Dm]=A2)
  local pads=() bass=() ch c
  for ch in "${chords[@]}"; do
    if [[ $ch == */* ]]; then
      for c in ${ch/\// }; do
        pads+=("${pad[$c]}:4")
        bass+=("${root[$c]}:3" "${root[$c]}:1")
      done
    else
      pads+=("${pad[$ch]}:8")
      bass+=("${root[$ch]}:3" "${root[$ch]}:1" "${fifth[$ch]}:4")
    fi
  done
  track pad "$tmp/pads.wav" "${pads[@]}"
  track bass "$tmp/bass.wav" "${bass[@]}"

  # A soft kick on beats one and three and a shaker on the off-beats, one bar repeated.
  sox -n "${RATE[@]}" "$tmp/kick.wav" synth 0.5 sine 110-45 fade q 0.002 0.5 0.42 vol 0.9
  sox -n "${RATE[@]}" "$tmp/shk.wav" synth 0.06 whitenoise vol 0.25 highpass 5000 \
    fade q 0.003 0.06 0.055 pad 0 0.19
  sox -n "${RATE[@]}" "$tmp/rest.wav" trim 0 0.25
  sox "$tmp/rest.wav" "$tmp/shk.wav" "$tmp/rest.wav" "$tmp/shk.wav" "$tmp/rest.wav" "$tmp/shk.wav" \
    "$tmp/rest.wav" "$tmp/shk.wav" "$tmp/shaker_bar.wav"
  sox "$tmp/kick.wav" "$tmp/rest.wav" "$tmp/rest.wav" "$tmp/kick.wav" "$tmp/rest.wav" \
    "$tmp/rest.wav" "$tmp/kick_bar.wav"
  sox -m "$tmp/kick_bar.wav" "$tmp/shaker_bar.wav" "$tmp/perc_bar.wav"
  sox "$tmp/perc_bar.wav" "$tmp/perc.wav" repeat 31

  # A part one eighth long or short would slide against the others and break the loop.
  local part
  for part in lead bell pads bass perc; do
    if [ "$(soxi -s "$tmp/$part.wav")" != $((64 * 44100)) ]; then
      echo "make_sounds: the music's $part is $(soxi -d "$tmp/$part.wav") long, not 64 s" >&2
      exit 1
    fi
  done
  sox -m -v 0.4 "$tmp/lead.wav" -v 0.14 "$tmp/bell.wav" -v 0.2 "$tmp/pads.wav" \
    -v 0.22 "$tmp/bass.wav" -v 0.12 "$tmp/perc.wav" "$tmp/music_dry.wav"
  # The reverb rings on into the padding, and wrap lays that ringing over the start.
  sox "$tmp/music_dry.wav" "$tmp/music_rev.wav" pad 0 3 reverb 35 60 80
  wrap "$tmp/music_rev.wav" 64 "$tmp/music.wav"
  level "$tmp/music.wav" music_loop "$MUSIC" -1
}

# ---- one-shots
effects() {
  sox -n "${RATE[@]}" "$tmp/click.wav" synth 0.07 sine 1400-700 fade q 0.002 0.07 0.05
  level "$tmp/click.wav" click "$UI"

  sequence "$tmp/chimes.wav" 0.11 pluck 0.8 C6 E6 G6 C7
  sox "$tmp/chimes.wav" "$tmp/chimes_r.wav" reverb 50 pad 0 0.3
  level "$tmp/chimes_r.wav" task_chimes "$TASK"

  sequence "$tmp/sparkle.wav" 0.05 sine 0.25 E7 B6 G7 D7 A7 E7 C8 G7
  sox "$tmp/sparkle.wav" "$tmp/sparkle_r.wav" tremolo 18 60 reverb 60 pad 0 0.3
  level "$tmp/sparkle_r.wav" task_sparkle "$TASK"

  sox -n "${RATE[@]}" "$tmp/bell1.wav" synth 1.6 sine 1046.5 fade q 0.003 1.6 1.5
  sox -n "${RATE[@]}" "$tmp/bell2.wav" synth 1.0 sine 2637 fade q 0.003 1.0 0.95 vol 0.35
  sox -n "${RATE[@]}" "$tmp/bell3.wav" synth 0.6 sine 4186 fade q 0.002 0.6 0.58 vol 0.15
  mix "$tmp/bell.wav" "$tmp/bell1.wav" "$tmp/bell2.wav" "$tmp/bell3.wav"
  sox "$tmp/bell.wav" "$tmp/bell_r.wav" reverb 40
  level "$tmp/bell_r.wav" task_bell "$TASK"

  sox -n "${RATE[@]}" "$tmp/tpop1.wav" synth 0.12 sine 300-1200 fade q 0.002 0.12 0.08
  sox -n "${RATE[@]}" "$tmp/tpop2.wav" synth 0.16 sine 500-1700 fade q 0.002 0.16 0.1
  place "$tmp/tpop2.wav" 0.13 "$tmp/tpop2d.wav"
  mix "$tmp/tpop.wav" "$tmp/tpop1.wav" "$tmp/tpop2d.wav"
  sequence "$tmp/tpop_tail.wav" 0.07 pluck 0.4 G6 C7
  place "$tmp/tpop_tail.wav" 0.3 "$tmp/tpop_td.wav"
  mix "$tmp/tpop_all.wav" "$tmp/tpop.wav" "$tmp/tpop_td.wav"
  level "$tmp/tpop_all.wav" task_pop "$TASK"

  sequence "$tmp/harp.wav" 0.055 pluck 0.9 C5 D5 E5 G5 A5 C6 D6 E6 G6 A6 C7
  sox "$tmp/harp.wav" "$tmp/harp_r.wav" reverb 50 pad 0 0.3
  level "$tmp/harp_r.wav" task_harp "$TASK"

  sox -n "${RATE[@]}" "$tmp/whoosh.wav" synth 0.5 pinknoise sinc 400-3000 fade h 0.2 0.5 0.3 \
    bend 0,600,0.4
  level "$tmp/whoosh.wav" whoosh "$UI"

  sox -n "${RATE[@]}" "$tmp/pop.wav" synth 0.09 sine 250-900 fade q 0.002 0.09 0.06
  level "$tmp/pop.wav" pop "$UI"
}

# ---- cheers: festival's HTS voice (a US English woman), raised and given a lively arc. Warmer
# than a formant voice: its formants glide as a speaker's do and it buzzes far less above 4 kHz.
# cheer NAME TEXT PEAK: PEAK is where the arc tops, as a share of the spoken length (the stressed
# syllable); the pitch climbs three semitones to it and falls four and a half after.
cheer() {
  text2wave -o "$tmp/v.wav" -eval "(voice_cmu_us_slt_arctic_hts)" <<<"$2" >/dev/null
  # Cut to the voice, then pad it: bend and compand shift the sound a little, and what they push
  # past the ends is lost.
  sox "$tmp/v.wav" "${RATE[@]}" "$tmp/v_cut.wav" rate -v 44100 \
    silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse
  local len up
  len=$(soxi -D "$tmp/v_cut.wav")
  up=$(echo "$len * $3" | bc -l)
  sox "$tmp/v_cut.wav" "$tmp/v44.wav" fade h 0.01 -0 0.04 pad 0.05 0.3
  sox "$tmp/v44.wav" "$tmp/c_fx.wav" \
    bend -f 50 -o 32 "0.05,300,$up" "0,-450,$(echo "$len - $up" | bc -l)" pitch 350 tempo 1.05 \
    highpass 90 lowpass 10000 equalizer 3000 1q 2 gain -n -1 \
    compand 0.001,0.06 4:-40,-40,-20,-14,-8,-9,0,-8 0 -90 0.003 reverb 12 50 40
  # Cut again to what is heard, the reverb's tail kept, and start at once.
  sox "$tmp/c_fx.wav" "$tmp/c_cut.wav" silence 1 0.002 0.05% reverse silence 1 0.002 0.05% reverse
  sox "$tmp/c_cut.wav" "$tmp/c.wav" fade h 0.005 -0 0.03 pad 0.01 0
  level "$tmp/c.wav" "$1" "$CHEER"
}

cheers() {
  cheer greet_wow "Wow!" 0.4
  cheer greet_great_job "Great job!" 0.3
  cheer greet_so_pretty "So pretty!" 0.5
  cheer greet_amazing "Amazing!" 0.35
  cheer greet_beautiful "Beautiful!" 0.25
}

# ---- tool loops (indices of the hair station: water, scissors, dryer, bubbles, brush, oil), at
# Vorbis quality 7: at lower ones the codec's error at a file's ends can outgrow the sound's own
# movement there, and the join clicks.
loops() {
  sox -n "${RATE[@]}" "$tmp/water.wav" synth 2.5 pinknoise synth 2.5 brownnoise mix \
    sinc 300-6000 tremolo 7 25 vol 0.8
  crossloop "$tmp/water.wav" 2.0 0.4 "$tmp/water_c.wav"
  turn "$tmp/water_c.wav" "$tmp/water_l.wav"
  level "$tmp/water_l.wav" loop_water "$LOOP" 7

  sox -n "${RATE[@]}" "$tmp/snip.wav" synth 0.05 whitenoise sinc 3000-9000 fade q 0.001 0.05 0.04
  sox -n "${RATE[@]}" "$tmp/snip2.wav" synth 0.04 whitenoise sinc 4000-10000 fade q 0.001 0.04 0.03
  place "$tmp/snip2.wav" 0.07 "$tmp/snip2d.wav"
  mix "$tmp/snipsnip.wav" "$tmp/snip.wav" "$tmp/snip2d.wav"
  # The snips' noise peaks are held down so that they can be as loud as the other loops.
  sox "$tmp/snipsnip.wav" "$tmp/scissors.wav" gain -n -1 \
    compand 0.0005,0.03 -40,-40,-20,-20,0,-15 0 -90 0.001 \
    pad 0 "$(echo "0.5 - 0.11" | bc -l)" repeat 1
  level "$tmp/scissors.wav" loop_scissors "$LOOP" 7

  sox -n "${RATE[@]}" "$tmp/dry_n.wav" synth 2.5 brownnoise sinc 80-2500 vol 0.7
  sox -n "${RATE[@]}" "$tmp/dry_h.wav" synth 2.5 sine 118 vol 0.12
  mix "$tmp/dryer.wav" "$tmp/dry_n.wav" "$tmp/dry_h.wav"
  crossloop "$tmp/dryer.wav" 2.0 0.4 "$tmp/dryer_c.wav"
  turn "$tmp/dryer_c.wav" "$tmp/dryer_l.wav"
  level "$tmp/dryer_l.wav" loop_dryer "$LOOP" 7

  local parts=() i=0
  for bubble in "0.01 500-1500" "0.23 700-1900" "0.41 450-1300" "0.66 800-2200" "0.90 600-1600" \
    "1.12 900-2400" "1.37 520-1400" "1.60 750-2000"; do
    set -- $bubble
    sox -n "${RATE[@]}" "$tmp/bub.wav" synth 0.06 sine "$2" fade q 0.003 0.06 0.03 vol 0.6
    place "$tmp/bub.wav" "$1" "$tmp/bub_$i.wav"
    parts+=("$tmp/bub_$i.wav")
    i=$((i + 1))
  done
  sox -n "${RATE[@]}" "$tmp/bub_len.wav" trim 0 1.8
  mix "$tmp/bubbles.wav" "$tmp/bub_len.wav" "${parts[@]}"
  level "$tmp/bubbles.wav" loop_bubbles "$LOOP" 7

  sox -n "${RATE[@]}" "$tmp/swish.wav" synth 0.35 pinknoise sinc 1500-7000 fade h 0.15 0.35 0.18
  sox "$tmp/swish.wav" "$tmp/brush.wav" pad 0 0.1 repeat 1
  level "$tmp/brush.wav" loop_brush "$LOOP" 7

  sox -n "${RATE[@]}" "$tmp/sq_n.wav" synth 0.3 brownnoise sinc 200-1500 fade h 0.05 0.3 0.15
  sox -n "${RATE[@]}" "$tmp/sq_t.wav" synth 0.18 sine 900-300 fade q 0.01 0.18 0.1 vol 0.5
  mix "$tmp/squish.wav" "$tmp/sq_n.wav" "$tmp/sq_t.wav"
  sox "$tmp/squish.wav" "$tmp/oil.wav" pad 0 0.3 repeat 1
  level "$tmp/oil.wav" loop_oil "$LOOP" 7
}

# ---- the camera: a shutter's two clicks, the blades opening and closing, over a breath of air
photo() {
  sox -n "${RATE[@]}" "$tmp/sh1.wav" synth 0.035 whitenoise sinc 2500-9000 fade q 0.001 0.035 0.03
  sox -n "${RATE[@]}" "$tmp/sh2.wav" synth 0.05 whitenoise sinc 1200-6000 fade q 0.001 0.05 0.045
  sox -n "${RATE[@]}" "$tmp/sh_t.wav" synth 0.04 sine 2200-900 fade q 0.001 0.04 0.035 vol 0.5
  mix "$tmp/sh_a.wav" "$tmp/sh1.wav" "$tmp/sh_t.wav"
  place "$tmp/sh2.wav" 0.085 "$tmp/sh2d.wav"
  sox -n "${RATE[@]}" "$tmp/sh_air.wav" synth 0.25 pinknoise sinc 800-4000 fade h 0.01 0.25 0.2 vol 0.2
  mix "$tmp/shutter.wav" "$tmp/sh_a.wav" "$tmp/sh2d.wav" "$tmp/sh_air.wav"
  level "$tmp/shutter.wav" shutter "$UI"
}

# ---- the showcase's applause: a small audience clapping, each clap a short burst of band-passed
# noise, thick for a second and a quarter and then thinning out to the last few claps
applause() {
  local v i=0 parts=()
  for v in 0 1 2 3 4 5; do
    sox -n "${RATE[@]}" "$tmp/clap$v.wav" synth 0.06 whitenoise bandpass $((800 + v * 350)) 1.5o \
      fade q 0.001 0.06 0.055
  done
  while read -r at kind gain; do
    sox "$tmp/clap$kind.wav" "$tmp/clap_$i.wav" gain "$gain" pad "$at" 0
    parts+=("$tmp/clap_$i.wav")
    i=$((i + 1))
  done < <(python3 -c '
import random
random.seed(7)
t = 0.0
while t < 2.6:
    t += random.uniform(0.3, 1.7) * (0.012 + max(0.0, t - 1.3) * 0.04)
    print("%.4f %d %.2f" % (t, random.randrange(6), -random.uniform(0, 6) - max(0.0, t - 1.3) * 7))')
  MIXV=0.3 mix "$tmp/claps.wav" "${parts[@]}"
  sox "$tmp/claps.wav" "$tmp/applause.wav" fade q 0.03 0 0.4
  level "$tmp/applause.wav" applause "$TASK"
}

music
effects
cheers
loops
photo
applause
echo "make_sounds: wrote $(ls "$out"/*.ogg | wc -l) sounds to $out"
python3 -c "$LEVELS_PY" table "$out"
