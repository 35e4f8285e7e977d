#!/usr/bin/env bash
# End-to-end tests of the Win32 backend under Wine:
#   tests/win32/run-wine-e2e.sh BUILD_DIR      (a Windows build, e.g. build/win32)
# A fresh Wine prefix in a temporary folder, a private X server, and every program inside
# one Wine virtual desktop of 1024x768, where the screen can be read back from inside Wine
# (testwin pixels): drawing on the screen device context does not show in X captures.
# Exits non-zero when a scenario fails.
set -euo pipefail
build=$(cd "${1:?usage: run-wine-e2e.sh BUILD_DIR}" && pwd)
bin=$build/tests/win32
for exe in testwin.exe platform_sample.exe win32_backend_test.exe; do
  [ -f "$bin/$exe" ] || { echo "run-wine-e2e: $bin/$exe is not built" >&2; exit 1; }
done

root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/lib/wine-env.sh"
wine_env_start 141 199

testwin() { wine "$bin/testwin.exe" "$@" 2>/dev/null | tr -d '\r'; }
sample() { wine "$bin/platform_sample.exe" "$@" 2>/dev/null; }
field() { tr -d '\r' <"$info" | grep "^$1 " | awk -v i="$2" '{print $i}'; }

# --- what the programs carry --------------------------------------------------------
if "$root/scripts/check-imports" "$bin/platform_sample.exe" "$bin/testwin.exe" \
    "$bin/win32_backend_test.exe" >/dev/null; then
  pass "the programs import system DLLs only"
else
  fail "imports: $("$root/scripts/check-imports" "$bin"/*.exe 2>&1 | tr '\n' ' ')"
fi
strings -a "$bin/platform_sample.exe" >"$tmp/strings.txt"
strings -a -el "$bin/platform_sample.exe" >>"$tmp/strings.txt"
if grep -q 'PerMonitorV2,PerMonitor' "$tmp/strings.txt" &&
   grep -q 'FileDescription' "$tmp/strings.txt"; then
  pass "the manifest (per-monitor DPI awareness) and the version resource are linked in"
else
  fail "platform_sample.exe lacks the manifest or the version resource"
fi

# --- a failure during start ----------------------------------------------------------
# A GUI program has no console: the reason comes in a message box.
sample start-failure "Kest Startfehler" "kein Bildschirm" &
failure_pid=$!
box=""
for _ in $(seq 100); do
  box=$(testwin find "Kest Startfehler" || true)
  [ -n "$box" ] && break
  sleep 0.2
done
if [ -n "$box" ] && testwin texts "Kest Startfehler" | grep -qx "kein Bildschirm"; then
  pass "a failure during start shows a message box with the reason"
else
  fail "no message box with the reason for a failure during start ('$box')"
fi
testwin send "Kest Startfehler" 0x10 0 >/dev/null || true
wait $failure_pid 2>/dev/null || true

# --- the backend in one process -------------------------------------------------------
if out=$(cd "$bin" && timeout 300 wine win32_backend_test.exe --gtest_brief=1 2>&1); then
  pass "win32_backend_test"
else
  echo "$out" | tail -n 40
  fail "win32_backend_test"
fi

# --- known windows of another program -------------------------------------------------
info=$tmp/windows.txt
wine "$bin/testwin.exe" windows "$(winpath "$info")" >/dev/null 2>&1 &
wait_for "$info" '^long ' 60 || { fail "testwin did not open its windows"; exit 1; }
sleep 1
main_hwnd=$(field main 2)
main_rect="$(field main 3) $(field main 4) $(field main 5) $(field main 6)"

center() {  # center NAME -> "x y"
  echo "$(( ($(field "$1" 3) + $(field "$1" 5)) / 2 )) $(( ($(field "$1" 4) + $(field "$1" 6)) / 2 ))"
}
for over in button dialog; do
  read -r x y <<<"$(center $over)"
  log=$tmp/pick-$over.txt
  sample pick "$x" "$y" "$(winpath "$log")"
  line=$(cat "$log" 2>/dev/null || true)
  expect="top $main_hwnd rect $main_rect caption Kest Testfenster"
  if [[ "$line" == *"$expect" ]]; then
    pass "picking over the $over climbs to the main window"
  else
    fail "picking over the $over: got '$line', wanted '...$expect'"
  fi
done

# An owned overlapped window and a pop-up owned by a hidden window are each the top of
# their own chain.
for case in "owned Kest Eigenes" "orphan Kest Verwaist"; do
  read -r name caption <<<"$case"
  read -r x y <<<"$(center "$name")"
  log=$tmp/pick-$name.txt
  sample pick "$x" "$y" "$(winpath "$log")"
  line=$(cat "$log" 2>/dev/null || true)
  expect="top $(field "$name" 2) rect $(field "$name" 3) $(field "$name" 4) $(field "$name" 5) $(field "$name" 6) caption $caption"
  if [[ "$line" == *"$expect" ]]; then
    pass "picking the $name window stops at it"
  else
    fail "picking the $name window: got '$line', wanted '...$expect'"
  fi
done

