#!/usr/bin/env bash
# The installed game as a player uses it: the packages built and installed
# with apt-get, then, as an ordinary user made for the test, the installed
# velmonar under Xvfb: the language list and the main menu; an option
# changed, and after a restart no language list and the option kept; a few
# moves, a save in slot 1 loaded back; the player's files in that user's
# folders; a newer version announced, the updater started from the data
# folder; and nothing under the install prefix changed. Lintian reports no
# error on either package. velmonar-server
# --version runs from its package. Packages and user are removed at the end,
# also on failure. Needs root (skipped otherwise).
#   installed_package_test.sh
# Screenshots are kept in $VELMONAR_E2E_SHOTS when it is set.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)

if [ "${1:-}" != --as-player ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "installed-package test skipped: it installs packages and makes a user, which needs root"
    exit 0
  fi
  for p in velmonar velmonar-server; do
    if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "installed-package test skipped: $p is installed on this machine already (left alone)"
      exit 0
    fi
  done
  user=velmonar-test-$$
  work=$(mktemp -d)
  installed=""
  cleanup() {
    # Whatever the test user still runs ends with it.
    if id "$user" >/dev/null 2>&1; then
      pkill -KILL -u "$user" 2>/dev/null
      sleep 0.5
      userdel -r "$user" >/dev/null 2>&1
    fi
    [ -n "$installed" ] && DEBIAN_FRONTEND=noninteractive timeout 300 apt-get purge -y -qq \
      -o DPkg::Lock::Timeout=120 velmonar velmonar-server >/dev/null 2>&1
    rm -rf "$work"
  }
  trap cleanup EXIT
  trap 'exit 1' INT TERM
  fail() { echo "FAIL: $*" >&2; exit 1; }

  timeout 1200 "$top/scripts/package" || fail "the packages were not built"
  debs=("$top/build/packages/"velmonar_*.deb "$top/build/packages/"velmonar-server_*.deb)
  for d in "${debs[@]}"; do [ -f "$d" ] || fail "no package $d"; done
  # No lintian error in either package (its warnings are printed).
  timeout 300 lintian --fail-on error "${debs[@]}" >"$work/lintian.log" 2>&1
  status=$?
  grep -v 'root privileges' "$work/lintian.log"
  [ $status -eq 0 ] || fail "lintian reports an error"
  installed=1
  DEBIAN_FRONTEND=noninteractive timeout 600 apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 \
    "${debs[@]}" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }

  # The server's package.
  version=$(sed -n 's/^project(Velmonar VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
  [ -n "$version" ] || fail "no version in CMakeLists.txt"
  out=$(timeout 10 velmonar-server --version) || fail "velmonar-server --version failed"
  [ "$out" = "velmonar-server $version" ] || fail "velmonar-server --version: $out"

  # The installed files before any start: every file of the packages with its
  # checksum, and every entry of the folders the game's files are in.
  folders=(/usr/games /usr/share/games /usr/share/applications /usr/share/icons/hicolor /usr/share/metainfo
           /usr/share/man/man6 /usr/share/doc/velmonar)
  listing() {
    dpkg -L velmonar velmonar-server | sort -u | while read -r f; do [ -f "$f" ] && sha256sum "$f"; done
    find "${folders[@]}" -printf '%M %u %p\n' | sort
  }
  listing >"$work/before.txt"
  touch "$work/stamp"

  useradd -m -s /bin/bash "$user" || fail "useradd"
  VELMONAR_XVFB_SIZE=1024x768x24 timeout 240 "$top/tests/xvfb-exec" "$0" --as-player "$user" "$work" "$top/build/tests/e2e/e2e_probe"
  status=$?
  [ $status -eq 0 ] || fail "the player's part failed (status $status)"

  listing >"$work/after.txt"
  diff "$work/before.txt" "$work/after.txt" || fail "files under the install prefix changed"
  changed=$(find "${folders[@]}" -newer "$work/stamp" -print -quit 2>/dev/null)
  [ -z "$changed" ] || fail "written under the install prefix: $changed"
  echo "installed packages: passed"
  exit 0
fi

# --- the player's part, on the Xvfb display: the user's own session ---
user=$2 work=$3 probe=$4
home=$(getent passwd "$user" | cut -d: -f6)
. "$top/tests/e2e/e2e_lib.sh"
pid=""
helper_pids=()
mkdir -p "$work/run" && chown "$user" "$work/run" && chmod 755 "$work"
dumpfile=$work/run/dump.txt
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
last_seq=0
last_press=""
dump=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
      for p in "${helper_pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
      [ -n "${VELMONAR_E2E_SHOTS:-}" ] && mkdir -p "$VELMONAR_E2E_SHOTS" && cp "$work"/*.png "$VELMONAR_E2E_SHOTS/" 2>/dev/null' EXIT
# The game as the player starts it from the menu: by its name, in a clean
# environment of that user (no XDG variable: the default folders). Extra
# arguments are more environment assignments.
start_program() {
  rm -f "$dumpfile"
  last_seq=0
  runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games DISPLAY="$DISPLAY" \
    LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy VELMONAR_WEB_BASE=http://127.0.0.1:9 \
    VELMONAR_DEBUG_DUMP="$dumpfile" "$@" velmonar &
  pid=$!
}
# From wherever the menus are: Esc, the menu button, Exit, Yes.
leave_game() {
  [ "$(panel 0)" = 1 ] && { xdotool key Escape; wait_dump "Esc"; }
  click_name menu "the menu button"
  click_id 12 "exit"
  press_at $(centre_of_id 85)
  expect_exit "Exit, Yes"
}
options=$home/.config/velmonar/konfig.ini

# 1. First start: the language list, English, the main menu; animations off; exit.
start_program
wait_dump "the first start-up"
expect "language, menu mode, language list" "${F[lang]} $(panel 0) $(panel 14)" "0 1 1"
shot first_start
click_id 91 "the choice of English"
expect "language, main menu, language list" "${F[lang]} $(panel 1) $(panel 14)" "2 1 0"
sleep 1  # the menu's fly-in
click_id 10 "settings"
click_id 15 "game options"
click_id 35 "the animations box"
click_id 32 "game options OK"
leave_game
[ -f "$options" ] || fail "no options file in the player's config folder"
expect "animations in the options file" "$(cut -d' ' -f8 "$options")" 0
expect "config folder mode" "$(stat -c %a "$home/.config/velmonar")" 700
expect "config folder owner" "$(stat -c %U "$home/.config/velmonar")" "$user"

# 2. The restart: no language list, English, the option kept.
start_program
wait_dump "the restart"
expect "language, main menu, language list" "${F[lang]} $(panel 1) $(panel 14)" "2 1 0"
still_shot restart 1
xdotool key Escape
wait_dump "Esc"

# 3. A game: the automatic setup, a few moves, saved into slot 1 and loaded back.
click_name menu "the menu button"
click_id 6 "new game"
click_id 130 "against the computer"
click_id 170 "automatic setup"
expect "setup over after the automatic placement" "${F[setup]}" 0
"$probe" points /usr/share/games/velmonar >"$work/points.txt" || fail "the probe found no points"
declare -A empty_point piece_point slot_point
while read -r kind a b c d e f; do
  [ "$kind" = square ] && empty_point[$a,$b]="$c $d" && piece_point[$a,$b]="$e $f"
  [ "$kind" = slot ] && slot_point[$a]="$b $c"
done <"$work/points.txt"
for _ in 1 2 3; do
  play_move
  expect "game over after a move" "${F[over]}" 0
done
click_name menu "the menu button"
click_id 8 "save"
click_id 60 "slot 1"
[ "$(panel 8)" = 1 ] && click_id 68 "overwrite slot 1"
cells_saved=${F[cells]}
save=$home/.local/share/velmonar/save
expect_save_file "$save/1.sav" "slot 1"
click_name menu "the menu button"
click_id 7 "load"
click_id 71 "row 1"
[ "$(panel 10)" = 1 ] && click_id 79 "load, yes"
expect "the loaded position" "${F[cells]}" "$cells_saved"
shot loaded
leave_game

# 4. The player's files, in the player's folders only; the option changed
# before the restart is still off (the exit wrote the options again).
expect "animations after the restart" "$(cut -d' ' -f8 "$options")" 0
[ -f "$home/.local/state/velmonar/Temp.txt" ] || fail "no recent-setups list in the state folder"
grep -Eq '^-?[0-9]+( -?[0-9]+){4}$' "$home/.local/state/velmonar/Temp.txt" ||
  fail "the recent list: $(cat "$home/.local/state/velmonar/Temp.txt")"
expect "files the game made" "$(cd "$home" && find .config/velmonar .local/share/velmonar .local/state/velmonar -type f | sort | tr '\n' ' ')" \
  ".config/velmonar/konfig.ini .local/share/velmonar/save/1.sav .local/state/velmonar/Temp.txt "

# 5. A newer version announced: the updater starts from the read-only data
# folder (one notice, then the game ends; a second notice would mean it did
# not start) and opens the product page.
web=$work/web
mkdir "$web" "$work/bin"
printf 006 >"$web/velmonar_vers.vs"
start_web_server "$top/tests/support/web_server.py" "$web"
disown "${helper_pids[@]}"  # ended by the trap, without a word from the shell
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/xdg-open.log"\n' "$work/run" >"$work/bin/xdg-open"
chmod 755 "$work/bin" "$work/bin/xdg-open"
start_program VELMONAR_WEB_BASE="$VELMONAR_WEB_BASE" PATH="$work/bin:/usr/bin:/bin:/usr/games"
notice=$(wait_window "$NOTICE_W" "$NOTICE_H" "the update notice")
shot update_notice
dialog_keys "$notice" Return
expect_exit "the update notice" 150
wait_log "$work/run/xdg-open.log" '^https://velmonar\.example/soft/Velmonar\.php$' "the product page" 10
expect "pages opened" "$(wc -l <"$work/run/xdg-open.log")" 1
echo "the player's part: passed"
