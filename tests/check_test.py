"""qeln --check FILE...: a table of small broken station files, each showing
one finding's message, with the exit statuses 0, 1 and 2; the real records
of tests/data with no finding; several files in one call; no day file.

Each case writes STN.csv into a folder of its own and runs
`qeln --check STN` there; standard output must be exactly the findings
(as `LINE: text`, the name put in front) and the summary line.
"""
import pathlib
import subprocess

import pytest

from conftest import rows

DATA = pathlib.Path(__file__).resolve().parent / "data"

SITE = b"Station,40,-105.08,1000,2,0,0,0\r\n"
HEADING = b"CalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
DAY1 = b"6/29/98,180,25,30,15,2,10\r\n"
DAY2 = b"6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n"
DAY3 = b"7/1/98,182,24.8,29.5,14.1,2.2,9.9\r\n"
HEAD = SITE + HEADING


def days(*fields):
    """Day lines with CR LF from comma-joined texts."""
    return b"".join(f.encode() + b"\r\n" for f in fields)


def days_written(days):
    return "%d day%s written" % (days, "" if days == 1 else "s")


def ends(days):
    """The summary's words for a run that ends normally."""
    return "ends normally, " + days_written(days)


def stops(where, error, days):
    """The summary's words for a run that stops at `where` with `error`."""
    return "stops at line %s: error %s; %s" % (where, error,
                                               days_written(days))


STOPS_62 = "a run stops there with error 62, Input past end of file"
ENDS_INSIDE = ("the data ends inside the day that a run begins on this line; "
               + STOPS_62)
AS_READ = "a run uses it as read"
INPUT_PAST_END = "62, Input past end of file"
PART_AT = "a run's days and the lines part here: day 2 begins at "

