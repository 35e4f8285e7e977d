#!/usr/bin/env bash
# End-to-end tests of the two programs' Windows build under Wine:
#   tests/programs/run-wine-e2e.sh BUILD_DIR      (a Windows build, e.g. build/win32)
# A fresh Wine prefix in a temporary folder, a private X server, and every program inside one
# Wine virtual desktop of 1024x768. The pointer and keyboard come from xdotool on the desktop
# window; the screen is read back from inside Wine (tests/win32 testwin), because what is
# drawn on the screen device context does not show in X captures. Exits non-zero when a
# scenario fails.
set -euo pipefail
[ -n "${KEST_E2E_TRACE:-}" ] && set -x
build=$(cd "${1:?usage: run-wine-e2e.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/lib/wine-desktop.sh"
programs_in "$build" run-wine-e2e

# KEST_E2E_KEEP=DIR keeps the captures for a look afterwards.
wine_env_before_cleanup() {
  [ -n "${KEST_E2E_KEEP:-}" ] && cp "$tmp"/*.txt "$tmp"/*.bmp "$KEST_E2E_KEEP"/ 2>/dev/null
}
source "$root/tests/lib/wine-env.sh"
wine_env_start 200 260
field() { tr -d '\r' <"$info" | grep "^$1 " | awk -v i="$2" '{print $i}'; }
# The programs' frames are as wide at the left, the right and the bottom; the caption bar
# is the rest. So the client area follows from the outer rectangle and the client size.
client_origin() {  # client_origin L T R B CLIENT_W CLIENT_H -> "x y"
  local border=$(( ($3 - $1 - $5) / 2 ))
  echo "$(( $1 + border )) $(( $4 - border - $6 ))"
}

# --- what the programs carry ---------------------------------------------------------------
if "$root/scripts/check-imports" "$brennik" "$measure" >/dev/null; then
  pass "brennik.exe and measure.exe import system DLLs only"
else
  fail "imports: $("$root/scripts/check-imports" "$brennik" "$measure" 2>&1 | tr '\n' ' ')"
fi
objdump=$(command -v i686-w64-mingw32-objdump || command -v objdump)
for exe in "$brennik" "$measure"; do
  # Read whole first: grep -q would stop early and fail the pipe under pipefail.
  headers=$("$objdump" -p "$exe")
  if grep -q 'Subsystem.*(Windows GUI)' <<<"$headers"; then
    pass "$(basename "$exe") is a GUI program"
  else
    fail "$(basename "$exe") is not linked for the GUI subsystem"
  fi
done

# --- Brennik: pick, outline, restore, resize, Cancel ------------------------------------------
info=$tmp/windows.txt
wine "$testwin_exe" windows "$(winpath "$info")" >/dev/null 2>&1 &
wait_for "$info" '^long ' 60 || { fail "testwin did not open its windows"; exit 1; }
main_hwnd=$(field main 2)
read -r ml mt mr mb <<<"$(field main 3) $(field main 4) $(field main 5) $(field main 6)"
read -r bl bt br bb <<<"$(field button 3) $(field button 4) $(field button 5) $(field button 6)"

wine "$brennik" >/dev/null 2>&1 &
brennik_pid=$!
if read -r fl ft fr fb <<<"$(find_window Kalvoro)" && [ -n "$fl" ]; then
  sleep 1
  read -r cx cy <<<"$(client_origin "$fl" "$ft" "$fr" "$fb" 137 131)"
  form="$fl,$ft,$fr,$fb"
  region=($((ml - 8)) $((mt - 8)) $((mr + 8)) $((mb + 8)))
  pixels "${region[@]}" "$tmp/b-before.txt"
  move $((cx + 48 + 20)) $((cy + 88 + 20))  # the Window button's face
  xdotool mousedown 1
  sleep 0.3
  move $(((bl + br) / 2)) $(((bt + bb) / 2))  # the child control of testwin's window
  for _ in 1 2 3 4; do  # a loaded machine may take a while to draw
    sleep 0.5
    pixels "${region[@]}" "$tmp/b-during.txt"
    out=$(check frame "$(winpath "$tmp/b-before.txt")" "$(winpath "$tmp/b-during.txt")" \
          "$ml,$mt,$mr,$mb" 5 dash --exclude "$form")
    [[ "$out" == ok:* ]] && break
  done
  [[ "$out" == ok:* ]] && pass "Brennik's 5-pixel inverted frame stands on the window's outer rectangle ($out)" ||
    fail "Brennik's frame: $out"
  xdotool mouseup 1
  for _ in 1 2 3 4; do
    sleep 0.5
    pixels "${region[@]}" "$tmp/b-after.txt"
    out=$(check same "$(winpath "$tmp/b-before.txt")" "$(winpath "$tmp/b-after.txt")" --exclude "$form")
    [[ "$out" == ok:* ]] && break
  done
  [[ "$out" == ok:* ]] && pass "after the release the screen is as before ($out)" ||
    fail "after the release: $out"

  # The system takes the capture mid-drag (Alt+Tab, a lock screen): the pick ends there,
  # with the screen as before, and the pointer travelling on outlines nothing.
  move $((cx + 48 + 20)) $((cy + 88 + 20))
  xdotool mousedown 1
  sleep 0.3
  move $(((bl + br) / 2)) $(((bt + bb) / 2))
  for _ in 1 2 3 4; do
    sleep 0.5
    pixels "${region[@]}" "$tmp/b-during2.txt"
    framed=$(check frame "$(winpath "$tmp/b-before.txt")" "$(winpath "$tmp/b-during2.txt")" \
             "$ml,$mt,$mr,$mb" 5 dash --exclude "$form")
    [[ "$framed" == ok:* ]] && break
  done
  stolen=$(testwin steal Kalvoro || true)
  for _ in 1 2 3 4; do
    sleep 0.5
    pixels "${region[@]}" "$tmp/b-stolen.txt"
    out=$(check same "$(winpath "$tmp/b-before.txt")" "$(winpath "$tmp/b-stolen.txt")" --exclude "$form")
    [[ "$out" == ok:* ]] && break
  done
  if [[ "$framed" == ok:* ]] && [[ "$stolen" == *"had 1"* ]] && [[ "$out" == ok:* ]]; then
    move $((ml + 30)) $((mb + 30))  # off the window, still holding the button
    sleep 0.5
    pixels "${region[@]}" "$tmp/b-stolen2.txt"
    out=$(check same "$(winpath "$tmp/b-before.txt")" "$(winpath "$tmp/b-stolen2.txt")" --exclude "$form")
    [[ "$out" == ok:* ]] && pass "a capture taken mid-drag ends the pick with the screen as before ($out)" ||
      fail "after the capture was taken the pick went on: $out"
  else
    fail "capture taken mid-drag: frame before '$framed', testwin '$stolen', screen after $out"
  fi
  xdotool mouseup 1
  sleep 0.3

  click $((cx + 48 + 30)) $((cy + 32 + 11))
  keys ctrl+a
  typed 400
  keys Tab ctrl+a
  typed 250
  click $((cx + 8 + 12)) $((cy + 96 + 12))  # OK
  if wait_for "$info" "^main $main_hwnd $ml $mt $((ml + 400)) $((mt + 250))\$" 10; then
    pass "OK gave the window exactly 400 x 250 at its old place"
  else
    fail "OK: testwin reports '$(field main 3) $(field main 4) $(field main 5) $(field main 6)', wanted $ml $mt $((ml + 400)) $((mt + 250))"
  fi

  click $((cx + 104 + 12)) $((cy + 96 + 12))  # Cancel
  ended=0
  for _ in $(seq 50); do kill -0 $brennik_pid 2>/dev/null || { ended=1; break; }; sleep 0.2; done
  [ $ended = 1 ] && pass "Cancel ends Brennik" || fail "Brennik still runs after Cancel"
else
  fail "Brennik's window did not come up"
fi
testwin send "Kest Testfenster" 0x10 0 >/dev/null || true
unset px py

# measure_band NAME X1 Y1 X2 Y2: with measure's window at fl ft fr fb, captures the area
# around the band ($tmp/NAME-before.txt), measures from (X1, Y1) to (X2, Y2) and waits for the
# band to stand. Sets cx cy (the client origin), form, region, x1 y1 x2 y2, and out (ok:...
# once the band stands).
measure_band() {
  local name=$1
  x1=$2 y1=$3 x2=$4 y2=$5
  read -r cx cy <<<"$(client_origin "$fl" "$ft" "$fr" "$fb" 280 177)"
  form="$fl,$ft,$fr,$fb"
  region=($((x1 - 8)) $((y1 - 8)) $((x2 + 8)) $((y2 + 8)))
  pixels "${region[@]}" "$tmp/$name-before.txt"
  click $((cx + 8 + 12)) $((cy + 8 + 12))  # TopLeft
  move "$x1" "$y1"
  keys Return
  move "$x2" "$y2"
  # GDI draws the dash-dot pen in its own pattern (Wine's is not the one gfx computes), so
  # the band is checked for its place and style, not for one pattern.
  for _ in 1 2 3 4; do
    sleep 0.5
    pixels "${region[@]}" "$tmp/$name-during.txt"
    out=$(check band "$(winpath "$tmp/$name-before.txt")" "$(winpath "$tmp/$name-during.txt")" \
          "$x1,$y1,$x2,$y2" --exclude "$form")
    [[ "$out" == ok:* ]] && break
  done
}

# --- measure: TopLeft, Enter, the band and the distances, Enter -------------------------------
wine "$measure" >/dev/null 2>&1 &
measure_pid=$!
if read -r fl ft fr fb <<<"$(find_window Trelquist)" && [ -n "$fl" ]; then
  sleep 1
  measure_band m 100 120 300 260
  [[ "$out" == ok:* ]] && pass "measure's dash-dot band stands inverted between the two points ($out)" ||
    fail "measure's band: $out"

  # The labels, compared with the text as the program's own text engine draws it.
  pixels $((cx + 24)) $((cy + 144)) $((cx + 240)) $((cy + 157)) "$tmp/m-bottom.txt"
  pixels $((cx + 180)) $((cy + 72)) $((cx + 257)) $((cy + 85)) "$tmp/m-right.txt"
  bg=$(wine "$render_exe" 200 "$(winpath "$tmp/r-200.bmp")" 2>/dev/null | tr -d '\r')
  wine "$render_exe" 140 "$(winpath "$tmp/r-140.bmp")" >/dev/null 2>&1
  out=$(check text "$(winpath "$tmp/m-bottom.txt")" "$((cx + 24)),$((cy + 144)),$((cx + 240)),$((cy + 157))" \
        "$(winpath "$tmp/r-200.bmp")" "$bg")
  [[ "$out" == ok:* ]] && pass "Bottom shows 200 ($out)" || fail "Bottom: $out"
  out=$(check text "$(winpath "$tmp/m-right.txt")" "$((cx + 180)),$((cy + 72)),$((cx + 257)),$((cy + 85))" \
        "$(winpath "$tmp/r-140.bmp")" "$bg")
  right_edge=$(echo "$out" | sed -n 's/.*(screen [0-9-]*,[0-9-]*,\([0-9-]*\),[0-9-]*).*/\1/p')
  if [[ "$out" == ok:* ]] && [ -n "$right_edge" ] && [ "$right_edge" -le $((cx + 256)) ] &&
     [ "$right_edge" -ge $((cx + 253)) ]; then
    pass "Right shows 140 against its right edge ($out)"
  else
    fail "Right: $out (client left $cx)"
  fi

  keys Return
  for _ in 1 2 3 4; do
    sleep 0.5
    pixels "${region[@]}" "$tmp/m-after.txt"
    out=$(check same "$(winpath "$tmp/m-before.txt")" "$(winpath "$tmp/m-after.txt")" --exclude "$form")
    [[ "$out" == ok:* ]] && break
  done
  [[ "$out" == ok:* ]] && pass "the second Enter leaves the screen as before ($out)" ||
    fail "after the second Enter: $out"

  testwin send Trelquist 0x112 0xF060 >/dev/null || true
  ended=0
  for _ in $(seq 50); do kill -0 $measure_pid 2>/dev/null || { ended=1; break; }; sleep 0.2; done
  [ $ended = 1 ] && pass "the close command ends measure" || fail "measure still runs after the close command"
else
  fail "measure's window did not come up"
fi

# --- measure: the session ends mid-measurement ----------------------------------------------
# WM_QUERYENDSESSION, then WM_ENDSESSION: measure ends by itself and leaves no band.
wine "$measure" >/dev/null 2>&1 &
measure_pid=$!
if read -r fl ft fr fb <<<"$(find_window Trelquist)" && [ -n "$fl" ]; then
  sleep 1
  measure_band s 120 100 330 280
  if [[ "$out" == ok:* ]]; then
    ended=$(testwin endsession Trelquist || true)
    [ "$ended" = ended ] && pass "the end of the session ends measure" ||
      fail "measure still runs after the end of the session: '$ended'"
    pixels "${region[@]}" "$tmp/s-after.txt"
    out=$(check same "$(winpath "$tmp/s-before.txt")" "$(winpath "$tmp/s-after.txt")" --exclude "$form")
    [[ "$out" == ok:* ]] && pass "the end of the session leaves no band ($out)" ||
      fail "after the end of the session: $out"
  else
    fail "measure's band before the end of the session: $out"
  fi
  wait $measure_pid 2>/dev/null || true
else
  fail "measure's window did not come up for the end of the session"
fi

if [ $failures -ne 0 ]; then
  echo "programs run-wine-e2e: $failures failed"
  exit 1
fi
echo "programs run-wine-e2e: all passed"
