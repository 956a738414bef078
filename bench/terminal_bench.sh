#!/usr/bin/env bash
# A long run shown on a terminal against the same run on a stream.
#
# Generates a station file of N days (default 100,000), then times qeln on it
# inside an 80×25 tmux pane (the grid drawn on a real terminal) and with
# standard output sent to a file. Reports both times and their ratio; the
# terminal run should take about as long as the stream run.
#   bench/terminal_bench.sh [path/to/qeln] [days]
set -euo pipefail
cd "$(dirname "$0")/.."
qeln=$(realpath "${1:-build/qeln}")
days=${2:-100000}
work=$(mktemp -d)
sock="$work/tmux.sock"
trap 'tmux -S "$sock" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

awk -v n="$days" 'BEGIN {
  printf "Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
  for (i = 0; i < n; i++)
    printf "%d/%d/98,%d,%.1f,%.1f,%.1f,%.1f,%.1f\r\n", i % 12 + 1, i % 28 + 1,
      i % 365 + 1, 10 + i % 200 / 10.0, 20 + i % 150 / 10.0, 5 + i % 90 / 10.0,
      0.5 + i % 40 / 10.0, i % 80 / 10.0 - 2
}' > "$work/B.csv"
printf 'B\r\r' > "$work/keys"

now() { date +%s.%N; }

# Terminal: the keys come from a file, the screen is the tmux pane; the run
# is timed inside the pane, so the start of tmux itself does not count.
printf 'set -g status off\n' > "$work/tmux.conf"
tmux -S "$sock" -f "$work/tmux.conf" new-session -d -x 80 -y 25 \
  "cd '$work' && s=\$(date +%s.%N) && '$qeln' < keys &&
   echo \"\$(date +%s.%N) - \$s\" | bc > terminal.time; tmux wait-for -S done"
tmux -S "$sock" wait-for done
terminal=$(cat "$work/terminal.time")

# Stream: the same run with standard output to a file.
start=$(now)
(cd "$work" && "$qeln" < keys > out.txt)
stream=$(echo "$(now) - $start" | bc)

awk -v t="$terminal" -v s="$stream" -v d="$days" 'BEGIN {
  printf "%d days: terminal %.3f s, stream %.3f s, ratio %.2f\n", d, t, s, t / s
}'
