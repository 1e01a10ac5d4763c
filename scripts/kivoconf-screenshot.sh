#!/usr/bin/env bash
# Shows kivoconf's dialog with sample settings under wine on Xvfb, in Japanese
# (code page 932) and in English, and saves screenshots of it as
# docs/kivoconf.png and docs/kivoconf-en.png. Needs a built
# build/mingw/config/kivoconf.exe and build/mingw/runner/kivoshow.exe
# (cmake --preset mingw && cmake --build --preset mingw).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$PWD/build/mingw/config/kivoconf.exe
runner=$PWD/build/mingw/runner/kivoshow.exe
[ -f "$exe" ] && [ -f "$runner" ] || { echo "build kivoconf.exe and kivoshow.exe first" >&2; exit 1; }

shot=$PWD/build/shot
# The English dialog is wider than the 640 pixels of the other shots.
export SHOT_SIZE=840
. scripts/screenshot.sh

# shot_change FOLDER PICTURE APP: kivoshow of APP applies a small picture made
# in FOLDER, so that the history names it on the line "Now showing", with the
# null driver (no screen); the desktop then forgets the wallpaper and its
# colour, so that the shot shows the dialog on a plain desktop.
shot_change() {
  local folder=$1 picture=$2 app=$3 unix
  unix=$WINEPREFIX/drive_c/${folder#C:\\}
  unix=${unix//\\//}
  mkdir -p "$unix"
  convert -size 32x24 gradient:'#f4a460-#4682b4' "$unix/$picture"
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$shot/wine.log" 2>&1
  wine "$app/kivoshow.exe" "$folder\\$picture" >>"$shot/wine.log" 2>&1
  wine reg delete 'HKCU\Software\Wine\Drivers' /v Graphics /f >>"$shot/wine.log" 2>&1
  wine reg add 'HKCU\Control Panel\Desktop' /v Wallpaper /d '' /f >>"$shot/wine.log" 2>&1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
}

# dialog_shot LOCALE CODEPAGE FOLDER PICTURE OUTPUT: the dialog of that UI
# language in a prefix of its own, with a settings file that holds the folder in
# the ANSI code page, as kivoconf writes it, and the picture of that folder shown.
dialog_shot() {
  local locale=$1 codepage=$2 folder=$3 picture=$4 output=$5
  local app=$shot/app-${locale%%.*} user
  shot_prefix "$locale"
  user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
  mkdir -p "$app"
  cp "$exe" "$runner" "$app/"
  printf '[%s]\r\nFolder=%s\r\nDisp=0\r\nRule=1\r\nSmall=1\r\nMiddle=3\r\nBig=4\r\nBigger=2\r\nDLSC=0\r\nAutoDesktopColor=1\r\nInterval=60\r\nAllPictures=1\r\nScreens=2\r\nShuffle=1\r\n' \
    "$user" "$folder" | iconv -f UTF-8 -t "$codepage" >"$app/KIVO.INI"
  shot_change "$folder" "$picture" "$app"
  # A subshell each, so that each shot's X server and wineserver end with it.
  (shot_window "$output" "$app/kivoconf.exe")
}

dialog_shot ja_JP.UTF-8 CP932 'C:\users\Public\Pictures\壁紙' '夕焼けの海.jpg' docs/kivoconf.png
dialog_shot en_US.UTF-8 CP1252 'C:\users\Public\Pictures\Wallpapers' 'Sunset over the sea.jpg' \
  docs/kivoconf-en.png
