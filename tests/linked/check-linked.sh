#!/usr/bin/env bash
# check-linked.sh PACKED PROGRAM...: for each program, that
# - no C++ stream locales are linked in: a single file or string stream brings every locale
#   facet for char and wchar_t (some 300 kB of code, all of it resident in a started program);
# - it is position independent, with a read-only relocation segment and a stack that cannot
#   be executed;
# - its relative relocations are packed, where PACKED is 1 (the linker can pack them).
set -uo pipefail
packed=$1
shift
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for program in "$@"; do
  name=$(basename "$program")
  # Code of the facets only: the guards of their ids stay with the library's start code.
  facets=$(nm -C "$program" | awk '$2 ~ /^[tTwW]$/' |
    grep -E 'std::(__cxx11::)?(money_get|time_get|num_get)<' | head -3)
  [ -z "$facets" ] || fail "$name links the C++ stream locales, for instance:"$'\n'"$facets"
  readelf -hW "$program" | grep -q 'Type:.*DYN' || fail "$name is not position independent"
  segments=$(readelf -lW "$program")
  grep -q GNU_RELRO <<<"$segments" || fail "$name has no read-only relocation segment"
  grep -E 'GNU_STACK' <<<"$segments" | grep -q 'RWE' && fail "$name has an executable stack"
  if [ "$packed" = 1 ]; then
    readelf -dW "$program" | grep -q '(RELR)' || fail "$name has its relative relocations unpacked"
  fi
done
[ "$failures" -eq 0 ] && echo "checked: $*"
exit $((failures > 0))
