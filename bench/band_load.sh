#!/bin/sh
# The load of measure with its band standing and the pointer still, on a private Xvfb with
# openbox: CPU of measure and of the X server over SECONDS, as a share of one core.
#
#   bench/band_load.sh BUILD_DIR [DISPLAY_NUMBER] [SECONDS]
set -eu
build=$1
display=:${2:-121}
seconds=${3:-10}
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $measure 2>/dev/null; wait $measure 2>/dev/null; kill $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$build/measure/measure" &
measure=$!
sleep 1.5
# The top-left button, 20 pixels into the client area, starts a measurement; Enter takes
# the pointer as the start point.
window=$(xdotool search --sync --pid $measure --onlyvisible | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 20 20 click 1
sleep 0.3
xdotool mousemove 100 100 key Return
sleep 0.3
xdotool mousemove 250 200
sleep 0.5
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
m0=$(ticks $measure) x0=$(ticks $xvfb)
sleep "$seconds"
m1=$(ticks $measure) x1=$(ticks $xvfb)
hz=$(getconf CLK_TCK)
awk -v m=$((m1 - m0)) -v x=$((x1 - x0)) -v s="$seconds" -v hz="$hz" 'BEGIN {
  printf "band standing over %d s: measure %.1f %%, X server %.1f %%, together %.1f %% of a core\n",
         s, 100 * m / hz / s, 100 * x / hz / s, 100 * (m + x) / hz / s }'
