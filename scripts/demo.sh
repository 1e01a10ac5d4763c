#!/usr/bin/env bash
# Sets everything up and runs kivoshow once on a sample picture under wine, in a
# virtual desktop on Xvfb; prints what changed and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target kivoshow -j "$(nproc)" >/dev/null

demo=$PWD/build/demo
mkdir -p "$demo/app" "$demo/pictures/travel"
export WINEPREFIX=$demo/wineprefix WINEDEBUG=-all
# A new prefix each time, so the demo starts from a desktop without wallpaper.
rm -rf "$WINEPREFIX"
wineboot -i >"$demo/wine.log" 2>&1

# A small sample picture folder.
[ -f "$demo/pictures/sunset.jpg" ] || {
  convert -size 320x200 gradient:'#ff8a00-#40006a' -quality 90 "$demo/pictures/sunset.jpg"
  convert -size 160x120 plasma:fractal -seed 3 "BMP3:$demo/pictures/travel/plasma.bmp"
  convert -size 200x150 radial-gradient:'#9be7ff-#003050' -quality 90 "$demo/pictures/travel/sea.jpg"
}
cp build/mingw/runner/kivoshow.exe "$demo/app/"
winpath() { echo "Z:${1//\//\\}"; }
user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
printf '[%s]\r\nFolder=%s\r\nDisp=1\r\nRule=0\r\nDLSC=0\r\nAutoDesktopColor=0\r\n' \
  "$user" "$(winpath "$demo/pictures")" >"$demo/app/KIVO.INI"

# Wine paints the wallpaper only in a virtual desktop, on a real (here virtual) X screen.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$demo/display" >"$demo/xvfb.log" 2>&1 &
xvfb=$!
trap 'wineserver -k >/dev/null 2>&1 || true; kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$demo/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$demo/display")
wine explorer /desktop=Kivorama,800x600 >>"$demo/wine.log" 2>&1 &
sleep 3

picture=$demo/pictures/travel/plasma.bmp
echo "kivoshow.exe $(winpath "$picture")"
wine explorer /desktop=Kivorama,800x600 "$demo/app/kivoshow.exe" "$(winpath "$picture")" >>"$demo/wine.log" 2>&1
sleep 3

echo
echo "Wallpaper file written:"
ls -l "$WINEPREFIX"/drive_c/users/*/Temp/_TEMPKV*.BMP
echo
echo "Registry, HKEY_CURRENT_USER\\Control Panel\\desktop:"
wine reg query 'HKCU\Control Panel\desktop' 2>/dev/null | grep -E 'Wallpaper|TileWallpaper|WallpaperStyle' | tr -d '\r'
import -display "$DISPLAY" -window root -crop 800x600+0+0 +repage "$demo/desktop.png"
echo
echo "Screenshot of the virtual desktop: $demo/desktop.png"
