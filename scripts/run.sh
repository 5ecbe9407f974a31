#!/usr/bin/env bash
# Installs what is missing, builds, and starts the touchscreen program against
# the motion-board simulator in a 272 x 480 window. Everything the program
# touches lives below build/sim-root; scripts/sim-tools.sh lays out its tools
# there (the host's file tools, fakes for all that would change the host).
# Without a display the window opens on a virtual X server and a screenshot
# is written to build/screen.png every second. Everything the run starts ends
# with it. One run per checkout at a time: a second one refuses to start.
set -euo pipefail
cd "$(dirname "$0")/.."
TOP=$PWD
ROOT=$TOP/build/sim-root

# One run per checkout: a second one would share build/sim-root (the disk,
# the board's serial line, its control FIFO) and break the first. The run
# holds an exclusive lock on the root for its whole life, and so does every
# process it starts (they inherit it); a second run says so before it builds
# anything.
mkdir -p "$ROOT"
exec 9<"$ROOT"
if ! flock -n 9; then
  holder=$(cat "$ROOT/run.pid" 2>/dev/null || true)
  if [ -n "$holder" ] && kill -0 "$holder" 2>/dev/null; then
    echo "scripts/run.sh is already running in this checkout (PID $holder) and uses build/sim-root." >&2
    echo "One run per checkout: end that one first (Ctrl-C in its terminal, or kill $holder)." >&2
  else
    echo "A run in this checkout still holds build/sim-root (processes started by scripts/run.sh${holder:+ PID $holder})." >&2
    echo "One run per checkout: wait until they have ended." >&2
  fi
  exit 1
fi
echo "$$" > "$ROOT/run.pid.new"
mv -f "$ROOT/run.pid.new" "$ROOT/run.pid"

scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target touchscreen board-sim hotplug-event fake-wifi-tool

# A fresh start has no USB disk plugged in (scripts/usb.sh plugs one).
if [ -L "$ROOT/media" ]; then rm -f "$ROOT/media"; fi
rm -f "$ROOT/dev/sda1" "$ROOT/proc/mounts"
mkdir -p "$ROOT/bin" "$ROOT/fake" "$ROOT/opt/PROGRAM/log" "$ROOT/opt/PROGRAM/config" \
         "$ROOT/data" "$ROOT/media" "$ROOT/opt/qt-4.8.6/lib/fonts" "$ROOT/opt/qt-4.8.6/plugins"
# The buzzer's PWM channel, as plain files.
mkdir -p "$ROOT/sys/class/pwm/pwmchip0/pwm1"
for node in export pwm1/enable pwm1/period pwm1/duty_cycle; do
  [ -e "$ROOT/sys/class/pwm/pwmchip0/$node" ] || : > "$ROOT/sys/class/pwm/pwmchip0/$node"
done
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$ROOT/opt/qt-4.8.6/lib/fonts/code2000.ttf" ] || cp "$FONT" "$ROOT/opt/qt-4.8.6/lib/fonts/code2000.ttf"

# The platform tools, shared with the test that prints from a simulated disk.
scripts/sim-tools.sh "$ROOT" "$TOP/build/fake-wifi-tool"

# The Wi-Fi tools' state (tests/support/fake_wifi_tool.cpp says what each
# does). Here a network chosen on the Wi-Fi page is joined at once, a scan
# finds the networks of build/sim-root/fake/iwlist.table, and ping reports
# total loss, so nothing is sent and the print server never starts.
mkdir -p "$ROOT/opt/wifi"
[ -f "$ROOT/opt/wifi/wpa_supplicant.conf" ] ||
  printf 'ctrl_interface=DIR=/var/run/wpa_supplicant\nupdate_config=1\n' > "$ROOT/opt/wifi/wpa_supplicant.conf"
: > "$ROOT/fake/wpa_cli.autojoin"
[ -f "$ROOT/fake/iwlist.table" ] || cat > "$ROOT/fake/iwlist.table" <<'SCAN'
wlan0     Scan completed :
          Cell 01 - Address: 02:00:00:00:00:01
                    ESSID:"Workshop"
                    Quality=60/70  Signal level=-50 dBm
                    IE: IEEE 802.11i/WPA2 Version 1
                        Authentication Suites (1) : PSK
          Cell 02 - Address: 02:00:00:00:00:02
                    ESSID:"Guest"
                    Quality=30/70  Signal level=-80 dBm
          Cell 03 - Address: 02:00:00:00:00:03
                    ESSID:"Office"
                    Quality=20/70  Signal level=-100 dBm
                    IE: IEEE 802.11i/WPA2 Version 1
                        Authentication Suites (1) : 802.1X
SCAN

export SIM_ROOT=$ROOT
# Every process started below leads a process group of its own (job control),
# and the program's tools run in the program's group: at the end each group is
# ended by its id, so no tool the program started outlives the run.
set -m
groups=()
cleanup() {
  trap - EXIT INT TERM
  for g in "${groups[@]}"; do kill -TERM -- "-$g" 2>/dev/null || true; done
  sleep 0.3
  for g in "${groups[@]}"; do kill -KILL -- "-$g" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -f "$ROOT/run.pid" "$TOP/build/screen.png.part"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

"$TOP/build/board-sim" --root "$ROOT" &
groups+=($!)
for _ in $(seq 50); do [ -e "$ROOT/dev/ttyS2" ] && break; sleep 0.1; done

if [ -z "${DISPLAY:-}" ]; then
  # A free display number, chosen by the X server itself.
  displayfile=$TOP/build/xvfb-display
  rm -f "$displayfile"
  Xvfb -displayfd 3 -screen 0 272x480x24 -nolisten tcp 3>"$displayfile" &
  groups+=($!)
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.05; done
  DISPLAY_NUM=":$(head -n1 "$displayfile")"
  export DISPLAY=$DISPLAY_NUM
  # Through a temporary name: the picture is whole even when the run ends
  # in the middle of a grab.
  ( while sleep 1; do
      import -display "$DISPLAY_NUM" -window root "png:$TOP/build/screen.png.part" 2>/dev/null &&
        mv -f "$TOP/build/screen.png.part" "$TOP/build/screen.png" || true
    done ) &
  groups+=($!)
  echo "No display: running on Xvfb $DISPLAY_NUM (build/xvfb-display holds its number); see build/screen.png"
  echo "(refreshed every second); a tap at x=136 y=240: DISPLAY=$DISPLAY_NUM xdotool mousemove 136 240 click 1"
fi

echo "The log: build/sim-root/opt/PROGRAM/log/. Ctrl-C (or kill $$) ends the run."
PATH="$ROOT/bin" "$TOP/build/touchscreen" -1 -D </dev/null &
program=$!
groups+=("$program")
status=0
wait "$program" || status=$?
exit "$status"
