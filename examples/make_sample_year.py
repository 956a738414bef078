#!/usr/bin/env python3
"""Makes examples/SAMPLE.csv: one year (2021) of daily weather for one site.

The climate imitated is the Mediterranean one of an irrigated valley floor
in California's Sacramento Valley (about 38.5 N, 18 m, near Davis): mild,
wet and often cloudy winters, long dry summers with hot days, cool nights
and an afternoon breeze. The data are made up, not measured; they follow
the seasonal course of such a site with day-to-day weather on top:
  - temperature: a seasonal mean and diurnal range with persistent
    anomalies; on cloudy days the range shrinks; Tx >= Tn always;
  - solar radiation: a share of the clear-sky value Rso = (0.75 + 2e-5 z) Ra
    that is never above 0.98 (clear days 0.86-0.98, cloudy days 0.15-0.65);
  - dew point: near the minimum temperature in winter, far below it in the
    dry summer, never above it;
  - wind at 2 m: about 1.6 m/s in winter and 2.4 m/s in summer, skewed.
Values are written to one (temperatures) or two (Rs, U) decimals; lines end
with CR LF as station files must. The seed is fixed, so the file is the
same on every machine: run `python3 examples/make_sample_year.py` to remake
it (or give another output path as the one argument).
"""
import datetime
import math
import pathlib
import random
import sys

SEED = 2021
LATITUDE, LONGITUDE, ELEVATION = 38.54, -121.76, 18
SITE = "Sample valley CA"


def extraterrestrial(doy, lat_deg):
    """Ra (MJ m-2 d-1) of the FAO-56 daily procedure."""
    phi = math.radians(lat_deg)
    dr = 1 + 0.033 * math.cos(2 * math.pi * doy / 365)
    decl = 0.409 * math.sin(2 * math.pi * doy / 365 - 1.39)
    ws = math.acos(-math.tan(phi) * math.tan(decl))
    return 24 * 60 / math.pi * 0.082 * dr * (
        ws * math.sin(phi) * math.sin(decl) +
        math.cos(phi) * math.cos(decl) * math.sin(ws))


def season(doy):
    """0 in mid-January, 1 in mid-July."""
    return 0.5 - 0.5 * math.cos(2 * math.pi * (doy - 15) / 365)


def make_days(rng):
    anomaly, cloudy = 0.0, False
    start = datetime.date(2021, 1, 1)
    for i in range(365):
        date, doy = start + datetime.timedelta(days=i), i + 1
        s = season(doy)
        # Cloudy spells: likely in winter, rare in summer, and persistent.
        p_cloudy = 0.05 + 0.40 * (1 - s) ** 2
        cloudy = rng.random() < (0.6 if cloudy else p_cloudy * 0.7)
        anomaly = 0.75 * anomaly + rng.gauss(0, 1.6)
        mean = 8.0 + 16.0 * s + anomaly + (-1.0 if cloudy else 0.0)
        spread = (7.0 + 10.0 * s) * (0.5 if cloudy else 1.0)
        spread = max(2.0, spread + rng.gauss(0, 1.5))
        tx, tn = mean + spread / 2, mean - spread / 2
        rso = (0.75 + 2e-5 * ELEVATION) * extraterrestrial(doy, LATITUDE)
        share = rng.uniform(0.15, 0.65) if cloudy else rng.uniform(0.86, 0.98)
        depression = max(0.0, (0.5 if cloudy else 1.0) + 3.5 * s +
                         rng.gauss(0, 1.5))
        wind = rng.gammavariate(5.0, (1.6 + 0.8 * s) / 5.0)
        yield ("%d/%d/%02d" % (date.month, date.day, date.year % 100), doy,
               "%.2f" % (share * rso), "%.1f" % tx, "%.1f" % tn,
               "%.2f" % max(0.3, wind), "%.1f" % (tn - depression))


def main():
    rng = random.Random(SEED)
    lines = ["%s,%s,%s,%s,2,0,0,0" % (SITE, LATITUDE, LONGITUDE, ELEVATION),
             "CalDate,DOY,Rs,Tx,Tn,U,Td"]
    lines += [",".join(str(v) for v in day) for day in make_days(rng)]
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parent / "SAMPLE.csv")
    out.write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
