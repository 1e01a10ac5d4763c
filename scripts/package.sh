#!/usr/bin/env bash
# Sets everything up, builds the x86_64 release and writes the two packages into
# dist/: Kivorama-<version>-setup.exe (the per-user installer) and
# Kivorama-<version>-win64.zip (the portable folder).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

cmake --preset mingw
cmake --build --preset mingw --target packages -j "$(nproc)"
# The build's own folder holds exactly this version's two packages.
rm -rf dist
cp -r build/mingw/installer/dist dist
ls -l dist
