#!/usr/bin/env bash
# Lays out the platform tools of a simulated device in ROOT/bin (and
# ROOT/sbin), the only directories on the program's PATH. scripts/run.sh and
# the test that prints from a simulated USB disk both use it, so the run the
# README describes is the one CI checks.
#
#   scripts/sim-tools.sh ROOT FAKE_WIFI_TOOL
#
# - File tools that only read and write the paths the program hands them are
#   the host's own: the program's copies, digests and log export work. The
#   program refuses to start any tool with a path outside ROOT.
# - Tools that would change the host (mount, umount, fsck, reboot, the
#   firmware flasher, the "wifi" command, fdisk) are fakes: each logs its
#   arguments one per line and an end marker to ROOT/fake/<tool>.log, prints
#   ROOT/fake/<tool>.out when present and exits with ROOT/fake/<tool>.rc
#   (default 0).
# - The Wi-Fi and network tools are links to FAKE_WIFI_TOOL (see
#   tests/support/fake_wifi_tool.cpp); it keeps its state in ROOT/fake.
set -euo pipefail
PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

ROOT=${1:?usage: scripts/sim-tools.sh ROOT FAKE_WIFI_TOOL}
WIFI_TOOL=${2:?usage: scripts/sim-tools.sh ROOT FAKE_WIFI_TOOL}
case "$ROOT" in /*) ;; *) echo "ROOT must be an absolute path: $ROOT" >&2; exit 2 ;; esac

mkdir -p "$ROOT/bin" "$ROOT/sbin" "$ROOT/fake/pids"

# Replaces ROOT/bin/NAME; never writes through a link left there.
place_link() {
  rm -f "$ROOT/bin/$1"
  ln -s "$2" "$ROOT/bin/$1"
}

for tool in md5sum cp tar rm sed sync df touch grep; do
  real=$(command -v "$tool") || { echo "the host has no $tool" >&2; exit 1; }
  place_link "$tool" "$real"
done

for tool in mount umount fsck.ext4 fdisk wifi IAPCommand reboot chmod mv; do
  rm -f "$ROOT/bin/$tool"
  cat > "$ROOT/bin/$tool" <<FAKE
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a"; done >> '$ROOT/fake/$tool.log'
printf '%s\n' '--end-of-call--' >> '$ROOT/fake/$tool.log'
if [ -f '$ROOT/fake/$tool.out' ]; then /bin/cat '$ROOT/fake/$tool.out'; fi
rc=0
if [ -f '$ROOT/fake/$tool.rc' ]; then read rc < '$ROOT/fake/$tool.rc'; fi
exit \$rc
FAKE
  chmod +x "$ROOT/bin/$tool"
done

for tool in wpa_cli iwlist udhcpc killall wpa_supplicant ifconfig ipaddr mkdir hostapd udhcpd ping; do
  place_link "$tool" "$WIFI_TOOL"
done
rm -f "$ROOT/sbin/iwlist"
ln -s "$WIFI_TOOL" "$ROOT/sbin/iwlist"
