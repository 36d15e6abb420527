#!/usr/bin/env bash
# Across machines: velmonar-server in a network namespace of its own
# (10.231.N.2, another address than the players' machine, whose loopback has
# no game server), the web documents giving that address, the real program
# and a headless player "bob" on this machine.
#   netns_game_test.sh PROGRAM_FOLDER E2E_PROBE VELMONAR_SERVER WEB_SERVER HEADLESS_CLIENT
# 1. alice registers in the registration dialog, logs out and logs in again
#    (both dialogs reach the server at ip.ip's address).
# 2. The program (alice, logged in) plays online against bob, who waits
#    first; bob leaves after his first answer; alice's program reports its
#    own win and the server counts it (the accounts list shows 1 win).
# The namespace needs root: without it the script says so and ends with 77
# (CTest: skipped).
set -u
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: a network namespace for the game server needs root"
  exit 77
fi
probe=$2
server=$3
web_server=$4
headless=$5
. "$(dirname "$0")/e2e_lib.sh"
e2e_setup "$1"
export XDG_CONFIG_HOME="$work/config"
fake_browser

# --- the server's own network: a namespace joined to this machine by a veth pair ---
net=10.231.$(($$ % 250 + 1))
ns=velmonar-e2e-$$
if ! ip netns add "$ns" 2>"$work/netns.err"; then
  echo "SKIP: no network namespace here: $(cat "$work/netns.err")"
  exit 77
fi
netns_cleanup() {
  ip link del "vlm$$h" 2>/dev/null
  ip netns del "$ns" 2>/dev/null
}
trap 'e2e_cleanup; netns_cleanup' EXIT
ip link add "vlm$$h" type veth peer name "vlm$$n" &&
  ip link set "vlm$$n" netns "$ns" &&
  ip addr add "$net.1/24" dev "vlm$$h" && ip link set "vlm$$h" up &&
  ip -n "$ns" addr add "$net.2/24" dev "vlm$$n" && ip -n "$ns" link set "vlm$$n" up &&
  ip -n "$ns" link set lo up || fail "the veth pair to the namespace was not made"

db=$work/accounts.sqlite
printf 'pw\n' | "$server" --database "$db" --hash-memory 8 accounts add bob bob@example.org >/dev/null ||
  fail "bob's account was not added"
ip netns exec "$ns" "$server" --address "$net.2" --database "$db" --log-level debug --hash-memory 8 \
  > >(sed -u 's/^[A-Z]* //' >"$work/server.log") 2>&1 &
helper_pids+=("$!")
wait_log "$work/server.log" '^LISTEN' "the game server in the namespace" 20

web=$work/web
mkdir "$web"
printf 005 >"$web/velmonar_vers.vs"
printf '%s' "$net.2" >"$web/velmonar_ip.ip"
start_web_server "$web_server" "$web"

stored=$XDG_CONFIG_HOME/velmonar/strlp.erg

