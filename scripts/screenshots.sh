#!/bin/sh
# Renders the home screen and every page it can open offscreen at the
# 272 x 480 screen size and writes the pictures to <build>/screenshots/mainwindow/.
# Usage: scripts/screenshots.sh [build-dir]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$repo/build"}
cmake -S "$repo" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target test_mainwindow
out="$build/screenshots/mainwindow"
mkdir -p "$out"
SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=offscreen "$build/tests/test_mainwindow" --gtest_filter='Screenshots.*:WifiPageTest.Screenshots'
echo "screenshots in $out"
