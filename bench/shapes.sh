#!/usr/bin/env bash
# The cost of matching pictures to monitors of both shapes: kivoshow's random
# change over 1000 JPEGs on a 1024 x 768 monitor beside a 480 x 640 portrait one
# (an X server with the dummy driver), under Screens 2 against the same change
# under Screens 1, run in turn. Cases: 100 of the pictures portrait ("rare
# shape"), and none ("missing shape"). The first change of each setting learns
# the sizes; the medians are of the changes after it.
# Usage: bench/shapes.sh [CHANGES]   (default 15 changes of each setting per case)
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/common.sh
changes=${1:-15}
bench_build kivoshow
state=$work/shapes-screens
scripts/screens-server.sh start "$state"
trap 'scripts/screens-server.sh stop "$state"' EXIT
on_screens() { scripts/screens-server.sh run "$state" "$@"; }
on_screens sh -c 'xrandr --newmode 480x640 25 480 496 544 608 640 643 647 656 2>/dev/null;
  xrandr --addmode DUMMY1 480x640 2>/dev/null;
  xrandr --output DUMMY0 --mode 1024x768 --pos 0x0 --primary --output DUMMY1 --mode 480x640 --pos 1024x0 &&
  xrandr >/dev/null'
user=$(on_screens wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')

photo() {  # photo NAME SIZE SEED: a photo-like JPEG, made once
  local path=$work/$1
  [ -f "$path" ] || convert -size 240x180 plasma:fractal -seed "$3" -resize "$2!" -quality 90 "$path"
  echo "$path"
}
wide=$(photo shapes-wide.jpg 1600x1200 3)
tall=$(photo shapes-tall.jpg 1200x1600 5)

# folder NAME LANDSCAPE PORTRAIT: a folder of copies of the two photos
folder() {
  local dir=$work/$1
  rm -rf "$dir" && mkdir -p "$dir"
  for i in $(seq "$2"); do cp "$wide" "$dir/w$i.jpg"; done
  for i in $(seq "$3"); do cp "$tall" "$dir/t$i.jpg"; done
  echo "$dir"
}

configure() {  # configure FOLDER SCREENS
  printf '[%s]\r\nFolder=%s\r\nDisp=0\r\nScreens=%s\r\n' "$user" "$(winpath "$1")" "$2" \
    >"$work/run/KIVO.INI"
}

change() { measure scripts/screens-server.sh run "$state" wine "$work/run/kivoshow.exe"; }

# shapes_case LABEL LANDSCAPE PORTRAIT
shapes_case() {
  local dir
  dir=$(folder shapes-pictures "$2" "$3")
  : >"$work/one.txt"
  : >"$work/each.txt"
  for screens in 1 2; do
    configure "$dir" "$screens"
    first=$(change)
    echo "  first change under Screens $screens: ${first%% *} s"
  done
  for _ in $(seq "$changes"); do
    configure "$dir" 1
    change >>"$work/one.txt"
    configure "$dir" 2
    change >>"$work/each.txt"
  done
  awk -v l="$1" -v one="$(median_time "$work/one.txt")" -v each="$(median_time "$work/each.txt")" \
    'BEGIN {
    printf "%s\n", l
    printf "  Screens 1, one picture everywhere              %6.3f s\n", one
    printf "  Screens 2, each monitor a picture of its shape %6.3f s\n", each
    printf "  ratio %.2f (goal at most 1.25)\n", each / one }'
}

shapes_case "Rare shape: 900 landscape and 100 portrait pictures" 900 100
shapes_case "Missing shape: 1000 landscape pictures, no portrait one" 1000 0
