#!/usr/bin/env bash
# Many stations against one long record: qeln on F files of one year each
# (the sample year, examples/SAMPLE.csv, at F distinct latitudes) in one
# command, against qeln on one file holding the same days. Reports the
# medians of R rounds (default 2,000 files, 5 rounds) and their ratio, both
# where the day files are new and where each replaces the day file of the
# run before (a file system such as ext4 then frees the old blocks and
# starts writing the new ones out at the close, which costs most per file).
# QELN_BENCH_BASELINE names another qeln binary to time in the same rounds.
#   bench/stations_bench.sh [build folder] [files] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
qeln=$(realpath "${1:-build}")/qeln
files=${2:-2000}
rounds=${3:-5}
baseline=${QELN_BENCH_BASELINE:+$(realpath "$QELN_BENCH_BASELINE")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files, and one file of all their days under the first one's site.
tail -n +2 examples/SAMPLE.csv > "$work/year"
awk -v n="$files" -v dir="$work" 'BEGIN {
  while ((getline line < (dir "/year")) > 0) year = year line "\n"
  for (i = 1; i <= n; i++) {
    name = sprintf("%s/F%d.csv", dir, i)
    printf "S%d,%.4f,-121.76,18,2,0,0,0\r\n%s", i, -60 + 120 * i / (n + 1), year > name
    close(name)
  }
}'
{ head -n 2 "$work/F1.csv"
  for ((i = 1; i <= files; i++)); do tail -n +3 "$work/F$i.csv"; done
} > "$work/ONE.csv"
names=()
for ((i = 1; i <= files; i++)); do names+=("F$i"); done

# "wall" seconds of one command in the work folder, appended to $1. The
# day files of the runs before are on the disk first, as they are when a
# run replaces results of the day before.
timed() {
  local times=$1
  shift
  sync
  (cd "$work" && TIMEFORMAT='%3R' &&
    { time "$@" > /dev/null 2> /dev/null < /dev/null; } 2>> "$times")
}
for ((r = 0; r < rounds; r++)); do
  rm -f "$work"/*.day
  timed "$work/new-files.times" "$qeln" "${names[@]}"
  timed "$work/new-one.times" "$qeln" ONE
  timed "$work/files.times" "$qeln" "${names[@]}"
  timed "$work/one.times" "$qeln" ONE
  if [ "$(nproc)" -ge 8 ]; then
    timed "$work/j1.times" "$qeln" -j 1 "${names[@]}"
    timed "$work/j8.times" "$qeln" -j 8 "${names[@]}"
  fi
  if [ -n "$baseline" ]; then
    timed "$work/base-files.times" "$baseline" "${names[@]}"
    timed "$work/base-one.times" "$baseline" ONE
  fi
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

echo "machine: $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)," \
  "$(uname -sr), $(nproc) processors; $files files of 365 days, medians of $rounds rounds"
report() {
  awk -v who="$1" -v f="$(median "$2")" -v o="$(median "$3")" 'BEGIN {
    printf "%-22s files %7.3f s   one file %7.3f s   ratio %.2f\n", who, f, o, f / o
  }'
}
report "qeln, new day files:" "$work/new-files.times" "$work/new-one.times"
report "qeln, replacing them:" "$work/files.times" "$work/one.times"
if [ -n "$baseline" ]; then
  report "baseline, replacing:" "$work/base-files.times" "$work/base-one.times"
fi
if [ "$(nproc)" -ge 8 ]; then
  awk -v a="$(median "$work/j1.times")" -v b="$(median "$work/j8.times")" 'BEGIN {
    printf "%-22s --jobs 1 %6.3f s   --jobs 8 %7.3f s   speed-up %.1f\n", "replacing:", a, b, a / b
  }'
fi
