#!/usr/bin/env bash
# A second scripts/run.sh in one checkout refuses to start, names the run
# that holds the sandbox root, builds nothing and leaves that run's board
# line, control FIFO and plugged disk as they were; the first run then ends
# by TERM to its own process id, with everything it started, and frees the
# root for the next run.
#
# The run script runs as it is, in a copy of the checkout whose build steps
# and programs are stand-ins: the real ones take minutes to build and need a
# screen. The stand-in board makes the serial line and the control FIFO and
# removes them when it ends, as the simulator does.
#
#   second_run.sh SOURCE_DIR
set -euo pipefail
src=${1:?usage: second_run.sh SOURCE_DIR}
work=$(mktemp -d)
first=""
finish() {
  if [ -n "$first" ] && kill -0 "$first" 2>/dev/null; then
    kill -TERM "$first" 2>/dev/null || true
    wait "$first" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  for log in "$work"/*.log; do
    [ -f "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
  done
  exit 1
}

# Waits for a condition, with a hang guard of minutes.
wait_for() {
  local i
  for i in $(seq 1200); do
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}

top=$work/checkout
root=$top/build/sim-root
mkdir -p "$top/scripts" "$top/build" "$work/bin"
cp "$src/scripts/run.sh" "$top/scripts/run.sh"
for script in deps.sh sim-tools.sh; do
  printf '#!/bin/sh\necho %s >> "%s/steps"\n' "$script" "$work" > "$top/scripts/$script"
done
printf '#!/bin/sh\necho cmake >> "%s/steps"\n' "$work" > "$work/bin/cmake"

# The board: its serial line and control FIFO for as long as it runs.
cat > "$top/build/board-sim" <<'BOARD'
#!/bin/bash
root=$2
mkdir -p "$root/dev" "$root/sim"
rm -f "$root/sim/control"
mkfifo "$root/sim/control"
: > "$root/dev/ttyS2"
echo $$ >> "$root/../started-pids"
trap 'rm -f "$root/dev/ttyS2" "$root/sim/control"; exit 0' TERM INT
sleep 100000 &
wait
BOARD
# The program (its PATH holds only the device's tools): runs until its run
# ends it, or ends at once with STAND_IN_EXIT.
cat > "$top/build/touchscreen" <<'PROGRAM'
#!/bin/bash
echo $$ >> "$SIM_ROOT/../started-pids"
[ -n "${STAND_IN_EXIT:-}" ] && exit 0
: > "$SIM_ROOT/program.started"
/bin/sleep 100000 &
wait
PROGRAM
chmod +x "$top/scripts/"*.sh "$work/bin/cmake" "$top/build/board-sim" "$top/build/touchscreen"

export PATH="$work/bin:$PATH" DISPLAY=:stand-in
"$top/scripts/run.sh" > "$work/first.log" 2>&1 &
first=$!
wait_for '[ -e "$root/program.started" ] || ! kill -0 "$first" 2>/dev/null' || fail "the first run did not start"
[ -e "$root/program.started" ] || fail "the first run ended early"

# A disk plugged into the first run, as scripts/usb.sh and the program leave it.
mkdir -p "$work/stick"
rmdir "$root/media"
ln -s "$work/stick" "$root/media"
ln -s "$work/stick" "$root/dev/sda1"
serial=$(stat -c %i "$root/dev/ttyS2")
fifo=$(stat -c %i "$root/sim/control")
steps=$(wc -l < "$work/steps")

status=0
STAND_IN_EXIT=1 timeout 300 "$top/scripts/run.sh" > "$work/second.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "the second run's exit status is $status, not 1"
grep -q "already running in this checkout (PID $first)" "$work/second.log" ||
  fail "the second run does not name the first (PID $first)"
[ "$(wc -l < "$work/steps")" -eq "$steps" ] || fail "the second run installed or built: $(tail -n +$((steps + 1)) "$work/steps")"
kill -0 "$first" 2>/dev/null || fail "the first run has ended"
[ "$(readlink "$root/media")" = "$work/stick" ] || fail "the first run's disk is gone"
[ "$(readlink "$root/dev/sda1")" = "$work/stick" ] || fail "the first run's disk device is gone"
[ -e "$root/dev/ttyS2" ] && [ "$(stat -c %i "$root/dev/ttyS2")" = "$serial" ] ||
  fail "the first run's serial line was removed or replaced"
[ -p "$root/sim/control" ] && [ "$(stat -c %i "$root/sim/control")" = "$fifo" ] ||
  fail "the first run's control FIFO was removed or replaced"

# TERM to the first run's own process id ends it and all it started.
kill -TERM "$first"
status=0
wait "$first" || status=$?
first=""
[ "$status" -eq 143 ] || fail "the first run's exit status after TERM is $status, not 143"
while read -r pid; do
  ! kill -0 "$pid" 2>/dev/null || fail "process $pid of the run outlived it"
done < "$root/../started-pids"
flock -n "$root" true || fail "the sandbox root is still locked after the run"
echo "PASSED"
