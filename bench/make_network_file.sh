#!/usr/bin/env bash
# Writes a network's daily file of N days to standard output, in AgriMet's
# own form: YEAR,MONTH,DAY,MN,MX,SR,YM,UA,ETRS,ETOS with CR LF, °F,
# langleys and mph, days that walk through the calendar from 1900 on, with
# a radiation that follows the seasons of 39° N (below the clear-sky
# radiation, so that the check of the station file finds little).
#   bench/make_network_file.sh N > NAME.csv
set -euo pipefail
awk -v n="$1" 'BEGIN {
  printf "YEAR,MONTH,DAY,MN,MX,SR,YM,UA,ETRS,ETOS\r\n"
  split("31 28 31 30 31 30 31 31 30 31 30 31", length_of, " ")
  y = 1900; m = 1; d = 1; doy = 1
  for (i = 0; i < n; i++) {
    mn = 30 + (i * 7) % 300 / 10.0
    season = 0.5 - 0.5 * cos(2 * 3.14159265 * (doy + 10) / 365)
    sr = (230 + 440 * season) * (0.45 + (i * 11) % 50 / 100.0)
    printf "%d,%02d,%02d,%.2f,%.2f,%.2f,%.2f,%.2f,0.10,0.08\r\n", y, m, d, \
      mn, mn + 10 + (i * 3) % 200 / 10.0, sr, \
      mn - 2 - (i * 13) % 100 / 10.0, 1 + (i * 17) % 80 / 10.0
    leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0
    doy++
    if (++d > length_of[m] + (m == 2 && leap)) { d = 1; if (++m > 12) { m = 1; y++; doy = 1 } }
  }
}'
