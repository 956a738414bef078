"""An ending signal while the reader of the run's output has stopped reading:
the run still ends at once, with 128 + the signal number.

The reader (this test) opens the pipe, reads a little, then reads no more;
once the writer waits for it, SIGTERM, SIGHUP or SIGINT is sent. The day
file is a named pipe whose reader stopped while the days were written, or
one that the blocks written before the final key filled exactly, so that the
signal path itself meets the full pipe; or standard output is a pipe that
stopped, under --print and in the stream run. Afterwards the bytes the pipe
received must be a prefix of a finished run's, the line on standard error
must count the whole day lines of the day file, and standard output must
have its flags back.
"""
import collections
import fcntl
import os
import re
import select
import signal
import subprocess
import termios
import time

import pytest

from conftest import rows
from station_runs import (PRESS, PROMPT, FinishedRun, read_file, station,
                          whole_line_faults)

BIG = station(20000)  # a day file larger than a pipe holds
SIGNALS = [signal.SIGTERM, signal.SIGHUP, signal.SIGINT]
# The run ends within a second; the rest is room for a slow machine.
ENDS_WITHIN = 10
SIGNAL_LINE = rb"qeln: STN\.csv: stopped by (\w+); (\d+) days? written\n"

# What a stopped run left: its status (None when it did not end in time),
# its standard error, its day file with the finished run's, and what its
# standard output's reader got with the finished run's (None when the form
# has none), and whether standard output has its flags back.
Ending = collections.namedtuple(
    "Ending", "status stderr day_file full_day_file output full_output "
              "flags_kept")


@pytest.fixture(scope="module")
def finished(qeln, tmp_path_factory):
    """The finished runs of BIG: typed at the prompt (its day file and its
    log), and named on the command line (its day file, which --print also
    copies)."""
    folder = tmp_path_factory.mktemp("named")
    (folder / "STN.csv").write_bytes(BIG)
    named = subprocess.run([qeln, "STN"], cwd=folder, capture_output=True,
                           timeout=300)
    assert named.returncode == 0
    return {"typed": FinishedRun(qeln, BIG),
            "named": (folder / "STN.day").read_bytes()}


def default_signals():
    """For the child: the signals sent here take their default action even
    where the tests run with one of them ignored (a background job, nohup),
    which qeln would keep."""
    for signal_number in SIGNALS:
        signal.signal(signal_number, signal.SIG_DFL)


def start(qeln, folder, args, stdout, typed=None):
    p = subprocess.Popen([qeln, *args], cwd=folder, stdout=stdout,
                         stdin=subprocess.PIPE if typed else subprocess.DEVNULL,
                         stderr=subprocess.PIPE, preexec_fn=default_signals)
    if typed:
        p.stdin.write(typed)  # no final key: the input stays open
        p.stdin.flush()
    return p


def reading_end(path):
    """The reading end of a named pipe, opened before its writer."""
    os.mkfifo(path)
    return os.open(path, os.O_RDONLY | os.O_NONBLOCK)


def non_blocking_pipe():
    read_end, write_end = os.pipe()
    os.set_blocking(read_end, False)
    return read_end, write_end


def read_some(fd):
    try:
        return os.read(fd, 65536)
    except BlockingIOError:
        return b""


def read_until(fd, text, seconds=60):
    """Reads until `text` has come; then reads no more."""
    seen = b""
    deadline = time.monotonic() + seconds
    while text not in seen and time.monotonic() < deadline:
        select.select([fd], [], [], 0.1)
        seen += read_some(fd)
    assert text in seen, "never came: %r" % text
    return seen


def read_a_little(fd):
    """Reads the first kilobyte or so, then stops."""
    seen = b""
    deadline = time.monotonic() + 60
    while len(seen) < 1000 and time.monotonic() < deadline:
        time.sleep(0.01)  # a named pipe gives an end of file until opened
        seen += read_some(fd)
    assert seen, "the run wrote nothing"
    return seen


def held(fd):
    """The bytes waiting in the pipe."""
    return int.from_bytes(fcntl.ioctl(fd, termios.FIONREAD, bytes(4)),
                          "little")


def wait_until_stalled(fd, seconds=60):
    """Waits until the pipe holds bytes and has taken no more for a while:
    its writer waits for the reader."""
    deadline = time.monotonic() + seconds
    last, since = -1, time.monotonic()
    while time.monotonic() < deadline:
        now, count = time.monotonic(), held(fd)
        if count != last:
            last, since = count, now
        elif count > 0 and now - since >= 0.3:
            return
        time.sleep(0.02)
    raise AssertionError("the writer never waited for the pipe")


def read_rest(fd):
    """What the pipe holds, once its writers are gone."""
    rest = b""
    while chunk := read_some(fd):
        rest += chunk
    return rest


def end_by(p, signal_number):
    """Sends the signal; the exit status, or None when the run is still
    there after ENDS_WITHIN seconds (it is then killed)."""
    p.send_signal(signal_number)
    try:
        status = p.wait(timeout=ENDS_WITHIN)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
        status = None
    if p.stdin:
        p.stdin.close()
    return status


