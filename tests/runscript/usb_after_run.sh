#!/usr/bin/env bash
# scripts/usb.sh after the run has ended: the program's event socket is
# still there, nothing receives on it, and the script says the program is not
# running rather than passing on the sender's error.
#
#   usb_after_run.sh SOURCE_DIR HOTPLUG_EVENT
set -euo pipefail
src=${1:?usage: usb_after_run.sh SOURCE_DIR HOTPLUG_EVENT}
send=${2:?usage: usb_after_run.sh SOURCE_DIR HOTPLUG_EVENT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

root=$work/sim-root
mkdir -p "$root/run/hotplug" "$work/stick"
# The socket as an ended program leaves it: bound, then closed.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM).bind(sys.argv[1])' \
  "$root/run/hotplug/uevent"

for args in "plug $work/stick" "unplug"; do
  status=0
  # shellcheck disable=SC2086
  SIM_ROOT=$root HOTPLUG_EVENT=$send bash "$src/scripts/usb.sh" $args > "$work/out" 2>&1 || status=$?
  if [ "$status" -ne 1 ] || ! grep -q "The program is not running" "$work/out" || grep -qi "refused" "$work/out"; then
    echo "FAILED: usb.sh $args after the run (status $status):" >&2
    cat "$work/out" >&2
    exit 1
  fi
done
echo "PASSED"
