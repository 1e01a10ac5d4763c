#!/usr/bin/env bash
# Measures kivoshow's random change on a generated picture library under wine:
# the folder walk against a bare recursive FindFirstFileA walk of the same tree,
# alone and end to end, at the full and at half the tree's size.
# Usage: bench/scan.sh [--shuffle-only] [--ab OTHER_BUILD_DIR] [--pairs N] [--ab-only] [ROUNDS]
#   (ROUNDS default 5)
#   --ab also runs this build's ListImages and kivoshow (A) against another
#   build's (B: its bench/scan_walk.exe and runner/kivoshow.exe) on the full tree,
#   pair by pair, in turn first, N pairs (default 15), and reports the medians
#   and the median A/B ratios of wall and CPU time; --ab-only skips the rest.
#   The shuffle row (alone with --shuffle-only): a change with Shuffle 1 against
#   the same change with Shuffle 0, N pairs, over 100000 pictures of which the
#   list takes 32766, each run starting from a history file at its cap.
set -euo pipefail
cd "$(dirname "$0")/.."
shuffle_only=
if [ "${1:-}" = --shuffle-only ]; then
  shuffle_only=1
  shift
fi
. bench/common.sh
ab_options 15 "$@"
rounds=${rest[0]:-5}
bench_build kivoshow scan_walk
bench_prefix

# make_tree DIR GROUPS: GROUPS folders of 99 subfolders each (100 folders a group),
# 20 files in every folder, one in five a small JPEG; made once.
make_tree() {
  local dir=$1 groups=$2
  [ -f "$dir.done" ] && return
  rm -rf "$dir"
  mkdir -p "$dir"
  (
    cd "$dir"
    local g s
    for g in $(seq -w 1 "$groups"); do
      echo "g$g"
      for s in $(seq -w 1 99); do echo "g$g/s$s"; done
    done >folders.lst
    xargs mkdir -p <folders.lst
    awk '{ for (i = 0; i < 20; i++) printf "%s/n%02d.%s\n", $0, i, (i % 5 ? "txt" : "jpg") }' \
      folders.lst >files.lst
    grep -v '\.jpg$' files.lst | xargs touch
    convert -size 16x16 xc:steelblue tiny.jpg
    grep '\.jpg$' files.lst | xargs -n 500 sh -c 'tee "$@" <tiny.jpg >/dev/null' tee
    rm folders.lst files.lst tiny.jpg
  )
  touch "$dir.done"
}

user=$(wine_user)

# walk_case LABEL DIR: the four timings on one tree, with their ratios.
walk_case() {
  local label=$1 dir=$2 tree
  tree=$(winpath "$dir")
  printf '[%s]\r\nFolder=%s\r\nDisp=0\r\nRule=0\r\n' "$user" "$tree" >"$work/run/KIVO.INI"
  local f
  for f in bare list apply kivo; do : >"$work/$f.txt"; done
  wine "$work/run/scan_walk.exe" bare "$tree" >/dev/null  # warm the caches
  for _ in $(seq "$rounds"); do
    measure wine "$work/run/scan_walk.exe" bare "$tree" >>"$work/bare.txt"
    measure wine "$work/run/scan_walk.exe" list "$tree" >>"$work/list.txt"
    measure wine "$work/run/scan_walk.exe" bare-apply "$tree" >>"$work/apply.txt"
    measure wine "$work/run/kivoshow.exe" >>"$work/kivo.txt"
  done
  local pictures
  pictures=$(wine "$work/run/scan_walk.exe" list "$tree" | tr -d '\r')
  awk -v l="$label" -v n="$pictures" \
      -v bt="$(median_time "$work/bare.txt")" -v lt="$(median_time "$work/list.txt")" \
      -v at="$(median_time "$work/apply.txt")" -v kt="$(median_time "$work/kivo.txt")" \
      -v km="$(median_mib "$work/kivo.txt")" -v am="$(median_mib "$work/apply.txt")" 'BEGIN {
    printf "%s, %d pictures found\n", l, n
    printf "  walk alone:  bare %6.2f s   ListImages %6.2f s   ratio %.2f\n", bt, lt, lt / bt
    printf "  end to end:  bare walk + apply %6.2f s %6.1f MiB   kivoshow %6.2f s %6.1f MiB   ratio %.2f\n",
      at, am, kt, km, kt / at }'
  echo "$(median_time "$work/list.txt")" >"$work/$label.walk"
}

full=$work/tree-100000
half=$work/tree-50000
make_tree "$full" 50
make_tree "$half" 25
if [ -z "$ab_only" ] && [ -z "$shuffle_only" ]; then
  echo "medians of $rounds runs under wine; each process includes wine's start-up"
  walk_case "100000 files in 5000 folders" "$full"
  walk_case "50000 files in 2500 folders" "$half"
  awk -v f="$(cat "$work/100000 files in 5000 folders.walk")" \
      -v h="$(cat "$work/50000 files in 2500 folders.walk")" \
      'BEGIN { printf "growth: ListImages on the full tree takes %.2f times the half tree'"'"'s time\n", f / h }'
fi

# ab_pair I PROGRAM ARGS...: one run of A's and one of B's PROGRAM, in the order
# given by the pair's number I; prints "a_seconds b_seconds a_cpu b_cpu".
ab_pair() {
  local i=$1 a b
  shift
  in_turn "$i" ab_side "$@"
  echo "${a%% *} ${b%% *} ${a##* } ${b##* }"
}
ab_side() {  # ab_side SIDE PROGRAM ARGS...
  local side=$1 program=$2
  shift 2
  measure wine "$work/run-$side/$program" "$@"
}

