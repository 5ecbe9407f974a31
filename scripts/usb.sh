#!/usr/bin/env bash
# Plugs a simulated USB disk into the program that scripts/run.sh started, or
# pulls it out again. The disk is a folder of yours: the program sees the
# kernel's events for a USB stick with one partition and mounts the folder on
# its "/media" (build/sim-root/media), as it would a FAT partition.
#
#   scripts/usb.sh plug FOLDER    plug FOLDER in as partition sda1
#   scripts/usb.sh unplug         pull it out again
#
# SIM_ROOT and HOTPLUG_EVENT name another sandbox root and event sender than
# build/sim-root and build/hotplug-event (the tests use them).
set -euo pipefail
cd "$(dirname "$0")/.."
TOP=$PWD
ROOT=${SIM_ROOT:-$TOP/build/sim-root}
SOCKET=$ROOT/run/hotplug/uevent
SEND=${HOTPLUG_EVENT:-$TOP/build/hotplug-event}

[ -x "$SEND" ] || cmake --build build --target hotplug-event >/dev/null
if [ ! -S "$SOCKET" ]; then
  echo "The program is not running (no $SOCKET); start scripts/run.sh first." >&2
  exit 1
fi

USB=/devices/platform/ehci-platform/usb1/1-1
DISK=$USB/1-1:1.0/host0/target0:0:0/0:0:0:0/block/sda

# event ACTION DEVPATH SUBSYSTEM [KEY=VALUE ...]
event() {
  "$SEND" "$SOCKET" "$1@$2" "ACTION=$1" "DEVPATH=$2" "SUBSYSTEM=$3" "${@:4}"
}

# The first event of a plug or unplug: the socket stays behind when a run
# ends, so a send nobody receives means the program is not running.
first_event() {
  if ! event "$@" 2>/dev/null; then
    echo "The program is not running (nothing receives on $SOCKET); start scripts/run.sh first." >&2
    exit 1
  fi
}

case "${1:-}" in
  plug)
    FOLDER=${2:?usage: scripts/usb.sh plug FOLDER}
    if [ ! -d "$FOLDER" ]; then
      echo "No such folder: $FOLDER" >&2
      exit 1
    fi
    mkdir -p "$ROOT/dev"
    ln -sfn "$(cd "$FOLDER" && pwd)" "$ROOT/dev/sda1"
    # What the kernel announces for a USB stick, in its order.
    first_event add "$USB" usb DEVTYPE=usb_device
    event add "$USB/1-1:1.0" usb DEVTYPE=usb_interface
    event add "$USB/1-1:1.0/host0" scsi DEVTYPE=scsi_host
    event add "$DISK" block DEVNAME=sda DEVTYPE=disk
    event add "$DISK/sda1" block DEVNAME=sda1 DEVTYPE=partition
    ;;
  unplug)
    first_event remove "$DISK/sda1" block DEVNAME=sda1 DEVTYPE=partition
    event remove "$DISK" block DEVNAME=sda DEVTYPE=disk
    event remove "$USB/1-1:1.0/host0" scsi DEVTYPE=scsi_host
    event remove "$USB/1-1:1.0" usb DEVTYPE=usb_interface
    event remove "$USB" usb DEVTYPE=usb_device
    # The program unmounts on the partition's event; the disk goes after it.
    sleep 0.5
    rm -f "$ROOT/dev/sda1"
    ;;
  *)
    echo "usage: scripts/usb.sh plug FOLDER | unplug" >&2
    exit 2
    ;;
esac
