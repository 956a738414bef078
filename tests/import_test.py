"""qeln --import: a table of small inputs (every unit, date form, humidity
form and its fallback, wind height, heading, delimiter, quotes and line end,
the three treatments of a missing value with the exact lines listed, the
errors that write nothing), the output written whole or not at all, and the
two real records of tests/data.

Each case writes its input into a folder of its own and runs the real
binary there. A number written must be the single nearest to the value
converted in double precision: the tests read it back as a single and
compare it with that value rounded to a single.
"""
import math
import os
import shutil
import struct
import subprocess

import pytest

import validation_model as vm
import validation_run as vr
from conftest import rows

SITE = "40,-105,1000,Test"
SITE_LINE = "Test,40,-105,1000,2,0,0,0"
HEADING = "CalDate,DOY,Rs,Tx,Tn,U,Td"
BASIC = "date=Date,Rs=Rs,Tx=Tx,Tn=Tn,U=U,Td=Td"


def single(x):
    """x rounded to the nearest single, as a double."""
    return struct.unpack("f", struct.pack("f", x))[0]


def run_import(qeln, folder, text, columns, *options, name="in.csv",
               stdin=None):
    """Writes `text` (str or bytes) as `name` and imports it; returns the
    process (stdout and stderr as text)."""
    data = text.encode() if isinstance(text, str) else text
    if name != "-":
        (folder / name).write_bytes(data)
    proc = subprocess.run(
        [qeln, "--import", "--site", SITE, "--columns", columns, *options,
         name], cwd=folder, input=data if name == "-" else None,
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    return decoded(proc)


def decoded(proc):
    """The process with its streams as text, line ends kept."""
    proc.stdout = proc.stdout.decode("latin-1")
    proc.stderr = proc.stderr.decode("latin-1")
    return proc


def day_lines(stdout):
    """The day lines of a station file, each a list of fields; the file
    must have the site and heading lines and CR LF ends."""
    assert stdout.endswith("\r\n"), stdout
    lines = stdout.split("\r\n")[:-1]
    assert lines[0] == SITE_LINE and lines[1] == HEADING, lines[:2]
    return [line.split(",") for line in lines[2:]]


def assert_values(got, want):
    """Each written number is exactly the single nearest to `want`."""
    assert len(got) == len(want), (got, want)
    for text, value in zip(got, want):
        if isinstance(value, str):
            assert text == value
        else:
            assert single(float(text)) == single(value), (text, value)


def magnus(t):
    return 0.6108 * math.exp(17.27 * t / (t + 237.3))


def dew_point(ea):
    x = math.log(ea / 0.6108)
    return 237.3 * x / (17.27 - x)


# Units: one day, each unit of each quantity at a value whose conversion is
# known. name, map, line of the input, the five values Rs, Tx, Tn, U, Td.
UNIT_CASES = [
    ("MJ/m2, C, m/s: the defaults", BASIC,
     "2021-06-29,25,30,15,2,10", (25, 30, 15, 2, 10)),
    ("W/m2 is a daily mean", BASIC.replace("Rs=Rs", "Rs=Rs:W/m2"),
     "2021-06-29,300,30,15,2,10", (300 * 0.0864, 30, 15, 2, 10)),
    ("kWh/m2", BASIC.replace("Rs=Rs", "Rs=Rs:kWh/m2"),
     "2021-06-29,7,30,15,2,10", (7 * 3.6, 30, 15, 2, 10)),
    ("langley", BASIC.replace("Rs=Rs", "Rs=Rs:langley"),
     "2021-06-29,650,30,15,2,10", (650 * 0.041868, 30, 15, 2, 10)),
    ("J/cm2", BASIC.replace("Rs=Rs", "Rs=Rs:J/cm2"),
     "2021-06-29,2513,30,15,2,10", (2513 * 0.01, 30, 15, 2, 10)),
    ("F", "date=Date,Rs=Rs,Tx=Tx:F,Tn=Tn:F,U=U,Td=Td:F",
     "2021-06-29,25,86.5,59.3,2,50.1",
     (25, (86.5 - 32) * 5 / 9, (59.3 - 32) * 5 / 9, 2, (50.1 - 32) * 5 / 9)),
    ("K", "date=Date,Rs=Rs,Tx=Tx:K,Tn=Tn:K,U=U,Td=Td:K",
     "2021-06-29,25,303.15,288.65,2,283.2",
     (25, 303.15 - 273.15, 288.65 - 273.15, 2, 283.2 - 273.15)),
    ("0.1C", "date=Date,Rs=Rs,Tx=Tx:0.1C,Tn=Tn:0.1C,U=U,Td=Td:0.1C",
     "2021-06-29,25,301,-15,2,-23", (25, 301 * 0.1, -15 * 0.1, 2, -23 * 0.1)),
    ("0.1m/s", BASIC.replace("U=U", "U=U:0.1m/s"),
     "2021-06-29,25,30,15,23,10", (25, 30, 15, 23 * 0.1, 10)),
    ("km/h", BASIC.replace("U=U", "U=U:km/h"),
     "2021-06-29,25,30,15,7.5,10", (25, 30, 15, 7.5 / 3.6, 10)),
    ("mph", BASIC.replace("U=U", "U=U:mph"),
     "2021-06-29,25,30,15,4.12,10", (25, 30, 15, 4.12 * 0.44704, 10)),
    ("knots", BASIC.replace("U=U", "U=U:knots"),
     "2021-06-29,25,30,15,5,10", (25, 30, 15, 5 * 1852 / 3600, 10)),
    ("km/day is a daily run", BASIC.replace("U=U", "U=U:km/day"),
     "2021-06-29,25,30,15,190,10", (25, 30, 15, 190 * 1000 / 86400, 10)),
    ("miles/day", BASIC.replace("U=U", "U=U:miles/day"),
     "2021-06-29,25,30,15,120,10", (25, 30, 15, 120 * 1609.344 / 86400, 10)),
    ("wind at 10 m", BASIC.replace("U=U", "U=U@10"),
     "2021-06-29,25,30,15,3,10",
     (25, 30, 15, 3 * 4.87 / math.log(67.8 * 10 - 5.42), 10)),
    ("wind at 3 m in mph", BASIC.replace("U=U", "U=U:mph@3"),
     "2021-06-29,25,30,15,4,10",
     (25, 30, 15, 4 * 0.44704 * 4.87 / math.log(67.8 * 3 - 5.42), 10)),
    ("wind at 2 m is taken as it is", BASIC.replace("U=U", "U=U@2"),
     "2021-06-29,25,30,15,3.3,10", (25, 30, 15, 3.3, 10)),
    ("letter case of units and names", "DATE=date,rs=RS:mj/M2,TX=tx:f,"
     "tn=TN:c,u=U:MPH,td=Td", "2021-06-29,25,86,15,2,10",
     (25, (86 - 32) * 5 / 9, 15, 2 * 0.44704, 10)),
]


@pytest.mark.parametrize("name,columns,line,want", rows(UNIT_CASES))
def test_units(qeln, tmp_path, name, columns, line, want):
    text = "Date,Rs,Tx,Tn,U,Td\n" + line + "\n"
    proc = run_import(qeln, tmp_path, text, columns)
    assert proc.returncode == 0, proc.stderr
    assert proc.stderr == ""
    (day,) = day_lines(proc.stdout)
    assert day[:2] == ["6/29/21", "180"]
    assert_values(day[2:], want)


# Date forms. name, map of the date, heading, the date's fields, written
# CalDate and DOY.
DATE_CASES = [
    ("ymd with -", "date=D", "D", "2021-06-29", "6/29/21", "180"),
    ("ymd with /", "date=D:ymd", "D", "2021/06/29", "6/29/21", "180"),
    ("mdy four digits", "date=D:mdy", "D", "6/29/2021", "6/29/21", "180"),
    ("mdy two digits", "date=D:mdy", "D", "06/29/21", "6/29/21", "180"),
    ("mdy of 1998", "date=D:mdy", "D", "6/29/98", "6/29/98", "180"),
    ("dmy with points", "date=D:dmy", "D", "29.06.2021", "6/29/21", "180"),
    ("dmy with /", "date=D:dmy", "D", "29/06/2021", "6/29/21", "180"),
    ("yyyymmdd", "date=D:yyyymmdd", "D", "20210629", "6/29/21", "180"),
    ("yyyy-ddd", "date=D:yyyy-ddd", "D", "2021-180", "6/29/21", "180"),
    ("year and doy", "year=Y,doy=J", "Y,J", "2021,180", "6/29/21", "180"),
    ("year, month and day", "year=Y,month=M,day=D", "Y,M,D", "2021,06,29",
     "6/29/21", "180"),
    ("leap day", "date=D", "D", "2020-02-29", "2/29/20", "60"),
    ("31 December of a leap year", "date=D:yyyy-ddd", "D", "2020-366",
     "12/31/20", "366"),
    ("a year two digits cannot give", "date=D", "D", "1950-06-29",
     "6/29/1950", "180"),
]


@pytest.mark.parametrize("name,columns,heading,date,caldate,doy",
                         rows(DATE_CASES))
def test_date_forms(qeln, tmp_path, name, columns, heading, date, caldate,
                    doy):
    text = heading + ",Rs,Tx,Tn,U,Td\n" + date + ",5,30,15,2,10\n"
    proc = run_import(qeln, tmp_path, text,
                      columns + ",Rs=Rs,Tx=Tx,Tn=Tn,U=U,Td=Td")
    assert proc.returncode == 0, proc.stderr
    assert day_lines(proc.stdout) == [[caldate, doy, "5", "30", "15", "2",
                                       "10"]]


def test_humidity_forms_fall_back_in_order(qeln, tmp_path):
    """Td; ea; RHmax with RHmin; RHmax alone; RH: each day takes the first
    one present. Tx 30 and Tn 15 on every day."""
    text = ("D,Rs,Tx,Tn,U,Td,ea,RHmax,RHmin,RH\n"
            "2021-06-01,25,30,15,2,10.5,1.3,90,40,60\n"
            "2021-06-02,25,30,15,2,,1.3,90,40,60\n"
            "2021-06-03,25,30,15,2,,,90,40,60\n"
            "2021-06-04,25,30,15,2,,,90,,60\n"
            "2021-06-05,25,30,15,2,NA,NA,NA,40,60\n")
    proc = run_import(qeln, tmp_path, text,
                      "date=D,Rs=Rs,Tx=Tx,Tn=Tn,U=U,Td=Td,ea=ea:kPa,"
                      "RHmax=RHmax,RHmin=RHmin,RH=RH")
    assert proc.returncode == 0, proc.stderr
    td = [float(d[6]) for d in day_lines(proc.stdout)]
    es_tx, es_tn = magnus(30), magnus(15)
    want = [10.5, dew_point(1.3),
            dew_point((es_tn * 0.9 + es_tx * 0.4) / 2),
            dew_point(es_tn * 0.9), dew_point(0.6 * (es_tx + es_tn) / 2)]
    assert td[0] == 10.5
    for got, expected in zip(td[1:], want[1:]):
        # The model's own curve differs from the double formula by a few
        # units of a single's last place.
        assert abs(got - expected) < 2e-5, (got, expected)


@pytest.mark.parametrize("name,columns,fields", rows([
    ("ea in hPa", "ea=H:hPa", "13"),
    ("RH as a fraction", "RH=H:fraction", "0.6"),
    ("RHmax and RHmin as fractions", "RHmax=H:fraction,RHmin=L:fraction",
     "0.9,0.4"),
]))
def test_humidity_units(qeln, tmp_path, name, columns, fields):
    text = "D,Rs,Tx,Tn,U,H,L\n2021-06-01,25,30,15,2," + fields + ",0\n"
    proc = run_import(qeln, tmp_path, text,
                      "date=D,Rs=Rs,Tx=Tx,Tn=Tn,U=U," + columns)
    assert proc.returncode == 0, proc.stderr
    # The same day in the default unit gives the same dew point.
    percent = {"13": "1.3", "0.6": "60", "0.9,0.4": "90,40"}[fields]
    text2 = "D,Rs,Tx,Tn,U,H,L\n2021-06-01,25,30,15,2," + percent + ",0\n"
    plain = run_import(qeln, tmp_path, text2, "date=D,Rs=Rs,Tx=Tx,Tn=Tn,U=U,"
                       + columns.replace(":hPa", ":kPa").replace(
                           ":fraction", ""), name="in2.csv")
    assert day_lines(proc.stdout) == day_lines(plain.stdout)


DAY = ["6/29/21", "180", "25", "30", "15", "2", "10"]

# Headings, delimiters, quotes and line ends: name, input bytes, map,
# options.
LAYOUT_CASES = [
    ("lines before the heading are skipped",
     b"Station data\nexported 2021\n\nDate,Rs,Tx,Tn,U,Td\n"
     b"2021-06-29,25,30,15,2,10\n", BASIC, ()),
    ("a heading with # and blanks, names in any case",
     b"# DATE ,  rs,TX,tn,  U, Td\n  2021-06-29,  25,30,15, 2,10\n", BASIC,
     ()),
    ("columns in another order with others between",
     b"Td,x,U,Tn,y,Tx,Rs,Date\n10,a,2,15,b,30,25,2021-06-29\n", BASIC, ()),
    ("a spreadsheet's byte order mark",
     b"\xef\xbb\xbfDate,Rs,Tx,Tn,U,Td\r\n2021-06-29,25,30,15,2,10\r\n", BASIC,
     ()),
    ("semicolons", b"Date;Rs;Tx;Tn;U;Td\r\n2021-06-29;25;30;15;2;10\r\n",
     BASIC, ()),
    ("tabs", b"Date\tRs\tTx\tTn\tU\tTd\n2021-06-29\t25\t30\t15\t2\t10\n",
     BASIC, ()),
    ("runs of blanks",
     b"  Date        Rs   Tx  Tn  U  Td\n  2021-06-29  25   30  15  2  10\n",
     BASIC, ()),
    ("blanks forced on a file whose heading has a comma in a name",
     b"Date Rs,MJ Tx Tn U Td\n2021-06-29 25 30 15 2 10\n",
     "date=Date,Rs=Rs,MJ,Tx=Tx,Tn=Tn,U=U,Td=Td".replace("Rs=Rs,MJ", "Rs=#2"),
     ("--delimiter", "blanks")),
    ("fields by number, comma", b"2021-06-29,25,30,15,2,10\n",
     "date=#1,Rs=#2,Tx=#3,Tn=#4,U=#5,Td=#6", ()),
    ("fields by number, semicolon", b"2021-06-29;25;30;15;2;10\n",
     "date=#1,Rs=#2,Tx=#3,Tn=#4,U=#5,Td=#6", ()),
    ("fields by number, blanks", b"2021-06-29 25 30 15 2 10\n",
     "date=#1,Rs=#2,Tx=#3,Tn=#4,U=#5,Td=#6", ()),
    ("quoted fields hold the delimiter",
     b'"Site","Date","Rs","Tx","Tn","U","Td"\n'
     b'"Fort Collins, CO","2021-06-29","25","30","15","2","10"\n', BASIC, ()),
    ("a doubled quote in a quoted field",
     b'Name,Date,Rs,Tx,Tn,U,Td\n"the ""old"" mast, north",2021-06-29,25,30,'
     b'15,2,10\n', BASIC, ()),
    ("CR line ends", b"Date,Rs,Tx,Tn,U,Td\r2021-06-29,25,30,15,2,10\r", BASIC,
     ()),
    ("no line end after the last day",
     b"Date,Rs,Tx,Tn,U,Td\r\n2021-06-29,25,30,15,2,10", BASIC, ()),
    ("blank lines among the days are no days",
     b"Date,Rs,Tx,Tn,U,Td\n\n2021-06-29,25,30,15,2,10\n , ,\n\n", BASIC, ()),
]


@pytest.mark.parametrize("name,data,columns,options", rows(LAYOUT_CASES))
def test_layouts(qeln, tmp_path, name, data, columns, options):
    proc = run_import(qeln, tmp_path, data, columns, *options)
    assert proc.returncode == 0, proc.stderr
    assert proc.stderr == ""
    assert day_lines(proc.stdout) == [DAY]


MISSING_INPUT = ("Date,Rs,Tx,Tn,U,Td\n"
                 "2021-06-28,24,29,14,2,9\n"
                 "2021-06-29,NA,30,15,,N/A\n"
                 "2021-06-30,26,M,16,2.5,11\n"
                 "2021-07-01,27,31,16,NO RECORD,12\n")
NOTHING = ("qeln: in.csv: days with missing values (above); --skip leaves "
           "them out, --fill estimates them; no station file written\n")


def test_missing_values_write_nothing_by_default(qeln, tmp_path):
    proc = run_import(qeln, tmp_path, MISSING_INPUT, BASIC)
    assert proc.returncode == 2
    assert proc.stdout == ""
    assert proc.stderr == (
        'in.csv:3: Rs is missing ("NA")\n'
        'in.csv:3: U is missing ("")\n'
        'in.csv:3: Td is missing ("N/A")\n'
        'in.csv:4: Tx is missing ("M")\n'
        'in.csv:5: U is missing ("NO RECORD")\n' + NOTHING)


def test_skip_leaves_the_days_out(qeln, tmp_path):
    proc = run_import(qeln, tmp_path, MISSING_INPUT, BASIC, "--skip")
    assert proc.returncode == 1
    assert proc.stderr == (
        'in.csv:3: Rs is missing ("NA"); the day is left out\n'
        'in.csv:3: U is missing (""); the day is left out\n'
        'in.csv:3: Td is missing ("N/A"); the day is left out\n'
        'in.csv:4: Tx is missing ("M"); the day is left out\n'
        'in.csv:5: U is missing ("NO RECORD"); the day is left out\n')
    assert [d[0] for d in day_lines(proc.stdout)] == ["6/28/21"]


def test_fill_estimates_each_value(qeln, tmp_path):
    proc = run_import(qeln, tmp_path, MISSING_INPUT, BASIC, "--fill",
                      "--k0", "2")
    assert proc.returncode == 1
    lines = proc.stderr.splitlines()
    rs_line = lines[0]
    prefix = 'in.csv:3: Rs is missing ("NA"); estimated from the temperature '\
             'range: '
    assert rs_line.startswith(prefix)
    ra = vm.extraterrestrial(180, 40, vm.OURS)
    assert abs(float(rs_line[len(prefix):]) - 0.16 * math.sqrt(15) * ra) < 1e-3
    assert lines[1:] == [
        'in.csv:3: U is missing (""); estimated as the interim value: 2',
        'in.csv:3: Td is missing ("N/A"); estimated from Tn: Td 13',
        'in.csv:4: Tx is missing ("M"), which is never estimated; the day is '
        'left out',
        'in.csv:5: U is missing ("NO RECORD"); estimated as the interim '
        'value: 2',
        # The day left out is missing for the check of the output.
        "standard output:5: DOY 182 follows DOY 180: 1 day is missing; a run "
        "writes no line for them"]
    got = day_lines(proc.stdout)
    assert [d[0] for d in got] == ["6/28/21", "6/29/21", "7/1/21"]
    assert got[1][4:] == ["15", "2", "13"]
    assert got[2][5] == "2"


def test_fill_uses_krs(qeln, tmp_path):
    text = "Date,Rs,Tx,Tn,U,Td\n2021-06-29,,30,15,2,10\n"
    rs = [float(day_lines(run_import(qeln, tmp_path, text, BASIC, "--fill",
                                     *krs).stdout)[0][2])
          for krs in ((), ("--krs", "0.19"), ("--krs=0.19",))]
    assert abs(rs[1] / rs[0] - 0.19 / 0.16) < 1e-6
    assert rs[1] == rs[2]


@pytest.mark.parametrize("name,field,options,missing", rows([
    ("a number is no marker by default", "-99", (), False),
    ("a number given to --missing", "-99", ("--missing", "-99"), True),
    ("it marks a field of equal value", "-99.0", ("--missing=-99,9999"), True),
    ("a word given to --missing, any case", "miss", ("--missing", "MISS"),
     True),
    ("999 J/cm2 is a spring day", "999", (), False),
]))
def test_missing_markers(qeln, tmp_path, name, field, options, missing):
    if isinstance(options, str):
        options = (options,)
    text = "Date,Rs,Tx,Tn,U,Td\n2021-06-29," + field + ",30,15,2,10\n"
    proc = run_import(qeln, tmp_path, text,
                      BASIC.replace("Rs=Rs", "Rs=Rs:J/cm2"), *options)
    if missing:
        assert proc.returncode == 2
        assert proc.stderr.startswith('in.csv:2: Rs is missing ("%s")\n' %
                                      field)
    else:
        # -0.99 MJ/m2 is a finding of the check, but it is written.
        assert day_lines(proc.stdout)[0][2] == str(float(field) * 0.01)


# Inputs that write nothing: name, input, map, options, status, the lines on
# standard error.
REFUSED_CASES = [
    ("a date that does not exist", "Date,Rs,Tx,Tn,U,Td\n"
     "2021-02-28,25,30,15,2,10\n2021-02-30,25,30,15,2,10\n", BASIC, (), 2,
     ['in.csv:3: date "2021-02-30" is no date of the form ymd that exists',
      "qeln: in.csv: lines that cannot be read (above); no station file "
      "written"]),
    ("a day of the year beyond the year", "Y,J,Rs,Tx,Tn,U,Td\n"
     "2021,366,25,30,15,2,10\n", "year=Y,doy=J,Rs=Rs,Tx=Tx,Tn=Tn,U=U,Td=Td",
     (), 2,
     ["in.csv:2: 2021 has no day 366",
      "qeln: in.csv: lines that cannot be read (above); no station file "
      "written"]),
    ("a relative humidity of 0 gives no dew point", "Date,Rs,Tx,Tn,U,RH\n"
     "2021-06-29,25,30,15,2,0\n", BASIC.replace("Td=Td", "RH=RH"), (), 2,
     ["in.csv:2: the humidity (ea 0 kPa) gives no dew point",
      "qeln: in.csv: lines that cannot be read (above); no station file "
      "written"]),
    ("a field that is no number", "Date,Rs,Tx,Tn,U,Td\n"
     "2021-06-29,25,30,15,2 m/s,10\n", BASIC, (), 2,
     ['in.csv:2: U "2 m/s" is not a number',
      "qeln: in.csv: lines that cannot be read (above); no station file "
      "written"]),
    ("a column the file does not have", "Date,Rs,Tx,Tn,U,Td\n"
     "2021-06-29,25,30,15,2,10\n", BASIC.replace("Td=Td", "Td=Dew"), (), 2,
     ["qeln: in.csv: no line holds the columns Date, Rs, Tx, Tn, U, Dew; no "
      "station file written"]),
    ("no day", "Date,Rs,Tx,Tn,U,Td\n", BASIC, (), 2,
     ["qeln: in.csv: no day in the input; no station file written"]),
    ("every day skipped", "Date,Rs,Tx,Tn,U,Td\n2021-06-29,25,NA,15,2,10\n",
     BASIC, ("--skip",), 2,
     ['in.csv:2: Tx is missing ("NA"); the day is left out',
      "qeln: in.csv: no day in the input; no station file written"]),
]


@pytest.mark.parametrize("name,text,columns,options,status,stderr",
                         rows(REFUSED_CASES))
def test_inputs_that_write_nothing(qeln, tmp_path, name, text, columns,
                                   options, status, stderr):
    proc = run_import(qeln, tmp_path, text, columns, *options)
    assert proc.returncode == status
    assert proc.stdout == ""
    assert proc.stderr.splitlines() == stderr


@pytest.mark.parametrize("name,arguments,complaint", rows([
    ("an unknown unit", ["--columns", "date=D,Rs=R:MJ,Tx=X,Tn=N,U=U,Td=T"],
     'unknown unit "MJ" for Rs (MJ/m2, W/m2, kWh/m2, langley, J/cm2)'),
    ("an unknown quantity", ["--columns", "date=D,Rn=R"],
     'unknown quantity "Rn"'),
    ("a height on another quantity", ["--columns", BASIC + "@3"],
     "only U has a height"),
    ("no humidity", ["--columns", "date=D,Rs=R,Tx=X,Tn=N,U=U"],
     "the map needs a humidity"),
    ("no site", [], "--import needs --site and --columns"),
    ("two inputs", ["--site", SITE, "--columns", BASIC, "other.csv"],
     "--import reads one INPUT"),
    ("--skip with --fill", ["--site", SITE, "--columns", BASIC, "--skip",
                            "--fill"], "--skip and --fill do not go together"),
    ("an import option without --import", None,
     "--site, --columns, -o and the options after them are for --import"),
    ("a site without its elevation", ["--site", "40,-105"],
     "--site needs LAT,LON,ELEVATION[,NAME]"),
]))
def test_command_line_mistakes(qeln, tmp_path, name, arguments, complaint):
    (tmp_path / "in.csv").write_text("x\n")
    if arguments is None:
        args = [qeln, "--site", SITE, "in.csv"]
    else:
        args = [qeln, "--import"]
        if "--site" not in arguments and name != "no site":
            args += ["--site", SITE]
        if "--columns" not in arguments and name != "no site":
            args += ["--columns", BASIC]
        args += arguments + ["in.csv"]
    proc = subprocess.run(args, cwd=tmp_path, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)
    assert proc.returncode == 2
    assert proc.stdout == ""
    assert proc.stderr.startswith("qeln: " + complaint), proc.stderr


def test_days_out_of_order_are_listed(qeln, tmp_path):
    text = ("Date,Rs,Tx,Tn,U,Td\n2021-06-29,25,30,15,2,10\n"
            "2021-06-29,25,30,15,2,10\n2021-06-28,25,30,15,2,10\n")
    proc = run_import(qeln, tmp_path, text, BASIC)
    assert proc.returncode == 1
    lines = proc.stderr.splitlines()
    assert lines[:2] == [
        "in.csv:3: the date 2021-06-29 repeats the day before",
        "in.csv:4: the date 2021-06-28 comes after 2021-06-29: the days go "
        "back"]
    assert len(day_lines(proc.stdout)) == 3


GOOD = "Date,Rs,Tx,Tn,U,Td\n2021-06-29,25,30,15,2,10\n"
BAD = GOOD + "2021-06-30,NA,30,15,2,10\n"


def test_output_file_is_written_whole(qeln, tmp_path):
    proc = run_import(qeln, tmp_path, GOOD, BASIC, "-o", "out.csv")
    assert proc.returncode == 0 and proc.stdout == ""
    data = (tmp_path / "out.csv").read_bytes().decode()
    assert day_lines(data) == [DAY]
    assert sorted(p.name for p in tmp_path.iterdir()) == ["in.csv",
                                                           "out.csv"]
    # The mode of a new file, not the temporary file's 0600.
    mask = os.umask(0)
    os.umask(mask)
    assert (tmp_path / "out.csv").stat().st_mode & 0o777 == 0o666 & ~mask


def test_output_file_is_not_touched_when_nothing_is_written(qeln, tmp_path):
    (tmp_path / "out.csv").write_text("old")
    proc = run_import(qeln, tmp_path, BAD, BASIC, "--output=out.csv")
    assert proc.returncode == 2
    assert (tmp_path / "out.csv").read_text() == "old"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["in.csv",
                                                           "out.csv"]


def test_output_folder_missing(qeln, tmp_path):
    proc = run_import(qeln, tmp_path, GOOD, BASIC, "-o", "no/out.csv")
    assert proc.returncode == 2
    assert proc.stderr.startswith("qeln: no/out.csv: error ")


def test_input_missing(qeln, tmp_path):
    proc = subprocess.run([qeln, "--import", "--site", SITE, "--columns",
                           BASIC, "none.csv"], cwd=tmp_path, text=True,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    assert proc.returncode == 2 and proc.stdout == ""
    assert proc.stderr == "qeln: none.csv: error 53, File not found\n"


def test_standard_input_and_a_pipe(qeln, tmp_path):
    proc = run_import(qeln, tmp_path, GOOD, BASIC, name="-")
    assert proc.returncode == 0, proc.stderr
    assert day_lines(proc.stdout.replace("stdin,", "Test,", 1)) == [DAY]
    # A failure found at the last line leaves standard output empty.
    proc = run_import(qeln, tmp_path, BAD * 2000, BASIC, name="-")
    assert proc.returncode == 2 and proc.stdout == ""


def test_site_name_defaults_to_the_input_and_is_quoted(qeln, tmp_path):
    (tmp_path / "fort.txt").write_text(GOOD)
    for site, first in (("40,-105,1000", "fort,"),
                        ("40,-105,1000,Fort Collins, CO",
                         '"Fort Collins, CO",')):
        proc = decoded(subprocess.run(
            [qeln, "--import", "--site=" + site, "--columns=" + BASIC,
             "fort.txt"], cwd=tmp_path, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE))
        assert proc.stdout.startswith(first + "40,-105,1000,2,0,0,0\r\n")


def test_findings_of_the_output_are_listed(qeln, tmp_path):
    # Tx in F read as C: the check of the station file says so.
    text = "Date,Rs,Tx,Tn,U,Td\n2021-06-29,25,86,59,2,50\n"
    proc = run_import(qeln, tmp_path, text, BASIC)
    assert proc.returncode == 1
    assert proc.stderr.startswith("standard output:3: Tx 86 is outside")
    assert len(day_lines(proc.stdout)) == 1


# The real records -------------------------------------------------------

FALLON_SITE = "39.4575,-118.77388,1208.5,AgriMet Fallon NV"
FALLON_MAP = ("year=YEAR,month=MONTH,day=DAY,Tn=MN:F,Tx=MX:F,Rs=SR:langley,"
              "Td=YM:F,U=UA:mph@3")
KNMI_SITE = "52.10,5.18,2,De Bilt"
KNMI_MAP = ("date=YYYYMMDD:yyyymmdd,Rs=Q:J/cm2,Tx=TX:0.1C,Tn=TN:0.1C,"
            "U=FG:0.1m/s@10,RHmax=UX,RHmin=UN,RH=UG")


def import_record(qeln, folder, record, site, columns, *options):
    shutil.copy(vr.data_folder() / record, folder / record)
    return decoded(subprocess.run(
        [qeln, "--import", "--site", site, "--columns", columns, *options,
         "-o", "imported.csv", record], cwd=folder, stdout=subprocess.PIPE,
        stderr=subprocess.PIPE, timeout=120))


def read_station_days(path):
    return [line.split(",") for line in
            path.read_bytes().decode().split("\r\n")[2:-1]]


def fallon_raw():
    lines = (vr.data_folder() / "agrimet-fallon-2015-raw.csv").read_text()
    return [line.split(",") for line in lines.splitlines()[1:]]


def test_fallon_matches_the_hand_conversion(qeln, tmp_path):
    proc = import_record(qeln, tmp_path, "agrimet-fallon-2015-raw.csv",
                         FALLON_SITE, FALLON_MAP, "--fill")
    assert proc.returncode == 1
    assert proc.stderr == ('agrimet-fallon-2015-raw.csv:113: U is missing '
                           '("NO RECORD"); estimated as the interim value: '
                           '2\n')
    ours = read_station_days(tmp_path / "imported.csv")
    hand = read_station_days(vr.data_folder() / "agrimet-fallon-2015.csv")
    assert len(ours) == len(hand) == 365
    for mine, theirs in zip(ours, hand):
        assert mine[:2] == theirs[:2]
        for i, (a, b) in enumerate(zip(mine[2:], theirs[2:])):
            if mine[0] == "4/22/15" and i == 3:
                continue  # the wind the hand conversion filled otherwise
            assert abs(float(a) - float(b)) <= 0.1, (mine, theirs)


def test_fallon_runs_as_a_full_precision_conversion(qeln, tmp_path):
    """The import against a conversion made here in double precision and
    written in full: the runs give equal ETo and ETr on at least 99 % of
    the days (the 4/22 wind is the interim 2 m/s in both)."""
    proc = import_record(qeln, tmp_path, "agrimet-fallon-2015-raw.csv",
                         FALLON_SITE, FALLON_MAP, "--fill")
    assert proc.returncode == 1
    wind = 0.44704 * 4.87 / math.log(67.8 * 3 - 5.42)
    days = []
    for f in fallon_raw():
        year, month, day = int(f[0]), int(f[1]), int(f[2])
        doy = (vm_date(year, month, day))
        u = 2.0 if f[7] == "NO RECORD" else float(f[7]) * wind
        days.append(["%d/%d/%02d" % (month, day, year % 100), doy,
                     repr(float(f[5]) * 0.041868),
                     repr((float(f[4]) - 32) * 5 / 9),
                     repr((float(f[3]) - 32) * 5 / 9), repr(u),
                     repr((float(f[6]) - 32) * 5 / 9)])
    vr.write_station_file(tmp_path / "reference.csv", "AgriMet Fallon NV",
                          39.4575, -118.77388, 1208.5, days)
    _, ref = vr.run_qeln(qeln, tmp_path, "reference")
    _, imp = vr.run_qeln(qeln, tmp_path, "imported")
    assert len(ref) == len(imp) == 365
    for column in ("ETo", "ETr"):
        i = vr.COLUMNS.index(column)
        equal = sum(a[i] == b[i] for a, b in zip(ref, imp))
        print("fallon %s: equal to the full-precision conversion on %d of "
              "365 days" % (column, equal))
        assert equal >= 0.99 * 365, (column, equal)


def vm_date(year, month, day):
    import datetime
    return datetime.date(year, month, day).timetuple().tm_yday


def test_de_bilt_runs_clean_and_matches_a_double_model(qeln, tmp_path):
    proc = import_record(qeln, tmp_path, "knmi-de-bilt-2015-2019.txt",
                         KNMI_SITE, KNMI_MAP)
    assert proc.returncode == 0, proc.stderr
    assert proc.stderr == ""
    check = subprocess.run([qeln, "--check", "imported.csv"], cwd=tmp_path,
                           text=True, stdout=subprocess.PIPE)
    assert check.returncode == 0
    assert check.stdout == "imported.csv: a run ends normally, 1826 days written\n"
    _, rows_ = vr.run_qeln(qeln, tmp_path, "imported")
    raw = (vr.data_folder() / "knmi-de-bilt-2015-2019.txt").read_text()
    lines = [line.split(",") for line in raw.splitlines()
             if line.startswith("  260,")]
    assert len(rows_) == len(lines) == 1826
    heading = [h.strip().lstrip("#").strip() for h in
               next(line for line in raw.splitlines()
                    if line.startswith("# STN")).split(",")]
    col = {name: heading.index(name) for name in
           ("YYYYMMDD", "Q", "TX", "TN", "FG", "UX", "UN")}
    worst = 0.0
    for line, got in zip(lines, rows_):
        v = {k: float(line[i]) for k, i in col.items() if k != "YYYYMMDD"}
        tx, tn = v["TX"] / 10, v["TN"] / 10
        ea = (magnus(tn) * v["UX"] / 100 + magnus(tx) * v["UN"] / 100) / 2
        inp = dict(doy=float(got[1]), lat=52.10, elev=2, rs=v["Q"] * 0.01,
                   tmax=tx, tmin=tn,
                   u2=v["FG"] / 10 * 4.87 / math.log(67.8 * 10 - 5.42),
                   tdew=None)
        eto = vm.day(inp, vm.OURS, ea=ea)["eto"]
        worst = max(worst, abs(float(got[vr.COLUMNS.index("ETo")]) - eto))
    print("de bilt ETo: largest difference to the double model %.4f" % worst)
    # The day file's one decimal, and single against double.
    assert worst <= 0.05 + 0.001, worst


# qeln --strict ------------------------------------------------------------

CLEAN = ("Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
         "6/29/98,180,25,30,15,2,10\r\n")
FOUND = CLEAN.replace(",2,10", ",2,31")  # Td above Tx


def test_strict_runs_only_clean_files(qeln, tmp_path):
    (tmp_path / "A.csv").write_bytes(CLEAN.encode())
    (tmp_path / "B.csv").write_bytes(FOUND.encode())
    (tmp_path / "C.csv").write_bytes(CLEAN.encode())
    proc = subprocess.run([qeln, "--strict", "A", "B.csv", "C"], cwd=tmp_path,
                          text=True, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
    assert proc.returncode == 1
    assert proc.stdout == ""
    assert proc.stderr == ("B.csv:3: Td 31 is above Tx 30; a run uses both as "
                           "read\n")
    assert sorted(p.name for p in tmp_path.iterdir()) == [
        "A.csv", "A.day", "B.csv", "C.csv", "C.day"]


@pytest.mark.parametrize("name,files,status", rows([
    ("all clean", ["A", "A"], 0),
    ("a file that cannot be opened ends as its run", ["none", "B"], 255),
    ("the first status stays", ["B", "none"], 1),
]))
def test_strict_status(qeln, tmp_path, name, files, status):
    (tmp_path / "A.csv").write_bytes(CLEAN.encode())
    (tmp_path / "B.csv").write_bytes(FOUND.encode())
    proc = subprocess.run([qeln, "--strict", *files], cwd=tmp_path, text=True,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    assert proc.returncode == status
    if "none" in files:
        assert "none.csv" in proc.stderr


def test_strict_with_print_copies_the_day_file(qeln, tmp_path):
    (tmp_path / "A.csv").write_bytes(CLEAN.encode())
    proc = subprocess.run([qeln, "--strict", "--print", "A"], cwd=tmp_path,
                          stdout=subprocess.PIPE)
    assert proc.returncode == 0
    assert proc.stdout == (tmp_path / "A.day").read_bytes()


def test_help_lists_import_and_strict(qeln):
    text = subprocess.run([qeln, "--help"], stdout=subprocess.PIPE,
                          text=True).stdout
    for option in ("--import", "--strict", "--site", "--columns", "-o FILE",
                   "--skip", "--fill", "--missing", "--delimiter", "--krs",
                   "--k0"):
        assert option in text, option


def test_the_readme_gives_the_commands_tested_here():
    readme = (vr.HERE.parent / "README.md").read_text()
    section = readme[readme.index("## From a network's file"):]
    for text in (FALLON_SITE, FALLON_MAP, KNMI_SITE, KNMI_MAP):
        assert text in section, text


@pytest.mark.parametrize("signal_number", [15, 2, 1])
def test_a_signal_leaves_the_output_as_it_was(qeln, tmp_path, signal_number):
    """An import that waits for more of its input is ended by a signal:
    the -o FILE keeps its old bytes and no temporary file stays beside it."""
    import time
    (tmp_path / "out.csv").write_text("old")
    fifo = tmp_path / "in.fifo"
    os.mkfifo(fifo)
    proc = subprocess.Popen([qeln, "--import", "--site", SITE, "--columns",
                             BASIC, "-o", "out.csv", "in.fifo"], cwd=tmp_path,
                            stderr=subprocess.PIPE)
    with open(fifo, "w") as writer:
        writer.write(GOOD * 2000)
        writer.flush()
        deadline = time.monotonic() + 10
        while len(list(tmp_path.iterdir())) < 3 and time.monotonic() < deadline:
            time.sleep(0.01)  # the temporary file beside out.csv appears
        assert len(list(tmp_path.iterdir())) == 3
        proc.send_signal(signal_number)
        proc.wait(timeout=10)
    assert proc.returncode == -signal_number
    assert (tmp_path / "out.csv").read_text() == "old"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["in.fifo", "out.csv"]


def test_a_file_size_limit_writes_nothing(qeln, tmp_path):
    import resource

    def limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (1 << 16, 1 << 16))
    (tmp_path / "out.csv").write_text("old")
    (tmp_path / "in.csv").write_text(GOOD + "2021-06-30,25,30,15,2,10\n" * 5000)
    proc = subprocess.run([qeln, "--import", "--site", SITE, "--columns",
                           BASIC, "-o", "out.csv", "in.csv"], cwd=tmp_path,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          preexec_fn=limit)
    assert proc.returncode == 2
    assert proc.stderr.endswith(b": error 61, Disk full\n"), proc.stderr[-300:]
    assert (tmp_path / "out.csv").read_text() == "old"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["in.csv", "out.csv"]


def test_the_findings_listed_are_those_of_the_check(qeln, tmp_path):
    """The check made while the file is written finds what --check finds
    in the file: here a day in °F read as °C, a wind in km/h read as m/s,
    a gap and a dark day among many."""
    days = ["2021-%02d-%02d,%s,%s,%s,%s,%s" % (
        1 + i // 28, 1 + i % 28, 5 + i % 20, 20 + i % 9, 8 + i % 5,
        1 + i % 4, 3 + i % 3) for i in range(300) if i != 150]
    days[10] = days[10].replace(",20,", ",86,", 1)
    days[20] = "2021-01-21,5,25,12,45,4"
    text = "Date,Rs,Tx,Tn,U,Td\n" + "\n".join(days) + "\n"
    proc = run_import(qeln, tmp_path, text, BASIC, "-o", "out.csv")
    assert proc.returncode == 1
    check = subprocess.run([qeln, "--check", "out.csv"], cwd=tmp_path,
                           stdout=subprocess.PIPE)
    found = check.stdout.decode().splitlines()[:-1]
    assert len(found) >= 3
    assert proc.stderr.splitlines() == found
