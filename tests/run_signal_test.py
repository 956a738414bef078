"""The ending signals: no finished day line is lost.

qeln runs with standard input a pipe that stays open, so it waits at the
final key ("Press any key to finish ") with its last day lines still in the
day file's buffer. SIGHUP, SIGTERM, SIGINT or SIGQUIT must then leave the day
file complete, byte for byte as a run that ends with the key writes it, and
end the process with 128 + the signal number. A signal at the name prompt
ends the run before any day file exists. A reader of the standard output that
goes away in the middle of a run (SIGPIPE) ends it the same way: the day file
then holds every day line written so far, each one whole.
"""
import functools
import os
import select
import signal
import subprocess
import tempfile
import time

import pytest

from conftest import rows

SITE_BLOCK = b"Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
TWO_DAYS = (SITE_BLOCK + b"6/29/98,180,25,30,15,2,10\r\n"
            b"6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n")
# More than 512 bytes of day file: some blocks are on the disk at the key
# wait, the rest is in the buffer.
MANY_DAYS = SITE_BLOCK + b"".join(
    b"7/%d/98,%d,25,30,15,2,10\r\n" % (n, 181 + n) for n in range(1, 31))

PRESS = b"Press any key to finish "
PROMPT = b"Filename w/o ext. (.csv):    "


def read_until(stream, text, deadline):
    seen = b""
    while text not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            return None
        ready, _, _ = select.select([stream], [], [], left)
        if ready:
            chunk = os.read(stream.fileno(), 4096)
            if not chunk:
                return None
            seen += chunk
    return seen


# The day file wanted in a row: that of the same run ended with its key.
FINISHED = "finished"


@functools.lru_cache(maxsize=None)
def finished_day_file(qeln, station):
    """The day file of a run that ends with the key."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "STN.csv"), "wb") as f:
            f.write(station)
        subprocess.run([qeln], cwd=folder, input=b"STN\r\r",
                       capture_output=True, timeout=60, check=True)
        with open(os.path.join(folder, "STN.day"), "rb") as f:
            return f.read()


# name, station file, signal, typed input, text after which the signal is
# sent, and the day file wanted (FINISHED, or None: there is none).
CASES = [
    ("SIGHUP at the final key", TWO_DAYS, signal.SIGHUP, b"STN\r", PRESS,
     FINISHED),
    ("SIGTERM at the final key", TWO_DAYS, signal.SIGTERM, b"STN\r",
     PRESS, FINISHED),
    ("SIGINT at the final key", TWO_DAYS, signal.SIGINT, b"STN\r", PRESS,
     FINISHED),
    ("SIGQUIT at the final key", TWO_DAYS, signal.SIGQUIT, b"STN\r",
     PRESS, FINISHED),
    ("SIGTERM at the final key, blocks already written", MANY_DAYS,
     signal.SIGTERM, b"STN\r", PRESS, FINISHED),
    ("SIGHUP at the name prompt", TWO_DAYS, signal.SIGHUP, b"", PROMPT,
     None),
]


@pytest.mark.parametrize("name, station, signal_number, typed, wait_for, "
                         "want_day", rows(CASES))
def test_signal(qeln, name, station, signal_number, typed, wait_for,
                want_day):
    if want_day == FINISHED:
        want_day = finished_day_file(qeln, station)
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "STN.csv"), "wb") as f:
            f.write(station)
        p = subprocess.Popen([qeln], cwd=folder, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE)
        p.stdin.write(typed)
        p.stdin.flush()
        seen = read_until(p.stdout, wait_for, time.monotonic() + 30)
        if seen is not None:
            time.sleep(0.1)  # into the key wait itself
        p.send_signal(signal_number)
        status = p.wait(timeout=30)
        p.stdin.close()
        p.stdout.close()
        faults = []
        if seen is None:
            faults.append("never reached %r" % wait_for)
        if status != 128 + signal_number:
            faults.append("status %d, want %d" % (status, 128 + signal_number))
        path = os.path.join(folder, "STN.day")
        got = open(path, "rb").read() if os.path.exists(path) else None
        if got != want_day:
            faults.append("day file of %s bytes, want %s" % (
                None if got is None else len(got),
                None if want_day is None else len(want_day)))
        assert not faults, "; ".join(faults)


def test_sigpipe_while_the_days_stream_out(qeln):
    """The standard output's reader goes away while the days stream out."""
    station = SITE_BLOCK + b"".join(
        b"7/1/98,%d,25,30,15,2,10\r\n" % (n % 365 + 1) for n in range(3000))
    whole = finished_day_file(qeln, station)
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "STN.csv"), "wb") as f:
            f.write(station)
        p = subprocess.Popen([qeln], cwd=folder, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE)
        p.stdin.write(b"STN\r\r")
        p.stdin.close()
        read_until(p.stdout, PROMPT, time.monotonic() + 30)
        p.stdout.close()  # nobody reads the day lines
        status = p.wait(timeout=60)
        got = open(os.path.join(folder, "STN.day"), "rb").read()
    faults = []
    if status != 128 + signal.SIGPIPE:
        faults.append("status %d, want %d" % (status, 128 + signal.SIGPIPE))
    if not got.endswith(b"\r\n") or whole[:len(got)] != got:
        faults.append("day file of %d bytes is not whole lines of the run's"
                      % len(got))
    assert not faults, "; ".join(faults)
