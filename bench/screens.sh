#!/usr/bin/env bash
# Two 4K monitors side by side (a 7680 x 2160 bitmap) with a different 6000 x 4000
# JPEG on each (Screens 2), under wine, measured in one run beside: the
# straightforward baseline that holds both decoded pictures and the canvas
# (peak memory), and today's single-screen mode 0 run on one such picture (wall
# time). Medians of ROUNDS runs of each, taken in turn.
# Usage: bench/screens.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
. bench/common.sh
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

echo "medians of $rounds runs under wine, 7680 x 2160 over two 3840 x 2160 monitors"
screens_case "Screens 2, mode 0 (centred), two 6000 x 4000 JPEGs" 0
screens_case "Screens 2, mode 4 (keep proportions, scaled here), two 6000 x 4000 JPEGs" 4
