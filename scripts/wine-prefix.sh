#!/usr/bin/env bash
# Makes (once) and starts the Wine prefix of a test run: headless null driver,
# a persistent wineserver, every output to files so no pipe is held open.
# Usage: wine-prefix.sh start PREFIX [DPI] | stop PREFIX
# With DPI, the prefix's session starts at that logical resolution.
set -eu
action=$1
export WINEPREFIX=$2
dpi=${3:-}
export WINEDEBUG=-all
log="$WINEPREFIX.log"
case "$action" in
  start)
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      mkdir -p "$WINEPREFIX"
      wineboot -i >>"$log" 2>&1
      # Without an X display, only the null driver lets windows and message boxes exist.
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$log" 2>&1
      wineserver -w
    fi
    # Japanese dialogs are measured in a proportional font, as Windows' MS UI Gothic
    # is; without it fontconfig picks a fixed-pitch one. Set on every start, so
    # that a prefix made before this line gets it too.
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d IPAPGothic /f \
      >>"$log" 2>&1
    # Wine's own Tahoma (the dialog font of every language but Japanese, whose
    # widths match Windows' Tahoma) and Marlett (the caption buttons), from
    # fonts-wine: this Wine reads fonts from the prefix's font folder, not from its own.
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
      /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    if [ -n "$dpi" ]; then
      # Windows, like Wine 10, fixes a monitor's resolution when the session
      # starts: write it, then start the session anew.
      wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >>"$log" 2>&1
      wineserver -k >>"$log" 2>&1 || true
      wineserver -w
    fi
    # Persistent for the run; an already running server of this prefix is kept.
    wineserver -p >>"$log" 2>&1 || true
    # Starts the prefix's services and desktop process with their output in the log.
    wine cmd /c exit >>"$log" 2>&1
    ;;
  stop)
    wineserver -k >>"$log" 2>&1 || true
    ;;
esac
