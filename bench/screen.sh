#!/usr/bin/env bash
# The bitmap written for one 1920 x 1080 screen: this build's kivoshow (A)
# against the build from before the screen-sized bitmap (B, or --base REV),
# built beside it, run pair by pair in turn under wine on an Xvfb screen of that
# size: medians of the A/B ratio of wall time, peak memory of each, and the size
# of the bitmap each writes. Then this build's mode 0 against the
# straightforward baseline, and the scaler's quality against ImageMagick's.
# Usage: bench/screen.sh [--base REV] [--pairs N]
set -euo pipefail
cd "$(dirname "$0")/.."
base=$(git log --format=%H --diff-filter=A -1 -- runner/rules/ScreenPlan.h)~1
pairs=5
while [ $# -gt 0 ]; do
  case $1 in
    --base) base=$2; shift 2 ;;
    --pairs) pairs=$2; shift 2 ;;
    *) echo "usage: $0 [--base REV] [--pairs N]" >&2; exit 2 ;;
  esac
done
. bench/common.sh
bench_build kivoshow baseline_decode
mkdir -p "$work/pictures" "$work/quality"

# B: the base revision's kivoshow, built once in a tree of its own.
base_id=$(git rev-parse --short "$base")
base_dir=$work/base-$base_id
if [ ! -f "$base_dir/build/runner/kivoshow.exe" ]; then
  rm -rf "$base_dir"
  mkdir -p "$base_dir/src"
  git archive "$base" | tar -x -C "$base_dir/src"
  cmake -S "$base_dir/src" -B "$base_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$base_dir/src/cmake/mingw-w64-x86_64.cmake" -DKIVO_TESTS=OFF >/dev/null
  cmake --build "$base_dir/build" --target kivoshow -j8 >/dev/null
fi
for side in a b; do mkdir -p "$work/screen-$side"; done
cp "$work/run/kivoshow.exe" "$work/screen-a/"
cp "$base_dir/build/runner/kivoshow.exe" "$work/screen-b/"

bench_screen 1920x1080
user=$(wine_user)

# 20000 x 20000 is past ImageMagick's limits: a 2000 x 2000 plasma, each pixel
# made a 10 x 10 block, streamed into cjpeg.
huge() {
  local path=$work/pictures/huge-20000x20000.jpg
  if [ ! -f "$path" ]; then
    convert -size 2000x2000 plasma:fractal -seed 7 -depth 8 ppm:"$work/pictures/seed.ppm"
    python3 - "$work/pictures/seed.ppm" <<'PY' | cjpeg -quality 85 >"$path"
import sys
data = open(sys.argv[1], "rb").read()
# P6 header: magic, width, height, maxval, each ended by whitespace.
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
at += 1
w, h = int(fields[1]), int(fields[2])
out = sys.stdout.buffer
out.write(b"P6\n%d %d\n255\n" % (w * 10, h * 10))
for y in range(h):
    row = data[at + y * w * 3: at + (y + 1) * w * 3]
    wide = b"".join(row[x * 3:x * 3 + 3] * 10 for x in range(w))
    out.write(wide * 10)
PY
    rm -f "$work/pictures/seed.ppm"
  fi
  echo "$path"
}

settings() {  # settings SIDE DISP
  printf '[%s]\r\nDisp=%s\r\nRule=0\r\n' "$user" "$2" >"$work/screen-$1/KIVO.INI"
}
# The bitmap that the last run wrote: the newer of the two temporary files.
written() {
  find "$WINEPREFIX/drive_c/users" -name '_TEMPKV?.BMP' -printf '%T@ %p\n' | sort -n | tail -1 |
    cut -d' ' -f2-
}
run_side() {  # run_side SIDE PICTURE: "seconds kib cpu bytes" of one run
  local m
  m=$(measure wine "$work/screen-$1/kivoshow.exe" "$(winpath "$2")")
  echo "$m $(stat -c %s "$(written)")"
}

# ab_row LABEL PICTURE DISP_A DISP_B: pairs in turn, A first in odd pairs.
ab_row() {
  local label=$1 pic=$2 i a b
  settings a "$3"
  settings b "$4"
  : >"$work/ab.txt"
  for i in $(seq "$pairs"); do
    in_turn "$i" run_side "$pic"
    echo "$a $b" >>"$work/ab.txt"
  done
  # Fields: A's seconds, KiB, CPU seconds, bytes, then B's.
  awk '{ print $1 / $5 }' "$work/ab.txt" | sort -n >"$work/ratios.txt"
  awk -v l="$label" -v m="$(median <"$work/ratios.txt")" \
      -v lo="$(head -1 "$work/ratios.txt")" -v hi="$(tail -1 "$work/ratios.txt")" \
      -v at="$(cut -d' ' -f1 "$work/ab.txt" | median)" -v bt="$(cut -d' ' -f5 "$work/ab.txt" | median)" \
      -v am="$(cut -d' ' -f2 "$work/ab.txt" | median)" -v bm="$(cut -d' ' -f6 "$work/ab.txt" | median)" \
      -v ab="$(cut -d' ' -f4 "$work/ab.txt" | median)" -v bb="$(cut -d' ' -f8 "$work/ab.txt" | median)" \
      -v f="$fixed" -v fa="$fixed_a" -v fb="$fixed_b" 'BEGIN {
    printf "%s\n", l
    printf "  wall A/B median %.3f (range %.3f-%.3f); A %.2f s, B %.2f s; above the fixed cost %.3f\n",
      m, lo, hi, at, bt, (at - f) / (bt - f)
    printf "  peak A %.1f MiB, B %.1f MiB (A/B %.2f; above the fixed run A %.1f, B %.1f MiB); bitmap A %.1f MB, B %.1f MB\n",
      am / 1024, bm / 1024, am / bm, (am - fa) / 1024, (bm - fb) / 1024, ab / 1e6, bb / 1e6 }'
}