# name, station file bytes, findings ("LINE: text"), the summary after
# "a run ", exit status
CASES = [
    ("clean", HEAD + DAY1 + DAY2 + DAY3, [], ends(3), 0),
    ("clean Linux text file",
     (HEAD + DAY1 + DAY2 + DAY3).replace(b"\r\n", b"\n"), [], ends(3), 0),
    # Fields that a run reads as 0 or as their leading number.
    ("empty U", HEAD + DAY1 + days("6/30/98,181,26.3,31.2,14.6,,9.4"),
     ["4: U is empty; a run reads it as 0"], ends(2), 1),
    ("NO RECORD", HEAD + days("6/29/98,180,25,30,15,NO RECORD,10"),
     ['3: U "NO RECORD" is not a number; a run reads it as 0'], ends(1), 1),
    ("12abc", HEAD + days("6/29/98,180,12abc,30,15,2,10"),
     ['3: Rs "12abc" is not wholly a number; a run reads it as 12'], ends(1), 1),
    ("type mark that does not fit",
     HEAD + days("6/29/98,180,25,30,15,2,1.5%"),
     ['3: Td "1.5%" cannot be read as a number; a run stops here with '
      "error 13, Type mismatch"], stops("3 (day 1)", "13, Type mismatch", 0),
     1),
    ("DOY beyond 16 bits", HEAD + days("6/29/98,40000,25,30,15,2,10"),
     ["3: DOY 40000 is outside -32768...32767; a run stops here with error "
      "6, Overflow"], stops("3 (day 1)", "6, Overflow", 0), 1),
    ("field too long", HEAD + DAY1 + b"6/30/98," + b"1" * 40000 + b"\r\n",
     ["4: a field or line too long to read; a run stops here with error 5, "
      "Illegal function call"],
     stops("4 (day 2)", "5, Illegal function call", 1), 1),
    # Field texts are quoted as names are on standard error: no control,
    # stray byte or backslash reaches the terminal as it is.
    ("control bytes in a field",
     HEAD + b"6/29/98,180,25,30,15,\x1b]0;T\x07,10\r\n",
     ['3: U "\\033]0;T\\007" is not a number; a run reads it as 0'], ends(1), 1),
    ("a stray byte and a backslash in a field",
     HEAD + b"6/29/98,180,25,30,15,2\xff\\,10\r\n",
     ['3: U "2\\xff\\\\" is not wholly a number; a run reads it as 2'], ends(1), 1),
    ("UTF-8 in a field, cut after 40 characters",
     HEAD + days("6/29/98,180,25,30,15,2,10 \u00b0C", "6/30/98,181,26.3,31.2,"
                 "14.6,1.8," + "\u00e9" * 41),
     ['3: Td "10 \u00b0C" is not wholly a number; a run reads it as 10',
      '4: Td "' + "\u00e9" * 40 + '..." is not a number; a run reads it as 0'],
     ends(2), 1),
    # Lines of other than seven fields, blank lines, the end of the data.
    ("eight fields then six",
     HEAD + days("6/29/98,180,25,30,15,2,10,", "6/30/98,181,26.3,31.2,14.6,1.8")
     + DAY3,
     ["3: line holds 8 fields, not 7; a run shifts every later field by 1 "
      "place",
      "3: " + PART_AT + "field 8 of this line",
      '3: day 2 as a run reads it: DOY "6/30/98" is not wholly a number; a '
      "run reads it as 6",
      "3: day 2 as a run reads it: Tx 26.3 is below Tn 31.2; a run stops here "
      "with error 5, Illegal function call",
      "4: line holds 6 fields, not 7; a run shifts every later field by 1 "
      "place"], stops("3 (day 2)", "5, Illegal function call", 1), 1),
    ("six fields, then eight: the days and the lines meet again",
     HEAD + days("6/29/98,180,25,30,15,2", "6/30/98,181,26.3,31.2,14.6,1.8,9.4,7")
     + DAY3,
     ["3: line holds 6 fields, not 7; a run shifts every later field by 1 "
      "place",
      "3: a run's days and the lines part here: day 1 begins at this line but "
      "does not end with it",
      '3: day 1 as a run reads it: Td "6/30/98" is not wholly a number; a run '
      "reads it as 6",
      "4: line holds 8 fields, not 7; a run shifts every later field by 1 "
      "place",
      "5: a run's days and the lines meet again: day 3 is this line"],
     ends(3), 1),
    ("nine fields, the ninth unreadable",
     HEAD + days("6/29/98,180,25,30,15,2,10,5,1D999") + DAY2,
     ["3: line holds 9 fields, not 7; a run shifts every later field by 2 "
      "places",
      "3: " + PART_AT + "field 8 of this line",
      '3: day 2 as a run reads it: DOY "1D999" cannot be read as a number; a '
      "run stops here with error 6, Overflow"],
     stops("3 (day 2)", "6, Overflow", 1), 1),
    ("blank line among the days", HEAD + DAY1 + b"\r\n" + DAY2,
     ["4: blank line; a run reads it as one empty field and shifts every "
      "later field by 1 place",
      "4: " + PART_AT + "this line but does not end with it",
      '4: day 2 as a run reads it: DOY "6/30/98" is not wholly a number; a '
      "run reads it as 6",
      "4: day 2 as a run reads it: Tx 26.3 is below Tn 31.2; a run stops here "
      "with error 5, Illegal function call"],
     stops("4 (day 2)", "5, Illegal function call", 1), 1),
    ("day cut short", HEAD + DAY1 + b"6/30/98,181,26.3\r\n",
     ["4: line holds 3 fields, not 7; a run shifts every later field by 4 "
      "places",
      "4: " + ENDS_INSIDE], stops("4 (day 2)", INPUT_PAST_END, 1), 1),
    ("blank line after the last day", HEAD + DAY1 + DAY2 + b"\r\n",
     ["5: blank line or spaces after the last day; a run starts a day there "
      "and stops with error 62, Input past end of file"],
     stops("5 (day 3)", INPUT_PAST_END, 2), 1),
    ("no day", HEAD,
     ["3: no day after the heading line; a run writes a day file without "
      "days"], ends(0), 1),
    # Whole-file facts.
    ("LF alone in a CR LF file", HEAD + DAY1 + DAY2[:-2] + b"\n" + DAY3,
     ["4: this line ends in LF alone, the file's first line in CR LF; a run "
      "ends no line at a lone LF and joins this line to the next (1 such "
      "line end in the file)",
      '4: Td "9.47/1/98" is not wholly a number; a run reads it as 9.47',
      "4: line holds 13 fields, not 7; a run shifts every later field by 6 "
      "places",
      "4: a run's days and the lines part here: day 3 begins at field 8 of "
      "this line",
      "4: " + ENDS_INSIDE], stops("4 (day 3)", INPUT_PAST_END, 2), 1),
    ("bytes after Ctrl-Z", HEAD + DAY1 + b"\x1a" + DAY2,
     ["4: Ctrl-Z ends the data here, and 36 more bytes follow; a run reads "
      "nothing after the Ctrl-Z"], ends(1), 1),
    # The site block.
    ("site block cut short", b"Station,40,-105.08,1000\r\n",
     ["2: the data ends inside the site block; " + STOPS_62],
     stops("1 (site block)", INPUT_PAST_END, 0), 1),
    ("no heading line", SITE,
     ["2: no heading line after the site line; " + STOPS_62],
     stops("2 (heading line)", INPUT_PAST_END, 0), 1),
    ("site line of nine fields", b"Station,40,-105.08,1000,2,0,0,0,0\r\n"
     + HEADING + DAY1,
     ["1: the site line holds more than 8 fields; a run skips only the rest "
      "of this line and reads the heading line as a day"]
     + ['2: %s "%s" is not a number; a run reads it as 0' % (name, name)
        for name in ("DOY", "Rs", "Tx", "Tn", "U", "Td")], ends(2), 1),
    ("site line of seven fields", b"Station,40,-105.08,1000,2,0,0\r\n"
     + HEADING + DAY1,
     ["1: the site line holds 7 fields, not 8; a run takes site field 8 from "
      "the heading line"], ends(1), 1),
    ("site line of five fields", b"Station,40,-105.08,1000,2\r\n"
     + b"CalDate,DOY,Rs,Tx,Tn,U,Td\r\n" + DAY1,
     ["1: the site line holds 5 fields, not 8; a run takes site fields 6 to 8 "
      "from the heading line"], ends(1), 1),
    ("empty latitude", b"Station,,-105.08,1000,2,0,0,0\r\n" + HEADING,
     ["1: latitude (site field 2) is empty; a run reads it as 0",
      "3: no day after the heading line; a run writes a day file without "
      "days"], ends(0), 1),
    ("latitude 40N", b"Station,40N,-105.08,1000,2,0,0,0\r\n" + HEADING + DAY1,
     ['1: latitude (site field 2) "40N" is not wholly a number; a run reads '
      "it as 40"], ends(1), 1),
    ("latitude out of range", b"Station,95,-105.08,1000,2,0,0,0\r\n" + HEADING
     + DAY1, ["1: latitude 95 is outside -90...90; " + AS_READ], ends(1), 1),
    ("latitude that stops a run",
     b"Station,1E12,-105.08,1000,2,0,0,0\r\n" + HEADING + DAY1,
     ["1: latitude 1e+12 is outside -90...90; a run stops at the first day "
      "with error 5, Illegal function call",
      "3: the day's computation fails; a run stops here with error 5, "
      "Illegal function call"],
     stops("3 (day 1)", "5, Illegal function call", 0), 1),
    ("elevation out of range", b"Station,40,-105.08,12000,2,0,0,0\r\n"
     + HEADING + DAY1,
     ["1: elevation 12000 m is outside -450...9000 m; " + AS_READ], ends(1), 1),
    ("elevation that stops a run",
     b"Station,40,-105.08,50000,2,0,0,0\r\n" + HEADING + DAY1,
     ["1: elevation 50000 m is outside -450...9000 m; a run stops before the "
      "first day with error 5, Illegal function call"],
     stops("1 (site block)", "5, Illegal function call", 0), 1),
    ("wind at 3 m", b"Station,40,-105.08,1000,3,0,0,0\r\n" + HEADING + DAY1,
     ["1: wind height (site field 5) is 3, not 2; a run does not correct the "
      "wind to 2 m: it uses U as read"], ends(1), 1),
    # Values a run takes without a word, and one that stops it.
    ("Tx below Tn", HEAD + days("6/29/98,180,25,14,15,2,10"),
     ["3: Tx 14 is below Tn 15; a run stops here with error 5, Illegal "
      "function call"], stops("3 (day 1)", "5, Illegal function call", 0),
     1),
    ("Td above Tx", HEAD + days("6/29/98,180,25,30,15,2,31"),
     ["3: Td 31 is above Tx 30; a run uses both as read"], ends(1), 1),
    ("negative wind", HEAD + days("6/29/98,180,25,30,15,-2,10"),
     ["3: U -2 is negative; " + AS_READ], ends(1), 1),
    ("wind in km/h", HEAD + days("6/29/98,180,25,30,15,36,10"),
     ["3: U 36 is above 30 m/s; " + AS_READ], ends(1), 1),
    ("negative Rs", HEAD + days("6/29/98,180,-1,30,15,2,10"),
     ["3: Rs -1 is negative; " + AS_READ], ends(1), 1),
    ("Rs in langleys", HEAD + days("6/29/98,180,597,30,15,2,10"),
     ["3: Rs 597 is more than 20% above the day's clear-sky radiation 32.13; "
      + AS_READ], ends(1), 1),
    ("temperatures in Fahrenheit", HEAD + days("6/29/98,180,25,86,59,2,50"),
     ["3: Tx 86 is outside -60...60 C; " + AS_READ], ends(1), 1),
    ("a temperature that stops a run", HEAD + days("6/29/98,180,25,30,15,2,-250"),
     ["3: Td -250 is outside -60...60 C; a run stops here with error 6, "
      "Overflow"], stops("3 (day 1)", "6, Overflow", 0), 1),
    # DOY against the date and the day before.
    ("DOY not the date's",
     HEAD + days("6/29/98,179,25,30,15,2,10", "6/30/1998,181,25,30,15,2,10",
                 "1998-07-01,183,25,30,15,2,10"),
     ["3: DOY 179 is not the day of the year of 6/29/98, which is 180; a run "
      "computes the sun of day 179",
      "5: DOY 183 is not the day of the year of 1998-07-01, which is 182; a "
      "run computes the sun of day 183"], ends(3), 1),
    ("days missing", HEAD + DAY1 + days("7/3/98,184,25,30,15,2,10"),
     ["4: DOY 184 follows DOY 180: 3 days are missing; a run writes no line "
      "for them"], ends(2), 1),
    ("day repeated", HEAD + DAY1 + DAY1,
     ["4: DOY 180 follows DOY 180: the day is repeated; a run computes it "
      "twice"], ends(2), 1),
    ("days go back", HEAD + DAY2 + DAY1,
     ["4: DOY 180 follows DOY 181: the days go back; a run computes them in "
      "file order"], ends(2), 1),
    ("year ends early", HEAD + days("12/28/15,362,5,5,-3,2,-5",
                                    "1/1/16,1,5,5,-3,2,-5"),
     ["4: DOY 1 follows DOY 362: days are missing at the turn of the year; a "
      "run writes no line for them"], ends(2), 1),
]


