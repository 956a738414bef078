"""qeln run from scripts: the exit status, the line on standard error, the
command line (qeln FILE..., --print, --help, --version, --) and signals.

Every case runs the real binary in a folder of its own, on the example
station file or on the real records of tests/data, either as a script fed
the typed keys on standard input (the "stream" form) or with the files named
on the command line.
"""
import fcntl
import os
import pathlib
import re
import select
import signal
import subprocess
import time

import pytest

from conftest import case_id

SOURCE = pathlib.Path(__file__).resolve().parent.parent
DATA = SOURCE / "tests" / "data"

STN = (b"Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
       b"6/29/98,180,25,30,15,2,10\r\n6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n")
DAY1 = (b"  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,"
        b"   6.1,  14.4,  -0.4,  14.8,  -4.6,  19.0\r\n")
PRESS = b"Press any key to finish \r\n"


def fallon(swap_line=None):
    """The Fallon record (365 days, day N on line N + 2), with Tx and Tn
    of one line swapped."""
    lines = (DATA / "agrimet-fallon-2015.csv").read_bytes().split(b"\r\n")
    if swap_line is not None:
        f = lines[swap_line - 1].split(b",")
        f[3], f[4] = f[4], f[3]
        lines[swap_line - 1] = b",".join(f)
    return b"\r\n".join(lines)


def lf(station):
    return station.replace(b"\r\n", b"\n")


def day_lines(day_file):
    """The day lines of a day file (site and header lines left out)."""
    return day_file.split(b"\r\n")[2:-1]


def run(qeln, folder, args=(), typed=None, timeout=120):
    return subprocess.run([qeln, *args], cwd=folder, capture_output=True,
                          input=typed if typed is not None else b"",
                          timeout=timeout)


def typed_day_file(qeln, folder, base_name):
    """The day file of the run that types base_name at the prompt."""
    result = run(qeln, folder, typed=base_name.encode() + b"\r\r")
    assert result.returncode == 0, result.stderr
    return (pathlib.Path(folder) / (base_name + ".day")).read_bytes()


# id: station file F.csv, the typed keys, the exit status, the line on
# standard error, the days in the day file, and the end of the stream.
EARLY_ENDS = {
    "Tx below Tn on day 98": (
        fallon(swap_line=100), b"F\r\r", 5,
        b"qeln: F.csv line 100 (day 98): error 5, Illegal function call; "
        b"97 days written\n", 97, b"\r\n 5 \r\n"),
    "the same in the LF form": (
        lf(fallon(swap_line=100)), b"F\r\r", 5,
        b"qeln: F.csv line 100 (day 98): error 5, Illegal function call; "
        b"97 days written\n", 97, b"\r\n 5 \r\n"),
    "a trailing blank line": (
        fallon() + b"\r\n", b"F\r\r", 62,
        b"qeln: F.csv line 368 (day 366): error 62, Input past end of file; "
        b"365 days written\n", 365, b"\r\n 62 \r\n"),
    "a trailing blank line, no key for the handler": (
        STN + b"\r\n", b"F\r", 62,
        b"qeln: F.csv line 5 (day 3): error 62, Input past end of file; "
        b"2 days written\n", 2, b"\r\n 62 \r\n"),
    "the model fails (Td of -237.3)": (
        STN.replace(b",9.4\r\n", b",-237.3\r\n"), b"F\r\r", 11,
        b"qeln: F.csv line 4 (day 2): error 11, Division by zero; "
        b"1 day written\n", 1, DAY1 + b" 11 \r\n"),
    "no key at the final key: all is done": (
        STN, b"F\r", 0, b"", 2, PRESS + b" 62 \r\n"),
    "a normal end": (STN, b"F\r\r", 0, b"", 2, PRESS),
    "no station file of the name": (
        STN, b"G\r", 255, b"qeln: G.csv: error 53, File not found\n", None,
        None),
}


