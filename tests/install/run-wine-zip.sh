#!/usr/bin/env bash
# The Windows zip as a user gets it:
#   tests/install/run-wine-zip.sh BUILD_DIR      (a Windows build, e.g. build/win32)
# CPack makes the zip into a temporary folder; it must hold exactly the two programs,
# LIESMICH.txt and LICENSE.txt in one folder, the read-me in UTF-8 with CR LF line ends, and each program
# unpacked from it must start under Wine and show its main window. Exits non-zero on a failure.
set -euo pipefail
[ -n "${KEST_E2E_TRACE:-}" ] && set -x
build=$(cd "${1:?usage: run-wine-zip.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/lib/wine-desktop.sh"
programs_in "$build" run-wine-zip
source "$root/tests/lib/wine-env.sh"
wine_env_start 361 399

cpack --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack made no zip"; exit 1; }
zip=$(find "$tmp/package" -maxdepth 1 -name '*.zip' | head -1)
[ -n "$zip" ] || { fail "cpack made no zip"; exit 1; }
# The name the README promises.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$(basename "$zip")" = "kalvoro-trelquist-$version-windows.zip" ] &&
  pass "the zip is named $(basename "$zip")" ||
  fail "the zip is named $(basename "$zip"), not kalvoro-trelquist-$version-windows.zip"
mkdir "$tmp/unpacked"
(cd "$tmp/unpacked" && unzip -q "$zip")
top=$(basename "$zip" .zip)
listing=$(cd "$tmp/unpacked" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
expected="$top/LICENSE.txt $top/LIESMICH.txt $top/brennik.exe $top/measure.exe "
[ "$listing" = "$expected" ] && pass "the zip holds $expected" ||
  fail "the zip holds '$listing', not '$expected'"

readme=$tmp/unpacked/$top/LIESMICH.txt
if [ -f "$readme" ]; then
  # Every line ends in CR LF (Notepad before Windows 10 shows bare LF as one long line), and
  # the umlauts are UTF-8.
  lines=$(wc -l <"$readme")
  crlf=$(grep -c $'\r$' "$readme" || true)
  [ "$lines" -gt 0 ] && [ "$crlf" = "$lines" ] && pass "LIESMICH.txt: CR LF on all $lines lines" ||
    fail "LIESMICH.txt: $crlf of $lines lines end in CR LF"
  iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 && grep -q 'Größe' "$readme" &&
    pass "LIESMICH.txt: UTF-8 German text" || fail "LIESMICH.txt: not UTF-8 German text"
fi

for program in "Kalvoro:brennik.exe" "Trelquist:measure.exe"; do
  title=${program%%:*}
  exe=$tmp/unpacked/$top/${program#*:}
  [ -f "$exe" ] || continue
  (cd "$(dirname "$exe")" && wine "$exe" >/dev/null 2>&1) &
  pid=$!
  if rect=$(find_window "$title"); then
    pass "${program#*:} from the zip shows its window \"$title\" at $rect"
  else
    fail "${program#*:} from the zip: no window \"$title\""
  fi
  testwin send "$title" 0x10 0 >/dev/null || true  # WM_CLOSE, as the title bar's close sends it
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "${program#*:} from the zip: still running 10 s after its close"
    kill "$pid" 2>/dev/null || true
  fi
done

if [ "$failures" -eq 0 ]; then
  echo "run-wine-zip: all passed"
else
  echo "run-wine-zip: $failures failed"
  exit 1
fi
