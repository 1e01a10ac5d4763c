#!/usr/bin/env bash
# Sets everything up, then builds and runs every test: the Windows build and its
# packages under wine, the native sanitizer build of the pure rules, the i686
# compile check, and the clang build with its unit tests under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
cmake --preset mingw
cmake --build --preset mingw -j "$jobs"
cmake --preset mingw-i686
cmake --build --preset mingw-i686 -j "$jobs"
cmake --preset clang
cmake --build --preset clang -j "$jobs"
cmake --preset native-asan
cmake --build --preset native-asan -j "$jobs"

ctest --preset native-asan -j "$jobs"
ctest --preset clang -j "$jobs"
ctest --preset mingw -j "$jobs"
