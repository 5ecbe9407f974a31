#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in a normal
# build and once under AddressSanitizer + UndefinedBehaviorSanitizer; runs the
# threaded parts under ThreadSanitizer; cross-compiles for the printer's
# processor (32-bit ARM) the device build that ships.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

JOBS=$(nproc)

# The builds share one compiler cache. No compile command holds a path of the
# checkout (tests find their files at run time), paths are taken relative to
# it, and the build folder is left out of the key, so a fresh clone elsewhere
# still finds earlier results.
CMAKE_CACHE_ARGS=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  CMAKE_CACHE_ARGS=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Line tables (-g1) are all that backtraces and sanitizer reports read;
# full debug information doubles the compile time at -O2. gold links several
# times faster than the default linker, for the host and for armhf alike.
BUILD_ARGS=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG="-g1"
            -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold)

# Ninja where it is installed, unless a build folder was made by another
# generator (a developer's earlier build).
configure() {
  local dir=$1; shift
  local generator=()
  if command -v ninja >/dev/null 2>&1 &&
     { [ ! -f "$dir/CMakeCache.txt" ] || grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; }; then
    generator=(-G Ninja)
  fi
  cmake -S . -B "$dir" "${generator[@]}" "${CMAKE_CACHE_ARGS[@]}" "${BUILD_ARGS[@]}" "$@"
}

# Each stage says when it starts, in minutes and seconds since the start.
stage() {
  printf '== %s (at %d:%02d) ==\n' "$1" $((SECONDS / 60)) $((SECONDS % 60))
}

# Pictures are taken by scripts/screenshots.sh on a composing screen; under
# ctest those tests only skip, so the sanitizer runs leave them out.
NO_PICTURES='Screenshots*.'

