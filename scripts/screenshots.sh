#!/bin/sh
# Renders the home screen and every page it can open offscreen at the
# 272 x 480 screen size and writes the pictures to <build>/screenshots/<program>/.
# Usage: scripts/screenshots.sh [build-dir]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$repo/build"}
cmake -S "$repo" -B "$build" >/dev/null
programs="mainwindow filament levelling"
for p in $programs; do
  cmake --build "$build" -j"$(nproc)" --target "test_$p"
done
for p in $programs; do
  out="$build/screenshots/$p"
  mkdir -p "$out"
  SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=offscreen "$build/tests/test_$p" --gtest_filter='Screenshots.*'
  echo "screenshots in $out"
done
