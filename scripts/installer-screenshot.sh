#!/usr/bin/env bash
# Starts the installer under wine on Xvfb, in Japanese, and saves its first page
# as docs/installer.png. Needs the packages (scripts/package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
setup=$(ls dist/Kivorama-*-setup.exe 2>/dev/null | head -n 1)
[ -n "$setup" ] || { echo "run scripts/package.sh first" >&2; exit 1; }

shot=$PWD/build/shot-installer
. scripts/screenshot.sh
shot_prefix
# The welcome page only: nothing is installed while it is shown.
shot_window docs/installer.png "$PWD/$setup"