# The sanitizer builds run most test programs whole, one process for all
# their tests (tests/CMakeLists.txt, TESTS_PER_PROGRAM), the rest one process
# per test. Runs the tests of build folder $1 without the tests named by the
# prefixes after "--" ('*' for any letters): ctest leaves out those that run
# alone, a gtest filter those inside a whole program. Arguments between the
# folder and "--" go to ctest.
run_tests_without() {
  local dir=$1; shift
  local ctest_args=()
  while [ "$1" != "--" ]; do ctest_args+=("$1"); shift; done
  shift
  local regex="" filter="" prefix r
  for prefix in "$@"; do
    r=${prefix//./\\.}; r=${r//\*/[A-Za-z]*}
    regex+="${regex:+|}^$r"
    filter+="${filter:+:}$prefix*"
  done
  GTEST_FILTER="-$filter" ctest --test-dir "$dir" -j"$JOBS" --output-on-failure -E "$regex" "${ctest_args[@]}"
}

# The builds after the first run in the background at the lowest priority
# while the tests of the previous one run: tests mostly wait (on the
# simulated board, on timers), and a build takes what they leave. Each
# background build's output is shown when it is waited for. Job control puts
# every background build in its own process group, ended with the script.
set -m
LOGS=$PWD/build-logs
mkdir -p "$LOGS"
declare -A BACKGROUND=()
cleanup() {
  for pid in "${BACKGROUND[@]}"; do
    kill -- "-$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT
in_background() {
  ( renice -n 19 -p "$BASHPID" >/dev/null; "$1" ) >"$LOGS/$1.log" 2>&1 &
  BACKGROUND[$1]=$!
}
finish() {
  local status=0
  wait "${BACKGROUND[$1]}" || status=$?
  unset "BACKGROUND[$1]"
  cat "$LOGS/$1.log"
  if [ "$status" -ne 0 ]; then
    echo "$1 failed (status $status)" >&2
    exit "$status"
  fi
}

build_asan() {
  stage "Build under AddressSanitizer + UndefinedBehaviorSanitizer"
  configure build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address,undefined -DBUILD_BENCHMARKS=OFF \
    -DTESTS_PER_PROGRAM=ON
  cmake --build build-asan -j"$JOBS"
}

# Under ThreadSanitizer, whole slicer files streamed to the board meet the
# same threads as the streamer's short jobs, only for minutes longer; they run
# in the other two builds. The start-up disk search's mount is left out too:
# GCC's ThreadSanitizer runtime can leave a child forked while another thread
# stores a stack trace spinning on the runtime's own lock before it runs the
# tool (seen in QProcess's child, in dup3), which fails the search by its
# start timeout; it runs in the other two builds.
TSAN_ELSEWHERE=(Corpus.EachFileReachesTheBoard Corpus.BedMeshKeepsEveryMove Corpus.RelativeStretchesReachTheBoard
                Slicers/CorpusFile.WithTheMeshAndAnyZOffset PrintControl.TestgeometryFromTheScreen
                UsbDisk.StartUpSearchMountsTheFirstDisk)

# Under AddressSanitizer every slicer file of the corpus is streamed once
# (Corpus.EachFileReachesTheBoard); the other whole-file streams run the same
# reading, rewriting and sending with the mesh, relative stretches or the
# page in front, which their short tests cover here. They run in the normal
# build, and the page's under ThreadSanitizer.
ASAN_ELSEWHERE=(Corpus.BedMeshKeepsEveryMove Slicers/CorpusFile.WithTheMeshAndAnyZOffset Corpus.RelativeStretchesReachTheBoard
                PrintControl.CorpusEndCodeFromTheScreen PrintControl.TestgeometryFromTheScreen)

TSAN_TESTS=(test_serial test_commands test_streamer test_files test_log test_config test_buzzer
            test_printserver test_hotplug test_usb test_mainwindow test_control test_update test_wifi
            test_browser test_filament test_levelling test_setup test_presets)
build_tsan() {
  stage "Build the threaded parts under ThreadSanitizer"
  configure build-tsan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=thread -DBUILD_BENCHMARKS=OFF -DTESTS_PER_PROGRAM=ON
  cmake --build build-tsan -j"$JOBS" --target "${TSAN_TESTS[@]}"
}

# What a 64-bit host hides: the sizes of long, off_t and time_t, packed
# layouts, 64-bit file sizes. Warnings fail this build. It also stands for a
# host device build: it compiles the same device code paths. The simulated
# code and the tests are compiled three times on the host already; a fourth,
# 32-bit compile that runs nothing is left out. pkg-config and CMake look only
# at the armhf libraries; moc, uic, rcc and lrelease are the host's.
build_armhf() {
  local args=(--toolchain cmake/armhf-toolchain.cmake -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
              -DBUILD_BENCHMARKS=OFF)
  export PKG_CONFIG_LIBDIR=/usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig
  stage "Device build for the printer's processor (armhf)"
  configure build-armhf-device "${args[@]}" -DCMAKE_BUILD_TYPE=Release -DDEVICE_BUILD=ON -DBUILD_TESTING=OFF
  cmake --build build-armhf-device -j"$JOBS"
}

# Every fuzz target runs a short, fixed search from the seeds checked in for
# it (fuzz/seeds/<target>, one a line), so a target that no longer holds
# fails here; longer searches are run by hand (fuzz/CMakeLists.txt).
FUZZ_SMOKE_ITERATIONS=600
fuzz_smoke() {
  local exe target seed
  for exe in build/fuzz/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    target=$(basename "$exe")
    if [ ! -f "fuzz/seeds/$target" ]; then
      echo "fuzz target $target has no seeds in fuzz/seeds" >&2
      exit 1
    fi
    while read -r seed; do
      FUZZ_SEED=$seed FUZZ_ITERATIONS=$FUZZ_SMOKE_ITERATIONS "$exe" --gtest_brief=1
    done <"fuzz/seeds/$target"
  done
}

stage "Build and test"
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_FUZZ=ON
cmake --build build -j"$JOBS"
in_background build_asan
stage "Tests"
ctest --test-dir build -j"$JOBS" --output-on-failure
stage "Fuzz targets, short runs"
fuzz_smoke
# The pictures' own run on its virtual screen (the picture tests only skip
# under ctest): a picture test that fails or hangs fails the run.
stage "Pictures on the virtual screen"
JOBS=$JOBS scripts/screenshots.sh build
finish build_asan

in_background build_tsan
stage "Test under AddressSanitizer + UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests_without build-asan -- "$NO_PICTURES" "${ASAN_ELSEWHERE[@]}"
finish build_tsan

in_background build_armhf
stage "Threaded parts under ThreadSanitizer"
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/tsan.supp" \
  run_tests_without build-tsan -L "^($(IFS='|'; echo "${TSAN_TESTS[*]}"))\$" -- "$NO_PICTURES" "${TSAN_ELSEWHERE[@]}"
finish build_armhf
stage "Done"
