"""Runs the real qeln on a station file and reads back its day file.

qeln asks for the station file's name without ".csv" and, at the end,
for one key. On a pipe both come from standard input: the name ends with a
carriage return (Enter, byte 13; a line feed alone does not end the
entry), and one more carriage return is the final key.
"""
import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent

# Columns of a day line, in order; ETo, ETr and HS are 7, 8 and 9.
COLUMNS = ("CalDate", "DOY", "Rs", "Tx", "Tn", "U2", "Td", "ETo", "ETr",
           "HS", "Rn", "Ho", "LEo", "Hr", "LEr")


def data_folder():
    """The folder of the real station records and the published values."""
    return HERE / "data"


def write_station_file(path, site, latitude, longitude, elevation, days):
    """A station file with CR LF line ends; days are 7-item sequences."""
    lines = ["%s,%s,%s,%s,2,0,0,0" % (site, latitude, longitude, elevation),
             "CalDate,DOY,Rs,Tx,Tn,U,Td"]
    lines += [",".join(str(v) for v in d) for d in days]
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


def run_qeln(binary, folder, base_name, timeout=600):
    """Runs qeln in folder on base_name.csv; returns (process, day lines).

    Each day line is the list of its 15 fields as text, spaces stripped."""
    binary = pathlib.Path(binary).resolve()
    proc = subprocess.run([str(binary)], cwd=folder, timeout=timeout,
                          input=base_name.encode() + b"\r\r",
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    day_file = pathlib.Path(folder) / (base_name + ".day")
    if not day_file.exists():
        return proc, None
    raw = day_file.read_bytes()
    lines = raw.split(b"\r\n")
    if lines[-1] != b"":
        raise AssertionError("day file does not end with CR LF")
    rows = [[f.strip() for f in ln.decode("latin-1").split(",")]
            for ln in lines[2:-1]]
    return proc, rows


def column(rows, name):
    """One numeric column of the day lines as floats."""
    i = COLUMNS.index(name)
    return [float(r[i]) for r in rows]


def site_of(case):
    """The site of a worked example: 'asce2005_greeley_2000-07-01' is greeley."""
    return case.split("_")[1]


def run_examples(binary, folder, rows):
    """Runs qeln once per site on its worked examples (one station file per
    site, the rows' own date, DOY, inputs, latitude and elevation) and
    returns, per row, its day line's fields, or None when the run failed."""
    sites = {}
    for row in rows:
        sites.setdefault(site_of(row["case"]), []).append(row)
    results = {}
    for site, group in sites.items():
        first = group[0]
        days = [[r["date"], r["doy"], r["rs"], r["tmax"], r["tmin"], r["u2"],
                 r["tdew"]] for r in group]
        write_station_file(pathlib.Path(folder) / (site + ".csv"), site,
                           first["lat"], 0, first["elev"], days)
        proc, lines = run_qeln(binary, folder, site)
        ok = proc.returncode == 0 and lines is not None and len(lines) == len(group)
        for i, r in enumerate(group):
            results[r["case"]] = lines[i] if ok else None
    return results
