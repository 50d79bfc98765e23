#!/usr/bin/env bash
# Synthesises the game's sounds into assets/sounds/ as 44.1 kHz mono OGG (sox, espeak-ng).
# Not part of the build: run it again only to change a sound, then commit the OGG files and run
# scripts/make_catalogue.py if a name was added.
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/sounds
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

RATE=(-r 44100 -c 1)
BPM=112
BEAT=$(echo "60 / $BPM" | bc -l)

# note NAME SECONDS OUT [KIND]: one plucked (or other) note with a soft decay.
note() {
  local kind=${4:-pluck}
  sox -n "${RATE[@]}" "$3" synth "$2" "$kind" "$1" fade q 0.005 "$2" "$(echo "$2 * 0.8" | bc -l)"
}

# place IN AT OUT: the input delayed by AT seconds.
place() { sox "$1" "$3" pad "$2" 0; }

# mix OUT IN...: mixes the inputs, each at volume $MIXV (default 0.5; enc normalises later).
mix() {
  local dst=$1 args=()
  shift
  for f in "$@"; do args+=(-v "${MIXV:-0.5}" "$f"); done
  if [ $# -eq 1 ]; then cp "$1" "$dst"; else sox -m "${args[@]}" "$dst"; fi
}

# enc IN NAME [GAIN_DB]: normalises, applies the gain and writes the OGG.
enc() { sox "$1" "${RATE[@]}" -C 3 "$out/$2.ogg" norm "${3:--2}"; }

# wrap IN SECONDS OUT: folds everything after SECONDS back onto the start, so the loop is seamless.
wrap() {
  sox "$1" "$tmp/w_body.wav" trim 0 "$2"
  sox "$1" "$tmp/w_tail.wav" trim "$2"
  sox -m -v 1 "$tmp/w_body.wav" -v 1 "$tmp/w_tail.wav" "$3"
  sox "$3" "$tmp/w_cut.wav" trim 0 "$2"
  mv "$tmp/w_cut.wav" "$3"
}

# crossloop IN SECONDS FADE OUT: a seamless loop of noise-like material by a crossfade.
crossloop() {
  sox "$1" "$tmp/c_head.wav" trim 0 "$3" fade t "$3" 0 0
  sox "$1" "$tmp/c_body.wav" trim "$3" "$(echo "$2 - $3" | bc -l)"
  sox "$1" "$tmp/c_tail.wav" trim "$2" "$3" fade t 0 "$3" "$3"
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
  mix "$dst" "${parts[@]}"
  rm -f "$tmp"/s_*.wav "$tmp"/sp_*.wav
}

# ---- music: eight bars in C major, plucked melody over a soft bass and chord pads
music() {
  local melody=(E5 G5 C6 G5 A5 G5 E5 - F5 A5 C6 A5 G5 E5 C5 - E5 G5 C6 G5 A5 C6 D6 - C6 B5 G5 A5 G5 - - -)
  local bass=(C3 A2 F2 G2 C3 A2 F2 G2)
  local chords=("C4 E4 G4" "A3 C4 E4" "F3 A3 C4" "G3 B3 D4" "C4 E4 G4" "A3 C4 E4" "F3 A3 C4"
    "G3 B3 D4")
  local parts=() i=0 t
  for n in "${melody[@]}"; do
    if [ "$n" != - ]; then
      t=$(echo "$i * $BEAT" | bc -l)
      note "$n" 0.6 "$tmp/m.wav" pluck
      place "$tmp/m.wav" "$t" "$tmp/mel_$i.wav"
      parts+=("$tmp/mel_$i.wav")
    fi
    i=$((i + 1))
  done
  for i in "${!bass[@]}"; do
    t=$(echo "$i * 4 * $BEAT" | bc -l)
    sox -n "${RATE[@]}" "$tmp/b.wav" synth "$(echo "$BEAT * 3.8" | bc -l)" triangle "${bass[$i]}" \
      fade q 0.02 "$(echo "$BEAT * 3.8" | bc -l)" 0.4 vol 0.5
    place "$tmp/b.wav" "$t" "$tmp/bass_$i.wav"
    parts+=("$tmp/bass_$i.wav")
    local c=0
    for cn in ${chords[$i]}; do
      sox -n "${RATE[@]}" "$tmp/c.wav" synth "$(echo "$BEAT * 4" | bc -l)" sine "$cn" \
        fade h 0.3 "$(echo "$BEAT * 4" | bc -l)" 0.6 vol 0.12
      place "$tmp/c.wav" "$t" "$tmp/ch_${i}_$c.wav"
      parts+=("$tmp/ch_${i}_$c.wav")
      c=$((c + 1))
    done
  done
  MIXV=0.35 mix "$tmp/music_raw.wav" "${parts[@]}"
  sox "$tmp/music_raw.wav" "$tmp/music_rev.wav" reverb 40 50 60 pad 0 1
  wrap "$tmp/music_rev.wav" "$(echo "32 * $BEAT" | bc -l)" "$tmp/music.wav"
  sox "$tmp/music.wav" "${RATE[@]}" -C 2 "$out/music_loop.ogg" norm -9
}

# ---- one-shots
effects() {
  sox -n "${RATE[@]}" "$tmp/click.wav" synth 0.07 sine 1400-700 fade q 0.002 0.07 0.05
  enc "$tmp/click.wav" click -4

  sequence "$tmp/chimes.wav" 0.11 pluck 0.8 C6 E6 G6 C7
  sox "$tmp/chimes.wav" "$tmp/chimes_r.wav" reverb 50 pad 0 0.3
  enc "$tmp/chimes_r.wav" task_chimes

  sequence "$tmp/sparkle.wav" 0.05 sine 0.25 E7 B6 G7 D7 A7 E7 C8 G7
  sox "$tmp/sparkle.wav" "$tmp/sparkle_r.wav" tremolo 18 60 reverb 60 pad 0 0.3
  enc "$tmp/sparkle_r.wav" task_sparkle -3

  sox -n "${RATE[@]}" "$tmp/bell1.wav" synth 1.6 sine 1046.5 fade q 0.003 1.6 1.5
  sox -n "${RATE[@]}" "$tmp/bell2.wav" synth 1.0 sine 2637 fade q 0.003 1.0 0.95 vol 0.35
  sox -n "${RATE[@]}" "$tmp/bell3.wav" synth 0.6 sine 4186 fade q 0.002 0.6 0.58 vol 0.15
  mix "$tmp/bell.wav" "$tmp/bell1.wav" "$tmp/bell2.wav" "$tmp/bell3.wav"
  sox "$tmp/bell.wav" "$tmp/bell_r.wav" reverb 40
  enc "$tmp/bell_r.wav" task_bell -2

  sox -n "${RATE[@]}" "$tmp/tpop1.wav" synth 0.12 sine 300-1200 fade q 0.002 0.12 0.08
  sox -n "${RATE[@]}" "$tmp/tpop2.wav" synth 0.16 sine 500-1700 fade q 0.002 0.16 0.1
  place "$tmp/tpop2.wav" 0.13 "$tmp/tpop2d.wav"
  mix "$tmp/tpop.wav" "$tmp/tpop1.wav" "$tmp/tpop2d.wav"
  sequence "$tmp/tpop_tail.wav" 0.07 pluck 0.4 G6 C7
  place "$tmp/tpop_tail.wav" 0.3 "$tmp/tpop_td.wav"
  mix "$tmp/tpop_all.wav" "$tmp/tpop.wav" "$tmp/tpop_td.wav"
  enc "$tmp/tpop_all.wav" task_pop -2

  sequence "$tmp/harp.wav" 0.055 pluck 0.9 C5 D5 E5 G5 A5 C6 D6 E6 G6 A6 C7
  sox "$tmp/harp.wav" "$tmp/harp_r.wav" reverb 50 pad 0 0.3
  enc "$tmp/harp_r.wav" task_harp

  sox -n "${RATE[@]}" "$tmp/whoosh.wav" synth 0.5 pinknoise sinc 400-3000 fade h 0.2 0.5 0.3 \
    bend 0,600,0.4
  enc "$tmp/whoosh.wav" whoosh -6

  sox -n "${RATE[@]}" "$tmp/pop.wav" synth 0.09 sine 250-900 fade q 0.002 0.09 0.06
  enc "$tmp/pop.wav" pop -3
}

# ---- greetings, spoken brightly
greet() {
  espeak-ng -v en-us+f4 -p 75 -s 150 -a 180 -w "$tmp/g.wav" "$2"
  sox "$tmp/g.wav" "${RATE[@]}" "$tmp/g44.wav" gain -8 pitch 250 tempo 1.05 equalizer 3000 1q 4 \
    reverb 15 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse pad 0.02 0.1
  enc "$tmp/g44.wav" "$1" -1
}

greetings() {
  greet greet_wow "Wow!"
  greet greet_great_job "Great job!"
  greet greet_so_pretty "So pretty!"
  greet greet_amazing "Amazing!"
  greet greet_beautiful "Beautiful!"
}

# ---- tool loops (indices of the hair station: water, scissors, dryer, bubbles, brush, oil)
loops() {
  sox -n "${RATE[@]}" "$tmp/water.wav" synth 2.5 pinknoise synth 2.5 brownnoise mix \
    sinc 300-6000 tremolo 7 25 vol 0.8
  crossloop "$tmp/water.wav" 2.0 0.4 "$tmp/water_l.wav"
  enc "$tmp/water_l.wav" loop_water -8

  sox -n "${RATE[@]}" "$tmp/snip.wav" synth 0.05 whitenoise sinc 3000-9000 fade q 0.001 0.05 0.04
  sox -n "${RATE[@]}" "$tmp/snip2.wav" synth 0.04 whitenoise sinc 4000-10000 fade q 0.001 0.04 0.03
  place "$tmp/snip2.wav" 0.07 "$tmp/snip2d.wav"
  mix "$tmp/snipsnip.wav" "$tmp/snip.wav" "$tmp/snip2d.wav"
  sox "$tmp/snipsnip.wav" "$tmp/scissors.wav" pad 0 "$(echo "0.5 - 0.11" | bc -l)" repeat 1
  enc "$tmp/scissors.wav" loop_scissors -6

  sox -n "${RATE[@]}" "$tmp/dry_n.wav" synth 2.5 brownnoise sinc 80-2500 vol 0.7
  sox -n "${RATE[@]}" "$tmp/dry_h.wav" synth 2.5 sine 118 vol 0.12
  mix "$tmp/dryer.wav" "$tmp/dry_n.wav" "$tmp/dry_h.wav"
  crossloop "$tmp/dryer.wav" 2.0 0.4 "$tmp/dryer_l.wav"
  enc "$tmp/dryer_l.wav" loop_dryer -9

  local parts=() i=0
  for bubble in "0.00 500-1500" "0.23 700-1900" "0.41 450-1300" "0.66 800-2200" "0.90 600-1600" \
    "1.12 900-2400" "1.37 520-1400" "1.60 750-2000"; do
    set -- $bubble
    sox -n "${RATE[@]}" "$tmp/bub.wav" synth 0.06 sine "$2" fade q 0.003 0.06 0.03 vol 0.6
    place "$tmp/bub.wav" "$1" "$tmp/bub_$i.wav"
    parts+=("$tmp/bub_$i.wav")
    i=$((i + 1))
  done
  sox -n "${RATE[@]}" "$tmp/bub_len.wav" trim 0 1.8
  mix "$tmp/bubbles.wav" "$tmp/bub_len.wav" "${parts[@]}"
  enc "$tmp/bubbles.wav" loop_bubbles -6

  sox -n "${RATE[@]}" "$tmp/swish.wav" synth 0.35 pinknoise sinc 1500-7000 fade h 0.15 0.35 0.18
  sox "$tmp/swish.wav" "$tmp/brush.wav" pad 0 0.1 repeat 1
  enc "$tmp/brush.wav" loop_brush -8

  sox -n "${RATE[@]}" "$tmp/sq_n.wav" synth 0.3 brownnoise sinc 200-1500 fade h 0.05 0.3 0.15
  sox -n "${RATE[@]}" "$tmp/sq_t.wav" synth 0.18 sine 900-300 fade q 0.01 0.18 0.1 vol 0.5
  mix "$tmp/squish.wav" "$tmp/sq_n.wav" "$tmp/sq_t.wav"
  sox "$tmp/squish.wav" "$tmp/oil.wav" pad 0 0.3 repeat 1
  enc "$tmp/oil.wav" loop_oil -7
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
  enc "$tmp/shutter.wav" shutter -3
}

music
effects
greetings
loops
photo
echo "make_sounds: wrote $(ls "$out"/*.ogg | wc -l) sounds to $out"
