#!/usr/bin/env bash
# Starts the installer under wine on Xvfb, in Japanese, and saves its first page
# as docs/installer.png. Needs the packages (scripts/package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
setup=$(ls dist/Kivorama-*-setup.exe 2>/dev/null | head -n 1)
[ -n "$setup" ] || { echo "run scripts/package.sh first" >&2; exit 1; }

shot=$PWD/build/shot-installer
mkdir -p "$shot"
# A prefix of its own that draws on the X screen and makes no menu entries on the host.
export WINEPREFIX=$shot/wineprefix WINEDEBUG=-all LC_ALL=ja_JP.UTF-8
export WINEDLLOVERRIDES=winemenubuilder.exe=d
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

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$shot/display" >"$shot/xvfb.log" 2>&1 &
xvfb=$!
trap 'wineserver -k >/dev/null 2>&1 || true; kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$shot/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$shot/display")

# The welcome page only: nothing is installed while it is shown.
wine explorer /desktop=Kivorama,640x480 "$PWD/$setup" >>"$shot/wine.log" 2>&1 &
sleep 6
import -display "$DISPLAY" -window root "$shot/screen.png"
desktop=$(convert "$shot/screen.png" -format '%[pixel:p{639,479}]' info:)
mkdir -p docs
convert "$shot/screen.png" -bordercolor "$desktop" -border 1 -trim +repage docs/installer.png
identify docs/installer.png
