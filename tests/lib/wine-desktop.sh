# Sourced by the programs' Wine end-to-end scripts after wine-env.sh (wine_env_start): the
# screen as Wine's screen device context has it (tests/win32 testwin), the verdicts of
# screen_check, and the pointer and keys as xdotool gives them to the virtual desktop's X
# window, in desktop coordinates.

# programs_in BUILD_DIR SCRIPT: the executables of a Windows build the scripts drive (the
# two programs and the test helpers); stops with SCRIPT's name when one is missing.
programs_in() {
  brennik=$1/brennik/brennik.exe
  measure=$1/measure/measure.exe
  testwin_exe=$1/tests/win32/testwin.exe
  check_exe=$1/tests/programs/screen_check/screen_check.exe
  render_exe=$1/tests/programs/label_render/label_render.exe
  local exe
  for exe in "$brennik" "$measure" "$testwin_exe" "$check_exe" "$render_exe"; do
    [ -f "$exe" ] || { echo "$2: $exe is not built" >&2; exit 1; }
  done
  command -v xdotool >/dev/null || { echo "$2: xdotool is missing" >&2; exit 1; }
}

testwin() { wine "$testwin_exe" "$@" 2>/dev/null | tr -d '\r'; }
pixels() {  # pixels L T R B FILE: the screen as Wine's screen device context has it
  testwin pixels "$1" "$2" "$3" "$4" "$(winpath "$5")" >/dev/null || true
}
# Prints its verdict; a failed check is reported by the caller, so it never stops the script.
check() { wine "$check_exe" "$@" 2>&1 | tr -d '\r' || true; }

# find_window TITLE -> "left top right bottom" of its outer rectangle, once it is there.
find_window() {
  local out=""
  for _ in $(seq 100); do
    out=$(testwin find "$1" || true)
    [ -n "$out" ] && { echo "$out" | awk '{print $2, $3, $4, $5}'; return 0; }
    sleep 0.2
  done
  return 1
}

desk=""
desk_xy() {
  if [ -z "$desk" ]; then
    for _ in $(seq 50); do
      desk=$(xdotool search --onlyvisible --name 'Wine desktop' 2>/dev/null | head -1 || true)
      [ -n "$desk" ] && break
      sleep 0.2
    done
    eval "$(xdotool getwindowgeometry --shell "$desk")"
    DX=$X
    DY=$Y
  fi
}
move() {  # move X Y, in a few steps from where the pointer is
  desk_xy
  local x=$1 y=$2 i
  if [ -n "${px:-}" ]; then
    for i in 1 2 3; do
      xdotool mousemove $((DX + px + (x - px) * i / 4)) $((DY + py + (y - py) * i / 4))
      sleep 0.05
    done
  fi
  xdotool mousemove $((DX + x)) $((DY + y))
  px=$x
  py=$y
  sleep 0.2
}
click() { move "$1" "$2"; xdotool click "${3:-1}"; sleep 0.3; }  # click X Y [BUTTON]
keys() { xdotool key --delay 50 "$@"; sleep 0.3; }
typed() { xdotool type --delay 50 "$1"; sleep 0.3; }

# open_info_dialog TITLE: the "&Info" window-menu command sent to the program's main window,
# from a process of its own (info_send) that ends when the modal dialog has closed; waits for
# the dialog at its shown size (its window exists hidden from the start) and sets il it ir ib
# to its outer rectangle.
open_info_dialog() {
  testwin send "$1" 0x112 0xF200 >/dev/null &
  info_send=$!
  il=""
  for _ in $(seq 50); do
    read -r il it ir ib <<<"$(find_window Info)" || true
    [ -n "${il:-}" ] && [ $((ir - il)) = 564 ] && [ $((ib - it)) = 467 ] && return 0
    il=""
    sleep 0.2
  done
  return 1
}
