"""qeln --check foretells the run: on every one of 12,000 station files
mutated from the real records and the samples, and on a table of small
cases, the check's summary names the same ending as the run's line on
standard error (error number, line, day and days written), the days it
says a run writes are the day lines in the day file that the run leaves,
and a finding tells that a run stops with that error.

The files are made from a fixed seed, so a failure comes back; each batch
runs as one `qeln --check FILE...` and one `qeln FILE...` over its files.
"""
import pathlib
import random
import re
import subprocess

import pytest

from conftest import SOURCE_DIR, rows

SEEDS = [SOURCE_DIR / "tests" / "data" / "agrimet-fallon-2015.csv",
         SOURCE_DIR / "tests" / "data" / "azmet-maricopa.csv",
         SOURCE_DIR / "examples" / "STN.csv",
         SOURCE_DIR / "examples" / "SAMPLE.csv"]
BATCHES = 12
FILES_PER_BATCH = 1000

SUMMARY = re.compile(rb"^(d\d+/f\d+)\.csv: a run (?:ends normally, |stops at "
                     rb"(.*?); )(\d+) days? written$")
STOPPED = re.compile(rb"^qeln: (d\d+/f\d+)\.csv (.*?); (\d+) days? written$")
FINDING = re.compile(rb"^(d\d+/f\d+)\.csv:\d+: ")
STOPS_WITH = re.compile(rb"stops (?:\w+ )*with error (\d+), ")
ERROR = re.compile(rb"error (\d+), ")

# Bytes that the field rules treat apart, and texts that stop a run.
SPECIAL = b"\r\n\",\x1a \x00\t"
STOPPERS = [b"1e40", b"9D999", b"1.5%", b"32768%", b"&HFFFFFFFFFF&",
            b"40000", b"-237.3", b"-1000", b"1E30", b"12E45", b"1" * 60,
            b"9" * 320, b"50000", b"1E12", b"-0", b"&"]


def seed_parts():
    """Each seed's site block with its heading line, and its day lines."""
    parts = []
    for path in SEEDS:
        lines = path.read_bytes().split(b"\r\n")
        parts.append((lines[0] + b"\r\n" + lines[1] + b"\r\n",
                      [line + b"\r\n" for line in lines[2:] if line]))
    return parts


def mutate(data, rng):
    """One mutation of the kinds an adversary would try."""
    kind = rng.randrange(14)
    at = rng.randrange(len(data) + 1)
    lines = data.split(b"\r\n")
    line = rng.randrange(len(lines))
    if kind == 0:  # a byte flipped
        return data[:at] + bytes([rng.randrange(256)]) + data[at + 1:]
    if kind == 1:  # a byte made one of the special ones
        return data[:at] + bytes([rng.choice(SPECIAL)]) + data[at + 1:]
    if kind == 2:  # a special byte inserted
        return data[:at] + bytes([rng.choice(SPECIAL)]) + data[at:]
    if kind == 3:  # a byte deleted
        return data[:at] + data[at + 1:]
    if kind == 4:  # the file cut
        return data[:at]
    if kind == 5:  # a line removed
        return b"\r\n".join(lines[:line] + lines[line + 1:])
    if kind == 6:  # a line duplicated
        return b"\r\n".join(lines[:line + 1] + lines[line:])
    if kind == 7:  # a blank line, or blanks at the end
        if rng.randrange(2):
            return b"\r\n".join(lines[:line] + [b""] + lines[line:])
        return data + rng.choice([b"\r\n", b"   ", b",", b" \r\n\r\n"])
    if kind == 8:  # a field replaced by a number that stops a run, or not
        fields = lines[line].split(b",")
        fields[rng.randrange(len(fields))] = rng.choice(STOPPERS)
        lines[line] = b",".join(fields)
        return b"\r\n".join(lines)
    if kind == 9:  # a huge field
        size = rng.choice([33000, 40000, rng.randrange(100, 2000)])
        return data[:at] + rng.choice([b"x", b"1", b" "]) * size + data[at:]
    if kind == 10:  # the line ends of a Linux text file, or one lone LF
        if rng.randrange(2):
            return data.replace(b"\r\n", b"\n")
        return b"\n".join([b"\r\n".join(lines[:line + 1]),
                           b"\r\n".join(lines[line + 1:])])
    if kind == 11:  # a comma or a quote pair inserted in a line
        piece = rng.choice([b",", b",,", b'"', b'"a,b"', b' "1"'])
        return data[:at] + piece + data[at:]
    if kind == 12:  # Tx and Tn swapped
        fields = lines[line].split(b",")
        if len(fields) >= 5:
            fields[3], fields[4] = fields[4], fields[3]
        lines[line] = b",".join(fields)
        return b"\r\n".join(lines)
    # Ctrl-Z inserted, or a CR alone
    return data[:at] + rng.choice([b"\x1a", b"\r"]) + data[at:]


