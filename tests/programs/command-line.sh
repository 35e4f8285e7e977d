#!/usr/bin/env bash
# A program's command line, as a user at a terminal meets it:
#   tests/programs/command-line.sh PROGRAM COMMAND NAME VERSION [RUNNER...]
# --help and --version answer on standard output and end with 0 without opening a window;
# any other argument is named in one line on standard error and the program starts anyway
# (here without a display, so the start itself fails and says so). With a RUNNER ("wine"),
# only the answers are looked at: a start under the runner is the Wine suites' business.
set -uo pipefail
program=${1:?usage: command-line.sh PROGRAM COMMAND NAME VERSION [RUNNER...]}
command=$2 name=$3 version=$4
shift 4
runner=("$@")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
pass() { echo "PASS: $command: $*"; }
fail() { echo "FAIL: $command: $*"; failures=$((failures + 1)); }

run() {  # run ARGS...: status in $rc, the streams in $tmp/out and $tmp/err
  # Without a display: a program that wrongly went on to start cannot hang here.
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "${runner[@]}" "$program" "$@" \
    >"$tmp/out" 2>"$tmp/err"
  rc=$?
  tr -d '\r' <"$tmp/out" >"$tmp/out.lf" && mv "$tmp/out.lf" "$tmp/out"
}

# A row: the arguments | what standard output starts with (a whole first line).
while IFS='|' read -r args first; do
  read -ra argv <<<"$args"
  run "${argv[@]}"
  [ "$rc" = 0 ] && pass "$args ends with 0" || fail "$args ended with $rc: $(cat "$tmp/err")"
  [ "$(head -n1 "$tmp/out")" = "$first" ] && pass "$args prints \"$first\"" ||
    fail "$args printed \"$(head -n1 "$tmp/out")\", not \"$first\""
  # (A runner may say things of its own there.)
  if [ ${#runner[@]} = 0 ]; then
    [ ! -s "$tmp/err" ] && pass "$args writes no error" ||
      fail "$args wrote to standard error: $(cat "$tmp/err")"
  fi
done <<EOF_ROWS
--help|Aufruf: $command [--help | --version]
--version|$command ($name) $version
--help --version|Aufruf: $command [--help | --version]
--version --help|$command ($name) $version
--unbekannt --version|$command ($name) $version
EOF_ROWS

# The usage names every option it has.
run --help
for option in --help --version; do
  grep -q -- "^  $option " "$tmp/out" && pass "--help explains $option" ||
    fail "--help does not explain $option"
done

if [ ${#runner[@]} = 0 ]; then
  # Anything else: one line naming it, then the start as without it.
  while IFS='|' read -r args line; do
    read -ra argv <<<"$args"
    run "${argv[@]}"
    [ ! -s "$tmp/out" ] && pass "$args prints nothing on standard output" ||
      fail "$args printed: $(cat "$tmp/out")"
    [ "$(head -n1 "$tmp/err")" = "$line" ] && pass "$args: \"$line\"" ||
      fail "$args wrote \"$(head -n1 "$tmp/err")\", not \"$line\""
    [ "$(grep -c -- "$command:" "$tmp/err")" = 1 ] && pass "$args: one line about the arguments" ||
      fail "$args: $(cat "$tmp/err")"
    # The start went on: it is the failure to reach a display that ends it.
    [ "$rc" = 1 ] && grep -q "^$name: cannot open display" "$tmp/err" &&
      pass "$args: the program starts as without them" ||
      fail "$args: ended with $rc without trying to start: $(cat "$tmp/err")"
  done <<EOF_ROWS
-x|$command: unbekanntes Argument übergangen: „-x“ (--help zeigt, was es gibt)
-h hilfe|$command: unbekannte Argumente übergangen: „-h“ „hilfe“ (--help zeigt, was es gibt)
--help=1|$command: unbekanntes Argument übergangen: „--help=1“ (--help zeigt, was es gibt)
EOF_ROWS
fi

[ "$failures" = 0 ] || { echo "$command: $failures failed"; exit 1; }
echo "$command: all passed"
