#!/usr/bin/env bash
# Whole-process benchmark: qeln on generated station files of 100,000 and
# 1,000,000 days, in stream mode with standard output to /dev/null.
# Reports days per second and the peak memory of each run; the peak must not
# grow with the number of days. Then times qeln --check on each file, which
# must not be slower than the run.
#   bench/run_bench.sh [path/to/qeln]      (default: build/qeln)
set -euo pipefail
cd "$(dirname "$0")/.."
qeln=$(realpath "${1:-build/qeln}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for days in 100000 1000000; do
  bench/make_station_file.sh "$days" > "$work/B$days.csv"
  (cd "$work" && printf 'B%s\r\r' "$days" |
    /usr/bin/time -f '%e %M' -o "$work/time" "$qeln" >/dev/null)
  read -r seconds peak_kb < "$work/time"
  lines=$(($(wc -l < "$work/B$days.day") - 2))
  [ "$lines" -eq "$days" ] || { echo "day file has $lines days, want $days"; exit 1; }
  awk -v d="$days" -v s="$seconds" -v m="$peak_kb" 'BEGIN {
    printf "%8d days  %6.3f s  %10.0f days/s  peak %d KiB\n", d, s, (s > 0 ? d / s : 0), m
  }'

  # qeln --check on the same file must not take longer than the run. The
  # generated dates do not match their DOYs, so it also prints a finding for
  # nearly every day: the check at its slowest.
  status=0
  (cd "$work" && /usr/bin/time -f '%e %M' -o "$work/time" \
    "$qeln" --check "B$days" > "$work/findings") || status=$?
  [ "$status" -le 1 ] || { echo "qeln --check ended with $status"; exit 1; }
  # time puts a line of its own before the figures when the status is 1.
  read -r check_seconds check_kb < <(tail -n 1 "$work/time")
  findings=$(($(wc -l < "$work/findings") - 1))
  awk -v d="$days" -v s="$check_seconds" -v m="$check_kb" -v f="$findings" \
      -v r="$seconds" 'BEGIN {
    printf "%8d days  %6.3f s  --check, %d findings  peak %d KiB\n", d, s, f, m
    if (s > r) { printf "--check is slower than the run\n"; exit 1 }
  }'
done
