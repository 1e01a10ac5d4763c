#!/usr/bin/env bash
# Two 4K monitors side by side (a 7680 x 2160 bitmap) with a different 6000 x 4000
# JPEG on each (Screens 2), under wine, measured in one run beside: the
# straightforward baseline that holds both decoded pictures and the canvas
# (peak memory), and today's single-screen mode 0 run on one such picture (wall
# time). Medians of ROUNDS runs of each, taken in turn.
# With --ab OTHER_BUILD_DIR it also runs this build's several-screens path (A)
# against another build's (B: its bench/render_screens.exe) with pictures on two
# monitors: the decoder's restarts, read from wine's trace (Windows' JPEG decoder
# reads forward only, so each restart decodes the picture again there, while
# wine decodes it once whatever the order), and the wall time, pair by pair.
# Then Screens 3, one picture across both monitors, against the baseline that
# decodes the picture whole and composes the 7680 x 2160 box in memory (peak
# memory) and against Screens 2 on the same layout (wall time); --across runs
# only these.
# Usage: bench/screens.sh [--ab OTHER_BUILD_DIR [--pairs N] [--ab-only]] [--across] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
ab_options 9 "$@"
across_only=
if [ "${rest[0]:-}" = --across ]; then
  across_only=1
  rest=("${rest[@]:1}")
fi
rounds=${rest[0]:-5}
bench_build render_wallpaper render_screens baseline_screens
mkdir -p "$work/pictures"
bench_prefix

picture() {  # picture NAME SEED: a photo-like 6000 x 4000 JPEG, made once
  local path=$work/pictures/$1
  [ -f "$path" ] || convert -size 600x400 plasma:fractal -seed "$2" -resize '6000x4000!' \
    -quality 90 "$path"
  echo "$path"
}
one=$(picture photo-6000x4000.jpg 7)
two=$(picture photo-6000x4000-b.jpg 11)
layout() {  # the two monitors, each with its picture
  echo "$(winpath "$one") 0 0 3840 2160 $(winpath "$two") 3840 0 3840 2160"
}

# screens_case LABEL MODE: the several-screens path against both references.
screens_case() {
  local label=$1 mode=$2
  : >"$work/s.txt"
  : >"$work/b.txt"
  : >"$work/o.txt"
  for _ in $(seq "$rounds"); do
    # shellcheck disable=SC2046
    measure wine "$work/run/render_screens.exe" "$mode" "$(winpath "$work/screens.bmp")" span \
      $(layout) >>"$work/s.txt"
    measure wine "$work/run/baseline_screens.exe" "$(winpath "$work/baseline.bmp")" 3840 2160 \
      "$(winpath "$one")" "$(winpath "$two")" >>"$work/b.txt"
    measure wine "$work/run/render_wallpaper.exe" "$(winpath "$one")" 0 "$(winpath "$work/one.bmp")" \
      >>"$work/o.txt"
  done
  awk -v l="$label" -v st="$(median_time "$work/s.txt")" -v sm="$(median_mib "$work/s.txt")" \
      -v bt="$(median_time "$work/b.txt")" -v bm="$(median_mib "$work/b.txt")" \
      -v ot="$(median_time "$work/o.txt")" -v om="$(median_mib "$work/o.txt")" 'BEGIN {
    printf "%s\n", l
    printf "  baseline, both pictures and the canvas held   %6.2f s %7.1f MiB\n", bt, bm
    printf "  one screen, mode 0, one picture               %6.2f s %7.1f MiB\n", ot, om
    printf "  several screens                               %6.2f s %7.1f MiB\n", st, sm
    printf "  memory %.2f x the baseline (goal 0.5); time %.2f x one screen (goal 2.2)\n", sm / bm, st / ot }'
}

# restarts PROGRAM MODE MONITORS...: the calls to a JPEG frame whose top lies
# above the previous call's on the same frame, in one run under wine's trace.
restarts() {
  local program=$1 mode=$2
  shift 2
  WINEDEBUG=trace+wincodecs wine "$program" "$mode" "$(winpath "$work/ab.bmp")" span "$@" \
    2>"$work/trace.txt" >/dev/null
  # A frame got from a decoder starts a decoding of its own.
  grep -o 'CommonDecoder_GetFrame\|CommonDecoderFrame_CopyPixels ([^,]*,([0-9]*,[0-9]*)' \
    "$work/trace.txt" |
    sed 's/.*(\([^,]*\),(\([0-9]*\),\([0-9]*\))/\1 \3/' |
    awk '/GetFrame/ { split("", top); next }
      { if ($1 in top && $2 < top[$1]) n++; top[$1] = $2 } END { print n + 0 }'
}

screens_side() {  # screens_side SIDE MODE MONITORS...
  local side=$1 mode=$2
  shift 2
  measure wine "$work/run-$side/render_screens.exe" "$mode" "$(winpath "$work/ab.bmp")" span "$@"
}

