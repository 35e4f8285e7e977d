#!/usr/bin/env bash
# scripts/run --screenshot FILE, called from another folder: a relative FILE is saved in the
# caller's folder (not in the checkout), and the message names where it really is.
set -euo pipefail
src=${1:?usage: run-screenshot-path.sh SOURCE_DIR}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/caller"
status=0
for prog in brennik measure; do
  rm -f "$src/$prog-rel.png"
  (cd "$tmp/caller" && env -u DISPLAY bash "$src/scripts/run" "$prog" --screenshot "$prog-rel.png") \
    2>"$tmp/$prog.err"
  said=$(sed -n 's/.*screenshot saved to //p' "$tmp/$prog.err")
  if [ ! -s "$tmp/caller/$prog-rel.png" ] || [ "$(head -c 4 "$tmp/caller/$prog-rel.png" | tail -c 3)" != PNG ]; then
    echo "FAIL: $prog: no PNG at $tmp/caller/$prog-rel.png"; status=1
  elif [ "$said" != "$tmp/caller/$prog-rel.png" ]; then
    echo "FAIL: $prog: the message names '$said', not $tmp/caller/$prog-rel.png"; status=1
  elif [ -e "$src/$prog-rel.png" ]; then
    echo "FAIL: $prog: a picture was left in the checkout as well"; status=1
  else
    echo "PASS: $prog: saved and reported as $said"
  fi
  rm -f "$src/$prog-rel.png"
done
exit $status
