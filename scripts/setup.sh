#!/usr/bin/env bash
# Installs what building, testing, packaging and the demo need on Debian (12 or later),
# and the locales whose code pages and UI languages the tests run under.
set -euo pipefail

packages=(
  cmake ninja-build googletest
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-x86-64-dev mingw-w64-i686-dev
  wine wine64
  locales xvfb xauth x11-apps imagemagick fonts-ipafont-gothic
  libjpeg-turbo-progs time
  nsis zip unzip
  fonts-wine
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils
  clang lld
  # The sanitizer build's compiler, whose runtime comes with it (clang's does not),
  # and chattr, with which the tests make a file that even root cannot change.
  g++ e2fsprogs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The locales that the tests run under: Japanese (code page 932), English and
# German (1252, English texts), Hindi (code page 65001). Wine falls back to
# English for a locale that was not generated.
locales=(ja_JP en_US de_DE hi_IN)
missing_locales=()
for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qi "^$l\.utf-\?8\$" || missing_locales+=("$l")
done
if [ ${#missing_locales[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  for l in "${missing_locales[@]}"; do
    $sudo sed -i "s/^# *$l.UTF-8 UTF-8/$l.UTF-8 UTF-8/" /etc/locale.gen
    grep -q "^$l.UTF-8 UTF-8" /etc/locale.gen || echo "$l.UTF-8 UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  done
  $sudo locale-gen >/dev/null
fi
