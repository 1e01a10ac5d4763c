#!/usr/bin/env bash
# Starts the installer under wine on Xvfb, in Japanese and in English, and saves
# its first page as docs/installer.png and docs/installer-en.png. Needs the
# packages (scripts/package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
setup=$(ls dist/Kivorama-*-setup.exe 2>/dev/null | head -n 1)
[ -n "$setup" ] || { echo "run scripts/package.sh first" >&2; exit 1; }

shot=$PWD/build/shot-installer
. scripts/screenshot.sh
# The welcome page only: nothing is installed while it is shown. A subshell each,
# so that each shot's X server and wineserver end with it.
shot_prefix
(shot_window docs/installer.png "$PWD/$setup")
shot_prefix en_US.UTF-8
(shot_window docs/installer-en.png "$PWD/$setup")
