"""The ending signals: no finished day line is lost, none is written twice,
and the terminal and the stream are left whole.

A signal at a fixed place: at the final key wait, with the last day lines
still in the day file's buffer, each ending signal must leave the day file
byte for byte as a run that ends with the key writes it, and end the process
with 128 + the signal number; at the name prompt no day file exists yet; a
reader of the standard output that goes away (SIGPIPE) leaves whole lines.

A signal at a random moment of a long run, on a stream, on a terminal (a
tmux pane) and into a day file that is a named pipe: the day file must be
the finished run's up to one of its line ends, the stream log must end at a
line end at most one day line ahead of the day file, and the terminal must
be back in its mode with the cursor on a fresh line below the screen.
A signal at a random moment of a file run's first milliseconds, over an
earlier day file: the day file as it was, or the line counts its days.
"""
import os
import random
import re
import select
import signal
import subprocess
import tempfile
import threading
import time

import pytest

from conftest import qeln_binary, rows
from station_runs import (PRESS, PROMPT, FinishedRun, below_the_screen_faults,
                          read_file, station, whole_line_faults)
from tmux_pane import Pane

TWO_DAYS = (b"Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
            b"6/29/98,180,25,30,15,2,10\r\n"
            b"6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n")
# More than 512 bytes of day file: some blocks are on the disk at the key
# wait, the rest is in the buffer.
MANY_DAYS = station(30)
# Long enough that a signal at a random moment mostly lands in the days.
LONG = station(30000)

# The ending signals a run is sent at random; SIGHUP, SIGINT and SIGQUIT,
# which a shell may have set to be ignored, only at the fixed places.
RANDOM_SIGNALS = [signal.SIGTERM, signal.SIGUSR1, signal.SIGUSR2,
                  signal.SIGALRM, signal.SIGXCPU]
SEED = int(os.environ.get("QELN_SIGNAL_SEED", "0")) or random.randrange(1 << 30)
STREAM_TRIALS = 60
TERMINAL_TRIALS = 40
PIPE_TRIALS = 50


@pytest.fixture(scope="module")
def finished():
    """The finished runs of the three station files."""
    binary = qeln_binary()
    return {name: FinishedRun(binary, data) for name, data in
            (("two", TWO_DAYS), ("many", MANY_DAYS), ("long", LONG))}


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


def wait_for_prompt(path, deadline_seconds=30):
    """Waits until the stream log at `path` shows the prompt: from then on
    the run's signal handling is in place."""
    deadline = time.monotonic() + deadline_seconds
    while time.monotonic() < deadline:
        if PROMPT in (read_file(path) or b""):
            return True
        time.sleep(0.001)
    return False


def in_folder(station_bytes):
    folder = tempfile.TemporaryDirectory()
    with open(os.path.join(folder.name, "STN.csv"), "wb") as f:
        f.write(station_bytes)
    return folder


# name, station file, signal, typed input, text after which the signal is
# sent, and whether the finished run's day file is wanted (or none at all).
FIXED_CASES = [
    ("SIGHUP at the final key", "two", signal.SIGHUP, b"STN\r", PRESS, True),
    ("SIGTERM at the final key", "two", signal.SIGTERM, b"STN\r", PRESS,
     True),
    ("SIGINT at the final key", "two", signal.SIGINT, b"STN\r", PRESS, True),
    ("SIGQUIT at the final key", "two", signal.SIGQUIT, b"STN\r", PRESS,
     True),
    ("SIGXCPU at the final key", "two", signal.SIGXCPU, b"STN\r", PRESS,
     True),
    ("SIGALRM at the final key", "two", signal.SIGALRM, b"STN\r", PRESS,
     True),
    ("SIGUSR1 at the final key", "two", signal.SIGUSR1, b"STN\r", PRESS,
     True),
    ("SIGUSR2 at the final key", "two", signal.SIGUSR2, b"STN\r", PRESS,
     True),
    ("SIGTERM at the final key, blocks already written", "many",
     signal.SIGTERM, b"STN\r", PRESS, True),
    ("SIGHUP at the name prompt", "two", signal.SIGHUP, b"", PROMPT, False),
]


@pytest.mark.parametrize("name,station_name,signal_number,typed,wait_for,"
                         "day_file_made", rows(FIXED_CASES))
def test_signal_at_a_fixed_place(qeln, finished, name, station_name,
                                 signal_number, typed, wait_for,
                                 day_file_made):
    run = finished[station_name]
    with in_folder(TWO_DAYS if station_name == "two" else MANY_DAYS) as folder:
        p = subprocess.Popen([qeln], cwd=folder, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE)
        p.stdin.write(typed)
        p.stdin.flush()
        seen = read_until(p.stdout, wait_for, time.monotonic() + 30)
        time.sleep(0.1)  # into the key wait itself
        p.send_signal(signal_number)
        status = p.wait(timeout=30)
        p.stdin.close()
        p.stdout.close()
        got = read_file(os.path.join(folder, "STN.day"))
    assert seen is not None, "never reached %r" % wait_for
    assert status == 128 + signal_number
    assert got == (run.day_file if day_file_made else None)