# ===== 1. Registration and log-in through the dialogs =====
start_program
wait_dump "the start-up"
click_id 91 "English"
# The address from ip.ip is in before the dialogs are used: the server is pinged there.
wait_log "$work/server.log" '^PING' "the ping at the server's address" 30
xdotool key Escape
wait_dump "Esc (the menu closes)"
click_name menu "the menu button"
click_id 10 "Settings"
at=$(centre_of_id 19)
[ -n "$at" ] || fail "no personal entry (hover id 19) in the settings"
press_at $at
login=$(wait_window "$LOGIN_W" "$LOGIN_H" "log-in dialog")
dialog_click "$login" 44 93  # "Registration"
wait_no_window "$LOGIN_W" "$LOGIN_H" "log-in dialog"
reg=$(wait_window "$REG_W" "$REG_H" "registration dialog")
fill_edit "$reg" 131 36 alice
fill_edit "$reg" 131 53 Secret42
fill_edit "$reg" 131 69 Secret42
fill_edit "$reg" 131 85 alice@example.org
dialog_keys "$reg" Return
name=$(wait_window "$NAME_W" "$NAME_H" "name dialog after the registration")
wait_log "$work/server.log" "^REGISTER alice new $net.1\$" "alice's registration from this machine" 10
shot netns-registered
dialog_click "$name" 77 37  # log out
login=$(wait_window "$LOGIN_W" "$LOGIN_H" "log-in dialog after the log-out")
[ ! -e "$stored" ] || fail "the stored log-in stays after the log-out"
fill_edit "$login" 109 34 alice
fill_edit "$login" 109 51 Secret42
dialog_keys "$login" Return
name=$(wait_window "$NAME_W" "$NAME_H" "name dialog after the log-in")
wait_log "$work/server.log" "^LOGIN alice ok $net.1\$" "alice's log-in" 10
printf 'alice\nSecret42' | cmp -s - "$stored" || fail "the stored log-in is not alice's"
dialog_click "$name" 77 56  # close
wait_no_window "$NAME_W" "$NAME_H" "name dialog"
wait_dump "the end of the account session"
end_program "after the account session"

# ===== 2. An online game with a counted win =====
mkdir "$work/bob"
XDG_CONFIG_HOME="$work/bob" "$headless" --server "$net.2" --login bob:pw --seed 7 --limit 240 --leave-after 1 \
  >"$work/bob.log" 2>&1 &
bob_pid=$!
helper_pids+=("$bob_pid")
wait_log "$work/server.log" "^QUEUED bob $net.1\$" "bob's match request" 60

read_points
rm -f "$dumpfile" "$work/konfig.ini"  # the same start as the first (the stored log-in stays)
last_seq=0  # a new program counts its dumps from 1
start_program
wait_dump "the second start-up"
click_id 91 "English"
click_id 6 "New game"
click_id 131 "Play online"
for id in 170 171; do [ -n "$(centre_of_id $id)" ] || fail "no setup choice button $id"; done
click_id 170 "Automatic setup"
wait_log "$work/server.log" '^PAIRED bob alice first alice' "the pairing of bob with alice" 30
wait_log "$work/bob.log" '^PAIRED own=bob opponent=alice first=opponent' "bob's pairing" 30
count_owner() { local n=0 c; for c in "${cells[@]}"; do [ "${c%/*}" = "$1" ] && n=$((n + 1)); done; echo $n; }
armies_placed() { [ "${F[setup]}" = 0 ] && [ "$(count_owner 1)" = 40 ] && [ "$(count_owner 2)" = 40 ]; }
look_until 30 1 "a look at the board" armies_placed
play_move
wait_log "$work/bob.log" '^MOVE [0-9]+ own ' "bob's answer" 30
# bob leaves after his answer: the notice, and alice's win is reported and counted.
notice=""
for _ in $(seq 1 200); do notice=$(window_of_size "$NOTICE_W" "$NOTICE_H"); [ -n "$notice" ] && break; sleep 0.1; done
if [ -z "$notice" ]; then
  # The program learns of it when it sends its next move.
  look_until 20 0.5 "a look for bob's answer" true
  read -r fx fy tx ty < <("$probe" move "$dumpfile") || fail "no legal move"
  click_square "$fx" "$fy"
  press_at ${empty_point[$tx,$ty]:-${piece_point[$tx,$ty]}}
  for _ in $(seq 1 200); do notice=$(window_of_size "$NOTICE_W" "$NOTICE_H"); [ -n "$notice" ] && break; sleep 0.1; done
fi
[ -n "$notice" ] || fail "no notice after bob left"
shot netns-opponent-left
wait_log "$work/server.log" "^REPORT alice counted $net.1\$" "alice's win" 20
dialog_keys "$notice" Return
wins=$("$server" --database "$db" accounts list | awk '$1 == "alice" { print $2 }')
expect "alice's wins on the server" "$wins" 1
end_program "after the game"
echo PASS
