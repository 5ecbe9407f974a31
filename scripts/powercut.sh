#!/usr/bin/env bash
# Runs every power-cut test (every test whose name holds "PowerCut") of an
# existing build with 200 kills per writer instead of the short CI count.
# Builds nothing: build the test programs first.
#
#   scripts/powercut.sh [build-dir]      (default: build)
#
# Each power-cut test kills a child process that writes one file of the
# machine in a loop (SIGKILL at random moments) and checks after every kill
# that the file holds the old or the new content whole: never mixed, empty
# or partial. POWERCUT_KILLS set in the environment overrides the count.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${1:-build}
if [ ! -f "$BUILD_DIR/CTestTestfile.cmake" ]; then
  echo "powercut.sh: no configured build in '$BUILD_DIR' (build the test programs first)" >&2
  exit 2
fi

export POWERCUT_KILLS=${POWERCUT_KILLS:-200}
echo "== Power-cut tests in $BUILD_DIR, $POWERCUT_KILLS kills per writer =="
# One test at a time: each already keeps a writer and its killer busy.
ctest --test-dir "$BUILD_DIR" -R PowerCut --no-tests=error --output-on-failure
