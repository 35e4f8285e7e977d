# Sourced by the Wine end-to-end scripts: a fresh Wine prefix in a temporary folder, a private
# X server, and every program of the prefix inside one Wine virtual desktop ("kest",
# 1024x768), where the screen can be read back from inside Wine. Also the small helpers
# every scenario uses. Callers may define wine_env_before_cleanup to save files from $tmp.

# wine_env_start FIRST LAST: takes a free display number between FIRST and LAST. A caller
# may set wine_env_screen (the X screen, 1280x1024) and wine_env_desktop (the Wine desktop,
# 1024x768) first, for windows larger than those.
wine_env_start() {
  tmp=$(mktemp -d)
  xvfb_pid=""
  trap wine_env_cleanup EXIT
  export WINEPREFIX=$tmp/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  local n
  # A server of our own with a known depth, so colours read back exactly.
  for n in $(seq "$1" "$2"); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb ":$n" -screen 0 "${wine_env_screen:-1280x1024}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    break
  done
  [ -n "$xvfb_pid" ] || { echo "wine-env: no free X display" >&2; exit 1; }
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done
  wineboot -i >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d kest /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v kest /d "${wine_env_desktop:-1024x768}" /f >/dev/null 2>&1
  wineserver -w
}

wine_env_cleanup() {
  WINEPREFIX=$tmp/prefix wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if declare -F wine_env_before_cleanup >/dev/null; then wine_env_before_cleanup || true; fi
  rm -rf "$tmp"
}

failures=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
winpath() { local p=$1; echo "Z:${p//\//\\}"; }
# wait_for FILE REGEX [SECONDS]: until a line of FILE matches.
wait_for() {
  local file=$1 re=$2 limit=${3:-30}
  for _ in $(seq $((limit * 10))); do
    [ -f "$file" ] && tr -d '\r' <"$file" | grep -qE "$re" && return 0
    sleep 0.1
  done
  return 1
}