long_hwnd=$(field long 2)
for case in "254 257" "253 253" "1 1"; do
  read -r max bytes <<<"$case"
  log=$tmp/caption-$max.txt
  sample caption "$long_hwnd" "$max" "$(winpath "$log")"
  if grep -q "^bytes $bytes " "$log" 2>/dev/null; then
    pass "caption cut to $max characters keeps a surrogate pair whole ($bytes bytes)"
  else
    fail "caption cut to $max: $(cut -c1-40 "$log" 2>/dev/null), wanted $bytes bytes"
  fi
done

# --- resizing another program's window ------------------------------------------------
left=$(field main 3)
top=$(field main 4)
log=$tmp/resize.txt
sample resize "$main_hwnd" 333 222 "$(winpath "$log")"
if wait_for "$info" "^main $main_hwnd $left $top $((left + 333)) $((top + 222))\$" 10; then
  pass "the resized window reports exactly 333 x 222 at its old place"
else
  fail "resize: helper reports '$(grep '^main' "$info")', sample said '$(cat "$log")'"
fi

# --- a maximised window takes the size too ----------------------------------------------
# Maximised (SC_MAXIMIZE), resized at the place it has then, and asked to restore
# (SC_RESTORE) afterwards: a window left maximised would keep or take back its zoomed size.
testwin send "Kest Testfenster" 0x112 0xF030 >/dev/null
if wait_for "$info" "^main $main_hwnd -?[0-9]+ -?[0-9]+ 10[0-9]{2} " 10; then
  zl=$(field main 3)
  zt=$(field main 4)
  log=$tmp/resize-zoomed.txt
  sample resize "$main_hwnd" 444 255 "$(winpath "$log")"
  want="^main $main_hwnd $zl $zt $((zl + 444)) $((zt + 255))\$"
  if wait_for "$info" "$want" 10; then
    testwin send "Kest Testfenster" 0x112 0xF120 >/dev/null
    sleep 1
    if grep -q "$want" "$info"; then
      pass "a maximised window takes 444 x 255 at its place and is no longer maximised"
    else
      fail "the resized window jumped on SC_RESTORE: '$(grep '^main' "$info")'"
    fi
  else
    fail "maximised resize: helper reports '$(grep '^main' "$info")', sample said '$(cat "$log")'"
  fi
else
  fail "testwin's main window did not maximise: '$(grep '^main' "$info")'"
fi

# --- the inverting outline, drawn twice -----------------------------------------------
outline_check() {  # outline_check NAME X1 Y1 X2 Y2 WIDTH STYLE
  local name=$1 x1=$2 y1=$3 x2=$4 y2=$5 width=$6 style=$7
  local a=$tmp/$name-a.txt b=$tmp/$name-b.txt c=$tmp/$name-c.txt
  local rx1=$((x1 - 8)) ry1=$((y1 - 8)) rx2=$((x2 + 8)) ry2=$((y2 + 8))
  local log=$tmp/$name.log
  testwin pixels $rx1 $ry1 $rx2 $ry2 "$(winpath "$a")"
  sample outline "$x1" "$y1" "$x2" "$y2" "$width" "$style" "$(winpath "$log")" &
  local pid=$!
  wait_for "$log" '^drawn 1$' 30 || true
  testwin pixels $rx1 $ry1 $rx2 $ry2 "$(winpath "$b")"
  touch "$log.go"
  wait_for "$log" '^drawn 2$' 30 || true
  testwin pixels $rx1 $ry1 $rx2 $ry2 "$(winpath "$c")"
  touch "$log.go2"
  wait $pid || true
  local ha hb hc changed
  ha=$(head -1 "$a")
  hb=$(head -1 "$b")
  hc=$(head -1 "$c")
  # Every pixel the pen touched must be the exact inverse of what it was.
  local inverted=0 other=0 pa pb
  while read -r pa pb; do
    if [ "$pa" != "$pb" ]; then
      if (( (0x$pa ^ 0x$pb) == 0xffffff )); then inverted=$((inverted + 1)); else other=$((other + 1)); fi
    fi
  done < <(paste -d ' ' <(tail -n +2 "$a" | awk '{print $3}') <(tail -n +2 "$b" | awk '{print $3}'))
  changed="$inverted inverted, $other otherwise changed"
  if [ -n "$ha" ] && [ "$ha" != "$hb" ] && [ "$ha" == "$hc" ] && [ $other -eq 0 ]; then
    pass "$name: pixels $changed; after the second draw bit-identical"
  else
    fail "$name: before '$ha', drawn '$hb', after '$hc'; pixels $changed"
  fi
}
outline_check outline-5-dash 100 100 300 240 5 dash
outline_check band-1-dashdot 480 280 700 420 1 dashdot

