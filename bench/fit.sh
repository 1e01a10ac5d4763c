#!/usr/bin/env bash
# Keep proportions (mode 4, A) against Stretch (mode 2, B) in one build, on the
# same picture at the same output size, pair by pair in turn under wine on an
# Xvfb screen: the median and spread of the A/B ratio of wall time, and the
# positioned writes of one run of each (strace's pwrite64 calls of the process).
# Usage: bench/fit.sh [--pairs N] [--exe OTHER_KIVOSHOW.EXE]
#   --exe measures another build's kivoshow in the same way (say, main's).
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=15 exe=
while [ $# -gt 0 ]; do
  case $1 in
    --pairs) pairs=$2; shift 2 ;;
    --exe) exe=$(realpath "$2"); shift 2 ;;
    *) echo "usage: $0 [--pairs N] [--exe OTHER_KIVOSHOW.EXE]" >&2; exit 2 ;;
  esac
done
. bench/common.sh
bench_build kivoshow
for side in a b; do
  mkdir -p "$work/fit-$side"
  cp "${exe:-$work/run/kivoshow.exe}" "$work/fit-$side/kivoshow.exe"
done

fit_side() {  # fit_side SIDE PICTURE: "seconds kib cpu" of one run
  measure wine "$work/fit-$1/kivoshow.exe" "$(winpath "$2")"
}
writes() {  # writes SIDE PICTURE: the positioned writes of one run
  strace -f -qq -e trace=pwrite64 -o "$work/strace.txt" \
    wine "$work/fit-$1/kivoshow.exe" "$(winpath "$2")" >/dev/null 2>&1
  grep -c pwrite64 "$work/strace.txt"
}

# fit_row LABEL PICTURE: mode 4 against mode 2, pairs in turn.
fit_row() {
  local label=$1 pic=$2 i a b
  : >"$work/fit.txt"
  for i in $(seq "$pairs"); do
    in_turn "$i" fit_side "$pic"
    echo "$a $b" >>"$work/fit.txt"
  done
  awk '{ print $1 / $4 }' "$work/fit.txt" | sort -n >"$work/ratios.txt"
  printf '  %-44s wall A/B median %.3f (range %.3f-%.3f); A %.2f s, B %.2f s; writes A %d, B %d\n' \
    "$label" "$(median <"$work/ratios.txt")" "$(head -1 "$work/ratios.txt")" \
    "$(tail -1 "$work/ratios.txt")" "$(cut -d' ' -f1 "$work/fit.txt" | median)" \
    "$(cut -d' ' -f4 "$work/fit.txt" | median)" "$(writes a "$pic")" "$(writes b "$pic")"
}

# screen_rows WxH PICTURES...: the rows of one screen size.
screen_rows() {
  local size=$1 pic
  shift
  bench_screen "$size"
  user=$(wine_user)
  printf '[%s]\r\nDisp=4\r\nRule=0\r\n' "$user" >"$work/fit-a/KIVO.INI"
  printf '[%s]\r\nDisp=2\r\nRule=0\r\n' "$user" >"$work/fit-b/KIVO.INI"
  echo "on a $size screen:"
  for pic in "$@"; do fit_row "$(basename "$pic")" "$pic"; done
  bench_screen_stop
}

echo "A: mode 4, B: mode 2 of ${exe:-this build}; $pairs pairs each under wine"
screen_rows 1920x1080 "$(picture photo-6000x4000.jpg 6000x4000)" \
  "$(picture photo-4032x3024.jpg 4032x3024)" "$(picture photo-5760x3240.jpg 5760x3240)"
screen_rows 1024x768 "$(picture portrait-3024x4032.jpg 3024x4032)"
# 1366 x 768 is not quite 16:9: a 1920 x 1080 photo fits it 1365 columns wide,
# with a bar of one column, where 3840 x 2160 fills it.
screen_rows 1366x768 "$(picture photo-1920x1080.jpg 1920x1080)" \
  "$(picture photo-3840x2160.jpg 3840x2160)"
