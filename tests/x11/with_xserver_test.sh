#!/usr/bin/env bash
# Checks the with-xserver wrapper: a plain server with --no-wm, openbox without it, and the
# command's exit status passed through.
set -u
wrapper=$1
fail() { echo "with_xserver_test: $*" >&2; exit 1; }

"$wrapper" --no-wm sh -c 'xdpyinfo >/dev/null && ! xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
  || fail "--no-wm: no plain X server"
"$wrapper" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
  || fail "no window manager running"
"$wrapper" --no-wm sh -c 'exit 3'
[ $? -eq 3 ] || fail "exit status not passed through"
echo "with_xserver_test: ok"
