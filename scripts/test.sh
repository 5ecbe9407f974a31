#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in a normal
# build and once under AddressSanitizer + UndefinedBehaviorSanitizer; compiles
# the device build; runs the threaded parts under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

JOBS=$(nproc)

# The four builds share one compiler cache; paths are taken relative to the
# checkout so a fresh clone elsewhere still finds earlier results.
CMAKE_CACHE_ARGS=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  CMAKE_CACHE_ARGS=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

echo "== Build and test =="
cmake -S . -B build "${CMAKE_CACHE_ARGS[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS"
ctest --test-dir build -j"$JOBS" --output-on-failure

echo "== Device build (compiles the code paths of the printer itself) =="
cmake -S . -B build-device "${CMAKE_CACHE_ARGS[@]}" -DDEVICE_BUILD=ON -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF
cmake --build build-device -j"$JOBS"

echo "== Build and test under AddressSanitizer + UndefinedBehaviorSanitizer =="
cmake -S . -B build-asan "${CMAKE_CACHE_ARGS[@]}" -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address,undefined -DBUILD_BENCHMARKS=OFF
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j"$JOBS" --output-on-failure

echo "== Threaded parts under ThreadSanitizer =="
TSAN_TESTS=(test_serial test_commands test_streamer test_files test_log test_config test_buzzer
            test_printserver test_hotplug test_usb test_mainwindow test_control test_update test_wifi
            test_browser test_filament test_levelling test_setup test_presets)
cmake -S . -B build-tsan "${CMAKE_CACHE_ARGS[@]}" -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=thread -DBUILD_BENCHMARKS=OFF
cmake --build build-tsan -j"$JOBS" --target "${TSAN_TESTS[@]}"
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/tsan.supp" \
  ctest --test-dir build-tsan -j"$JOBS" --output-on-failure \
  -L "^($(IFS='|'; echo "${TSAN_TESTS[*]}"))\$"
