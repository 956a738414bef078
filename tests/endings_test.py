"""Every ending of a run on a terminal gives the terminal back: its mode as
before (stty -g), the cursor at the start of a fresh line below the
screen's row 25, the output's flags as before.

On a tmux pane of 80 x 25: the normal end, the error trap, the fatal report,
*Break*, a signal in the middle of the days, each ending signal at the final
key, and the fault signals, after which only the terminal is given back
(the day file is not written from a state that may be corrupt). On a
pseudo-terminal of its own: a terminal that stops reading must not keep a
signal's ending from finishing, and a stop (SIGTSTP) gives the terminal back
in every form that changed its mode, and SIGCONT takes it again.
"""
import os
import signal
import tempfile
import time

import pytest

from conftest import qeln_binary
from pty_session import PtySession
from station_runs import (PRESS, PROMPT, FinishedRun, below_the_screen_faults,
                          is_sanitized, read_file, station, whole_line_faults)
from tmux_pane import Pane

TWO_DAYS = station(2)
FORTY_DAYS = station(40)
LONG = station(30000)
# Long enough that its frames fill a terminal that nobody reads.
LONGER = station(300000)
HIT_KEY = "Hit any key to return to system"


@pytest.fixture(scope="module")
def finished():
    binary = qeln_binary()
    return {"two": FinishedRun(binary, TWO_DAYS),
            "forty": FinishedRun(binary, FORTY_DAYS),
            "trap": FinishedRun(binary, TWO_DAYS + b"\r\n", status=62),
            "long": FinishedRun(binary, LONG),
            "longer": FinishedRun(binary, LONGER)}


class Ran:
    """What a run on a pane left: status, screen, cursor, mode, day file."""

    def __init__(self, pane, status):
        self.status = status
        self.rows = pane.rows()
        self.cursor = pane.cursor()
        self.mode_kept = pane.mode_kept()
        self.day_file = read_file(os.path.join(pane.folder, "STN.day"))


def run_on_pane(qeln, station_bytes, act, shell_prefix=""):
    """Starts qeln on a pane in a folder holding STN.csv, waits for its raw
    mode, lets `act(pane)` drive it to its end, and returns what it left."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "STN.csv"), "wb") as f:
            f.write(station_bytes)
        pane = Pane(shell_prefix + qeln, folder)
        try:
            assert pane.wait_for_text(PROMPT.decode().rstrip())
            assert pane.wait_for_raw_mode()
            act(pane)
            return Ran(pane, pane.wait_exited())
        finally:
            pane.close()


def type_name(pane, name="STN"):
    pane.text(name)
    pane.keys("Enter")


def finish_with_key(pane):
    type_name(pane)
    assert pane.wait_for_text(PRESS.decode().rstrip())
    pane.keys("q")


def trap_then_key(pane):
    type_name(pane)
    assert pane.wait_for_text(" 62")
    pane.keys("q")


def fatal_then_key(pane):
    type_name(pane, "NOSUCH")
    assert pane.wait_for_text(HIT_KEY)
    time.sleep(0.4)  # past the pause, in which keys are dropped
    pane.keys("q")


def break_then_key(pane):
    pane.text("ST")
    pane.keys("C-c")
    assert pane.wait_for_text(HIT_KEY)
    time.sleep(0.4)
    pane.keys("q")


def signal_in_the_days(pane):
    type_name(pane)
    assert pane.wait_for_text("/98,")
    os.kill(pane.qeln_pid(), signal.SIGTERM)


def assert_terminal_given_back(ran):
    assert ran.mode_kept
    assert below_the_screen_faults(ran.rows, ran.cursor) == []


# (id, station file, the finished run it must equal, what drives the run,
#  exit status or statuses)
PANE_ENDINGS = [
    ("normal-end-40-days", FORTY_DAYS, "forty", finish_with_key, {0}),
    ("error-trap", TWO_DAYS + b"\r\n", "trap", trap_then_key, {62}),
    ("fatal-report", TWO_DAYS, None, fatal_then_key, {255}),
    ("break", TWO_DAYS, None, break_then_key, {0}),
    ("sigterm-in-the-days", LONG, "long", signal_in_the_days, {143}),
]


@pytest.mark.parametrize("station_bytes,run_name,act,statuses",
                         [case[1:] for case in PANE_ENDINGS],
                         ids=[case[0] for case in PANE_ENDINGS])
def test_every_ending_gives_the_terminal_back(qeln, finished, station_bytes,
                                              run_name, act, statuses):
    ran = run_on_pane(qeln, station_bytes, act)
    assert ran.status in statuses
    assert_terminal_given_back(ran)
    if run_name == "long":
        assert whole_line_faults(ran.day_file, finished["long"].day_file) == []
    elif run_name is not None:
        assert ran.day_file == finished[run_name].day_file
    else:
        assert ran.day_file is None


ENDING_SIGNALS = [signal.SIGXCPU, signal.SIGALRM, signal.SIGUSR1,
                  signal.SIGUSR2, signal.SIGHUP, signal.SIGQUIT]


@pytest.mark.parametrize("signal_number", ENDING_SIGNALS,
                         ids=[s.name for s in ENDING_SIGNALS])
def test_ending_signal_at_the_final_key(qeln, finished, signal_number):
    def act(pane):
        type_name(pane)
        assert pane.wait_for_text(PRESS.decode().rstrip())
        os.kill(pane.qeln_pid(), signal_number)
    ran = run_on_pane(qeln, FORTY_DAYS, act)
    assert ran.status == 128 + signal_number
    assert_terminal_given_back(ran)
    assert ran.day_file == finished["forty"].day_file


# AddressSanitizer keeps its own handlers of these three, as it should.
SANITIZER_FAULTS = {signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE}
FAULT_SIGNALS = [signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE, signal.SIGILL,
                 signal.SIGABRT]


@pytest.mark.parametrize("signal_number", FAULT_SIGNALS,
                         ids=[s.name for s in FAULT_SIGNALS])
def test_fault_signal_gives_back_only_the_terminal(qeln, signal_number):
    if signal_number in SANITIZER_FAULTS and is_sanitized(qeln):
        pytest.skip("the sanitizer's own handler of %s is kept"
                    % signal_number.name)

    def act(pane):
        type_name(pane)
        assert pane.wait_for_text(PRESS.decode().rstrip())
        os.kill(pane.qeln_pid(), signal_number)
    ran = run_on_pane(qeln, TWO_DAYS, act, shell_prefix="ulimit -c 0; ")
    assert ran.status == 128 + signal_number  # the default action
    assert_terminal_given_back(ran)
    # Two days are less than a block: none of it reached the file.
    assert ran.day_file == b""


def waits_in_a_write(pid, seconds=20):
    """True once the process has waited in the kernel's terminal write for
    a while: its frames fill the terminal's buffer."""
    deadline = time.monotonic() + seconds
    waiting = 0
    while time.monotonic() < deadline and waiting < 5:
        with open("/proc/%d/wchan" % pid) as f:
            place = f.read()
        waiting = waiting + 1 if place in ("wait_woken", "n_tty_write") else 0
        time.sleep(0.02)
    return waiting == 5


