"""A new user's runs of qeln: the station files and names a hydrologist
brings, typed at the prompt of an 80 x 25 terminal (a tmux pane).

Each case puts its files into a fresh folder (whose name may be given), types
a name and Enter, answers the final key, and checks the screen rows, the exit
status and the day file against what the README promises.
"""
import functools
import os
import shutil
import signal
import subprocess
import tempfile
import time

import pytest

from conftest import assert_no_faults, rows
from tmux_pane import Pane
PROMPT = "Filename w/o ext. (.csv):"
FINISH = "Press any key to finish"
HIT_KEY = "Hit any key to return to system"

STN = (b"Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
       b"6/29/98,180,25,30,15,2,10\r\n6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n")
DAY1 = (b"  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,"
        b"   6.1,  14.4,  -0.4,  14.8,  -4.6,  19.0\r\n")
STN_LF = STN.replace(b"\r\n", b"\n")

# (what, folder name or None, files, typed name, exit status,
#  {day file: lines it must hold, or None: it must not exist},
#  {screen row: text the row must show})
CASES = [
    ("a long lower-case name with dots", None,
     {"fallon-agrimet.2015.v2.csv": STN}, "fallon-agrimet.2015.v2", 0,
     {"fallon-agrimet.2015.v2.day": 4}, {}),
    ("a name differing only in letter case opens the one such file", None,
     {"STN.csv": STN}, "stn", 0, {"stn.day": 4}, {}),
    ("two files that differ only in case: neither is guessed", None,
     {"STN.csv": STN, "Stn.csv": STN}, "stn", 255,
     {"stn.day": None, "STN.day": None, "Stn.day": None}, {}),
    ("a typo in the name leaves no day file", None,
     {"STN.csv": STN}, "STNN", 255, {"STNN.day": None}, {}),
    ("a file with LF line ends yields its days", None,
     {"unix.csv": STN_LF}, "unix", 0, {"unix.day": 4}, {}),
    ("Tn above Tx stops the run at that day with 5", None,
     {"swap.csv": STN.replace(b"31.2,14.6", b"14.6,31.2")}, "swap", 5,
     {"swap.day": 3}, {}),
    # A file name spelled with a letter outside ASCII (UTF-8, as any Linux
    # tool spells it) opens when it is typed: the typed character's bytes are
    # the name's bytes. Like every byte from 128 up, each is shown as its
    # PC-character glyph, in the listing and in the path row alike.
    ("a non-ASCII station name opens when it is typed", None,
     {"Málaga.csv": STN}, "Málaga", 0, {"Málaga.day": 4}, {}),
    ("the listing shows a non-ASCII name byte by byte", None,
     {"Málaga.csv": STN}, "Málaga", None, {}, {2: "M├ílaga"}),
    ("the path row shows a non-ASCII folder name byte by byte",
     "Données", {"STN.csv": STN}, "STN", 0, {"STN.day": 4},
     {1: "/Donn├⌐es"}),
]


def day_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    return data.split(b"\r\n")[:-1]


def waits_for_key(shown):
    """Whether the run shows one of the rows after which it awaits a key."""
    return any(row.startswith((FINISH, HIT_KEY)) or row.strip().isdigit()
               for row in shown)


@pytest.mark.parametrize("what, folder_name, files, typed, status, days, "
                         "want_rows", rows(CASES))
