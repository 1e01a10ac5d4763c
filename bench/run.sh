#!/usr/bin/env bash
# Measures kivoshow against a straightforward baseline on the same pictures, in
# the same run, under wine: medians of wall time and peak memory, and their ratios;
# then the order in which kivoshow asks the JPEG decoder for rows, in every mode.
# Usage: bench/run.sh [ROUNDS]   (default 5)
# Cases: mode 0 and the composed modes 3 and 4 on a 6000 x 4000 JPEG, mode 4 on a
# 12000 x 1500 panorama.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
. bench/common.sh
bench_build kivoshow baseline_decode render_wallpaper
mkdir -p "$work/pictures"
bench_prefix

picture() {  # picture NAME WxH: a photo-like JPEG, made once
  local path=$work/pictures/$1
  [ -f "$path" ] || convert -size 600x400 plasma:fractal -seed 7 -resize "$2!" -quality 90 "$path"
  echo "$path"
}

user=$(wine_user)

# bench_case LABEL PICTURE DISP: in display mode DISP, the runner's picture path
# (render_wallpaper) and the whole kivoshow run, each against the baseline.
bench_case() {
  local label=$1 pic=$2 disp=$3
  printf '[%s]\r\nDisp=%s\r\nRule=0\r\n' "$user" "$disp" >"$work/run/KIVO.INI"
  : >"$work/r.txt"
  : >"$work/k.txt"
  : >"$work/b.txt"
  for _ in $(seq "$rounds"); do
    measure wine "$work/run/render_wallpaper.exe" "$(winpath "$pic")" "$disp" "$(winpath "$work/render.bmp")" >>"$work/r.txt"
    measure wine "$work/run/kivoshow.exe" "$(winpath "$pic")" >>"$work/k.txt"
    measure wine "$work/run/baseline_decode.exe" "$(winpath "$pic")" "$(winpath "$work/baseline.bmp")" >>"$work/b.txt"
  done
  local f
  for f in r k b; do
    cut -d' ' -f1 "$work/$f.txt" | median >"$work/$f.t"
    cut -d' ' -f2 "$work/$f.txt" | median >"$work/$f.m"
  done
  awk -v l="$label" -v rt="$(cat "$work/r.t")" -v rm="$(cat "$work/r.m")" \
      -v kt="$(cat "$work/k.t")" -v km="$(cat "$work/k.m")" \
      -v bt="$(cat "$work/b.t")" -v bm="$(cat "$work/b.m")" 'BEGIN {
    printf "%s\n", l
    printf "  baseline          %6.2f s %7.1f MiB\n", bt, bm / 1024
    printf "  picture path      %6.2f s %7.1f MiB   time %.2f  memory %.2f\n", rt, rm / 1024, rt / bt, rm / bm
    printf "  whole kivoshow    %6.2f s %7.1f MiB   time %.2f  memory %.2f\n", kt, km / 1024, kt / bt, km / bm }'
}

big=$(picture photo-6000x4000.jpg 6000x4000)
echo "medians of $rounds runs under wine; ratios against the baseline of the same picture"
echo "(the baseline applies its bitmap as kivoshow does: desktop values, 0.2 s pause, reload)"
bench_case "mode 0, 6000 x 4000 JPEG" "$big" 0
# The composed modes, against the baseline on the same picture; the screen under
# wine is 1024 x 768, so mode 3 writes a 1024 x 768 tile and mode 4 a 6000 x 4500 canvas.
bench_case "mode 3, 6000 x 4000 JPEG" "$big" 3
bench_case "mode 4, 6000 x 4000 JPEG" "$big" 4
# A panorama's letterbox, 12000 x 9000, is five times the picture's own size.
pano=$(picture panorama-12000x1500.jpg 12000x1500)
bench_case "mode 4, 12000 x 1500 JPEG panorama" "$pano" 4

# read_order LABEL SETTINGS...: one kivoshow run on the big JPEG with wine's
# trace of the decoder. A forward-only decoder, as Windows' JPEG decoder is,
# decodes again from the top whenever a call's top lies above the last call's.
read_order() {
  local label=$1
  shift
  printf '[%s]\r\n' "$user" >"$work/run/KIVO.INI"
  printf '%s\r\n' "$@" >>"$work/run/KIVO.INI"
  WINEDEBUG=trace+wincodecs wine "$work/run/kivoshow.exe" "$(winpath "$big")" 2>"$work/trace.txt" >/dev/null
  grep -o 'CommonDecoderFrame_CopyPixels ([^,]*,([0-9]*,[0-9]*)-([0-9]*,[0-9]*)' "$work/trace.txt" |
    sed 's/.*,(\([0-9]*\),\([0-9]*\))-(\([0-9]*\),\([0-9]*\))/\2 \4/' |
    awk -v l="$label" 'BEGIN { last = -1 }
      { top = $1; end = $1 + $2
        if (top < last) { jumps++; rows += end; at = end } else if (end > at) { rows += end - at; at = end }
        last = top; calls++ }
      END { printf "  %-38s %6d calls %4d backward jumps %7d rows (%.2f x the picture)\n", l, calls, jumps, rows, rows / 4000 }'
}

echo "reading order on the 6000 x 4000 JPEG (4000 rows), from WINEDEBUG=trace+wincodecs"
for auto in 0 1; do
  for disp in 0 1 2 3 4; do read_order "mode $disp, AutoDesktopColor $auto" "Disp=$disp" "Rule=0" "AutoDesktopColor=$auto"; done
  read_order "Rule 1 (Bigger = 4), AutoDesktopColor $auto" "Disp=0" "Rule=1" "Bigger=4" "AutoDesktopColor=$auto"
done

if command -v djpeg >/dev/null; then
  : >"$work/d.txt"
  for _ in $(seq "$rounds"); do measure djpeg -bmp -outfile "$work/djpeg.bmp" "$big" >>"$work/d.txt"; done
  printf '%-34s %6.2f s %7.1f MiB (native, for reference)\n' "djpeg -bmp, 6000 x 4000 JPEG" \
    "$(cut -d' ' -f1 "$work/d.txt" | median)" "$(cut -d' ' -f2 "$work/d.txt" | median | awk '{print $1 / 1024}')"
fi
