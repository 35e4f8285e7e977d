#!/usr/bin/env bash
# Brennik's Info dialog in the Windows build under Wine:
#   tests/programs/run-wine-info-e2e.sh BUILD_DIR      (a Windows build, e.g. build/win32)
# Opens the dialog through the "&Info" window-menu command, then checks what the screen
# device context shows (read from inside Wine by tests/win32 testwin): the caption strip
# moves, the band and the corners fade from a light accent colour to black, the slanted
# names stand around OK; OK closes it, and the modal loop it ran in returns (so the marquee,
# whose loop runs inside it, has stopped). Its processor time is a figure of
# bench/info-load-wine. KEST_E2E_KEEP=DIR keeps the pixel dumps and a picture of the dialog
# (info-wine.ppm).
set -euo pipefail
[ -n "${KEST_E2E_TRACE:-}" ] && set -x
build=$(cd "${1:?usage: run-wine-info-e2e.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/lib/wine-desktop.sh"
programs_in "$build" run-wine-info-e2e
command -v python3 >/dev/null || { echo "run-wine-info-e2e: python3 is missing" >&2; exit 1; }

wine_env_before_cleanup() {
  [ -n "${KEST_E2E_KEEP:-}" ] && cp "$tmp"/*.txt "$tmp"/*.ppm "$KEST_E2E_KEEP"/ 2>/dev/null
}
source "$root/tests/lib/wine-env.sh"
wine_env_start 270 299

wine "$brennik" >/dev/null 2>&1 &
brennik_pid=$!
if ! read -r ml mt mr mb <<<"$(find_window Kalvoro)" || [ -z "${ml:-}" ]; then
  fail "Brennik's window did not come up"
  exit 1
fi
sleep 1
if ! open_info_dialog Kalvoro; then
  fail "the Info dialog did not come up at 564 x 467"
  exit 1
fi
# The calibration (half a second), the growing show, then the start.
sleep 2

# --- the caption strip moves over its picture ------------------------------------------------
pixels $((il + 34)) $((it + 2)) $((il + 563)) $((it + 29)) "$tmp/strip-1.txt"
sleep 0.3
pixels $((il + 34)) $((it + 2)) $((il + 563)) $((it + 29)) "$tmp/strip-2.txt"
changed=$(python3 - "$tmp/strip-1.txt" "$tmp/strip-2.txt" <<'EOF'
import sys
a, b = (open(f).read().split("\n")[1:] for f in sys.argv[1:3])
print(sum(1 for p, q in zip(a, b) if p != q))
EOF
)
[ "$changed" -gt 100 ] && pass "the caption strip moves ($changed pixels changed in 0.3 s)" ||
  fail "the caption strip does not move ($changed pixels changed)"

# For a look: the X server's picture of the virtual desktop, taken at one moment (the pixel
# dump below reads row after row while the text moves on).
[ -n "${KEST_E2E_KEEP:-}" ] && import -window root "$tmp/info-wine-x.ppm" 2>/dev/null || true

# --- band, corners and slanted names ---------------------------------------------------------
pixels "$il" "$it" "$ir" "$ib" "$tmp/dialog.txt"
verdict=$(python3 - "$tmp/dialog.txt" "$il" "$it" "$tmp/info-wine.ppm" <<'EOF'
import sys
rows = open(sys.argv[1]).read().split("\n")[1:]
left, top = int(sys.argv[2]), int(sys.argv[3])
px = {}
for line in rows:
    if not line.strip():
        continue
    x, y, c = line.split()
    px[(int(x) - left, int(y) - top)] = int(c, 16)
w = max(x for x, _ in px) + 1
h = max(y for _, y in px) + 1
with open(sys.argv[4], "wb") as out:  # the dialog as Wine shows it, for a look
    out.write(b"P6\n%d %d\n255\n" % (w, h))
    for y in range(h):
        out.write(bytes(v for x in range(w) for v in (px[(x, y)] & 255, px[(x, y)] >> 8 & 255,
                                                         px[(x, y)] >> 16 & 255)))
ch = lambda c, i: c >> (8 * i) & 255
light = lambda c: all(ch(c, i) >= 128 for i in range(3))
total = lambda c: sum(ch(c, i) for i in range(3))
problems = []
a = px[(20, 174)]
if not light(a): problems.append("band start %06x is not light" % a)
if not total(a) > total(px[(330, 250)]) > total(px[(330, 320)]): problems.append("band does not darken")
# Near the corners (13 and 15 lines in) the colour is still within a tenth of the accent.
close = lambda c: all(ch(c, i) * 10 >= ch(a, i) * 9 for i in range(3))
if not close(px[(8, 462)]) or not close(px[(556, 460)]): problems.append("corners not light")
if not total(px[(8, 462)]) > total(px[(100, 400)]): problems.append("corner does not fade")
def near(r):
    l, t, rr, b = r
    return sum(1 for y in range(t, b) for x in range(l, rr)
               if all(abs(ch(px[(x, y)], i) - ch(a, i)) < 16 for i in range(3)))
if near((300, 330, 420, 398)) <= 40: problems.append("no name at 45 degrees")
if near((140, 360, 215, 440)) <= 40: problems.append("no name at 135 degrees")
print("; ".join(problems) if problems else "ok")
EOF
)
[ "$verdict" = ok ] && pass "band, corners and slanted names in the accent colour" ||
  fail "the dialog's own painting: $verdict"

# --- OK closes it, and the marquee has stopped -----------------------------------------------
click $((il + 217 + 64)) $((it + 400 + 24))  # OK, in the middle of the button
for _ in $(seq 50); do kill -0 $info_send 2>/dev/null || break; sleep 0.1; done
kill -0 $info_send 2>/dev/null &&
  fail "OK did not end the dialog's modal loop (the marquee runs on)" ||
  pass "OK closes the dialog, its modal loop and the marquee in it returned"

testwin send Kalvoro 0x112 0xF060 >/dev/null || true
for _ in $(seq 50); do kill -0 $brennik_pid 2>/dev/null || break; sleep 0.2; done

if [ $failures -ne 0 ]; then
  echo "run-wine-info-e2e: $failures failed"
  exit 1
fi
echo "run-wine-info-e2e: all passed"
