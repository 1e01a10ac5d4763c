#!/usr/bin/env bash
# An X server with several monitors for the tests of several screens: Xorg with
# the dummy video driver on a free display, and a Wine prefix of its own that
# uses Wine's X11 driver on it.
# Usage: screens-server.sh start|stop STATE
#        screens-server.sh run STATE COMMAND...   (COMMAND with DISPLAY and WINEPREFIX set)
set -eu
action=$1
state=$2
shift 2
export WINEPREFIX=$state/prefix
export WINEDEBUG=-all
log=$state/log
case "$action" in
  start)
    mkdir -p "$state"
    if [ -f "$state/xorg.pid" ] && kill -0 "$(cat "$state/xorg.pid")" 2>/dev/null; then
      kill "$(cat "$state/xorg.pid")" || true
    fi
    cat >"$state/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 262144
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 4096 2048
  EndSubSection
EndSection
CONF
    rm -f "$state/display"
    # -displayfd picks a free display and writes its number once the server listens.
    Xorg -displayfd 3 -config "$state/xorg.conf" -noreset -nolisten tcp \
      -logfile "$state/xorg.log" 3>"$state/display" >>"$log" 2>&1 &
    echo $! >"$state/xorg.pid"
    for _ in $(seq 100); do
      [ -s "$state/display" ] && break
      sleep 0.1
    done
    export DISPLAY=:$(tr -d '\n' <"$state/display")
    for _ in $(seq 100); do
      xdpyinfo >/dev/null 2>&1 && break
      sleep 0.1
    done
    xdpyinfo >/dev/null
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i >>"$log" 2>&1
      wineserver -w
    fi
    wineserver -p >>"$log" 2>&1 || true
    wine cmd /c exit >>"$log" 2>&1
    ;;
  stop)
    wineserver -k >>"$log" 2>&1 || true
    if [ -f "$state/xorg.pid" ]; then
      kill "$(cat "$state/xorg.pid")" 2>/dev/null || true
      rm -f "$state/xorg.pid"
    fi
    ;;
  run)
    export DISPLAY=:$(tr -d '\n' <"$state/display")
    exec "$@"
    ;;
esac