def test_sigpipe_while_the_days_stream_out(qeln, finished):
    """The standard output's reader goes away while the days stream out."""
    with in_folder(LONG) as folder:
        p = subprocess.Popen([qeln], cwd=folder, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE)
        p.stdin.write(b"STN\r\r")
        p.stdin.close()
        read_until(p.stdout, PROMPT, time.monotonic() + 30)
        p.stdout.close()  # nobody reads the day lines
        status = p.wait(timeout=60)
        got = read_file(os.path.join(folder, "STN.day"))
    assert status == 128 + signal.SIGPIPE
    assert whole_line_faults(got, finished["long"].day_file) == []


def trial_moment(trial, longest):
    """The signal and the delay of one trial: reproducible from SEED."""
    chance = random.Random(SEED * 1000 + trial)
    return (RANDOM_SIGNALS[trial % len(RANDOM_SIGNALS)],
            chance.uniform(0, longest))


def log_faults(log, full_log, day_file):
    """The stream log of a stopped run: the finished log up to a line end
    (or up to the prompt, which is sent whole before the name is read), and
    at most one day line ahead of the day file. The rows before the prompt
    (the folder, the free bytes) differ from run to run: only their count
    is compared."""
    head, _, tail = full_log.partition(PROMPT)
    if PROMPT not in log:
        if log.count(b"\r\n") > head.count(b"\r\n"):
            return ["the log (%d bytes) has no prompt" % len(log)]
        return [] if not log or log.endswith(b"\r\n") else [
            "the log (%d bytes) ends inside a line: %r" % (len(log), log[-40:])]
    log_head, _, log_tail = log.partition(PROMPT)
    if log_head.count(b"\r\n") != head.count(b"\r\n"):
        return ["the log has %d rows before the prompt, want %d"
                % (log_head.count(b"\r\n"), head.count(b"\r\n"))]
    if tail[:len(log_tail)] != log_tail:
        return ["the log (%d bytes) is not a prefix of the finished run's"
                % len(log)]
    if log_tail and not log_tail.endswith(b"\r\n"):
        return ["the log (%d bytes) ends inside a line: %r"
                % (len(log), log[-40:])]
    # The name's line, then the days, then the final line.
    log_days = max(0, log_tail.count(b"\r\n") - 1)
    file_days = max(0, (day_file or b"").count(b"\r\n") - 2)
    if log_days and not file_days <= log_days <= file_days + 1:
        return ["the log holds %d day lines, the day file %d"
                % (log_days, file_days)]
    return []


@pytest.mark.parametrize("trial", range(STREAM_TRIALS),
                         ids=["stream-%02d" % t for t in range(STREAM_TRIALS)])
def test_stream_signal_at_a_random_moment(qeln, finished, trial):
    run = finished["long"]
    signal_number, delay = trial_moment(trial, 1.2 * run.seconds)
    with in_folder(LONG) as folder:
        with open(os.path.join(folder, "log"), "wb") as log:
            p = subprocess.Popen([qeln], cwd=folder, stdin=subprocess.PIPE,
                                 stdout=log)
            assert wait_for_prompt(os.path.join(folder, "log"))
            p.stdin.write(b"STN\r")  # no final key: the pipe stays open
            p.stdin.flush()
            time.sleep(delay)
            p.send_signal(signal_number)
            status = p.wait(timeout=60)
            p.stdin.close()
        day_file = read_file(os.path.join(folder, "STN.day"))
        log_bytes = read_file(os.path.join(folder, "log"))
    what = "seed %d, %s after %.3f s" % (SEED, signal_number.name, delay)
    assert status == 128 + signal_number, what
    if day_file is not None:
        assert whole_line_faults(day_file, run.day_file) == [], what
    assert log_faults(log_bytes, run.log, day_file) == [], what


@pytest.mark.parametrize("trial", range(TERMINAL_TRIALS),
                         ids=["terminal-%02d" % t
                              for t in range(TERMINAL_TRIALS)])
def test_terminal_signal_at_a_random_moment(qeln, finished, trial):
    """The screen's frames take longer than the stream: twice its time."""
    run = finished["long"]
    signal_number, delay = trial_moment(trial, 2 * run.seconds)
    with in_folder(LONG) as folder:
        pane = Pane(qeln, folder)
        try:
            assert pane.wait_for_text(PROMPT.decode().rstrip())
            assert pane.wait_for_raw_mode()
            pane.text("STN")
            pane.keys("Enter")
            time.sleep(delay)
            os.kill(pane.qeln_pid(), signal_number)
            status = pane.wait_exited()
            cursor = pane.cursor()
            rows = pane.rows()
            mode_kept = pane.mode_kept()
        finally:
            pane.close()
        day_file = read_file(os.path.join(folder, "STN.day"))
    what = "seed %d, %s after %.3f s" % (SEED, signal_number.name, delay)
    assert status == 128 + signal_number, what
    assert mode_kept, what
    assert below_the_screen_faults(rows, cursor) == [], what
    if day_file is not None:
        assert whole_line_faults(day_file, run.day_file) == [], what


