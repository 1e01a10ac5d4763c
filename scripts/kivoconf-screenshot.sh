#!/usr/bin/env bash
# Shows kivoconf's dialog with sample settings under wine on Xvfb, in code page
# 932, and saves a screenshot of it as docs/kivoconf.png. Needs a built
# build/mingw/config/kivoconf.exe (cmake --preset mingw && cmake --build --preset mingw).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$PWD/build/mingw/config/kivoconf.exe
[ -f "$exe" ] || { echo "build kivoconf.exe first" >&2; exit 1; }

shot=$PWD/build/shot
mkdir -p "$shot/app"
# A prefix of its own: it must draw on the X screen, so no null driver here.
export WINEPREFIX=$shot/wineprefix WINEDEBUG=-all LC_ALL=ja_JP.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >"$shot/wine.log" 2>&1
  # The Japanese system's dialog font is proportional; IPA's proportional Gothic stands in.
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d IPAPGothic /f \
    >>"$shot/wine.log" 2>&1
  # The caption buttons' glyphs (fonts-wine); wine reads them from the prefix's font folder.
  if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  wineserver -w
fi

cp "$exe" "$shot/app/"
user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
# The settings file holds ANSI text: the Japanese folder name in code page 932.
printf '[%s]\r\nFolder=C:\\users\\Public\\Pictures\\壁紙\r\nDisp=0\r\nRule=1\r\nSmall=1\r\nMiddle=3\r\nBig=4\r\nBigger=2\r\nDLSC=0\r\nAutoDesktopColor=1\r\n' \
  "$user" | iconv -f UTF-8 -t CP932 >"$shot/app/KIVO.INI"

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$shot/display" >"$shot/xvfb.log" 2>&1 &
xvfb=$!
trap 'wineserver -k >/dev/null 2>&1 || true; kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$shot/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$shot/display")

wine explorer /desktop=Kivorama,640x480 "$shot/app/kivoconf.exe" >>"$shot/wine.log" 2>&1 &
sleep 6
import -display "$DISPLAY" -window root "$shot/screen.png"
# The dialog alone: the desktop's colour, taken from a corner the dialog leaves free, is trimmed away.
desktop=$(convert "$shot/screen.png" -format '%[pixel:p{639,479}]' info:)
mkdir -p docs
convert "$shot/screen.png" -bordercolor "$desktop" -border 1 -trim +repage docs/kivoconf.png
identify docs/kivoconf.png