def flags_kept(write_end):
    return fcntl.fcntl(write_end, fcntl.F_GETFL) & os.O_NONBLOCK == 0


def after_prompt(log):
    return log.partition(PROMPT)[2]


def days_to_fill(day_file, room):
    """The fewest days whose day file is larger than `room` bytes."""
    ends = [m.end() for m in re.finditer(rb"\r\n", day_file)]
    return next(i for i, end in enumerate(ends) if end > room) - 1


def day_file_stopped_in_the_days(qeln, folder, finished, signal_number):
    (folder / "STN.csv").write_bytes(BIG)
    reader = reading_end(folder / "STN.day")
    p = start(qeln, folder, ["STN"], subprocess.DEVNULL)
    got = read_a_little(reader)
    wait_until_stalled(reader)
    status = end_by(p, signal_number)
    got += read_rest(reader)
    os.close(reader)
    return Ending(status, p.stderr.read(), got, finished["named"], None, None,
                  True)


def day_file_full_at_the_final_key(qeln, folder, finished, signal_number):
    """Nothing is read from the day file: its blocks fill the pipe to the
    last byte, the rest waits in the buffer for the signal path."""
    reader = reading_end(folder / "STN.day")
    room = fcntl.fcntl(reader, fcntl.F_GETPIPE_SZ)
    days = days_to_fill(finished["typed"].day_file, room)
    (folder / "STN.csv").write_bytes(station(days))
    read_end, write_end = non_blocking_pipe()
    p = start(qeln, folder, [], write_end, typed=b"STN\r")
    read_until(read_end, PRESS)
    time.sleep(0.1)  # into the key wait itself
    status = end_by(p, signal_number)
    kept = flags_kept(write_end)
    got = read_rest(reader)
    for fd in (reader, read_end, write_end):
        os.close(fd)
    assert len(got) == room, "the blocks did not fill the pipe"
    return Ending(status, p.stderr.read(), got, finished["typed"].day_file,
                  None, None, kept)


def output_stopped(qeln, folder, args, typed, signal_number):
    """BIG run with standard output a pipe whose reader stops: the status,
    standard error, the day file, what the reader got and whether the
    output's flags are back."""
    (folder / "STN.csv").write_bytes(BIG)
    read_end, write_end = non_blocking_pipe()
    p = start(qeln, folder, args, write_end, typed=typed)
    got = read_a_little(read_end)
    wait_until_stalled(read_end)
    status = end_by(p, signal_number)
    kept = flags_kept(write_end)
    os.close(write_end)
    got += read_rest(read_end)
    os.close(read_end)
    return (status, p.stderr.read(), read_file(folder / "STN.day"), got,
            kept)


def print_stopped(qeln, folder, finished, signal_number):
    status, stderr, day_file, got, kept = output_stopped(
        qeln, folder, ["--print", "STN"], None, signal_number)
    return Ending(status, stderr, day_file, finished["named"], got,
                  finished["named"], kept)


def stream_stopped(qeln, folder, finished, signal_number):
    status, stderr, day_file, got, kept = output_stopped(
        qeln, folder, [], b"STN\r", signal_number)
    run = finished["typed"]
    return Ending(status, stderr, day_file, run.day_file, after_prompt(got),
                  after_prompt(run.log), kept)


# name, the run and its stopped reader, and whether the day file is a pipe
# (a prefix, perhaps cut inside a line) or a file (whole lines).
FORMS = [
    ("day file a named pipe whose reader stopped in the days",
     day_file_stopped_in_the_days, True),
    ("day file a named pipe full at the final key",
     day_file_full_at_the_final_key, True),
    ("standard output of --print a pipe whose reader stopped", print_stopped,
     False),
    ("standard output of the stream a pipe whose reader stopped",
     stream_stopped, False),
]


@pytest.mark.parametrize("signal_number", SIGNALS, ids=lambda s: s.name)
@pytest.mark.parametrize("name,form,day_file_is_a_pipe", rows(FORMS))
def test_ending_signal_does_not_wait_for_a_stopped_reader(
        qeln, finished, tmp_path, name, form, day_file_is_a_pipe,
        signal_number):
    ending = form(qeln, tmp_path, finished, signal_number)
    assert ending.status is not None, "still running %d s after %s" % (
        ENDS_WITHIN, signal_number.name)
    assert ending.status == 128 + signal_number
    day_file, full = ending.day_file, ending.full_day_file
    if day_file_is_a_pipe:
        assert day_file == full[:len(day_file)], "not a prefix of the day file"
    else:
        assert whole_line_faults(day_file, full) == []
    line = re.fullmatch(SIGNAL_LINE, ending.stderr)
    assert line, ending.stderr
    assert line.group(1) == signal_number.name.encode()
    assert int(line.group(2)) == max(0, day_file.count(b"\r\n") - 2)
    if ending.output is not None:
        assert ending.output == ending.full_output[:len(ending.output)], (
            "what the reader got is not a prefix of the finished output")
    assert ending.flags_kept, "standard output left non-blocking"
