#!/usr/bin/env bash
# Whole-process benchmark of qeln --import: a network's file of 1,000,000
# days (bench/make_network_file.sh) imported with -o, then the station file
# it wrote run (stream mode, standard output to /dev/null) and checked.
# Reports the seconds (the least of five tries, as the machine may be
# shared) and the peak memory of each; the import must take no longer than
# the run of the same days, and its peak memory must not grow with the
# number of days (100,000 are imported first for the comparison). The
# import reads and converts in one thread, writes the station file in a
# second and checks it in a third, so on one core it would take about as
# long as the run and a check. The 10^6 days
# are imported once more with the humidity read as a relative humidity,
# where each dew point is searched with the model's curve (told, not
# judged).
#   bench/import_bench.sh [path/to/qeln]      (default: build/qeln)
set -euo pipefail
cd "$(dirname "$0")/.."
qeln=$(realpath "${1:-build/qeln}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
site='39.4575,-118.77388,1208.5,Bench'
map='year=YEAR,month=MONTH,day=DAY,Tn=MN:F,Tx=MX:F,Rs=SR:langley,Td=YM:F,U=UA:mph@3'

# timed FILE COMMAND...: the least seconds of three tries and the peak KiB
# into FILE; standard input is read from $input when it is set.
timed() {
  local out=$1; shift
  : > "$out.all"
  for try in 1 2 3 4 5; do
    local status=0
    /usr/bin/time -f '%e %M' -o "$out.one" "$@" < "${input:-/dev/null}" \
      > /dev/null 2> "$work/stderr" || status=$?
    [ "$status" -le 1 ] || { echo "$* ended with $status"; cat "$work/stderr"; exit 1; }
    tail -n 1 "$out.one" >> "$out.all"
  done
  sort -n "$out.all" | head -n 1 > "$out"
}

for days in 100000 1000000; do
  bench/make_network_file.sh "$days" > "$work/N$days.csv"
  timed "$work/import" "$qeln" --import --site "$site" --columns "$map" \
    -o "$work/S$days.csv" "$work/N$days.csv"
  read -r import_s import_kb < "$work/import"
  printf 'S%s\r\r' "$days" > "$work/keys"
  (cd "$work" && input="$work/keys" timed "$work/run" "$qeln")
  read -r run_s run_kb < "$work/run"
  lines=$(($(wc -l < "$work/S$days.day") - 2))
  [ "$lines" -eq "$days" ] || { echo "day file has $lines days, want $days"; exit 1; }
  timed "$work/check" "$qeln" --check "$work/S$days.csv"
  read -r check_s check_kb < "$work/check"
  awk -v d="$days" -v i="$import_s" -v im="$import_kb" -v r="$run_s" \
      -v rm="$run_kb" -v c="$check_s" -v cm="$check_kb" 'BEGIN {
    printf "%8d days  import %6.3f s (peak %d KiB)  run %6.3f s (peak %d KiB)  --check %6.3f s (peak %d KiB)\n", d, i, im, r, rm, c, cm
    printf "%8s       import / run %.2f, import / (run + check) %.2f\n", "", (r > 0 ? i / r : 0), (r + c > 0 ? i / (r + c) : 0)
    if (d == 1000000 && i > r) { print "the import is slower than the run"; exit 1 }
  }'
done

timed "$work/rh" "$qeln" --import --site "$site" \
  --columns "${map/Td=YM:F/RH=YM}" -o "$work/RH.csv" "$work/N1000000.csv"
read -r rh_s rh_kb < "$work/rh"
echo " 1000000 days  import with RH in place of Td  $rh_s s (peak $rh_kb KiB)"
