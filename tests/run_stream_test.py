"""Whole runs of qeln with standard input and output redirected: every ending.

Each row of the table builds a folder, types its input into standard input,
and checks the exit status, the text at the end of the stream and the bytes
of the day file. Standard output is a pipe, so no row may see the exit key
wait ("Hit any key to return to system").
"""
import os
import re
import subprocess
import tempfile

import pytest

from conftest import SOURCE_DIR, rows

SCREEN_HEADER = (b"  CalDate, DOY,    Rs,    Tx,    Tn,     U,    Td,   ETo,"
                 b"   ETr,    HS,    Rn,    Ho,   LEo,    Hr,   LEr")
FILE_HEADER = (b"  CalDate, DOY,   Rs,    Tx,    Tn,    U2,    Td,   ETo,"
               b"   ETr,    HS,    Rn,    Ho,   LEo,    Hr,   LEr")
SITE_BLOCK = b"Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
RECORD1 = b"6/29/98,180,25,30,15,2,10\r\n"
RECORD2 = b"6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n"
DAY1 = (b"  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,"
        b"   6.1,  14.4,  -0.4,  14.8,  -4.6,  19.0")
DAY2 = (b"  6/30/98, 181,  26.3,  31.2,  14.6,   1.8,   9.4,   6.2,   8.0,"
        b"   6.5,  14.9,  -0.4,  15.3,  -4.6,  19.5")
SITE_LINE = b" STN,  40, -105.08,  1000,  2"
LEADING = SITE_LINE + b"\r\n" + FILE_HEADER + b"\r\n"
TWO_DAYS = LEADING + DAY1 + b"\r\n" + DAY2 + b"\r\n"
PRESS = b"Press any key to finish \r\n"
ADDRESS = rb" at address [0-9A-F]{4}:[0-9A-F]{4}\r\n"
MODULE = rb"module QELN    "
NO_LINE = rb"line No line number in "


def fatal(message, line=None):
    """The fatal report as it ends the stream."""
    where = NO_LINE if line is None else b"line %d of " % line
    return (rb"\r\n" + re.escape(message) + rb" in " + re.escape(where) +
            MODULE + ADDRESS)


def day(n):
    """The record of day n of July 1998, for runs of many days."""
    return b"7/%d/98,%d,25,30,15,2,10\r\n" % (n, 181 + n)


STN_TWO = SITE_BLOCK + RECORD1 + RECORD2
# The example station file of the source tree; it holds the same four lines.
EXAMPLE = SOURCE_DIR / "examples" / "STN.csv"
if EXAMPLE.exists():
    STN_TWO = EXAMPLE.read_bytes()
MANY_DAYS = SITE_BLOCK + b"".join(day(n) for n in range(1, 11))

