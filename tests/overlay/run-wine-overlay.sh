#!/usr/bin/env bash
# Runs overlay_win32_test of a Windows build under Wine, inside the one virtual desktop where
# the screen device context can be read back from inside Wine:
#   tests/overlay/run-wine-overlay.sh BUILD_DIR      (a Windows build, e.g. build/win32)
set -euo pipefail
build=$(cd "${1:?usage: run-wine-overlay.sh BUILD_DIR}" && pwd)
exe=$build/tests/overlay/overlay_win32_test.exe
[ -f "$exe" ] || { echo "run-wine-overlay: $exe is not built" >&2; exit 1; }

root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/lib/wine-env.sh"
wine_env_start 261 299

if out=$(cd "$(dirname "$exe")" && timeout 300 wine "$exe" --gtest_brief=1 2>&1); then
  pass "overlay_win32_test"
else
  echo "$out" | tail -n 40
  fail "overlay_win32_test"
fi
exit $((failures > 0))