def test_case(qeln, what, folder_name, files, typed, status, days, want_rows):
    failures = []
    top = tempfile.mkdtemp(prefix="qeln_acceptance_")
    folder = os.path.join(top, folder_name) if folder_name else top
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    pane = Pane(qeln, folder)
    try:
        assert pane.wait_for_text(PROMPT), "no prompt:\n%s" % pane.screen()
        shown = pane.rows()
        for row, text in want_rows.items():
            if text not in shown[row - 1]:
                failures.append("%s: row %d is %r, want it to show %r"
                                % (what, row, shown[row - 1], text))
        pane.wait_for_raw_mode()
        pane.text(typed)
        pane.keys("Enter")
        if not pane._wait(lambda: waits_for_key(pane.rows()), 20):
            failures.append("%s: the run never waited for its key:\n%s"
                            % (what, pane.screen()))
        if any(row.startswith(HIT_KEY) for row in pane.rows()):
            time.sleep(0.6)  # keys before the pause of that wait are dropped
        pane.keys("x")
        got = pane.wait_exited()
        if status is not None and got != status:
            failures.append("%s: exit status %d, want %d\n%s"
                            % (what, got, status, pane.screen()))
        if not pane.mode_kept():
            failures.append("%s: the terminal mode was not given back" % what)
        for name, count in days.items():
            path = os.path.join(folder, name)
            if count is None:
                if os.path.lexists(path):
                    failures.append("%s: %s was created" % (what, name))
            elif not os.path.exists(path):
                failures.append("%s: no %s" % (what, name))
            else:
                lines = day_lines(path)
                if len(lines) != count:
                    failures.append("%s: %s has %d lines, want %d"
                                    % (what, name, len(lines), count))
                elif count > 2 and lines[2] + b"\r\n" != DAY1:
                    failures.append("%s: first day line %r" % (what, lines[2]))
    finally:
        pane.close()
        shutil.rmtree(top, ignore_errors=True)
    assert_no_faults(failures)


# A long run stopped by a signal while its days stream past: every day line
# computed so far is in the day file, whole; the screen shows the last frame
# drawn (frames come at most 60 times a second, so it may stand a little
# behind the day file), and the cursor is left in column 1 of a row of its
# own, where the shell's prompt comes next; the terminal mode is given back.
SIGNAL_CASES = [("SIGTERM", signal.SIGTERM, 143),
                ("SIGINT", signal.SIGINT, 130)]
LONG = STN[:STN.index(b"6/29")] + b"".join(
    b"%d,180,25,30,15,2,10\r\n" % day for day in range(1, 300001))


@functools.lru_cache(maxsize=None)
def finished_day_file(qeln, station):
    """The day file of the same run ended with its key, on a stream."""
    folder = tempfile.mkdtemp(prefix="qeln_acceptance_")
    try:
        with open(os.path.join(folder, "long.csv"), "wb") as f:
            f.write(station)
        subprocess.run([qeln], cwd=folder, input=b"long\r\r",
                       capture_output=True, timeout=120, check=True)
        with open(os.path.join(folder, "long.day"), "rb") as f:
            return f.read()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


@pytest.mark.parametrize("what, signum, status", rows(SIGNAL_CASES))
def test_signal_case(qeln, what, signum, status):
    long_day_file = finished_day_file(qeln, LONG)
    failures = []
    folder = tempfile.mkdtemp(prefix="qeln_acceptance_")
    with open(os.path.join(folder, "long.csv"), "wb") as f:
        f.write(LONG)
    pane = Pane(qeln, folder)
    try:
        pane.wait_for_text(PROMPT)
        pane.wait_for_raw_mode()
        pane.text("long")
        pane.keys("Enter")
        pane.wait_for_text("180,  25.0")
        time.sleep(0.05)
        os.kill(pane.qeln_pid(), signum)
        got = pane.wait_exited()
        cursor = pane.cursor()[:2]
        with open(os.path.join(folder, "long.day"), "rb") as f:
            written = f.read()
        whole = long_day_file[:len(written)] == written
        if got != status:
            failures.append("%s: exit status %d, want %d" % (what, got, status))
        if FINISH in pane.screen():
            failures.append("%s: the run ended before the signal" % what)
        if not written.endswith(b"\r\n") or not whole:
            failures.append("%s: the day file is not whole lines of the run's"
                            % what)
        if cursor[0] != 1 or not pane.mode_kept():
            failures.append("%s: cursor at %s, mode kept %s" %
                            (what, cursor, pane.mode_kept()))
    finally:
        pane.close()
        shutil.rmtree(folder, ignore_errors=True)
    assert_no_faults(failures)
