#!/usr/bin/env bash
# Takes the pictures of the pages and dialogs as the screen shows them: runs
# the tests named Screenshots* of every test program (or of the programs
# named) on a virtual X server of the device's 272 x 480 size, where windows
# cover one another as on the device. The tests grab the whole screen and
# write the pictures to <build>/screenshots/<area>/, or below SCREENSHOT_ROOT
# when it is set.
# Usage: scripts/screenshots.sh [build-dir] [test_program ...]
# SCREENSHOT_FILTER narrows the tests (a gtest filter, default Screenshots*);
# SCREENSHOT_LANGUAGES=german,thai narrows the languages of the language pictures.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$repo/build"}
[ $# -gt 0 ] && shift
jobs=${JOBS:-$(nproc)}

cmake -S "$repo" -B "$build" >/dev/null
if [ $# -gt 0 ]; then
  programs=("$@")
  cmake --build "$build" -j"$jobs" --target "${programs[@]}"
else
  cmake --build "$build" -j"$jobs"
  programs=()
  for p in "$build"/tests/test_*; do
    [ -f "$p" ] && [ -x "$p" ] && programs+=("$(basename "$p")")
  done
fi

# A virtual X server on a free display number, ended by its process id.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 272x480x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$displayfile"' EXIT
# A hang guard only: a loaded machine may take seconds to start it.
for _ in $(seq 2400); do
  [ -s "$displayfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
[ -s "$displayfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
display=":$(head -n1 "$displayfile")"

status=0
for p in "${programs[@]}"; do
  DISPLAY=$display TEST_QPA_PLATFORM=xcb "$build/tests/$p" --gtest_filter="${SCREENSHOT_FILTER:-Screenshots*}" \
    --gtest_brief=1 >"$build/screenshots-$p.log" 2>&1 || {
    status=1
    echo "$p: screenshot tests failed, see $build/screenshots-$p.log" >&2
    grep -E -A8 '^\[  FAILED  \]|Failure$|^WATCHDOG' "$build/screenshots-$p.log" | head -n 60 >&2 || true
  }
done
echo "screenshots in ${SCREENSHOT_ROOT:-$build/screenshots}"
exit $status