def test_signal_while_the_terminal_does_not_read(qeln, finished):
    """The days fill the terminal's buffer and nobody reads it: the ending
    gives up the bytes that would wait, and ends at once."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "STN.csv"), "wb") as f:
            f.write(LONGER)
        session = PtySession(qeln, folder)
        try:
            assert session.read_until(b"Filename")  # cells apart from spaces
            session.type(b"STN\r")
            assert waits_in_a_write(session.pid), "the terminal never filled"
            os.kill(session.pid, signal.SIGTERM)
            status = session.wait_exit(seconds=10)
            mode = session.mode()
            non_blocking = session.non_blocking()
        finally:
            session.close()
        day_file = read_file(os.path.join(folder, "STN.day"))
    assert status == 143, "the ending waited for the terminal"
    assert mode == session.mode_before
    assert not non_blocking
    assert whole_line_faults(day_file, finished["longer"].day_file) == []


# (id, standard output: the terminal, or a file)
STOP_FORMS = [("screen", None), ("stream-keys-from-terminal", "log")]


@pytest.mark.parametrize("output", [form[1] for form in STOP_FORMS],
                         ids=[form[0] for form in STOP_FORMS])
def test_stop_gives_the_terminal_back_and_continue_takes_it(qeln, finished,
                                                            output):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "STN.csv"), "wb") as f:
            f.write(FORTY_DAYS)
        session = PtySession(qeln, folder, output and
                             os.path.join(folder, output))
        try:
            assert session.wait_for_mode(want_raw=True)
            os.kill(session.pid, signal.SIGTSTP)
            assert session.wait_stopped()
            mode_while_stopped = session.mode()
            os.kill(session.pid, signal.SIGCONT)
            raw_again = session.wait_for_mode(want_raw=True)
            session.type(b"STN\r")
            time.sleep(0.3)
            session.type(b"q")
            status = session.wait_exit()
            mode_after = session.mode()
        finally:
            session.close()
        day_file = read_file(os.path.join(folder, "STN.day"))
    assert mode_while_stopped == session.mode_before
    assert raw_again
    assert status == 0
    assert mode_after == session.mode_before
    assert day_file == finished["forty"].day_file