def mutated_files(batch):
    """The station files of one batch: a seed's head and a stretch of its
    days, with one to three mutations."""
    rng = random.Random(8086 + batch)
    parts = seed_parts()
    files = []
    for _ in range(FILES_PER_BATCH):
        head, days = rng.choice(parts)
        start = rng.randrange(len(days))
        # One in a hundred runs on through the rest of its seed, across the
        # reader's blocks.
        length = len(days) if rng.randrange(100) == 0 else rng.randrange(12)
        data = head + b"".join(days[start:start + length])
        for _ in range(rng.randrange(1, 4)):
            data = mutate(data, rng)
        files.append(data)
    return files


def day_lines(day_file):
    """The day lines of a day file: after its two first lines, each a date
    field of 9 characters (which may hold a CR or an LF) and the rest of
    the line up to its CR LF; none before the two first lines are written."""
    if day_file.count(b"\r\n") < 2:
        return 0
    pos = day_file.index(b"\r\n")
    pos = day_file.index(b"\r\n", pos + 2) + 2
    count = 0
    while pos < len(day_file):
        pos = day_file.index(b"\r\n", pos + 9) + 2
        count += 1
    return count


def check_and_run(qeln, folder, files):
    """Checks and runs the files, a hundred to a folder (a run looks for its
    station file's name in the folder's listing); the faults where the two
    differ."""
    names = ["d%d/f%05d" % (i // 100, i) for i in range(len(files))]
    for name, data in zip(names, files):
        (folder / name).parent.mkdir(exist_ok=True)
        (folder / (name + ".csv")).write_bytes(data)
    check = subprocess.run([qeln, "--check", *names], cwd=folder,
                           capture_output=True, timeout=300)
    run = subprocess.run([qeln, *names], cwd=folder, capture_output=True,
                         timeout=300)
    assert check.stderr == b"" and check.returncode in (0, 1)
    foretold, told = {}, set()
    for line in check.stdout.split(b"\n")[:-1]:
        summary = SUMMARY.match(line)
        if summary:
            foretold[summary[1]] = (summary[2], int(summary[3]))
        else:
            told.update((FINDING.match(line)[1], error)
                        for error in STOPS_WITH.findall(line))
    ended = {m[1]: (m[2], int(m[3]))
             for m in map(STOPPED.match, run.stderr.split(b"\n")[:-1])}
    faults = []
    for name, data in zip(names, files):
        key = name.encode()
        day_file = (folder / (name + ".day")).read_bytes()
        written = day_lines(day_file)
        got = ended.get(key, (None, written))
        if foretold.get(key) != got or got[1] != written:
            faults.append("%s (%r...): check %r, run %r, %d day lines" % (
                name, data[:80], foretold.get(key), got, written))
        elif got[0] is not None and (
                key, ERROR.search(got[0])[1]) not in told:
            faults.append("%s: a run stops, but no finding tells it" % name)
    return faults


@pytest.mark.parametrize("batch", range(BATCHES))
def test_check_foretells_the_run_of_mutated_files(qeln, tmp_path, batch):
    faults = check_and_run(qeln, tmp_path, mutated_files(batch))
    assert not faults, "\n".join(faults[:20])


SITE = b"S,40,-105,1000,2,0,0,0\r\nh\r\n"
DAY = b"1/1/98,1,25,30,15,2,10\r\n"

# name, station file bytes, the check's summary after "d0/f00000.csv: a run "
CASES = [
    ("a blank line among the days",
     SITE + DAY + b"\r\n1/2/98,2,25,30,15,2,10\r\n1/3/98,3,25,30,15,2,10\r\n",
     "stops at line 4 (day 2): error 5, Illegal function call; 1 day "
     "written"),
    ("a site line of nine fields and no day",
     b"S,40,-105,1000,2,0,0,0,9\r\nh\r\n",
     "stops at line 2 (day 1): error 62, Input past end of file; 0 days "
     "written"),
    ("a long elevation before a huge eighth field",
     b"S,40,-105," + b"9" * 100 + b",2,0,0," + b"1" * 40000 + b"\r\nh\r\n",
     "stops at line 1 (site block): error 6, Overflow; 0 days written"),
    ("a clean file", SITE + DAY, "ends normally, 1 day written"),
    ("a heading line of a single field and no line end", SITE[:-2],
     "ends normally, 0 days written"),
    ("the site quantities fail", b"S,40,-105,50000,2,0,0,0\r\nh\r\n" + DAY,
     "stops at line 1 (site block): error 5, Illegal function call; 0 days "
     "written"),
    ("a quoted date with a line end", SITE + b'"1/1\r\n/98",1,25,30,15,2,10'
     b"\r\n" + DAY, "ends normally, 2 days written"),
]


@pytest.mark.parametrize("name, data, summary", rows(CASES))
def test_check_foretells_the_run_of_each_case(qeln, tmp_path, name, data,
                                              summary):
    assert check_and_run(qeln, tmp_path, [data]) == []
    check = subprocess.run([qeln, "--check", "d0/f00000"], cwd=tmp_path,
                           capture_output=True, timeout=60)
    assert check.stdout.decode().splitlines()[-1] == (
        "d0/f00000.csv: a run " + summary)
