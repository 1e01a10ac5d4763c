#!/usr/bin/env bash
# Shows kivoconf's dialog with sample settings under wine on Xvfb, in code page
# 932, and saves a screenshot of it as docs/kivoconf.png. Needs a built
# build/mingw/config/kivoconf.exe (cmake --preset mingw && cmake --build --preset mingw).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$PWD/build/mingw/config/kivoconf.exe
[ -f "$exe" ] || { echo "build kivoconf.exe first" >&2; exit 1; }

shot=$PWD/build/shot
. scripts/screenshot.sh
shot_prefix
mkdir -p "$shot/app"
cp "$exe" "$shot/app/"
user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
# The settings file holds ANSI text: the Japanese folder name in code page 932.
printf '[%s]\r\nFolder=C:\\users\\Public\\Pictures\\壁紙\r\nDisp=0\r\nRule=1\r\nSmall=1\r\nMiddle=3\r\nBig=4\r\nBigger=2\r\nDLSC=0\r\nAutoDesktopColor=1\r\n' \
  "$user" | iconv -f UTF-8 -t CP932 >"$shot/app/KIVO.INI"

shot_window docs/kivoconf.png "$shot/app/kivoconf.exe"
