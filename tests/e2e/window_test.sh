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
#      the window gets 798 x 600.
#   window_test.sh PROGRAM_FOLDER
# Screenshots are kept in $VELMONAR_E2E_SHOTS when set.
set -u
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
write_options 2

geometry() { xwininfo -id "$window" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }'; }
map_state() { xwininfo -id "$window" | awk '/Map State:/ { print $3 }'; }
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
wmctrl -i -a "$window"
sleep 0.5
# Nothing smaller than the smallest layout is given from outside.
wmctrl -i -r "$window" -e 0,-1,-1,640,480
sleep 1
expect "the window asked to be 640 x 480 under openbox" "$(geometry)" "798 600"
echo "4. under a window manager: passed"

end_program
echo PASS
