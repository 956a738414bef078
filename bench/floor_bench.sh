#!/usr/bin/env bash
# qeln against its I/O floor on the same station file.
#
# Generates a station file of N days (default 1,000,000), then times, in
# turn and pinned to one CPU, qeln in stream mode (standard output to
# /dev/null) and bench/io_floor, which does only the reads and writes that a
# run must do: the station file in 512-byte reads, the day file in 512-byte
# blocks, standard output in 64 KiB writes. The floor is run a second time
# with 64 KiB station reads. Each program runs R times (default 5); the
# medians of the wall, user and kernel times are reported, with the machine
# and the ratios of qeln's wall time to both floors.
#   bench/floor_bench.sh [build folder] [days] [runs]   (default: build)
# QELN_BENCH_CPU picks the CPU (default: the last one). QELN_BENCH_BASELINE
# names another qeln binary (an earlier build) to time in the same rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
days=${2:-1000000}
runs=${3:-5}
qeln=$build/qeln
floor=$build/bench/io_floor
cpu=${QELN_BENCH_CPU:-$(($(nproc) - 1))}
baseline=${QELN_BENCH_BASELINE:+$(realpath "$QELN_BENCH_BASELINE")}
for program in "$qeln" "$floor" ${baseline:+"$baseline"}; do
  [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bench/make_station_file.sh "$days" > "$work/B.csv"
printf 'B\r\r' > "$work/keys"

# Runs one program in the work folder on a fresh day file and appends
# "wall user kernel" in seconds to the file named by $1.
timed() {
  local times=$1
  shift
  rm -f "$work"/*.day
  (
    cd "$work"
    TIMEFORMAT='%3R %3U %3S'
    { time taskset -c "$cpu" "$@" < keys > /dev/null 2> /dev/null; } 2>> "$times"
  )
}

for ((i = 0; i < runs; i++)); do
  timed "$work/qeln.times" "$qeln"
  if [ -n "$baseline" ]; then timed "$work/baseline.times" "$baseline"; fi
  timed "$work/floor512.times" "$floor" B.csv F.day 512
  timed "$work/floor64k.times" "$floor" B.csv F.day 65536
done

# Both programs wrote day files of the same size: the same bytes went out.
timed /dev/null "$qeln"
"$floor" "$work/B.csv" "$work/F.day" 512 < /dev/null > /dev/null 2>&1
qeln_size=$(stat -c %s "$work/B.day")
floor_size=$(stat -c %s "$work/F.day")
if [ "$qeln_size" -ne "$floor_size" ]; then
  echo "day files differ in size: qeln $qeln_size, floor $floor_size bytes" >&2
  exit 1
fi

# The median of each column of a times file.
median() {
  awk '{ for (c = 1; c <= 3; c++) v[c, NR] = $c }
    END {
      for (c = 1; c <= 3; c++) {
        for (i = 1; i <= NR; i++) a[i] = v[c, i]
        for (i = 2; i <= NR; i++)
          for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
            t = a[j]; a[j] = a[j - 1]; a[j - 1] = t
          }
        m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
        printf "%s%.3f", (c > 1 ? " " : ""), m
      }
      print ""
    }' "$1"
}

read -r q_wall q_user q_sys < <(median "$work/qeln.times")
read -r f_wall f_user f_sys < <(median "$work/floor512.times")
read -r g_wall g_user g_sys < <(median "$work/floor64k.times")

model=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
hypervisor=$(lscpu 2>/dev/null | awk -F': *' '/Hypervisor vendor/ { print " under " $2 }')
echo "machine: ${model:-unknown CPU}${hypervisor}, $(uname -sr), CPU $cpu"
echo "station file: $days days, $(stat -c %s "$work/B.csv") bytes;" \
  "day file: $qeln_size bytes; medians of $runs runs"
row() { printf '%-34s %7.3f s wall  %6.3f user  %6.3f kernel\n' "$@"; }
row "qeln (stream, stdout /dev/null)" "$q_wall" "$q_user" "$q_sys"
row "floor, 512-byte station reads" "$f_wall" "$f_user" "$f_sys"
row "floor, 64 KiB station reads" "$g_wall" "$g_user" "$g_sys"
if [ -n "$baseline" ]; then
  read -r b_wall b_user b_sys < <(median "$work/baseline.times")
  row "baseline qeln" "$b_wall" "$b_user" "$b_sys"
fi
awk -v q="$q_wall" -v f="$f_wall" -v g="$g_wall" -v d="$days" 'BEGIN {
  printf "qeln / floor (512-byte reads):     %.2f\n", q / f
  printf "qeln / floor (64 KiB reads):       %.2f\n", q / g
  printf "qeln: %.0f days/s, %.0f ns/day above the 512-byte floor\n", \
    d / q, (q - f) / d * 1e9
}'
if [ -n "$baseline" ]; then
  awk -v b="$b_wall" -v f="$f_wall" 'BEGIN {
    printf "baseline / floor (512-byte reads): %.2f\n", b / f
  }'
fi
