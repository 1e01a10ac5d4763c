#!/usr/bin/env bash
# Shows kivoconf's dialog with sample settings under wine on Xvfb, in Japanese
# (code page 932) and in English, and saves screenshots of it as
# docs/kivoconf.png and docs/kivoconf-en.png. Needs a built
# build/mingw/config/kivoconf.exe (cmake --preset mingw && cmake --build --preset mingw).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$PWD/build/mingw/config/kivoconf.exe
[ -f "$exe" ] || { echo "build kivoconf.exe first" >&2; exit 1; }

shot=$PWD/build/shot
. scripts/screenshot.sh

# dialog_shot LOCALE CODEPAGE FOLDER OUTPUT: the dialog of that UI language in a
# prefix of its own, with a settings file that holds the folder in the ANSI code
# page, as kivoconf writes it.
dialog_shot() {
  local locale=$1 codepage=$2 folder=$3 output=$4
  local app=$shot/app-${locale%%.*} user
  shot_prefix "$locale"
  user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
  mkdir -p "$app"
  cp "$exe" "$app/"
  printf '[%s]\r\nFolder=%s\r\nDisp=0\r\nRule=1\r\nSmall=1\r\nMiddle=3\r\nBig=4\r\nBigger=2\r\nDLSC=0\r\nAutoDesktopColor=1\r\nInterval=60\r\nAllPictures=1\r\n' \
    "$user" "$folder" | iconv -f UTF-8 -t "$codepage" >"$app/KIVO.INI"
  # A subshell each, so that each shot's X server and wineserver end with it.
  (shot_window "$output" "$app/kivoconf.exe")
}

dialog_shot ja_JP.UTF-8 CP932 'C:\users\Public\Pictures\壁紙' docs/kivoconf.png
dialog_shot en_US.UTF-8 CP1252 'C:\users\Public\Pictures\Wallpapers' docs/kivoconf-en.png