def check(qeln, folder, *names, **kwargs):
    return subprocess.run([qeln, "--check", *names], cwd=folder,
                          capture_output=True, timeout=120, **kwargs)


@pytest.mark.parametrize("name, bytes_, findings, ending, status",
                         rows(CASES))
def test_broken_file_gives_its_finding(qeln, tmp_path, name, bytes_, findings,
                                       ending, status):
    (tmp_path / "STN.csv").write_bytes(bytes_)
    result = check(qeln, tmp_path, "STN")
    assert result.stdout.decode().splitlines() == (
        ["STN.csv:" + f for f in findings] + ["STN.csv: a run " + ending])
    assert result.stderr == b""
    assert result.returncode == status
    assert sorted(p.name for p in tmp_path.iterdir()) == ["STN.csv"]


@pytest.mark.parametrize("name, days_read", [
    ("agrimet-fallon-2015", 365), ("azmet-maricopa", 6575)])
@pytest.mark.parametrize("line_end", [b"\r\n", b"\n"], ids=["CR LF", "LF"])
def test_real_records_give_no_finding(qeln, tmp_path, name, days_read,
                                      line_end):
    data = (DATA / (name + ".csv")).read_bytes().replace(b"\r\n", line_end)
    (tmp_path / (name + ".csv")).write_bytes(data)
    result = check(qeln, tmp_path, name + ".csv")
    assert result.stdout.decode() == (
        "%s.csv: a run %s\n" % (name, ends(days_read)))
    assert result.returncode == 0


