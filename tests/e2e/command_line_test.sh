#!/usr/bin/env bash
# velmonar --help, --version and a wrong option, without a display: each
# answers at once and never opens a window (without a display it would end
# with status 1). --help names the folders the game uses.
# Arguments: the executable, the package version.
set -u
program=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_CONFIG_HOME=$work/c XDG_DATA_HOME=$work/d XDG_STATE_HOME=$work/s
run() { env -u DISPLAY timeout 10 "$program" "$@" >"$work/out" 2>"$work/err"; echo $?; }

[ "$(run --help)" = 0 ] || fail "--help: status $(run --help)"
[ -s "$work/err" ] && fail "--help wrote to stderr: $(cat "$work/err")"
grep -q '^Usage: velmonar' "$work/out" || fail "--help: no usage line"
for file in "$work/c/velmonar/konfig.ini" "$work/d/velmonar/save/" "$work/s/velmonar/Temp.txt" \
            "$(dirname "$program")"; do
  grep -qF "$file" "$work/out" || fail "--help does not name $file"
done
grep -q VELMONAR_WEB_BASE "$work/out" || fail "--help does not name VELMONAR_WEB_BASE"
[ -e "$work/c" ] || [ -e "$work/d" ] || [ -e "$work/s" ] && fail "--help made a folder"

[ "$(run --version)" = 0 ] || fail "--version: status not 0"
[ "$(wc -l <"$work/out")" = 1 ] || fail "--version: not one line"
grep -Eq "^velmonar $version \\(game version 005\\)$" "$work/out" || fail "--version: $(cat "$work/out")"

for wrong in --bogus -x start "--version extra"; do
  # shellcheck disable=SC2086
  [ "$(run $wrong)" = 2 ] || fail "'$wrong': status not 2"
  [ -s "$work/out" ] && fail "'$wrong' wrote to stdout"
  grep -q "unknown option '${wrong##* }'" "$work/err" || fail "'$wrong': $(cat "$work/err")"
done
echo "command line: passed"
