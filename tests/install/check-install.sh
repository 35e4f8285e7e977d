#!/usr/bin/env bash
# check-install.sh BUILD_DIR: installs the native build into a temporary prefix and checks what
# a desktop finds there: exactly the expected files, .desktop files that desktop-file-validate
# accepts, with German and English texts, whose Exec and Icon name installed files, and icons
# that an independent decoder reads at the size their folder promises.
set -uo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

expected=$(
  (for p in brennik measure; do
    echo "bin/$p"
    echo "share/applications/$p.desktop"
    echo "share/man/man1/$p.1.gz"
    for s in 16 32 48; do echo "share/icons/hicolor/${s}x${s}/apps/$p.png"; done
  done
  echo "share/doc/kestutils/copyright"
  echo "share/doc/kestutils/changelog.gz"
  ) | sort
)
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
  fail "installed files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$actual") | sed 's/^/  /'
fi

# key FILE KEY: the value of KEY= in the [Desktop Entry] group.
key() { sed -n "s/^$2=//p" "$1" | head -n 1; }

for p in brennik measure; do
  desktop=$prefix/share/applications/$p.desktop
  [ -f "$desktop" ] || continue
  out=$(desktop-file-validate "$desktop" 2>&1) || fail "$p.desktop: desktop-file-validate: $out"
  [ -z "$out" ] || fail "$p.desktop: desktop-file-validate says: $out"
  for k in Name 'Name\[en\]' Comment 'Comment\[en\]'; do
    [ -n "$(key "$desktop" "$k")" ] || fail "$p.desktop: no ${k//\\/}"
  done
  # The German comment and the English one are different texts.
  [ "$(key "$desktop" Comment)" != "$(key "$desktop" 'Comment\[en\]')" ] ||
    fail "$p.desktop: Comment and Comment[en] are the same"
  [ "$(key "$desktop" Categories)" = "Utility;" ] || fail "$p.desktop: Categories is not Utility;"
  exec_name=$(key "$desktop" Exec)
  [ -x "$prefix/bin/${exec_name%% *}" ] || fail "$p.desktop: Exec=$exec_name is not an installed program"
  icon=$(key "$desktop" Icon)
  for s in 16 32 48; do
    png=$prefix/share/icons/hicolor/${s}x${s}/apps/$icon.png
    if [ ! -f "$png" ]; then
      fail "$p.desktop: Icon=$icon has no ${s}x${s} picture"
      continue
    fi
    size=$(identify -format '%wx%h %m' "$png" 2>&1) || fail "$png: unreadable: $size"
    [ "$size" = "${s}x${s} PNG" ] || fail "$png: is '$size', not ${s}x${s} PNG"
  done
done

for p in brennik measure; do
  page=$prefix/share/man/man1/$p.1.gz
  [ -f "$page" ] || continue
  # The page names its own program (a page installed under the other's name would not).
  zcat "$page" | grep -q "^\.TH ${p^^} 1" || fail "$p.1.gz: not the manual page of $p"
done

[ "$failures" -eq 0 ] && echo "install tree: as expected"
exit $((failures > 0))
