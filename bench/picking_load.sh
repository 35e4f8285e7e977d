#!/bin/sh
# The load of Brennik held still over another window mid-drag, on a private Xvfb with
# openbox: CPU seconds of Brennik and of the X server over SECONDS, and the picking steps
# (WinTimerTimer calls) in that time, counted in a second run through a uprobe (perf probe,
# as root), whose own cost stays out of the first run's figures.
#
#   bench/picking_load.sh BUILD_DIR [DISPLAY_NUMBER] [SECONDS] [BRENNIK]
#
# Prints the CPU of Brennik and of the X server, the steps per second and the cost of one
# step (CPU of Brennik and of the server per step, in microseconds).
set -eu
build=${1:?build folder}
disp=${2:-160}
secs=${3:-10}
brennik=${4:-$build/brennik/brennik}
testwin=$build/tests/x11/x11_testwin
work=$(mktemp -d)
pids=""
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

export DISPLAY=:$disp
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xserver=$!
pids="$xserver"
sleep 1
openbox >/dev/null 2>&1 &
pids="$pids $!"
sleep 1
mkfifo "$work/in"
"$testwin" --caption Zielfenster --x 60 --y 80 <"$work/in" >"$work/out" &
pids="$pids $!"
exec 3>"$work/in"
sleep 1

ticks() {  # utime + stime of a process, in clock ticks
  awk '{print $14 + $15}' "/proc/$1/stat"
}

run() {  # $1: "trace" to count the steps
  "$brennik" &
  prog=$!
  pids="$pids $prog"
  form=""
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    form=$(xdotool search --name '^Kalvoro$' 2>/dev/null | head -1) && [ -n "$form" ] && break
    sleep 0.5
  done
  sleep 1
  eval "$(xwininfo -id "$form" | awk '/Absolute upper-left X/{print "cx=" $4} /Absolute upper-left Y/{print "cy=" $4}')"
  xdotool mousemove --sync $((cx + 68)) $((cy + 108)) mousedown 1
  sleep 0.2
  xdotool mousemove --sync 200 200
  sleep 1
  if [ "$1" = trace ]; then
    steps=$(perf stat -x, -e probe_brennik:kest_step -p "$prog" -- sleep "$secs" 2>&1 |
      awk -F, '/kest_step/ {print $1}')
  else
    b0=$(ticks "$prog")
    x0=$(ticks "$xserver")
    sleep "$secs"
    b1=$(ticks "$prog")
    x1=$(ticks "$xserver")
  fi
  xdotool mouseup 1
  kill "$prog"
  wait "$prog" 2>/dev/null || true
}

run free
perf probe -q -d 'probe_brennik:kest_step' 2>/dev/null || true
# By address: perf does not find the mangled name of a member function on every version.
step=$(nm "$brennik" | awk '$2 == "T" && /6TForm113WinTimerTimer/ {print "0x" $1; exit}')
perf probe -q -x "$brennik" -a "kest_step=$step"
run trace
perf probe -q -d 'probe_brennik:kest_step' || true
hz=$(getconf CLK_TCK)
awk -v b=$((b1 - b0)) -v x=$((x1 - x0)) -v hz="$hz" -v s="$secs" -v n="$steps" 'BEGIN {
  printf "brennik_cpu_s %.2f (%.0f %% of a core)\n", b / hz, 100 * b / hz / s
  printf "xserver_cpu_s %.2f (%.0f %% of a core)\n", x / hz, 100 * x / hz / s
  printf "steps %d in %d s (%.0f per second)\n", n, s, n / s
  if (n > 0) printf "per_step_us brennik %.1f xserver %.1f\n", 1e6 * b / hz / n, 1e6 * x / hz / n
}'
