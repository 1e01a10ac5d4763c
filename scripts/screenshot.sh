# Shared by the screenshot scripts: a Japanese wine prefix that draws on an X
# screen, and the picture of one program's window on a square Xvfb desktop.
# Source it from the repository's root after setting shot (a scratch folder).

# shot_prefix [LOCALE]: makes (once) and selects the prefix of that locale,
# $shot/wineprefix for Japanese (the default), $shot/wineprefix-LANG otherwise:
# wine chooses the dialog fonts when it makes a prefix, by its locale.
shot_prefix() {
  local locale=${1:-ja_JP.UTF-8} suffix=
  [ "$locale" = ja_JP.UTF-8 ] || suffix=-${locale%%.*}
  mkdir -p "$shot"
  # No null driver here: the window must be drawn. No menu entries on the host either.
  export WINEPREFIX=$shot/wineprefix$suffix WINEDEBUG=-all LC_ALL=$locale
  export WINEDLLOVERRIDES=winemenubuilder.exe=d
  [ -f "$WINEPREFIX/system.reg" ] && return
  wineboot -i >"$shot/wine.log" 2>&1
  # The Japanese system's dialog font is proportional; IPA's proportional Gothic stands in.
  # Other systems draw dialogs in Tahoma: Wine's own, below.
  if [ -z "$suffix" ]; then
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d IPAPGothic /f \
      >>"$shot/wine.log" 2>&1
  fi
  # Wine's Tahoma and the caption buttons' Marlett (fonts-wine); wine reads them
  # from the prefix's font folder.
  cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
    /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  wineserver -w
}

# shot_window OUTPUT.png PROGRAM: runs the program on a virtual desktop under
# Xvfb (SHOT_SIZE pixels square, 640 unless set), and saves what it shows,
# trimmed of the desktop around it.
shot_window() {
  local output=$1 program=$2 size=${SHOT_SIZE:-640}
  Xvfb -displayfd 3 -screen 0 ${size}x${size}x24 -nolisten tcp 3>"$shot/display" >"$shot/xvfb.log" 2>&1 &
  xvfb=$!
  trap 'wineserver -k >/dev/null 2>&1 || true; kill $xvfb 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -s "$shot/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$shot/display")
  wine explorer /desktop=Kivorama,${size}x${size} "$program" >>"$shot/wine.log" 2>&1 &
  sleep 6
  import -display "$DISPLAY" -window root "$shot/screen.png"
  # The desktop's colour, taken from a corner the window leaves free, is trimmed away.
  local desktop
  desktop=$(convert "$shot/screen.png" -format "%[pixel:p{$((size - 1)),$((size - 1))}]" info:)
  mkdir -p "$(dirname "$output")"
  convert "$shot/screen.png" -bordercolor "$desktop" -border 1 -trim +repage "$output"
  identify "$output"
}
