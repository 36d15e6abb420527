#!/usr/bin/env bash
# The window keeps following what the desktop does with it, on the real
# program run from a copy of its folder (English, the main menu at the
# start, VELMONAR_DEBUG_DUMP set; fields: tests/e2e/README.md):
#   1. an Esc and presses during the start-up are dropped: the main menu it
#      opens stays on screen, and nothing is handled after it;
#   2. without a window manager the caption bar's minimise button iconifies
#      nothing: the window stays on screen and drawn, Esc closes the menu
#      there;
#   3. a size below the smallest layout (798 x 600) from outside, where no
#      window manager holds it: laid out as 798 x 600 from the top-left
#      corner (the menu button inked and answering at its place);
#   4. under a window manager (openbox): asked from outside for 640 x 480,
#      the window gets 798 x 600; the minimise button iconifies it; shown
#      again it is drawn, Esc opens the menu there.
#   window_test.sh PROGRAM_FOLDER
# Screenshots are kept in $VELMONAR_E2E_SHOTS when set.
set -u
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
write_options 2

geometry() { xwininfo -id "$window" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }'; }
map_state() { xwininfo -id "$window" | awk '/Map State:/ { print $3 }'; }
wait_map_state() {  # state what
  for _ in $(seq 1 100); do [ "$(map_state)" = "$1" ] && return; sleep 0.05; done
  fail "$2: the window is $(map_state), not $1"
}
# The screen rectangle of the menu's first entry (the window may have been
# moved by a window manager).
menu_region() {
  local id l t r b ax ay
  read -r id l t r b <<<"${hit[w0]}"
  read -r ax ay < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    END { print x, y }')
  echo "$((r - l))x$((b - t))+$((l + ax))+$((t + ay))"
}

# 1. Input during the start-up.
start_program
wait_main_window
xdotool mousemove $((screen_w / 2)) $((screen_h / 2))
for _ in 1 2 3; do
  sleep 1
  [ -f "$dumpfile" ] && fail "the start-up was over before the presses"
  xdotool key Escape click 1
done
wait_dump "the start-up"
expect_panels "the start-up" $MENU
sleep 2
read -r line <"$dumpfile"
expect "dumps after the start-up's own" "${line%% *}" "seq=1"
still_shot menu_up
for name in w0 w6 menu; do expect_button "$name" menu_up "the menu after the start-up"; done
menu_at=$(menu_region)
echo "1. input during the start-up dropped: passed"

# 2. Minimise without a window manager: still drawn.
click_name minimise "the minimise button"
expect "the window after the minimise button" "$(map_state)" IsViewable
xdotool key Escape
wait_dump "Esc after the minimise button"
expect_panels "Esc after the minimise button"
still_shot menu_closed 0.5
differs menu_up menu_closed "$menu_at"
echo "2. minimise without a window manager: passed"

# 3. Smaller than the smallest layout, from outside.
xdotool windowsize --sync "$window" 640 480 || fail "the window was not resized"
expect "window size" "$(geometry)" "640 480"
sleep 0.5
xdotool key Escape
wait_dump "Esc in the 640 x 480 window"
expect_panels "Esc in the 640 x 480 window" $MENU
read -r _ l t r b <<<"${hit[close]}"
expect "the close button's right edge" "$r" $((798 - 15))
read -r _ l t r b <<<"${hit[menu]}"
expect "the menu button's top-left corner" "$l,$t" "15,15"
still_shot small_menu 0.5
expect_button menu small_menu "the 640 x 480 window"
click_name menu "the menu button in the 640 x 480 window"
expect_panels "the menu button in the 640 x 480 window"
xdotool windowsize --sync "$window" "$screen_w" "$screen_h"
xdotool key Escape
wait_dump "Esc at the full size again"
expect_panels "Esc at the full size again" $MENU
echo "3. a window below the smallest layout: passed"

# 4. Under a window manager.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
helper_pids+=("$!")
for _ in $(seq 1 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start: $(cat "$work/openbox.log")"
sleep 1
# Presses and keys from here in the window's own coordinates.
in_window() { xdotool mousemove --window "$window" "$@"; }
wmctrl -i -a "$window"
sleep 0.5
# Nothing smaller than the smallest layout is given from outside.
wmctrl -i -r "$window" -e 0,-1,-1,640,480
sleep 1
expect "the window asked to be 640 x 480 under openbox" "$(geometry)" "798 600"
read -r ww wh < <(geometry)
# The new size may reach the program after the key on a loaded machine: Esc
# twice (the panels as they were) until its caption bar lies in the window.
for _ in $(seq 1 10); do
  in_window 3 $((wh / 2)) key Escape
  wait_dump "Esc in the 798 x 600 window"
  read -r _ _ _ right _ <<<"${hit[close]:-}"
  [ "${right:-99999}" -le "$ww" ] && break
  in_window 3 $((wh / 2)) key Escape
  wait_dump "Esc back in the 798 x 600 window"
  sleep 1
done
expect_panels "Esc in the 798 x 600 window"
in_window $(centre_of minimise) click 1
wait_dump "the minimise button under openbox"
wait_map_state IsUnMapped "the minimise button under openbox"
wmctrl -i -a "$window"
wait_map_state IsViewable "shown again"
sleep 1
still_shot shown_again
in_window 3 $((wh / 2)) key Escape
wait_dump "Esc shown again"
expect_panels "Esc shown again" $MENU
still_shot menu_again 0.5
region=$(menu_region)
differs shown_again menu_again "$region"
echo "4. under a window manager: passed"

end_program
echo PASS