@pytest.mark.parametrize("station, typed, status, line, days, tail",
                         EARLY_ENDS.values(),
                         ids=[case_id(k) for k in EARLY_ENDS])
def test_stream_run_ends_with_status_and_line(qeln, tmp_path, station, typed,
                                              status, line, days, tail):
    (tmp_path / "F.csv").write_bytes(station)
    result = run(qeln, tmp_path, typed=typed)
    assert result.returncode == status
    assert result.stderr == line
    if days is not None:
        assert len(day_lines((tmp_path / "F.day").read_bytes())) == days
    if tail is not None:
        assert result.stdout.endswith(tail)
    assert b"qeln:" not in result.stdout


@pytest.mark.parametrize("station, typed, status, line, days, tail",
                         EARLY_ENDS.values(),
                         ids=[case_id(k) for k in EARLY_ENDS])
def test_file_run_ends_like_the_stream_run(qeln, tmp_path, station, typed,
                                           status, line, days, tail):
    if typed == b"F\r":  # the file run has every key
        status, line = (62, line) if line else (0, b"")
    (tmp_path / "F.csv").write_bytes(station)
    name = typed.rstrip(b"\r").decode()
    result = run(qeln, tmp_path, [name])
    assert (result.returncode, result.stderr, result.stdout) == (status, line,
                                                                 b"")
    if days is not None:
        assert len(day_lines((tmp_path / "F.day").read_bytes())) == days


@pytest.mark.parametrize("form", ["stream", "file"])
@pytest.mark.parametrize("station, typed, status, line, days, tail",
                         EARLY_ENDS.values(),
                         ids=[case_id(k) for k in EARLY_ENDS])
def test_closed_standard_error_changes_no_ending(qeln, tmp_path, form, station,
                                                 typed, status, line, days,
                                                 tail):
    """Standard error is a pipe whose reader has gone: the line is lost, and
    the run ends with the status and the day file it would have had."""
    name = typed.rstrip(b"\r").decode()
    if form == "file" and typed == b"F\r":
        status = 62 if line else 0
    (tmp_path / "F.csv").write_bytes(station)
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        result = subprocess.run(
            [qeln, *([name] if form == "file" else [])], cwd=tmp_path,
            input=typed if form == "stream" else b"",
            stdout=subprocess.PIPE, stderr=write_end, timeout=120)
    finally:
        os.close(write_end)
    assert result.returncode == status
    if days is not None:
        assert len(day_lines((tmp_path / "F.day").read_bytes())) == days


REAL = {
    "maricopa": (DATA / "azmet-maricopa.csv").read_bytes(),
    "fallon": fallon(),
    "maricopa, LF": lf((DATA / "azmet-maricopa.csv").read_bytes()),
}


@pytest.mark.parametrize("station", REAL.values(),
                         ids=[case_id(k) for k in REAL])
@pytest.mark.parametrize("given", ["R", "R.csv", "R.CSV"])
def test_file_run_gives_the_day_file_of_the_typed_run(qeln, tmp_path,
                                                      station, given):
    (tmp_path / "R.csv").write_bytes(station)
    want = typed_day_file(qeln, tmp_path, "R")
    (tmp_path / "R.day").unlink()
    result = run(qeln, tmp_path, [given])
    assert (result.returncode, result.stdout, result.stderr) == (0, b"", b"")
    assert (tmp_path / "R.day").read_bytes() == want


def test_files_run_in_order_and_a_failing_one_stops_none(qeln, tmp_path):
    (tmp_path / "A.csv").write_bytes(STN)
    (tmp_path / "B.csv").write_bytes(fallon(swap_line=100))
    (tmp_path / "C.csv").write_bytes(lf(STN).replace(b"Station", b"C"))
    want = {n: typed_day_file(qeln, tmp_path, n) for n in ("A", "C")}
    for n in "AC":
        (tmp_path / (n + ".day")).unlink()
    result = run(qeln, tmp_path, ["A", "B", "missing", "C"])
    assert result.returncode == 5
    assert result.stderr == (
        b"qeln: B.csv line 100 (day 98): error 5, Illegal function call; "
        b"97 days written\n"
        b"qeln: missing.csv: error 53, File not found\n")
    assert result.stdout == b""
    for n in ("A", "C"):
        assert (tmp_path / (n + ".day")).read_bytes() == want[n]
    assert len(day_lines((tmp_path / "B.day").read_bytes())) == 97