# name: files in the folder (bytes, or ("link", target)), standard input,
# exit status, a pattern the stream must end with, and the day file wanted
# (bytes; None: there is no STN.day; "old": it keeps its former bytes;
# "link": it is still the symbolic link).
CASES = [
    # The 351-byte day file, and the same two day lines in the stream.
    ("two days of the example", {"STN.csv": STN_TWO}, b"STN\r\r", 0,
     re.escape(DAY1 + b"\r\n" + DAY2 + b"\r\n" + PRESS), TWO_DAYS),
    ("an old, longer day file is replaced",
     {"STN.csv": STN_TWO, "STN.day": b"x" * 2000}, b"STN\r\r", 0,
     re.escape(DAY2 + b"\r\n" + PRESS), TWO_DAYS),
    ("no station file of the typed name",
     {"other.csv": STN_TWO}, b"STN\r", 255, fatal(b"File not found"), None),
    ("no station file: the old day file is kept",
     {"other.csv": STN_TWO, "STN.day": b"old"}, b"STN\r", 255,
     fatal(b"File not found"), "old"),
    ("no *.csv at all: no prompt", {"STN.txt": STN_TWO}, b"STN\r", 255,
     fatal(b"File not found"), None),
    ("an empty name", {"STN.csv": STN_TWO}, b"\r", 255,
     fatal(b"Bad file name"), None),
    ("Ctrl-C in the typed name", {"STN.csv": STN_TWO}, b"ST\x03N\r\r", 0,
     rb"\*Break\*", None),
    ("the file ends inside the site block",
     {"STN.csv": b"Station,40,-105.08,1000\r\n"}, b"STN\r", 255,
     fatal(b"Input past end of file"), b""),
    ("the file ends before the skipped line",
     {"STN.csv": b"Station,40,-105.08,1000,2,0,0,0\r\n"}, b"STN\r", 255,
     fatal(b"Input past end of file"), b""),
    ("a trailing blank line", {"STN.csv": STN_TWO + b"\r\n"}, b"STN\r\r", 62,
     re.escape(DAY2 + b"\r\n" + b" 62 \r\n"), TWO_DAYS),
    ("a day that makes the model fail",
     {"STN.csv": SITE_BLOCK + RECORD1 + b"7/1/98,182,26,31,14,1.8,-237.3\r\n"
      + RECORD2}, b"STN\r\r", 11,
     re.escape(DAY1 + b"\r\n" + b" 11 \r\n"), LEADING + DAY1 + b"\r\n"),
    ("no record: a normal end", {"STN.csv": SITE_BLOCK}, b"STN\r\r", 0,
     rb"\(\.csv\):    [^\r\n]*\r\n" + re.escape(PRESS), LEADING),
    ("no record and no key: 62 at label 4000 is not caught",
     {"STN.csv": SITE_BLOCK}, b"STN\r", 255,
     re.escape(PRESS) + fatal(b"Input past end of file", 4000), LEADING),
    ("no key at label 4000 after the loop: 62 caught, no key for the handler",
     {"STN.csv": STN_TWO}, b"STN\r", 0,
     re.escape(DAY2 + b"\r\n" + PRESS + b" 62 \r\n"), TWO_DAYS),
    ("a full disk at the close, under 512 bytes: 61 caught",
     {"STN.csv": STN_TWO, "STN.day": ("link", "/dev/full")}, b"STN\r\r\r", 61,
     re.escape(DAY2 + b"\r\n" + PRESS + b" 61 \r\n"), "link"),
    ("a full disk at the close with no record: 61 not caught",
     {"STN.csv": SITE_BLOCK, "STN.day": ("link", "/dev/full")}, b"STN\r\r", 255,
     re.escape(PRESS) + fatal(b"Disk full", 4000), "link"),
    # 31 + 106 bytes of leading lines and 107 per day: the first block goes
    # out during the fourth day's line, after that day was shown.
    ("a full disk in the middle of the run",
     {"STN.csv": MANY_DAYS, "STN.day": ("link", "/dev/full")}, b"STN\r\r", 61,
     rb"\n( +7/\d+/98, [^\r]*\r\n){4} 61 \r\n", "link"),
    ("an error while the files are closed after the handler",
     {"STN.csv": STN_TWO + b"\r\n", "STN.day": ("link", "/dev/full")},
     b"STN\r\r", 255, rb" 62 \r\n" + fatal(b"Disk full", 5010), "link"),
]


def make_folder(folder, files):
    for name, content in files.items():
        path = os.path.join(folder, name)
        if isinstance(content, tuple):
            os.symlink(content[1], path)
        else:
            with open(path, "wb") as f:
                f.write(content)


def check_day_file(folder, files, want):
    path = os.path.join(folder, "STN.day")
    if want is None:
        return None if not os.path.lexists(path) else "STN.day was created"
    if want == "link":
        return None if os.path.islink(path) else "STN.day is no longer a link"
    if want == "old":
        want = files["STN.day"]
    with open(path, "rb") as f:
        got = f.read()
    return None if got == want else "day file %r, want %r" % (got, want)


@pytest.mark.parametrize("name, files, typed, status, tail, want_day",
                         rows(CASES))
def test_run(qeln, name, files, typed, status, tail, want_day):
    with tempfile.TemporaryDirectory() as folder:
        make_folder(folder, files)
        r = subprocess.run([qeln], cwd=folder, input=typed,
                           capture_output=True, timeout=60)
        faults = []
        if r.returncode != status:
            faults.append("status %d, want %d" % (r.returncode, status))
        if not r.stdout.startswith(SCREEN_HEADER + b"\r\n"):
            faults.append("the stream does not start with the header line")
        if not re.search(tail + rb"\Z", r.stdout):
            faults.append("the stream does not end as wanted")
        if b"Hit any key" in r.stdout:
            faults.append("exit key wait with standard output redirected")
        fault = check_day_file(folder, files, want_day)
        if fault:
            faults.append(fault)
        assert not faults, "%s\n  stream: %r" % ("; ".join(faults),
                                                 r.stdout[-600:])


def test_no_csv_no_prompt(qeln):
    """No *.csv: the report comes before the prompt is ever written."""
    with tempfile.TemporaryDirectory() as folder:
        r = subprocess.run([qeln], cwd=folder, input=b"STN\r",
                           capture_output=True, timeout=60)
        assert r.returncode == 255
        assert b"Filename" not in r.stdout
