#!/usr/bin/env bash
# check-install.sh SOURCE_DIR SCRATCH_DIR: does what the README's native install line does, in
# a copy of the source as a fresh clone has it, and checks what a desktop and the package
# manager get. The line's commands run verbatim (only `scripts/install-deps` and the final
# `sudo apt install` are left out: the test installs nothing on the machine), so a target the
# install needs and the line does not build fails here. Then, into a temporary prefix as the
# README's `cmake --install build/native --prefix ~/.local` does, it checks: exactly the
# expected files; .desktop files that desktop-file-validate accepts, in English with German
# translations, whose Exec and Icon name installed files; AppStream metainfo that
# `appstreamcli validate --no-net` accepts and that launches an installed .desktop entry;
# icons that an independent decoder reads at the size their folder promises, each pixel opaque
# or transparent (drawn for its size, not scaled by a fraction); the manual
# pages of the right program in both languages. The .deb must hold the same files and
# recommend the opener and the fonts.
set -uo pipefail
source_dir=$(cd "${1:?usage: check-install.sh SOURCE_DIR SCRATCH_DIR}" && pwd)
scratch=${2:?usage: check-install.sh SOURCE_DIR SCRATCH_DIR}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The clone: the files git knows (tracked, or new and not ignored) as they are in the working
# tree, so uncommitted changes are tested too. The scratch folder stays for a look afterwards;
# it lies inside the build tree, where the compiler cache finds the same relative paths.
rm -rf "$scratch"
mkdir -p "$scratch/clone"
clone=$scratch/clone
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 -I{} sh -c '[ -e "$1" ] && echo "$1"' sh {} | tr '\n' '\0' |
  xargs -0 cp --parents -t "$clone") || { echo "FAIL: copying the source"; exit 1; }

