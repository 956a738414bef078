"""Endings of a run on a terminal (a tmux pane of 80 x 25).

Ctrl-C at the name prompt gives "*Break*" where the cursor stands, then the
exit key wait, and exit status 0. SIGHUP or SIGTERM at the final key wait
leave the day file complete and end with 128 + the signal. A fatal error
ends with its report and the exit key wait, status 255. Every ending gives
the terminal back in the mode it had before the run.
"""
import os
import re
import shutil
import signal
import tempfile
import time

import pytest

from conftest import rows
from tmux_pane import Pane

SITE_BLOCK = b"Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
TWO_DAYS = (SITE_BLOCK + b"6/29/98,180,25,30,15,2,10\r\n"
            b"6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n")
DAY_FILE = (b" STN,  40, -105.08,  1000,  2\r\n"
            b"  CalDate, DOY,   Rs,    Tx,    Tn,    U2,    Td,   ETo,   ETr,"
            b"    HS,    Rn,    Ho,   LEo,    Hr,   LEr\r\n"
            b"  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,"
            b"   6.1,  14.4,  -0.4,  14.8,  -4.6,  19.0\r\n"
            b"  6/30/98, 181,  26.3,  31.2,  14.6,   1.8,   9.4,   6.2,   8.0,"
            b"   6.5,  14.9,  -0.4,  15.3,  -4.6,  19.5\r\n")


def with_pane(qeln, station, check, redirect=""):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "STN.csv"), "wb") as f:
            f.write(station)
        pane = Pane(qeln, folder, redirect)
        try:
            return check(pane)
        finally:
            pane.close()


def day_file(pane):
    path = os.path.join(pane.folder, "STN.day")
    return open(path, "rb").read() if os.path.exists(path) else None


def ending_with_exit_key_wait(keys, screen_text, want_status):
    """Types the keys at the prompt; the screen must then show screen_text
    and the exit key wait, and one key must end the run with want_status."""
    def check(pane):
        if not pane.wait_for_text("Filename w/o ext. (.csv):"):
            return ["no prompt"]
        pane.keys(*keys)
        faults = []
        if not pane.wait_for_text("Hit any key to return to system"):
            faults.append("no exit key wait")
        if screen_text not in pane.screen():
            faults.append("%r not on the screen" % screen_text)
        time.sleep(0.5)  # past the pause, whose keys are thrown away
        pane.keys("x")
        status = pane.wait_exited()
        if status != want_status:
            faults.append("status %d" % status)
        if not pane.mode_kept():
            faults.append("terminal mode not restored")
        if want_status == 0 and day_file(pane) is not None:
            faults.append("a day file was made")
        return faults
    return check


def signal_at_final_key(signal_number):
    def check(pane):
        if not pane.wait_for_text("Filename w/o ext. (.csv):"):
            return ["no prompt"]
        pane.keys("STN", "Enter")
        if not pane.wait_for_text("Press any key to finish"):
            return ["no final key wait"]
        os.kill(pane.qeln_pid(), signal_number)
        faults = []
        status = pane.wait_exited()
        if status != 128 + signal_number:
            faults.append("status %d" % status)
        if day_file(pane) != DAY_FILE:
            faults.append("day file incomplete: %r" % day_file(pane))
        if not pane.mode_kept():
            faults.append("terminal mode not restored")
        return faults
    return check


def report_to_redirected_output(pane):
    """Standard output to a file, the keyboard still the terminal: the
    report goes to the file and no key is awaited."""
    if not pane.wait_for_raw_mode():
        return ["the keyboard never went into raw mode"]
    pane.keys("NONE", "Enter")
    faults = []
    status = pane.wait_exited()
    if status != 255:
        faults.append("status %d" % status)
    with open(os.path.join(pane.folder, "out"), "rb") as f:
        out = f.read()
    if not re.search(rb"\r\nFile not found in line No line number in module "
                     rb"QELN     at address [0-9A-F]{4}:[0-9A-F]{4}\r\n\Z", out):
        faults.append("no report at the end of standard output: %r" % out)
    if b"Hit any key" in out or "Hit any key" in pane.screen():
        faults.append("exit key wait with standard output redirected")
    if not pane.mode_kept():
        faults.append("terminal mode not restored")
    return faults


# name, the check of the run in its pane, and the redirection of its output.
CASES = [
    # "*Break*" stands where the cursor stood, right after the "ST".
    ("Ctrl-C at the prompt", ending_with_exit_key_wait(
        ["S", "T", "C-c"], "Filename w/o ext. (.csv):    ST*Break*", 0),
     ""),
    ("SIGHUP at the final key wait", signal_at_final_key(signal.SIGHUP),
     ""),
    ("SIGTERM at the final key wait", signal_at_final_key(signal.SIGTERM),
     ""),
    ("no station file of the typed name", ending_with_exit_key_wait(
        ["NONE", "Enter"], "File not found in line No line number in "
        "module QELN     at address ", 255), ""),
    ("standard output redirected", report_to_redirected_output, " >out"),
]


@pytest.mark.parametrize("name, check, redirect", rows(CASES))
def test_ending(qeln, name, check, redirect):
    assert shutil.which("tmux"), "tmux is needed for this test"
    faults = with_pane(qeln, TWO_DAYS, check, redirect)
    assert not faults, "; ".join(faults)