def read_pipe(path, into):
    with open(path, "rb") as f:
        into.append(f.read())


def release_reader(path):
    """A run stopped before it opened its day file leaves the reader waiting
    in its open for a writer: one that writes nothing lets it go."""
    try:
        os.close(os.open(path, os.O_WRONLY | os.O_NONBLOCK))
    except OSError:
        pass  # the reader has its data and is gone


@pytest.mark.parametrize("trial", range(PIPE_TRIALS),
                         ids=["pipe-%02d" % t for t in range(PIPE_TRIALS)])
def test_named_pipe_day_file_signal_at_a_random_moment(qeln, finished, trial):
    """A pipe has no file position: the signal path must know from its own
    count how much of a block the pipe took."""
    run = finished["long"]
    signal_number, delay = trial_moment(trial, 1.2 * run.seconds)
    with in_folder(LONG) as folder:
        path = os.path.join(folder, "STN.day")
        os.mkfifo(path)
        got = []
        reader = threading.Thread(target=read_pipe, args=(path, got),
                                  daemon=True)
        reader.start()
        log_path = os.path.join(folder, "log")
        with open(log_path, "wb") as log:
            p = subprocess.Popen([qeln], cwd=folder, stdin=subprocess.PIPE,
                                 stdout=log)
        assert wait_for_prompt(log_path)
        p.stdin.write(b"STN\r")
        p.stdin.flush()
        time.sleep(delay)
        p.send_signal(signal_number)
        status = p.wait(timeout=60)
        p.stdin.close()
        release_reader(path)
        reader.join(timeout=60)
    what = "seed %d, %s after %.3f s" % (SEED, signal_number.name, delay)
    assert status == 128 + signal_number, what
    assert got, "the reader of the pipe got nothing back"
    assert whole_line_faults(got[0], run.day_file) == [], what


# An earlier run's day file, large enough that emptying it takes a while.
OLD_DAY_FILE = b"an earlier run's day file\r\n" * (8 << 20 >> 5)
EARLY_TRIALS = 40
EARLY_SPAN = 0.004  # seconds after the start: handlers, files, first days
EARLY_LINE = re.compile(
    rb"qeln: (?:STN\.csv: )?stopped by (SIG[A-Z0-9]+)(?:; (\d+) days? written)?\n")


@pytest.mark.parametrize("trial", range(EARLY_TRIALS),
                         ids=["early-%02d" % t for t in range(EARLY_TRIALS)])
def test_signal_in_the_first_moments_of_a_file_run(qeln, finished, trial):
    """`qeln STN` over an earlier day file, a signal at a random moment of
    its first milliseconds. Before the handlers are in place it ends qeln
    as any program, the day file as it was; a line without a count leaves
    the day file as it was too; once the day file is emptied, the line
    counts the days, and the file is the finished run's up to that many."""
    run = finished["long"]
    signal_number, delay = trial_moment(trial, EARLY_SPAN)
    with in_folder(LONG) as folder:
        day_path = os.path.join(folder, "STN.day")
        with open(day_path, "wb") as f:
            f.write(OLD_DAY_FILE)
        p = subprocess.Popen([qeln, "STN"], cwd=folder, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(delay)
        p.send_signal(signal_number)
        _, err = p.communicate(timeout=60)
        got = read_file(day_path)
    what = "seed %d, %s after %.4f s: status %d, %r" % (
        SEED, signal_number.name, delay, p.returncode, err)
    if p.returncode == -signal_number:
        assert err == b"", what
        assert got == OLD_DAY_FILE, what + ", the day file changed"
        return
    assert p.returncode == 128 + signal_number, what
    line = EARLY_LINE.fullmatch(err)
    assert line is not None and line[1] == signal_number.name.encode(), what
    if line[2] is None:
        assert got == OLD_DAY_FILE, what + ", the day file changed"
    else:
        assert whole_line_faults(got, run.day_file) == [], what
        assert max(0, got.count(b"\r\n") - 2) == int(line[2]), what


def test_signal_while_a_named_pipe_day_file_waits_for_its_reader(qeln):
    """The day file is a named pipe that nobody opens: the run waits in its
    open, and a signal still ends it, naming no days."""
    with in_folder(TWO_DAYS) as folder:
        path = os.path.join(folder, "STN.day")
        os.mkfifo(path)
        p = subprocess.Popen([qeln, "STN"], cwd=folder,
                             stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            # The station file is opened just before the day file.
            station = os.path.realpath(os.path.join(folder, "STN.csv"))
            fds = "/proc/%d/fd" % p.pid
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline and not any(
                    os.path.realpath(os.path.join(fds, fd)) == station
                    for fd in os.listdir(fds)):
                time.sleep(0.01)
            time.sleep(0.1)  # into the open itself
            p.send_signal(signal.SIGTERM)
            _, err = p.communicate(timeout=30)
        finally:
            p.kill()
    assert p.returncode == 128 + signal.SIGTERM
    assert err == b"qeln: STN.csv: stopped by SIGTERM\n"