# ab_screens LABEL MODE MONITORS...: restarts and wall time of A and B.
ab_screens() {
  local label=$1 mode=$2 i a b
  shift 2
  local ra rb
  ra=$(restarts "$work/run-a/render_screens.exe" "$mode" "$@")
  rb=$(restarts "$work/run-b/render_screens.exe" "$mode" "$@")
  : >"$work/ab.txt"
  for i in $(seq "$pairs"); do
    in_turn "$i" screens_side "$mode" "$@"
    echo "$a $b" >>"$work/ab.txt"
  done
  awk -v l="$label" -v ra="$ra" -v rb="$rb" \
      -v w="$(awk '{ print $1 / $4 }' "$work/ab.txt" | median)" \
      -v m="$(awk '{ print $2 / $5 }' "$work/ab.txt" | median)" 'BEGIN {
    printf "  %-52s restarts A %d B %d   wall A/B %.3f   peak A/B %.3f\n", l, ra, rb, w, m }'
}

if [ -n "$other" ]; then
  mkdir -p "$work/run-a" "$work/run-b"
  cp "$work/run/render_screens.exe" "$work/run-a/"
  cp "$other/bench/render_screens.exe" "$work/run-b/"
  p=$(winpath "$one")
  echo "this build (A) against $other (B), 6000 x 4000 JPEGs on two monitors, $pairs pairs:"
  ab_screens "two 3840 x 2160, mode 0" 0 "$p" 0 0 3840 2160 "$p" 3840 0 3840 2160
  ab_screens "two 3840 x 2160, mode 4" 4 "$p" 0 0 3840 2160 "$p" 3840 0 3840 2160
  ab_screens "two 3840 x 2160 one above the other, mode 4" 4 "$p" 0 0 3840 2160 "$p" 0 2160 3840 2160
  ab_screens "3840 x 2160 and 1920 x 1080, mode 4" 4 "$p" 0 0 3840 2160 "$p" 3840 0 1920 1080
  # A tile as large as the screen is not repeated, so not held.
  ab_screens "two 3840 x 2160, mode 1" 1 "$p" 0 0 3840 2160 "$p" 3840 0 3840 2160
  # Screens 2: the second picture is opened before the file is made.
  ab_screens "two 3840 x 2160, a picture each, mode 0" 0 "$p" 0 0 3840 2160 "$(winpath "$two")" \
    3840 0 3840 2160
  [ -n "$ab_only" ] && exit 0
fi

# across_case LABEL MODE: Screens 3 with one picture against the baseline and Screens 2.
across_case() {
  local label=$1 mode=$2 p q
  p=$(winpath "$one")
  q=$(winpath "$two")
  : >"$work/a.txt"
  : >"$work/b.txt"
  : >"$work/s.txt"
  : >"$work/t.txt"
  for _ in $(seq "$rounds"); do
    measure wine "$work/run/render_screens.exe" --screens 3 "$mode" "$(winpath "$work/across.bmp")" \
      span "$p" 0 0 3840 2160 "$p" 3840 0 3840 2160 >>"$work/a.txt"
    measure wine "$work/run/baseline_screens.exe" "$(winpath "$work/baseline.bmp")" 3840 2160 \
      "$p" >>"$work/b.txt"
    measure wine "$work/run/render_screens.exe" --screens 2 "$mode" "$(winpath "$work/screens.bmp")" \
      span "$p" 0 0 3840 2160 "$q" 3840 0 3840 2160 >>"$work/s.txt"
    measure wine "$work/run/render_screens.exe" --screens 2 "$mode" "$(winpath "$work/screens.bmp")" \
      span "$p" 0 0 3840 2160 "$p" 3840 0 3840 2160 >>"$work/t.txt"
  done
  awk -v l="$label" -v at="$(median_time "$work/a.txt")" -v am="$(median_mib "$work/a.txt")" \
      -v bt="$(median_time "$work/b.txt")" -v bm="$(median_mib "$work/b.txt")" \
      -v st="$(median_time "$work/s.txt")" -v sm="$(median_mib "$work/s.txt")" \
      -v tt="$(median_time "$work/t.txt")" -v tm="$(median_mib "$work/t.txt")" 'BEGIN {
    printf "%s\n", l
    printf "  baseline, the picture and the box held        %6.2f s %7.1f MiB\n", bt, bm
    printf "  Screens 2, a picture each                     %6.2f s %7.1f MiB\n", st, sm
    printf "  Screens 2, this picture on both               %6.2f s %7.1f MiB\n", tt, tm
    printf "  Screens 3, across both                        %6.2f s %7.1f MiB\n", at, am
    printf "  memory %.2f x the baseline (goal 0.5); time %.2f x Screens 2 (goal 1.0),", am / bm, at / st
    printf " %.2f x Screens 2 with one picture\n", at / tt }'
}

across_cases() {
  across_case "Screens 3, mode 0 (centred on the box), a 6000 x 4000 JPEG" 0
  across_case "Screens 3, mode 5 (fill the box), a 6000 x 4000 JPEG" 5
}

echo "medians of $rounds runs under wine, 7680 x 2160 over two 3840 x 2160 monitors"
if [ -n "$across_only" ]; then
  across_cases
  exit 0
fi
screens_case "Screens 2, mode 0 (centred), two 6000 x 4000 JPEGs" 0
screens_case "Screens 2, mode 4 (keep proportions, scaled here), two 6000 x 4000 JPEGs" 4
across_cases
