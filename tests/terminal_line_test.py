"""The line on standard error after a run on a terminal (a tmux pane of
80 x 25): it comes after the terminal is given back, on a row of its own
below the screen's last row (the column header), so that every row of the
run's screen stays as it was, only moved up by the rows that the line took.
"""
import os
import shutil
import signal
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_pane import Pane  # noqa: E402

pytestmark = pytest.mark.skipif(shutil.which("tmux") is None,
                                reason="tmux is needed")

STN = (b"Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
       b"6/29/98,180,25,30,15,2,10\r\n6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n")
SWAPPED = STN.replace(b"31.2,14.6", b"14.6,31.2")
HEADER = "  CalDate, DOY,    Rs,    Tx,    Tn,     U,    Td,   ETo,   ETr,"
PROMPT = "Filename w/o ext. (.csv):"


def start(qeln, folder, station, redirect=""):
    with open(os.path.join(folder, "STN.csv"), "wb") as f:
        f.write(station)
    pane = Pane(qeln, str(folder), redirect)
    assert pane.wait_for_text(PROMPT)
    assert pane.wait_for_raw_mode()
    pane.text("STN")
    pane.keys("Enter")
    return pane


def test_trap_line_below_the_screen(qeln, tmp_path):
    pane = start(qeln, tmp_path, SWAPPED)
    try:
        assert pane._wait(lambda: " 5" in pane.rows(), 20)
        before = pane.rows()
        pane.keys("x")
        assert pane.wait_exited() == 5
        after = pane.rows()
        line = ("qeln: STN.csv line 4 (day 2): error 5, Illegal function "
                "call; 1 day written")
        assert line in after
        at = after.index(line)
        # The line stands right below the column header, and every row of
        # the screen above it is the row the run showed.
        assert after[at - 1].startswith(HEADER)
        assert after[:at] == before[25 - at:]
        assert pane.cursor()[:2] == (1, at + 2)
        assert pane.mode_kept()
    finally:
        pane.close()


def test_signal_line_below_the_screen(qeln, tmp_path):
    pane = start(qeln, tmp_path, STN)
    try:
        assert pane.wait_for_text("Press any key to finish")
        os.kill(pane.qeln_pid(), signal.SIGTERM)
        assert pane.wait_exited() == 128 + signal.SIGTERM
        rows = pane.rows()
        line = "qeln: STN.csv: stopped by SIGTERM; 2 days written"
        assert line in rows
        assert rows[rows.index(line) - 1].startswith(HEADER)
        assert pane.mode_kept()
    finally:
        pane.close()


def test_redirected_standard_error_leaves_the_screen(qeln, tmp_path):
    pane = start(qeln, tmp_path, SWAPPED, " 2>err")
    try:
        assert pane._wait(lambda: " 5" in pane.rows(), 20)
        before = pane.rows()
        pane.keys("x")
        assert pane.wait_exited() == 5
        # Only the fresh line below the screen, where the shell goes on.
        assert pane.rows() == before[1:] + [""]
        assert pane.cursor()[:2] == (1, 25)
        assert (tmp_path / "err").read_bytes() == (
            b"qeln: STN.csv line 4 (day 2): error 5, Illegal function call;"
            b" 1 day written\n")
    finally:
        pane.close()