def test_print_copies_each_day_file_to_standard_output(qeln, tmp_path):
    (tmp_path / "A.csv").write_bytes(STN)
    (tmp_path / "B.csv").write_bytes(STN + b"\r\n")
    (tmp_path / "C.csv").write_bytes(fallon())
    result = run(qeln, tmp_path, ["--print", "A", "B", "C"])
    days = [(tmp_path / (n + ".day")).read_bytes() for n in "ABC"]
    assert result.returncode == 62
    assert result.stdout == b"".join(days)
    assert result.stderr.startswith(b"qeln: B.csv line 5 (day 3): error 62")


def test_print_into_a_pipe_read_as_it_comes(qeln, tmp_path):
    (tmp_path / "C.csv").write_bytes(fallon())
    awk = subprocess.run(
        "%s --print C | awk -F, 'NR > 2 && $8 + 0 > 8 { n++ } END { print n }'"
        % qeln, shell=True, cwd=tmp_path, capture_output=True, timeout=60)
    day_file = (tmp_path / "C.day").read_bytes()
    assert int(awk.stdout) == sum(
        1 for d in day_lines(day_file) if float(d.split(b",")[7]) > 8)


def test_file_in_another_folder_from_a_folder_without_csv(qeln, tmp_path):
    for sub in ("data", "empty", "typed"):
        (tmp_path / sub).mkdir()
    (tmp_path / "data" / "STN.csv").write_bytes(STN)
    (tmp_path / "typed" / "x.csv").write_bytes(STN)
    want = typed_day_file(qeln, tmp_path / "typed", "../data/STN")
    (tmp_path / "data" / "STN.day").unlink()
    result = run(qeln, tmp_path / "empty", ["../data/STN.csv"])
    assert (result.returncode, result.stderr) == (0, b"")
    got = (tmp_path / "data" / "STN.day").read_bytes()
    assert got == want
    assert got.startswith(b" ../data/STN,  40,")
    assert list((tmp_path / "empty").iterdir()) == []


# id: arguments, exit status, a pattern for standard output and one for
# standard error.
COMMAND_LINES = {
    "--help": (["--help"], 0, rb"usage: qeln\n.*--print.*Exit status.*",
               rb""),
    "--version": (["--version"], 0, rb"qeln \d+\.\d+\.\d+\n", rb""),
    "an unknown option": (["--bogus", "STN"], 2, rb"",
                          rb"qeln: unknown option --bogus\nusage: qeln\n.*"),
    "a short option": (["-h"], 2, rb"", rb"qeln: unknown option -h\nusage:.*"),
    "an unknown option with control bytes": (
        ["--x\x1b]0;T\x07"], 2, rb"",
        rb"qeln: unknown option --x\\033\]0;T\\007\nusage:.*"),
    "options but no FILE": (["--print"], 2, rb"",
                            rb"qeln: no FILE given\nusage:.*"),
    "-- then a name like an option": (["--", "-n"], 0, rb"", rb""),
    "-- then --help is a name": (
        ["--", "--help"], 255, rb"",
        rb"qeln: --help\.csv: error 53, File not found\n"),
}


@pytest.mark.parametrize("args, status, out, err", COMMAND_LINES.values(),
                         ids=[case_id(k) for k in COMMAND_LINES])
def test_command_line(qeln, tmp_path, args, status, out, err):
    (tmp_path / "-n.csv").write_bytes(STN)
    result = run(qeln, tmp_path, args)
    assert result.returncode == status
    assert re.fullmatch(out, result.stdout, re.S), result.stdout
    assert re.fullmatch(err, result.stderr, re.S), result.stderr
    if args == ["--", "-n"]:
        assert len(day_lines((tmp_path / "-n.day").read_bytes())) == 2


