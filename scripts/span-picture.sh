#!/usr/bin/env bash
# Renders docs/span.png: kivoshow's bitmap of one picture across two screens
# (Fill over the screens' bounding box, a 1920 x 1080 main screen and a
# 1280 x 1024 one right of it and lower), reduced, with the monitors outlined.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$PWD/build/span-picture
mkdir -p "$work"
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target render_screens >/dev/null
scripts/wine-prefix.sh start "$WINEPREFIX"
trap 'scripts/wine-prefix.sh stop "$WINEPREFIX"' EXIT
# A 4000 x 1500 panorama: dusk over three ranges of hills.
convert -size 4000x1500 gradient:'#2b4f8f'-'#f3c27a' \
  -fill '#5a4a6e' -draw "polygon 0,1500 0,1050 400,800 800,1000 1300,700 1800,1050 2200,900 2700,1100 3100,750 3600,1000 4000,850 4000,1500" \
  -fill '#3a3450' -draw "polygon 0,1500 0,1250 600,1050 1100,1200 1600,1000 2100,1250 2600,1150 3200,1300 3700,1100 4000,1200 4000,1500" \
  -fill '#1e2233' -draw "polygon 0,1500 0,1400 900,1320 1700,1420 2500,1330 3300,1430 4000,1360 4000,1500" \
  BMP3:"$work/panorama.bmp"
picture="Z:${work//\//\\}\\panorama.bmp"
wine build/mingw/bench/render_screens.exe --screens 3 5 "Z:${work//\//\\}\\span.bmp" span \
  "$picture" 0 0 1920 1080 "$picture" 1920 280 1280 1024
# At 1200 / 3200 of the bitmap's size.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
convert "$work/span.bmp" -resize 1200x -fill none -stroke '#ffffff' -strokewidth 3 \
  -draw "rectangle 1.5,1.5 718.5,403.5" -draw "rectangle 721.5,106.5 1198.5,487.5" \
  -stroke none -fill '#ffffff' -font "$font" -pointsize 20 \
  -annotate +14+30 "1 (main) 1920 x 1080" -annotate +734+134 "2   1280 x 1024" \
  -fill '#bbbbbb' -pointsize 16 -annotate +14+460 "not shown: black" \
  -annotate +734+60 "not shown: black" -define png:compression-level=9 docs/span.png
