#!/usr/bin/env bash
# Measures kivoshow against a straightforward baseline on the same pictures, in
# the same run, under wine: medians of wall time and peak memory, and their ratios;
# then the order in which kivoshow asks the JPEG decoder for rows, in every mode.
# Usage: bench/run.sh [--ab OTHER_KIVOSHOW.EXE [--a KIVOSHOW.EXE] [--pairs N] [--ab-only]] [ROUNDS]
#   ROUNDS (default 5) runs of each program per case, medians reported.
#   --ab runs this kivoshow (A) and another build's (B) pair by pair, in turn
#   first, N pairs (default 30), and reports the median and spread of the A/B
#   ratios of wall and CPU time; --a puts another build in A's place (to compare
#   two earlier builds); --ab-only skips everything else.
# Cases: mode 0 and the composed modes 3 and 4 on a 6000 x 4000 JPEG, mode 4 on a
# 12000 x 1500 panorama, mode 0 on a 6000 x 4000 PNG.
set -euo pipefail
cd "$(dirname "$0")/.."
other= first= pairs=30 ab_only=
while [ $# -gt 0 ]; do
  case $1 in
    --ab) other=$(realpath "$2"); shift 2 ;;
    --a) first=$(realpath "$2"); shift 2 ;;
    --pairs) pairs=$2; shift 2 ;;
    --ab-only) ab_only=1; shift ;;
    *) break ;;
  esac
done
rounds=${1:-5}
. bench/common.sh
bench_build kivoshow baseline_decode render_wallpaper
mkdir -p "$work/pictures"
bench_prefix

user=$(wine_user)
# settings DISP: the settings file of every run; AllPictures lets kivoshow take a PNG.
settings() {
  printf '[%s]\r\nDisp=%s\r\nRule=0\r\nAllPictures=1\r\n' "$user" "$1" >"$work/run/KIVO.INI"
}

ab_side() { measure wine "$work/run-$1/kivoshow.exe" "$(winpath "$2")"; }

# ab_case LABEL PICTURE: A and B alternately first, pair by pair, in mode 0.
# Taken side by side, the two share whatever else the machine is doing.
ab_case() {
  local label=$1 pic=$2 i a b
  mkdir -p "$work/run-a" "$work/run-b"
  cp "${first:-$work/run/kivoshow.exe}" "$work/run-a/kivoshow.exe"
  cp "$other" "$work/run-b/kivoshow.exe"
  settings 0
  cp "$work/run/KIVO.INI" "$work/run-a/KIVO.INI"
  cp "$work/run/KIVO.INI" "$work/run-b/KIVO.INI"
  : >"$work/ab.txt"
  for i in $(seq "$pairs"); do
    in_turn "$i" ab_side "$pic"
    echo "$a $b $(cut -d' ' -f1 /proc/loadavg)" >>"$work/ab.txt"
  done
  # Fields: A's seconds, KiB, CPU seconds, then B's, then the load average.
  local name field
  for name in wall cpu; do
    field=1
    [ "$name" = cpu ] && field=3
    awk -v f="$field" -v g="$((field + 3))" '{ print $f / $g }' "$work/ab.txt" | sort -n | awk -v l="$label" -v w="$name" '
      { r[NR] = $1 }
      END { m = (NR % 2) ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
            printf "  %-34s %s A/B median %.3f  quartiles %.3f-%.3f  range %.3f-%.3f  (%d pairs)\n",
              l, w, m, r[int(NR / 4) + 1], r[int(3 * NR / 4)], r[1], r[NR], NR }'
  done
  awk -v l="$label" '{ am += $2; bm += $5; load += $7 }
    END { printf "  %-34s peak A %.1f MiB, B %.1f MiB (means); load average %.2f during the pairs\n",
            l, am / NR / 1024, bm / NR / 1024, load / NR }' "$work/ab.txt"
}

if [ -n "$other" ]; then
  echo "A: ${first:-this build}; B: $other"
  ab_case "mode 0, 6000 x 4000 JPEG" "$(picture photo-6000x4000.jpg 6000x4000)"
  ab_case "mode 0, 64 x 48 JPEG" "$(picture photo-64x48.jpg 64x48)"
  [ -n "$ab_only" ] && exit 0
fi

# bench_case LABEL PICTURE DISP: in display mode DISP, the runner's picture path
# (render_wallpaper) and the whole kivoshow run, each against the baseline.
bench_case() {
  local label=$1 pic=$2 disp=$3
  settings "$disp"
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
# The same photo as a PNG: decoded by another codec, through the 32-bit path.
bench_case "mode 0, 6000 x 4000 PNG" "$(picture photo-6000x4000.png 6000x4000)" 0
# The photo tagged as turned a quarter (Exif orientation 6): kivoshow holds the
# frame to show it upright, and must stay within the baseline's peak.
turned=$work/pictures/photo-6000x4000-exif6.jpg
if [ ! -f "$turned" ]; then
  # APP1: "Exif", a little-endian TIFF header, IFD0 with one SHORT 0x0112 = 6.
  { printf '\xFF\xD8\xFF\xE1\x00\x22Exif\x00\x00II\x2A\x00\x08\x00\x00\x00'
    printf '\x01\x00\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x00'
    tail -c +3 "$big"; } >"$turned"
fi
bench_case "mode 0, 6000 x 4000 JPEG turned (Exif 6)" "$turned" 0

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