def read_until(stream, text, seconds=30):
    """Reads the stream until `text` has come; fails at its end or after
    `seconds`."""
    deadline = time.monotonic() + seconds
    seen = b""
    while text not in seen:
        ready, _, _ = select.select([stream], [], [],
                                    max(0, deadline - time.monotonic()))
        chunk = os.read(stream.fileno(), 4096) if ready else b""
        assert chunk, "%r never came: %r" % (text, seen[-200:])
        seen += chunk


def wait_for(done, seconds=30):
    deadline = time.monotonic() + seconds
    while not done():
        assert time.monotonic() < deadline, "timed out"
        time.sleep(0.001)


def long_station(days):
    return STN[:STN.index(b"6/29")] + b"".join(
        b"%d,180,25,30,15,2,10\r\n" % day for day in range(1, days + 1))


SIGNAL_LINE = rb"qeln: L\.csv: stopped by SIGTERM; (\d+) days? written\n"


def test_signal_in_a_file_run_names_the_days_written(qeln, tmp_path):
    (tmp_path / "L.csv").write_bytes(long_station(600000))
    p = subprocess.Popen([qeln, "L"], cwd=tmp_path, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE)
    wait_for((tmp_path / "L.day").exists)  # the run has begun
    time.sleep(0.05)
    p.send_signal(signal.SIGTERM)
    out, err = p.communicate(timeout=60)
    assert p.returncode == 128 + signal.SIGTERM
    assert out == b""
    days = re.fullmatch(SIGNAL_LINE, err)
    assert days, err
    day_file = (tmp_path / "L.day").read_bytes()
    assert day_file.endswith(b"\r\n")
    assert int(days.group(1)) == len(day_lines(day_file)) < 600000


@pytest.mark.parametrize("signum, typed, line", [
    (signal.SIGTERM, b"STN\r",
     b"qeln: STN.csv: stopped by SIGTERM; 2 days written\n"),
    (signal.SIGHUP, b"", b"qeln: stopped by SIGHUP\n"),
], ids=["at_the_final_key", "at_the_name_prompt"])
def test_signal_in_the_stream_run(qeln, tmp_path, signum, typed, line):
    (tmp_path / "STN.csv").write_bytes(STN)
    p = subprocess.Popen([qeln], cwd=tmp_path, stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    p.stdin.write(typed)
    p.stdin.flush()
    read_until(p.stdout, b"Press any key" if typed else b"(.csv):")
    time.sleep(0.1)
    p.send_signal(signum)
    _, err = p.communicate(timeout=30)
    assert p.returncode == 128 + signum
    assert err == line


def test_signal_line_does_not_wait_for_a_full_standard_error(qeln, tmp_path):
    """Standard error is a pipe that nobody reads and that is full: the
    signal path drops its line and ends all the same."""
    (tmp_path / "STN.csv").write_bytes(STN)
    read_end, write_end = os.pipe()
    flags = fcntl.fcntl(write_end, fcntl.F_GETFL)
    fcntl.fcntl(write_end, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    try:
        while True:
            os.write(write_end, b"x" * 4096)
    except BlockingIOError:
        pass
    fcntl.fcntl(write_end, fcntl.F_SETFL, flags)  # qeln gets it blocking
    p = subprocess.Popen([qeln], cwd=tmp_path, stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, stderr=write_end)
    os.close(write_end)
    p.stdin.write(b"STN\r")
    p.stdin.flush()
    read_until(p.stdout, b"Press any key")
    p.send_signal(signal.SIGTERM)
    try:
        assert p.wait(timeout=10) == 128 + signal.SIGTERM
    finally:
        p.kill()
        os.close(read_end)
    assert len(day_lines((tmp_path / "STN.day").read_bytes())) == 2
