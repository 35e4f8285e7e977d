#!/usr/bin/env bash
# bench/run-start.sh [PROGRAM] [ROUNDS]: how long `scripts/run PROGRAM` takes, with the program
# already built, from the command to its main window being mapped, next to the program started
# directly; the difference is what the script itself costs. Runs on a private Xvfb with openbox
# (SCREENSHOT_DISPLAYS=FIRST-LAST picks its display numbers, 190-199 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
prog=${1:-brennik}
rounds=${2:-5}
case "$prog" in
  brennik) title=Kalvoro ;;
  measure) title=Trelquist ;;
  *) echo "usage: bench/run-start.sh [brennik|measure] [ROUNDS]" >&2; exit 2 ;;
esac
range=${SCREENSHOT_DISPLAYS:-190-199}
n=""
for d in $(seq "${range%-*}" "${range#*-}"); do
  [ -e /tmp/.X11-unix/X$d ] || [ -e /tmp/.X$d-lock ] || { n=$d; break; }
done
[ -n "$n" ] || { echo "run-start: no free X display in $range" >&2; exit 1; }
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
export DISPLAY=":$n"
for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
cmake --build --preset native -j "${JOBS:-3}" --target "$prog" >/dev/null

# ms COMMAND...: milliseconds from the start of COMMAND to the program's window being mapped.
ms() {
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; do sleep 0.005; done
  end=$(date +%s%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  while xwininfo -root -tree 2>/dev/null | grep -q "\"$title\""; do sleep 0.01; done
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

direct=$(for _ in $(seq "$rounds"); do ms "build/native/$prog/$prog"; done | median)
script=$(for _ in $(seq "$rounds"); do ms scripts/run "$prog"; done | median)
echo "$prog: window after ${direct} ms started directly, ${script} ms through scripts/run" \
  "(median of $rounds)"