echo "A: this build; B: $base_id; $pairs pairs each under wine on a 1920 x 1080 screen"
# What every run costs whatever the picture: wine's start and the 200 ms pause
# before the reload, measured on a 64 x 48 JPEG.
tiny=$(picture tiny-64x48.jpg 64x48)
settings a 0
settings b 0
: >"$work/fixed.txt"
for _ in $(seq "$pairs"); do echo "$(run_side a "$tiny") $(run_side b "$tiny")" >>"$work/fixed.txt"; done
fixed=$(cut -d' ' -f1 "$work/fixed.txt" | median)
fixed_a=$(cut -d' ' -f2 "$work/fixed.txt" | median)
fixed_b=$(cut -d' ' -f6 "$work/fixed.txt" | median)
echo "fixed cost of a run: $fixed s (A's median; \"above the fixed cost\" compares what is left);" \
  "peak on it A $(awk -v k="$fixed_a" 'BEGIN { printf "%.1f", k / 1024 }') MiB," \
  "B $(awk -v k="$fixed_b" 'BEGIN { printf "%.1f", k / 1024 }') MiB (\"above\" takes each side's away)"
photo12=$(picture photo-4032x3024.jpg 4032x3024)
photo24=$(picture photo-6000x4000.jpg 6000x4000)
pano=$(picture panorama-12000x1500.jpg 12000x1500)
ab_row "12 MP photo, 4032 x 3024 JPEG, mode 4 (goal: bitmap <= 6.3 MB, wall <= 0.85)" "$photo12" 4 4
ab_row "12000 x 1500 JPEG panorama, mode 4 (goal: bitmap <= 6.3 MB, wall <= 0.5)" "$pano" 4 4
big=$(huge)
ab_row "20000 x 20000 JPEG, mode 4 (goal: wall <= 0.6, peak not above B's)" "$big" 4 4
ab_row "20000 x 20000 JPEG, mode 0 (goal: wall <= 0.6, peak not above B's)" "$big" 0 0
ab_row "24 MP photo, 6000 x 4000 JPEG, Fill (A) against mode 4 (B) (goal: wall <= 1.0)" \
  "$photo24" 5 4

# Mode 0 against the straightforward baseline, which decodes the picture into one
# buffer and writes it whole, with the same apply steps (bench/run.sh's bar).
settings a 0
settings b 0
: >"$work/base.txt"
for i in $(seq "$pairs"); do
  a=$(run_side a "$photo24")
  b=$(run_side b "$photo24")
  s=$(measure wine "$work/run/baseline_decode.exe" "$(winpath "$photo24")" "$(winpath "$work/baseline.bmp")")
  echo "$a $b $s" >>"$work/base.txt"
done
awk -v a="$(cut -d' ' -f1 "$work/base.txt" | median)" -v b="$(cut -d' ' -f5 "$work/base.txt" | median)" \
    -v s="$(cut -d' ' -f9 "$work/base.txt" | median)" 'BEGIN {
  printf "mode 0, 6000 x 4000 JPEG against the straightforward baseline (%.2f s)\n", s
  printf "  A %.2f of its time, B %.2f (goal: A within the bar B set)\n", a / s, b / s }'

# Quality: this build's bitmap against ImageMagick's Lanczos resize of what Windows
# was given before (the letterbox canvas, shrunk) or of the picture (enlarged),
# as PSNR over the whole screen; a blocky (nearest pixel) enlargement for contrast.
psnr() { compare -metric PSNR "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
q=$work/quality
settings a 4
settings b 4
run_side b "$photo12" >/dev/null
cp "$(written)" "$q/letterbox.bmp"
run_side a "$photo12" >/dev/null
cp "$(written)" "$q/fit.bmp"
convert "$q/letterbox.bmp" -filter Lanczos -resize '1920x1080!' "$q/letterbox-lanczos.png"
small=$q/small-640x360.png
[ -f "$small" ] || convert -size 640x360 plasma:fractal -seed 7 "$small"
convert "$small" BMP3:"$q/small.bmp"
settings a 5
run_side a "$q/small.bmp" >/dev/null
cp "$(written)" "$q/fill-up.bmp"
convert "$small" -filter Lanczos -resize '1920x1080!' "$q/up-lanczos.png"
convert "$small" -filter Point -resize '1920x1080!' "$q/up-point.png"
convert "$small" -filter Triangle -resize '1920x1080!' "$q/up-triangle.png"
echo "quality, PSNR in dB against ImageMagick's Lanczos (higher is closer)"
echo "  mode 4, 4032 x 3024 shrunk to fit: $(psnr "$q/fit.bmp" "$q/letterbox-lanczos.png")"
echo "  Fill, 640 x 360 enlarged 3 times: $(psnr "$q/fill-up.bmp" "$q/up-lanczos.png");" \
  "ImageMagick's bilinear: $(psnr "$q/up-triangle.png" "$q/up-lanczos.png");" \
  "nearest pixel (blocks): $(psnr "$q/up-point.png" "$q/up-lanczos.png")"