line=$(grep -m1 '^scripts/install-deps && cmake --preset native' "$clone/README.md")
[ -n "$line" ] || { echo "FAIL: README.md has no native install line"; exit 1; }
steps=${line#scripts/install-deps && }
steps=${steps% && sudo apt install *}
[ "$steps" != "${line#scripts/install-deps && }" ] ||
  { echo "FAIL: the README's line does not end in 'sudo apt install ./...deb'"; exit 1; }
deb_name=${line##*sudo apt install ./}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-6}
echo "in a fresh copy: $steps"
(cd "$clone" && eval "$steps") >"$scratch/readme-line.log" 2>&1 ||
  { tail -n 30 "$scratch/readme-line.log"; echo "FAIL: the README's native line"; exit 1; }
build=$clone/build/native

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; echo "FAIL: cmake --install"; exit 1; }

sizes="16 22 24 32 48 64 128 256"
# id PROGRAM: the AppStream component id, from the source the metainfo is made of.
id() { sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$source_dir/resources/metainfo/$1.metainfo.xml.in"; }
expected=$(
  (for p in brennik measure; do
    echo "bin/$p"
    echo "share/applications/$p.desktop"
    echo "share/metainfo/$(id "$p").metainfo.xml"
    echo "share/man/man1/$p.1.gz"
    echo "share/man/de/man1/$p.1.gz"
    for s in $sizes; do echo "share/icons/hicolor/${s}x${s}/apps/$p.png"; done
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
  # English keys, each with its German translation, and the two differ where words are
  # translated (the names are the products' own in both).
  for k in Name GenericName Comment Keywords; do
    [ -n "$(key "$desktop" "$k")" ] || fail "$p.desktop: no $k"
    [ -n "$(key "$desktop" "$k\[de\]")" ] || fail "$p.desktop: no $k[de]"
  done
  for k in GenericName Comment Keywords; do
    [ "$(key "$desktop" "$k")" != "$(key "$desktop" "$k\[de\]")" ] ||
      fail "$p.desktop: $k and $k[de] are the same"
  done
  # The untranslated texts are English: no German letters in them.
  for k in GenericName Comment Keywords; do
    ! key "$desktop" "$k" | grep -q '[äöüÄÖÜß]' || fail "$p.desktop: $k is not English"
  done
  [ "$(key "$desktop" Categories)" = "Utility;" ] || fail "$p.desktop: Categories is not Utility;"
  exec_name=$(key "$desktop" Exec)
  [ -x "$prefix/bin/${exec_name%% *}" ] || fail "$p.desktop: Exec=$exec_name is not an installed program"
  icon=$(key "$desktop" Icon)
  for s in $sizes; do
    png=$prefix/share/icons/hicolor/${s}x${s}/apps/$icon.png
    if [ ! -f "$png" ]; then
      fail "$p.desktop: Icon=$icon has no ${s}x${s} picture"
      continue
    fi
    size=$(identify -format '%wx%h %m' "$png" 2>&1) || fail "$png: unreadable: $size"
    [ "$size" = "${s}x${s} PNG" ] || fail "$png: is '$size', not ${s}x${s} PNG"
    # Drawn for its size or enlarged by whole pixels: every pixel is opaque or transparent.
    # A picture scaled by a fraction has half-covered pixels along every edge.
    alphas=$(convert "$png" -alpha extract -format '%c' histogram:info:- 2>&1 |
      sed -n 's/.*(\([0-9]*\)).*/\1/p' | sort -u | tr '\n' ' ')
    [ "$alphas" = "0 255 " ] || fail "$png: not crisp, its opacities are ${alphas:-unreadable}"
  done
done

for p in brennik measure; do
  metainfo=$prefix/share/metainfo/$(id "$p").metainfo.xml
  [ -f "$metainfo" ] || continue
  out=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
    fail "$p: appstreamcli validate: $out"
  echo "$p: $out"
  launched=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [ "$launched" = "$p.desktop" ] || fail "$p: the metainfo launches '$launched', not $p.desktop"
  grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "$p: metainfo licence is not MIT"
  grep -q '<summary xml:lang="de">' "$metainfo" || fail "$p: metainfo has no German summary"
done

for p in brennik measure; do
  for dir in man1 de/man1; do
    page=$prefix/share/man/$dir/$p.1.gz
    [ -f "$page" ] || continue
    # The page names its own program (a page installed under the other's name would not),
    # and the German one is German.
    zcat "$page" | grep -q "^\.TH ${p^^} 1" || fail "$dir/$p.1.gz: not the manual page of $p"
    heading=$(zcat "$page" | sed -n '2p')
    want=".SH NAME"
    [ "$dir" = de/man1 ] && want=".SH BEZEICHNUNG"
    [ "$heading" = "$want" ] || fail "$dir/$p.1.gz: begins with '$heading', not '$want'"
  done
done

grep -q '^License: MIT$' "$prefix/share/doc/kestutils/copyright" ||
  fail "copyright: grants no MIT licence"

deb=$clone/$deb_name
if [ ! -f "$deb" ]; then
  fail "cpack made no $deb_name"
else
  recommends=$(dpkg-deb -f "$deb" Recommends)
  for r in xdg-utils fonts-liberation2 libharfbuzz0b libfribidi0; do
    [[ ", $recommends," == *", $r,"* ]] || fail "the package does not recommend $r: '$recommends'"
  done
  # What the README says lintian reports: no tag at all at --pedantic.
  if ! tags=$(lintian --pedantic "$deb" 2>/dev/null) || [ -n "$tags" ]; then
    fail "lintian --pedantic on the package:"
    echo "$tags" | sed 's/^/  /'
  fi
  in_deb=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | sort)
  if [ "$in_deb" != "$expected" ]; then
    fail "the package's files differ from the expected ones:"
    diff <(echo "$expected") <(echo "$in_deb") | sed 's/^/  /'
  fi
fi

[ "$failures" -eq 0 ] && echo "install tree: as expected"
exit $((failures > 0))
