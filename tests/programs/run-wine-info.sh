#!/usr/bin/env bash
# The Info dialog of both programs' Windows build under Wine:
#   tests/programs/run-wine-info.sh BUILD_DIR      (a Windows build, e.g. build/win32)
# Each program opens it from its window menu's "&Info" command; the dialog must come up
# borderless at 564 x 467, centred on the 1024x768 Wine desktop, with the program's name and
# year line, and close on OK, on a click on another window, on the strip menu's entry and on
# the web link; a drag on the strip moves it and the next opening centres it again. With no
# program registered for the web address's protocol, the link still closes the dialog and a
# box over the main window names the address. Each program is started with an argument it
# does not know (one line on standard error, and it starts as without it); --help and
# --version answer through Wine as natively (command-line.sh). The screen is read back from
# inside Wine (tests/win32 testwin). Exits non-zero on a failure.
set -euo pipefail
[ -n "${KEST_E2E_TRACE:-}" ] && set -x
build=$(cd "${1:?usage: run-wine-info.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/lib/wine-desktop.sh"
programs_in "$build" run-wine-info
web_address=$(sed -n 's/^KEST_MAKER_WEB_ADDRESS:STRING=//p' "$build/CMakeCache.txt")

wine_env_before_cleanup() {
  [ -n "${KEST_E2E_KEEP:-}" ] && cp "$tmp"/*.txt "$tmp"/*.bmp "$KEST_E2E_KEEP"/ 2>/dev/null
}
source "$root/tests/lib/wine-env.sh"
wine_env_start 300 360

# The dialog, centred on the desktop: its corners carry the raised bevels' white highlight
# and grey shadow (of whatever grey the colour scheme has), which nothing else on this
# desktop has at those points.
L=$((1024 / 2 - 564 / 2)) T=$((768 / 2 - 467 / 2))
grey() {
  [ ${#1} = 6 ] && [ "${1:0:2}" = "${1:2:2}" ] && [ "${1:2:2}" = "${1:4:2}" ] &&
    [ "$1" != ffffff ] && [ "$1" != 000000 ]
}
shown_at() {  # shown_at L T: the dialog stands with its top-left there
  [ "$(testwin pixel "$1" "$2")" = ffffff ] && grey "$(testwin pixel $(($1 + 563)) $(($2 + 466)))"
}
wait_shown() {
  for _ in $(seq 40); do shown_at "$1" "$2" && return 0; sleep 0.25; done
  return 1
}
wait_gone() {
  for _ in $(seq 40); do shown_at "$1" "$2" || return 0; sleep 0.25; done
  return 1
}
open_info() {  # open_info TITLE: the main form's window-menu command, as its menu sends it
  # Sent from a process of its own: the sender waits until the modal dialog has closed.
  testwin send "$1" 0x112 0xF200 >/dev/null &
  wait_shown $L $T
}

for program in "Kalvoro:$brennik" "Trelquist:$measure"; do
  name=${program%%:*}
  exe=${program#*:}
  wine "$exe" --unbekannt >/dev/null 2>"$tmp/$name.err" &
  pid=$!
  found=0
  for _ in $(seq 100); do testwin find "$name" >/dev/null && { found=1; break; }; sleep 0.2; done
  [ $found = 1 ] || { fail "$name: the main window did not come up"; continue; }
  sleep 1
  [ "$(grep -c "übergangen: „--unbekannt“" "$tmp/$name.err")" = 1 ] &&
    pass "$name: an unknown argument is named once on standard error, and it starts" ||
    fail "$name: standard error had: $(cat "$tmp/$name.err")"

  if open_info "$name"; then
    pass "$name: \"&Info\" opens the dialog centred at $L,$T"
    read -r _ wl wt wr wb <<<"$(testwin find Info)"
    [ "$wl $wt $wr $wb" = "$L $T $((L + 564)) $((T + 467))" ] &&
      pass "$name: the dialog's window is 564 x 467 without a frame" ||
      fail "$name: the dialog's window is $wl $wt $wr $wb"
    pixels $((L + 60)) $((T + 320)) $((L + 400)) $((T + 390)) "$tmp/names.txt"
    for line in "$name:326" "2002 entwickelt von Tavenor:360"; do
      text=${line%:*}
      wine "$render_exe" "$text" "$(winpath "$tmp/render.bmp")" "Times New Roman" -19 FFFFFF \
        >/dev/null 2>&1
      out=$(check core "$(winpath "$tmp/names.txt")" "$((L + 66 - 4)),$((T + ${line##*:} - 4))" \
            "$(winpath "$tmp/render.bmp")" ffffff)
      [[ "$out" == ok:* ]] && pass "$name: the dialog shows \"$text\" ($out)" ||
        fail "$name: \"$text\": $out"
    done
    click $((L + 217 + 64)) $((T + 400 + 24))
    wait_gone $L $T && pass "$name: OK closes the dialog" || fail "$name: OK did not close it"
  else
    fail "$name: the dialog did not open"
  fi

  # Dragged by the strip, it moves; the next opening centres it again.
  if open_info "$name"; then
    move $((L + 300)) $((T + 12))
    xdotool mousedown 1
    sleep 0.3
    for step in 1 2 3 4 5; do move $((L + 300 + 16 * step)) $((T + 12 + 10 * step)); done
    xdotool mouseup 1
    if wait_shown $((L + 80)) $((T + 50)); then
      pass "$name: the strip drags the dialog"
      click $((L + 80 + 217 + 64)) $((T + 50 + 400 + 24))
      wait_gone $((L + 80)) $((T + 50)) || fail "$name: OK did not close the moved dialog"
      open_info "$name" && pass "$name: the next opening centres the dialog again" ||
        fail "$name: the reopened dialog is not centred"
    else
      fail "$name: the drag did not move the dialog to $((L + 80)),$((T + 50))"
    fi
    # Another window taking the activation closes it: testwin's own window here.
    wine "$testwin_exe" windows "$(winpath "$tmp/windows-$name.txt")" >/dev/null 2>&1 &
    testwin_pid=$!
    wait_for "$tmp/windows-$name.txt" '^main ' 60 || true
    sleep 1
    read -r _ _ ml mt mr mb <<<"$(grep '^main ' "$tmp/windows-$name.txt" | tail -1 | tr -d '\r')"
    if shown_at $L $T; then
      click $(((ml + mr) / 2)) $((mt + 40))
    fi
    wait_gone $L $T && pass "$name: activating another window closes the dialog" ||
      fail "$name: the dialog stayed open over another window"
    testwin send "Kest Testfenster" 0x10 0 >/dev/null || true
    wait $testwin_pid 2>/dev/null || true
  fi

  # The strip's menu: a right click opens it, its entry closes.
  if open_info "$name"; then
    click $((L + 300)) $((T + 12)) 3
    sleep 0.5
    click $((L + 300 + 20)) $((T + 12 + 9))
    wait_gone $L $T && pass "$name: the strip menu's \"Schließen\" closes the dialog" ||
      fail "$name: the strip menu did not close the dialog"
  fi

  # The web link closes the dialog whatever the shell made of the address.
  if open_info "$name"; then
    click $((L + 388 + 150)) $((T + 442 + 8))
    wait_gone $L $T && pass "$name: the web link closes the dialog" ||
      fail "$name: the web link did not close the dialog"
  fi

  # No program for https: addresses any more. The dialog closes as always, then the box
  # stands over the main window, titled as that one, with the address in its text.
  wine reg export 'HKCR\https' "$(winpath "$tmp/https.reg")" /y >/dev/null 2>&1
  wine reg delete 'HKCR\https' /f >/dev/null 2>&1
  if open_info "$name"; then
    click $((L + 388 + 150)) $((T + 442 + 8))
    wait_gone $L $T && pass "$name: without a handler the web link still closes the dialog" ||
      fail "$name: without a handler the web link did not close the dialog"
    box=""
    # The topmost window the main one owns: the box, which has just come up over it.
    for _ in $(seq 40); do
      box=$(testwin owned "$name" | head -n1)
      [ -n "$box" ] && break
      sleep 0.25
    done
    if [ -n "$box" ]; then
      read -r box_id bl bt br bb bx by <<<"$box"
      pass "$name: a box owned by the main window comes up ($bl,$bt - $br,$bb)"
      sleep 0.5
      pixels "$bl" "$bt" "$br" "$bb" "$tmp/box.txt"
      wine "$render_exe" "Die Adresse \u201E$web_address\u201C" "$(winpath "$tmp/box-render.bmp")" \
        >/dev/null 2>&1
      out=$(check core "$(winpath "$tmp/box.txt")" "$((bx + 16 - 4)),$((by + 16 - 4))" \
            "$(winpath "$tmp/box-render.bmp")" 000000)
      [[ "$out" == ok:* ]] && pass "$name: the box names the address ($out)" ||
        fail "$name: the box's text: $out"
      # OK: centred, 16 px above the client area's bottom (the frame is as wide below as at
      # the sides).
      active=$(testwin active)
      click $(((bl + br) / 2)) $((bb - (bx - bl) - 16 - 13))
      gone=0
      # (Other windows the main one owns, such as the outline's, may stay.)
      for _ in $(seq 40); do
        testwin owned "$name" | grep -q "^$box_id " || { gone=1; break; }
        sleep 0.25
      done
      [ $gone = 1 ] && pass "$name: OK ends the box" ||
        fail "$name: the box stayed after a click on OK (the box is $box_id, the active window $active)"
    else
      fail "$name: no box came up for the address that could not be opened"
    fi
  fi
  wine reg import "$(winpath "$tmp/https.reg")" >/dev/null 2>&1

  testwin send "$name" 0x112 0xF060 >/dev/null || true
  ended=0
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || { ended=1; break; }; sleep 0.2; done
  [ $ended = 1 ] || { kill $pid 2>/dev/null || true; fail "$name: still runs after its close command"; }
done

# --help and --version answer through Wine as natively.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for program in "brennik:Kalvoro:$brennik" "measure:Trelquist:$measure"; do
  IFS=: read -r command name exe <<<"$program"
  if out=$(bash "$root/tests/programs/command-line.sh" "$exe" "$command" "$name" "$version" wine); then
    pass "$command: --help and --version under Wine"
  else
    fail "$command: under Wine: $(grep FAIL <<<"$out")"
  fi
done

if [ $failures -ne 0 ]; then
  echo "info run-wine-info: $failures failed"
  exit 1
fi
echo "info run-wine-info: all passed"