# --- our own window: system menu, default handling, close ------------------------------
log=$tmp/sample.txt
sample window "$(winpath "$log")" grow &
if wait_for "$log" '^ready ' 30; then
  last_menu=$(grep '^menu ' "$log" | tail -1)
  if [ "$last_menu" == "menu 0xf200 1 &Info" ]; then
    pass "the system menu ends with the appended entry"
  else
    fail "system menu: last entry '$last_menu'"
  fi
  read -r cl ct <<<"$(awk '/^ready/ {print $4, $5}' "$log")"
  red=$(testwin pixel $((cl + 10)) $((ct + 10)))
  other=$(testwin pixel $((cl + 120)) $((ct + 50)))
  if [ "$red" == "0000ff" ] && [ "$other" == "336699" ]; then
    pass "presented pixels read back as RGB(255,0,0) and RGB(0x99,0x66,0x33)"
  else
    fail "presented pixels: $red and $other, wanted 0000ff and 336699"
  fi
  testwin send "Kest Sample" 0x112 0xF200 >/dev/null
  if wait_for "$log" '^info$' 10 &&
     [ "$(grep -A2 '^syscmd 0xf200$' "$log" | tr '\n' ' ')" == "syscmd 0xf200 after-default 0xf200 info " ]; then
    pass "the appended command reaches the handler after the default handling"
  else
    fail "menu command: $(tr '\n' ' ' <"$log")"
  fi
  testwin send "Kest Sample" 0x112 0xF060 >/dev/null
  if wait_for "$log" '^close-request$' 10 && wait_for "$log" '^end$' 10; then
    pass "the close command ends in a close request"
  else
    fail "close: $(tr '\n' ' ' <"$log")"
  fi
else
  fail "the sample window did not come up: $(cat "$log" 2>/dev/null)"
fi

log=$tmp/sample-grey.txt
sample window "$(winpath "$log")" grey-close &
if wait_for "$log" '^ready ' 30; then
  grep -q '^menu 0xf060 0 ' "$log" && pass "a greyed close shows greyed" ||
    fail "greyed close not in the menu: $(grep '^menu' "$log" | tr '\n' ' ')"
  testwin send "Kest Sample" 0x112 0xF060 >/dev/null
  testwin send "Kest Sample" 0x10 0 >/dev/null
  sleep 1
  if grep -q '^close-request$' "$log"; then
    fail "a greyed close closed"
  else
    pass "a greyed close never closes, by command or WM_CLOSE"
  fi
  testwin send "Kest Sample" 0x112 0xF210 >/dev/null
  wait_for "$log" '^end$' 10 || fail "the grey-close sample did not end"
else
  fail "the grey-close sample did not come up"
fi

# --- dragging by the pointer (the move command plus 2) -----------------------------------
if command -v xdotool >/dev/null; then
  log=$tmp/sample-drag.txt
  sample window "$(winpath "$log")" drag &
  desk=""
  if wait_for "$log" '^ready ' 30; then
    desk=$(xdotool search --onlyvisible --name 'Wine desktop' 2>/dev/null | head -1 || true)
  fi
  if [ -n "$desk" ]; then
    eval "$(xdotool getwindowgeometry --shell "$desk")"
    read -r cl ct <<<"$(awk '/^ready/ {print $4, $5}' "$log")"
    px=$((X + cl + 20))
    py=$((Y + ct + 20))
    xdotool mousemove $px $py
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    for i in 1 2 3 4 5 6; do
      xdotool mousemove $((px + i * 10)) $((py + i * 5))
      sleep 0.1
    done
    xdotool mouseup 1
    if wait_for "$log" '^drag-returned ' 10; then
      read -r nl nt <<<"$(awk '/^drag-returned/ {print $3, $4}' "$log")"
      if [ "$nl" -eq $((cl + 60)) ] && [ "$nt" -eq $((ct + 30)) ]; then
        pass "dragging moved the window with the pointer and returned"
      else
        fail "drag: from $cl $ct to $nl $nt, wanted $((cl + 60)) $((ct + 30))"
      fi
    else
      fail "drag did not return: $(tr '\n' ' ' <"$log")"
    fi
    testwin send "Kest Sample" 0x112 0xF210 >/dev/null
    wait_for "$log" '^end$' 10 || true
  else
    fail "the drag sample did not come up (desktop window '$desk'): $(tr '\n' ' ' <"$log" 2>/dev/null)"
  fi
else
  echo "SKIP: dragging (xdotool missing)"
fi

testwin send "Kest Testfenster" 0x10 0 >/dev/null || true

# --- scaled displays ----------------------------------------------------------------------
# Wine scales every window by the prefix's LogPixels, read when its server starts: the
# windows and the monitor list tell that DPI, and moves to another DPI keep the layout's size.
for dpi in 144 192; do
  wineserver -k 2>/dev/null || true
  wineserver -w
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
  wineserver -w
  if out=$(cd "$bin" && KEST_EXPECTED_DPI=$dpi timeout 300 wine win32_backend_test.exe \
             --gtest_brief=1 --gtest_filter='*Dpi*' 2>&1); then
    pass "at $dpi dpi the windows and the monitor list tell it, and DPI changes keep the layout's size"
  else
    echo "$out" | tail -n 40
    fail "win32_backend_test at $dpi dpi"
  fi
done

if [ $failures -ne 0 ]; then
  echo "run-wine-e2e: $failures failed"
  exit 1
fi
echo "run-wine-e2e: all passed"
