#!/usr/bin/env bash
# What a short run costs as its own process: qeln on the sample year (365
# days, examples/SAMPLE.csv) against /bin/true, both started by posix_spawn
# from bench/spawn_timer, in turn, R rounds (default 500); the medians and
# their ratio are reported. QELN_BENCH_BASELINE names another qeln binary
# (an earlier build) to time in rounds of its own right after. The run
# replaces its day file each time, so the file system's cost of emptying
# one counts: QELN_BENCH_FOLDER picks where the runs happen (default: a new
# folder under $TMPDIR; /dev/shm shows the cost without a disk).
#   bench/startup_bench.sh [build folder] [rounds]   (default: build 500)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
rounds=${2:-500}
timer=$build/bench/spawn_timer
baseline=${QELN_BENCH_BASELINE:+$(realpath "$QELN_BENCH_BASELINE")}
for program in "$build/qeln" "$timer" ${baseline:+"$baseline"}; do
  [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done
work=$(mktemp -d "${QELN_BENCH_FOLDER:-${TMPDIR:-/tmp}}/startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp examples/SAMPLE.csv "$work/"

echo "machine: $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)," \
  "$(uname -sr); one-year run (365 days), medians of $rounds rounds," \
  "in $(df -T "$work" | awk 'NR == 2 { print $2 }')"
printf 'qeln:     '
"$timer" "$rounds" "$work" /bin/true -- "$build/qeln" SAMPLE
if [ -n "$baseline" ]; then
  printf 'baseline: '
  "$timer" "$rounds" "$work" /bin/true -- "$baseline" SAMPLE
fi