# ab_report LABEL FILE: the medians of A and B and of the ratios A/B, wall and CPU.
ab_report() {
  local wall cpu
  wall=$(awk '{ print $1 / $2 }' "$2" | median)
  cpu=$(awk '{ print $3 / $4 }' "$2" | median)
  awk -v l="$1" -v w="$wall" -v c="$cpu" -v n="$(wc -l <"$2")" \
      -v a="$(cut -d' ' -f1 "$2" | median)" -v b="$(cut -d' ' -f2 "$2" | median)" \
      -v ac="$(cut -d' ' -f3 "$2" | median)" -v bc="$(cut -d' ' -f4 "$2" | median)" 'BEGIN {
    printf "  %-20s wall A %5.2f s B %5.2f s, A/B %.3f   CPU A %5.2f s B %5.2f s, A/B %.3f   (%d pairs)\n",
      l, a, b, w, ac, bc, c, n }'
}

if [ -n "$other" ] && [ -z "$shuffle_only" ]; then
  mkdir -p "$work/run-a" "$work/run-b"
  cp "$work/run/scan_walk.exe" "$work/run/kivoshow.exe" "$work/run-a/"
  cp "$other/bench/scan_walk.exe" "$other/runner/kivoshow.exe" "$work/run-b/"
  tree=$(winpath "$full")
  printf '[%s]\r\nFolder=%s\r\nDisp=0\r\nRule=0\r\n' "$user" "$tree" >"$work/run-a/KIVO.INI"
  cp "$work/run-a/KIVO.INI" "$work/run-b/KIVO.INI"
  : >"$work/ab-list.txt"
  : >"$work/ab-kivo.txt"
  for i in $(seq "$pairs"); do
    ab_pair "$i" scan_walk.exe list "$tree" >>"$work/ab-list.txt"
    ab_pair "$i" kivoshow.exe >>"$work/ab-kivo.txt"
  done
  echo "this build (A) against $other (B), 100000 files in 5000 folders:"
  ab_report "ListImages alone" "$work/ab-list.txt"
  ab_report "kivoshow end to end" "$work/ab-kivo.txt"
fi

# make_pictures DIR: 50 folders of 100 subfolders of 20 pictures each, links to
# one small JPEG per folder of the top (a file takes so many links only): 100000
# pictures, of which the walk lists the first 32766. Made once.
make_pictures() {
  local dir=$1
  [ -f "$dir.done" ] && return
  rm -rf "$dir" "$dir.sources"
  mkdir -p "$dir" "$dir.sources"
  convert -size 16x16 xc:steelblue "$dir.sources/tiny.jpg"
  python3 - "$dir" <<'PY'
import os, shutil, sys
top = sys.argv[1]
for g in range(1, 51):
    source = f"{top}.sources/g{g:02}.jpg"
    shutil.copy(f"{top}.sources/tiny.jpg", source)
    for s in range(1, 101):
        folder = f"{top}/g{g:02}/s{s:03}"
        os.makedirs(folder)
        for i in range(20):
            os.link(source, f"{folder}/p{i:02}.jpg")
PY
  touch "$dir.done"
}

if [ -z "$ab_only" ]; then
  pictures=$work/pictures-100000
  make_pictures "$pictures"
  tree=$(winpath "$pictures")
  mkdir -p "$work/run-s0" "$work/run-s1"
  cp "$work/run/kivoshow.exe" "$work/run-s0/"
  cp "$work/run/kivoshow.exe" "$work/run-s1/"
  printf '[%s]\r\nFolder=%s\r\nDisp=0\r\nRule=0\r\n' "$user" "$tree" >"$work/run-s0/KIVO.INI"
  printf '[%s]\r\nFolder=%s\r\nDisp=0\r\nRule=0\r\nShuffle=1\r\n' "$user" "$tree" \
    >"$work/run-s1/KIVO.INI"
  listed=$(wine "$work/run/scan_walk.exe" fill-history "$tree" | tr -d '\r')
  history=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/Kivorama/History.dat' | head -1)
  cp "$history" "$work/history-at-cap"
  # s_pair I: one run with Shuffle 1 and one with Shuffle 0, in turn first, each
  # from the history at its cap; prints "s1_seconds s0_seconds s1_cpu s0_cpu".
  s_pair() {
    local a b
    in_turn "$1" s_side
    echo "${a%% *} ${b%% *} ${a##* } ${b##* }"
  }
  s_side() {  # s_side SIDE: a with Shuffle 1, b with Shuffle 0
    local shuffle=1
    [ "$1" = b ] && shuffle=0
    cp "$work/history-at-cap" "$history"
    measure wine "$work/run-s$shuffle/kivoshow.exe"
  }
  : >"$work/shuffle.txt"
  for i in $(seq "$pairs"); do s_pair "$i" >>"$work/shuffle.txt"; done
  cp "$work/history-at-cap" "$history"
  wine "$work/run-s1/kivoshow.exe"
  echo "shuffle, 100000 pictures, $listed listed, the history at its cap ($(stat -c %s "$work/history-at-cap") bytes before, $(stat -c %s "$history") after a change):"
  ab_report "Shuffle 1 (A) / 0 (B)" "$work/shuffle.txt"
fi
