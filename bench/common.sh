# Shared by the benchmark scripts: the build, a wine prefix of their own, and
# the medians of timed runs. Source it from the repository's root.
build=build/mingw
work=$PWD/build/bench
mkdir -p "$work/run"
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all

# bench_build TARGET...: builds the targets and copies their programs into $work/run.
bench_build() {
  cmake --preset mingw >/dev/null
  cmake --build --preset mingw --target "$@" >/dev/null
  local target dir
  for target in "$@"; do
    dir=bench
    [ "$target" = kivoshow ] && dir=runner
    cp "$build/$dir/$target.exe" "$work/run/"
  done
}

# picture NAME WxH: a photo-like JPEG (or PNG, by NAME) in $work/pictures, made once.
picture() {
  local path=$work/pictures/$1
  mkdir -p "$work/pictures"
  [ -f "$path" ] || convert -size 600x400 plasma:fractal -seed 7 -resize "$2!" -quality 90 "$path"
  echo "$path"
}

# bench_screen WxH: an Xvfb screen of that size, and a prefix of its own with
# wine's X11 driver, for the runs that follow; both end with the script.
bench_screen() {
  export WINEPREFIX=$work/prefix-$1
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/xvfb.display" \
    >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  trap bench_screen_stop EXIT
  for _ in $(seq 100); do
    [ -s "$work/xvfb.display" ] && break
    sleep 0.1
  done
  export DISPLAY=:$(tr -d '\n' <"$work/xvfb.display")
  [ -f "$WINEPREFIX/system.reg" ] || { wineboot -i >>"$work/prefix.log" 2>&1; wineserver -w; }
  wineserver -p >>"$work/prefix.log" 2>&1 || true
  wine cmd /c exit >>"$work/prefix.log" 2>&1
}
bench_screen_stop() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
}

bench_prefix() {
  scripts/wine-prefix.sh start "$WINEPREFIX"
  trap 'scripts/wine-prefix.sh stop "$WINEPREFIX"' EXIT
}

# measure CMD...: prints "seconds kib cpu-seconds" of one run
measure() {
  /usr/bin/time -f '%e %M %U %S' -o "$work/time.txt" "$@" >/dev/null 2>&1
  awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }' "$work/time.txt"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# median_time FILE / median_mib FILE: of the lines "seconds kib" that measure wrote
median_time() { cut -d' ' -f1 "$1" | median; }
median_mib() { cut -d' ' -f2 "$1" | median | awk '{print $1 / 1024}'; }

wine_user() { wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r'; }
winpath() { echo "Z:${1//\//\\}"; }

# in_turn I RUN ARGS...: "RUN a ARGS..." and "RUN b ARGS...", A first in odd
# pairs I and B first in even ones, so that neither side always runs on a
# machine that the other has just warmed; their outputs go to $a and $b.
in_turn() {
  local i=$1 run=$2
  shift 2
  if [ $((i % 2)) = 1 ]; then
    a=$("$run" a "$@")
    b=$("$run" b "$@")
  else
    b=$("$run" b "$@")
    a=$("$run" a "$@")
  fi
}

# ab_options DEFAULT_PAIRS ARGS...: --ab OTHER, --pairs N and --ab-only into
# other (a full path), pairs and ab_only; the arguments after them go to rest.
ab_options() {
  pairs=$1 other= ab_only=
  shift
  while [ $# -gt 0 ]; do
    case $1 in
      --ab) other=$(realpath "$2"); shift 2 ;;
      --pairs) pairs=$2; shift 2 ;;
      --ab-only) ab_only=1; shift ;;
      *) break ;;
    esac
  done
  rest=("$@")
}
