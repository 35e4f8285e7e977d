#!/usr/bin/env bash
# Both programs' Windows build on scaled displays under Wine:
#   tests/programs/run-wine-scaled.sh BUILD_DIR      (a Windows build, e.g. build/win32)
# With LogPixels 144 and 192 in the prefix's registry (Wine's display scale), both main
# forms' client areas are their 96-dpi layouts scaled (MulDiv(size, dpi, 96), a pixel or two
# either way for rounding), centred on the desktop, and the Info dialog opens at its scaled
# size, centred. At 96 dpi, a WM_DPICHANGED sent to the running form (what a move to a
# monitor of 192 dpi brings, with the system's suggested rectangle) makes it take the
# layout's size at 192 dpi at the suggested place. Windows, desktop and pointer are read
# from inside Wine (tests/win32 testwin). KEST_E2E_KEEP=DIR keeps a capture of each
# program and of the Info dialog at 192 dpi (X captures show the windows, though not the
# screen drawings). Exits non-zero on a failure.
set -euo pipefail
[ -n "${KEST_E2E_TRACE:-}" ] && set -x
build=$(cd "${1:?usage: run-wine-scaled.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/lib/wine-desktop.sh"
programs_in "$build" run-wine-scaled

# The Info dialog at 200 % is 1128 x 934 pixels: the desktop is made larger than that.
wine_env_screen=1920x1200 wine_env_desktop=1600x1100
desk_w=1600 desk_h=1100
wine_env_before_cleanup() {
  [ -n "${KEST_E2E_KEEP:-}" ] && cp "$tmp"/*.png "$KEST_E2E_KEEP"/ 2>/dev/null
}
source "$root/tests/lib/wine-env.sh"
wine_env_start 400 440

scaled() { echo $((($1 * $2 + 48) / 96)); }  # scaled SIZE DPI, as MulDiv rounds
near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }  # near A B: within 2 pixels
client_of() { testwin client "$1" | awk '{print $2, $3, $4, $5}'; }

# wait_client TITLE W H: until the window's client area is W x H (2 pixels either way);
# sets cl ct cr cb to it.
wait_client() {
  for _ in $(seq 50); do
    read -r cl ct cr cb <<<"$(client_of "$1")" || true
    [ -n "${cl:-}" ] && near $((cr - cl)) "$2" && near $((cb - ct)) "$3" && return 0
    sleep 0.2
  done
  return 1
}

# capture NAME L T R B: the desktop's pixels there, as X shows them, into $tmp/NAME.png.
capture() {
  [ -n "${KEST_E2E_KEEP:-}" ] || return 0
  desk_xy
  import -window root -crop "$(($4 - $2))x$(($5 - $3))+$((DX + $2))+$((DY + $3))" "$tmp/$1.png" 2>/dev/null ||
    true
}

set_dpi() {  # set_dpi DPI: read by every Wine process that starts after this
  wineserver -k 2>/dev/null || true
  wineserver -w
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  desk=""
}

forms=("Kalvoro:$brennik:137:131" "Trelquist:$measure:280:177")

for dpi in 144 192; do
  set_dpi $dpi
  for form in "${forms[@]}"; do
    IFS=: read -r name exe w h <<<"$form"
    sw=$(scaled "$w" $dpi)
    sh=$(scaled "$h" $dpi)
    wine "$exe" >/dev/null 2>&1 &
    pid=$!
    if wait_client "$name" "$sw" "$sh"; then
      # Centred by its outer rectangle, whose frame lies mostly above the client area.
      read -r _ ol ot or ob <<<"$(testwin find "$name")"
      if near $(((ol + or) / 2)) $((desk_w / 2)) && near $(((ot + ob) / 2)) $((desk_h / 2)); then
        pass "$name at $dpi dpi: client $((cr - cl)) x $((cb - ct)) (wanted $sw x $sh), centred"
      else
        fail "$name at $dpi dpi: client $((cr - cl)) x $((cb - ct)) at $ol,$ot..$or,$ob, not centred"
      fi
      [ $dpi = 192 ] && { sleep 1; capture "wine-$name-200" "$ol" "$ot" "$or" "$ob"; }
      iw=$(scaled 564 $dpi)
      ih=$(scaled 467 $dpi)
      testwin send "$name" 0x112 0xF200 >/dev/null &
      sender=$!
      if wait_client Info "$iw" "$ih"; then
        il=$(((desk_w - (cr - cl)) / 2)) it=$(((desk_h - (cb - ct)) / 2))
        if near "$cl" "$il" && near "$ct" "$it"; then
          pass "$name's Info dialog at $dpi dpi: $((cr - cl)) x $((cb - ct)) at $cl,$ct, centred"
        else
          fail "$name's Info dialog at $dpi dpi: at $cl,$ct, wanted about $il,$it"
        fi
        [ $dpi = 192 ] && { sleep 1; capture "wine-$name-info-200" "$cl" "$ct" "$cr" "$cb"; }
        # OK, at its scaled place: the middle of its 96-dpi rectangle (217, 400, 128 x 48).
        # The first click on the desktop's X window may only activate it: a second one is
        # given while the dialog stands. The dialog's window lives on hidden: gone is not
        # among the visible windows the form owns.
        ok_x=$((cl + $(scaled 281 $dpi))) ok_y=$((ct + $(scaled 424 $dpi)))
        info_id=$(testwin client Info | awk '{print $1}')
        gone=0
        for attempt in 1 2; do
          click $ok_x $ok_y
          for _ in $(seq 15); do
            testwin owned "$name" | grep -q "^$info_id " || { gone=1; break; }
            sleep 0.2
          done
          [ $gone = 1 ] && break
        done
        [ $gone = 1 ] || fail "$name's Info dialog at $dpi dpi: a click on OK's scaled place did not close it"
        kill $sender 2>/dev/null || true
      else
        fail "$name's Info dialog at $dpi dpi: client '$(client_of Info)', wanted $iw x $ih"
      fi
      wait $sender 2>/dev/null || true
    else
      fail "$name at $dpi dpi: client '$(client_of "$name")', wanted $sw x $sh"
    fi
    testwin send "$name" 0x10 0 >/dev/null || true
    wait $pid 2>/dev/null || true
  done
done

# --- a move to a monitor of another DPI -----------------------------------------------------
set_dpi 96
for form in "${forms[@]}"; do
  IFS=: read -r name exe w h <<<"$form"
  wine "$exe" >/dev/null 2>&1 &
  pid=$!
  if wait_client "$name" "$w" "$h"; then
    # The system's suggestion: a linear guess of the outer size, at 100, 80.
    testwin dpichanged "$name" 192 100 80 $((100 + 2 * w + 12)) $((80 + 2 * h + 60)) >/dev/null
    sw=$(scaled "$w" 192)
    sh=$(scaled "$h" 192)
    if wait_client "$name" "$sw" "$sh" && [ "$cl" -ge 100 ] && [ "$cl" -le 112 ] &&
       [ "$ct" -ge 80 ] && [ "$ct" -le 120 ]; then
      pass "$name told of 192 dpi: client $((cr - cl)) x $((cb - ct)) at $cl,$ct"
    else
      fail "$name told of 192 dpi: client '$(client_of "$name")', wanted $sw x $sh near 100,80"
    fi
  else
    fail "$name at 96 dpi: client '$(client_of "$name")', wanted $w x $h"
  fi
  testwin send "$name" 0x10 0 >/dev/null || true
  wait $pid 2>/dev/null || true
done

if [ $failures -ne 0 ]; then
  echo "run-wine-scaled: $failures failed"
  exit 1
fi
echo "run-wine-scaled: all passed"
