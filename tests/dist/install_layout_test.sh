#!/usr/bin/env bash
# cmake --install into a scratch prefix: exactly the installed layout (the
# game in games/, its data in share/games/velmonar, menu entry, icons,
# AppStream data, man page, the packages' copyright and changelog; the game
# server's files when the build has it), modes, a valid desktop file and
# metainfo, icons of their sizes; and the installed game, run from outside
# its data, names the data folder of the configured prefix.
#   install_layout_test.sh BUILD_DIR PROGRAM_DIR CONFIGURED_PREFIX HAS_SERVER(0|1)
set -u
build=$1 program=$2 configured=$3 server=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }

# Expected: mode and path of every file.
{
  echo "755 games/velmonar"
  echo "644 share/applications/velmonar.desktop"
  echo "644 share/doc/velmonar/changelog.gz"
  echo "644 share/doc/velmonar/copyright"
  for s in 16 32 48 64 128 256; do echo "644 share/icons/hicolor/${s}x$s/apps/velmonar.png"; done
  echo "644 share/man/man6/velmonar.6.gz"
  echo "644 share/metainfo/velmonar.metainfo.xml"
  # The data: every file of the build's program folder but the executable
  # (and no player's file), the updater executable.
  (cd "$program" && find . -type f ! -name velmonar ! -name konfig.ini ! -name '*.sav' ! -name Temp.txt | sed 's|^\./||') |
    while read -r f; do
      [ "$f" = Update.exe ] && echo "755 share/games/velmonar/$f" || echo "644 share/games/velmonar/$f"
    done
  if [ "$server" = 1 ]; then
    echo "644 share/doc/velmonar-server/changelog.gz"
    echo "644 share/doc/velmonar-server/copyright"
    echo "644 lib/systemd/system/velmonar-server.service"
  fi
} | sort >"$work/expected.txt"
(cd "$prefix" && find . -type f -printf '%m %P\n') | sort >"$work/installed.txt"
if [ "$server" = 1 ]; then
  # Its executable in bin/ or sbin/, its man page in section 8 (compressed or not).
  grep -Eq '^755 s?bin/velmonar-server$' "$work/installed.txt" || fail "no velmonar-server in bin/ or sbin/"
  grep -Eq '^644 share/man/man8/velmonar-server\.8(\.gz)?$' "$work/installed.txt" || fail "no velmonar-server(8)"
  sed -i -E '/^755 s?bin\/velmonar-server$/d; /^644 share\/man\/man8\/velmonar-server\.8(\.gz)?$/d' "$work/installed.txt"
fi
diff "$work/expected.txt" "$work/installed.txt" || fail "the installed files differ from the layout (< expected, > installed)"
for d in language resources sound dialogs rs; do
  [ -d "$prefix/share/games/velmonar/$d" ] || fail "no data folder $d"
done
[ "$(find "$prefix/share/games/velmonar" -name '*.la' | wc -l)" -ge 2 ] || fail "fewer than two languages"
[ "$(find "$prefix/share/games/velmonar/rs" -name 'Test_K*.txt' | wc -l)" = 61 ] || fail "not 61 ready-made setups"

# The menu entry and the AppStream data are valid; the icons have their sizes.
desktop-file-validate "$prefix/share/applications/velmonar.desktop" || fail "desktop file"
grep -qx 'Categories=Game;BoardGame;' "$prefix/share/applications/velmonar.desktop" || fail "categories"
grep -q '^Name\[ru\]=' "$prefix/share/applications/velmonar.desktop" || fail "no Russian name"
grep -q '^Comment\[ru\]=' "$prefix/share/applications/velmonar.desktop" || fail "no Russian comment"
# (The one warning kept: the id is the short name the desktop file has, not
# a reverse domain name.)
appstreamcli validate --no-net "$prefix/share/metainfo/velmonar.metainfo.xml" >"$work/as.log" 2>&1
grep -v '^W: velmonar:[0-9]*: cid-desktopapp-is-not-rdns' "$work/as.log" | grep -q '^[EW]:' &&
  { cat "$work/as.log"; fail "metainfo"; }
for s in 16 32 48 64 128 256; do
  expect=$(identify -format '%w %h %[channels]' "$prefix/share/icons/hicolor/${s}x$s/apps/velmonar.png" 2>/dev/null)
  [[ $expect == "$s $s srgba"* ]] || fail "icon ${s}x$s: $expect"
done
zcat "$prefix/share/man/man6/velmonar.6.gz" | grep -q '^\.TH VELMONAR 6' || fail "man page"

# Run from the scratch prefix the game finds no data beside it: it names the
# data folder of the prefix it was configured for.
env -u DISPLAY "$prefix/games/velmonar" --help >"$work/help.txt" || fail "--help of the installed game"
grep -q "game data (read only) *$configured/share/games/velmonar\$" "$work/help.txt" ||
  fail "the installed game's data folder: $(grep 'game data' "$work/help.txt")"
echo "install layout: passed"
