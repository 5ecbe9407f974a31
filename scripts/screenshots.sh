#!/bin/sh
# Renders the home screen and every page it can open offscreen at the
# 272 x 480 screen size and writes the pictures to <build>/screenshots/mainwindow/
# and, for the control menu and its pages, <build>/screenshots/control/.
# Usage: scripts/screenshots.sh [build-dir]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$repo/build"}
cmake -S "$repo" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target test_mainwindow test_control
for program in mainwindow control; do
  out="$build/screenshots/$program"
  mkdir -p "$out"
  SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=offscreen "$build/tests/test_$program" --gtest_filter='Screenshots.*'
  echo "screenshots in $out"
done
