#!/usr/bin/env bash
# Runs the optimised qeln under valgrind and fails on any error it reports:
#   tools/valgrind-e2e.sh
# Three runs on a stream (standard input and output not a terminal), each in
# a folder of its own: the whole of examples/STN.csv up to the final key; the
# same file with a blank line after its last day, which ends through the
# error trap (62, then one key, exit status 62); and a name with no station
# file, which ends with the fatal report. Each run must also end with its own
# exit status and leave the day file it should.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh build -DCMAKE_BUILD_TYPE=Release >/dev/null
binary=$PWD/build/qeln
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run NAME STATUS INPUT [STATION BYTES]: one run in $work/NAME.
run() {
  local name=$1 want=$2 input=$3 dir="$work/$1"
  mkdir -p "$dir"
  cp examples/STN.csv "$dir/STN.csv"
  if [ $# -ge 4 ]; then printf '%b' "$4" >>"$dir/STN.csv"; fi
  local status=0
  (cd "$dir" && printf '%b' "$input" |
    valgrind -q --error-exitcode=99 --leak-check=full --track-fds=no \
      --log-file="$dir/valgrind.log" "$binary" >"$dir/screen.txt") || status=$?
  if [ -s "$dir/valgrind.log" ] || [ "$status" -eq 99 ]; then
    echo "valgrind-e2e: $name: valgrind reported errors:"
    cat "$dir/valgrind.log"
    exit 1
  fi
  if [ "$status" -ne "$want" ]; then
    echo "valgrind-e2e: $name: exit status $status, expected $want"
    cat "$dir/screen.txt"
    exit 1
  fi
  echo "valgrind-e2e: $name: clean, exit status $status"
}

run whole-file 0 'STN\rx'
grep -q '6/30/98, 181' "$work/whole-file/STN.day"
run error-trap 62 'STN\rx' '\r\n'
grep -q '6/30/98, 181' "$work/error-trap/STN.day"
grep -q $'^ 62 \r$' "$work/error-trap/screen.txt"
run fatal-report 255 'NOSUCH\rx'
