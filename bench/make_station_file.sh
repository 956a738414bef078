#!/usr/bin/env bash
# Writes a station file of N days to standard output: the site block, the
# heading line, and days that walk through the year with varying weather.
#   bench/make_station_file.sh N > NAME.csv
set -euo pipefail
awk -v n="$1" 'BEGIN {
  printf "Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
  for (i = 0; i < n; i++) {
    doy = i % 365 + 1
    printf "%d/%d/%d,%d,%.1f,%.1f,%.1f,%.1f,%.1f\r\n", \
      (i % 12) + 1, (i % 28) + 1, 80 + int(i / 365) % 20, doy, \
      10 + (i * 7) % 200 / 10.0, 20 + (i * 3) % 150 / 10.0, \
      5 + (i * 11) % 90 / 10.0, 0.5 + (i * 13) % 40 / 10.0, \
      (i * 17) % 80 / 10.0 - 2
  }
}'
