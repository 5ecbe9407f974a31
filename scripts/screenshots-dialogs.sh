#!/bin/sh
# Renders every message dialog and the on-screen keyboard offscreen at the
# 272 x 480 screen size and writes the pictures to <build>/screenshots/.
# Usage: scripts/screenshots-dialogs.sh [build-dir]
set -eu
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$repo/build"}
cmake -S "$repo" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target test_dialogs
out="$build/screenshots"
mkdir -p "$out"
SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=offscreen "$build/tests/test_dialogs" --gtest_filter='Screenshots.*'
echo "screenshots in $out"