@pytest.mark.parametrize("make, message", [
    pytest.param(lambda folder: None,
                 "qeln: STN.csv: error 53, File not found", id="missing_file"),
    pytest.param(lambda folder: (folder / "STN.csv").mkdir(),
                 "qeln: STN.csv: error 75, Path/File access error",
                 id="folder_of_that_name"),
])
def test_file_that_cannot_be_opened_gives_2(qeln, tmp_path, make, message):
    make(tmp_path)
    result = check(qeln, tmp_path, "STN.csv")
    assert result.stdout == b""
    assert result.stderr.decode() == message + "\n"
    assert result.returncode == 2


def test_each_file_in_turn_and_the_worst_status(qeln, tmp_path):
    (tmp_path / "GOOD.csv").write_bytes(HEAD + DAY1 + DAY2)
    (tmp_path / "sub").mkdir()
    (tmp_path / "sub" / "Bad.CSV").write_bytes(HEAD + DAY1 + DAY1)
    result = check(qeln, tmp_path, "GOOD.csv", "sub/Bad.CSV")
    assert result.stdout.decode().splitlines() == [
        "GOOD.csv: a run ends normally, 2 days written",
        "sub/Bad.csv:4: DOY 180 follows DOY 180: the day is repeated; a run "
        "computes it twice",
        "sub/Bad.csv: a run ends normally, 2 days written"]
    assert result.returncode == 1
    result = check(qeln, tmp_path, "GOOD", "MISSING", "sub/Bad")
    assert result.stdout.decode().splitlines() == [
        "GOOD.csv: a run ends normally, 2 days written",
        "sub/Bad.csv:4: DOY 180 follows DOY 180: the day is repeated; a run "
        "computes it twice",
        "sub/Bad.csv: a run ends normally, 2 days written"]
    assert result.stderr.decode() == (
        "qeln: MISSING.csv: error 53, File not found\n")
    assert result.returncode == 2


def test_no_file_is_a_usage_error(qeln, tmp_path):
    result = check(qeln, tmp_path)
    assert result.returncode == 2
    assert result.stdout == b""
    assert result.stderr.startswith(b"qeln: no FILE given\n")


def test_full_standard_output_gives_2(qeln, tmp_path):
    (tmp_path / "STN.csv").write_bytes(HEAD + DAY1 + DAY1)
    with open("/dev/full", "wb") as full:
        result = subprocess.run([qeln, "--check", "STN"], cwd=tmp_path,
                                stdout=full, stderr=subprocess.PIPE,
                                timeout=60)
    assert result.returncode == 2
    assert result.stderr.decode() == (
        "qeln: standard output: error 61, Disk full\n")
