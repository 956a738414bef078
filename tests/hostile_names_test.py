"""Texts from outside qeln reach the terminal as no control: a station
file's name on standard error (the line of a run, the signal line, the
lines of --check), a field quoted by --check, and a date that --print copies
onto a terminal.

Each name of the table is written escaped: the backslash doubled, line
feed as \\n, other controls as octal bytes, bytes of no valid UTF-8 as \\xhh,
valid UTF-8 unchanged. On a real terminal (a tmux pane) the title that a
name or a date would set stays as it was, and the pane shows the escaped
text or the code page 437 glyphs of the screen.
"""
import os
import shutil
import signal
import subprocess
import tempfile
import time

import pytest

from conftest import rows
from tmux_pane import Pane

STN = (b"Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
       b"6/29/98,180,25,30,15,2,10\r\n6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n")
# A blank line after the last day: a run ends with 62, --check finds it.
BLANK_END = STN + b"\r\n"
RUN_62 = b" line 5 (day 3): error 62, Input past end of file; 2 days written\n"
CHECK_62 = (b":5: blank line or spaces after the last day; a run starts a day "
            b"there and stops with error 62, Input past end of file\n")
BAD_NAME = b": error 64, Bad file name\n"

# what, the base name, as shown, refused as a bad file name (a C0 control)
NAMES = [
    ("escape and BEL", b"x\x1b]0;PWNED\x07", rb"x\033]0;PWNED\007", True),
    ("line feed", b"two\nlines", rb"two\nlines", True),
    ("tab and carriage return", b"a\tb\rc", rb"a\tb\rc", True),
    ("DEL", b"del\x7f", rb"del\177", False),
    ("a byte of no valid UTF-8", b"caf\xe9", rb"caf\xe9", False),
    ("a raw C1 CSI", b"\x9b2J", rb"\x9b2J", False),
    ("a C1 CSI in UTF-8", b"\xc2\x9b2J", rb"\302\2332J", False),
    ("backslash", b"back\\slash", rb"back\\slash", False),
    ("valid UTF-8", "Zürich €".encode(), "Zürich €".encode(), False),
]


def path(folder, name):
    return os.path.join(os.fsencode(folder), name)


def run(qeln, folder, *args):
    return subprocess.run([qeln, *args], cwd=folder, capture_output=True,
                          timeout=60)


@pytest.mark.parametrize("what, name, shown, refused", rows(NAMES))
def test_run_line_shows_the_name_escaped(qeln, tmp_path, what, name, shown,
                                         refused):
    with open(path(tmp_path, name + b".csv"), "wb") as f:
        f.write(BLANK_END)
    result = run(qeln, tmp_path, name + b".csv")
    want = b"qeln: " + shown + b".csv" + (BAD_NAME if refused else RUN_62)
    assert (result.returncode, result.stderr) == (255 if refused else 62,
                                                  want)


@pytest.mark.parametrize("what, name, shown, refused", rows(NAMES))
def test_check_shows_the_name_escaped(qeln, tmp_path, what, name, shown,
                                      refused):
    with open(path(tmp_path, name + b".csv"), "wb") as f:
        f.write(BLANK_END)
    result = run(qeln, tmp_path, "--check", name + b".csv")
    if refused:
        assert (result.returncode, result.stdout, result.stderr) == (
            2, b"", b"qeln: " + shown + b".csv" + BAD_NAME)
    else:
        name_shown = shown + b".csv"
        assert (result.returncode, result.stderr) == (1, b"")
        assert result.stdout == (name_shown + CHECK_62 + name_shown
                                 + b": a run stops at" + RUN_62)


def test_signal_line_shows_the_name_escaped(qeln, tmp_path):
    name = b"sig\\\xff\xc2\x9b\x7f"
    with open(path(tmp_path, name + b".csv"), "wb") as f:
        f.write(STN[:STN.index(b"6/29")] + b"".join(
            b"%d,180,25,30,15,2,10\r\n" % day for day in range(1, 600001)))
    p = subprocess.Popen([qeln, name], cwd=tmp_path, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE)
    deadline = time.monotonic() + 30
    while not os.path.exists(path(tmp_path, name + b".day")):
        assert time.monotonic() < deadline, "the run never began"
        time.sleep(0.001)
    time.sleep(0.05)
    p.send_signal(signal.SIGTERM)
    _, err = p.communicate(timeout=60)
    assert p.returncode == 128 + signal.SIGTERM
    assert err.startswith(rb"qeln: sig\\\xff\302\233\177.csv: stopped by "
                          rb"SIGTERM; "), err
    assert err.endswith(b" written\n") and err.count(b"\n") == 1


def test_print_into_a_pipe_keeps_the_date_bytes(qeln, tmp_path):
    date = b"\x1b]0;DATE\x07"
    (tmp_path / "D.csv").write_bytes(STN.replace(b"6/29/98", date))
    result = run(qeln, tmp_path, "--print", "D")
    day_file = (tmp_path / "D.day").read_bytes()
    assert date + b", 180," in day_file
    assert (result.returncode, result.stdout) == (0, day_file)


# On a terminal: a script sets a title of its own, then runs qeln; the title
# must still be it when qeln has ended.

TITLE = "KEPT"


def pane_run(qeln, folder, commands, last):
    """Runs the shell `commands` ("$q" is qeln) in an 80 x 25 pane; returns
    the pane's rows and title once they have ended and `last` is shown."""
    with open(os.path.join(folder, "run.sh"), "w") as f:
        f.write("q=$1\nprintf '\\033]0;%s\\007'\n%s\n" % (TITLE, commands))
    pane = Pane("sh run.sh %s" % qeln, folder)
    try:
        pane.wait_exited()
        assert pane.wait_for_text(last), pane.rows()
        return pane.rows(), pane.tmux("display", "-p", "#{pane_title}").strip()
    finally:
        pane.close()


@pytest.fixture
def folder():
    made = tempfile.mkdtemp(prefix="qeln_hostile_")
    yield made
    shutil.rmtree(made, ignore_errors=True)


needs_tmux = pytest.mark.skipif(shutil.which("tmux") is None,
                                reason="tmux is not installed")


@needs_tmux
def test_names_and_fields_on_a_terminal_set_no_title(qeln, folder):
    hostile = "$(printf 'x\\033]0;PWNED\\007.csv')"
    with open(os.path.join(folder, "F.csv"), "wb") as f:
        f.write(STN.replace(b"25,30,15,2,10", b"25,30,15,\x1b]0;PWNED\x07,10"))
    rows_, title = pane_run(qeln, folder, "\"$q\" %s\n\"$q\" --check %s F"
                            % (hostile, hostile), "2 days written")
    assert title == TITLE
    assert rows_[:4] == [
        r"qeln: x\033]0;PWNED\007.csv: error 64, Bad file name",
        r"qeln: x\033]0;PWNED\007.csv: error 64, Bad file name",
        r'F.csv:3: U "\033]0;PWNED\007" is not a number; a run reads it as 0',
        "F.csv: a run ends normally, 2 days written"]


@needs_tmux
def test_print_on_a_terminal_shows_the_date_as_the_screen_does(qeln, folder):
    with open(os.path.join(folder, "D.csv"), "wb") as f:
        f.write(STN.replace(b"6/29/98", b"\x1b]0;DATE\x07"))
    rows_, title = pane_run(qeln, folder, "\"$q\" --print D", "  6/30/98")
    assert title == TITLE
    with open(os.path.join(folder, "D.day"), "rb") as f:
        lines = f.read().split(b"\r\n")
    assert lines[2].startswith(b"\x1b]0;DATE\x07, 180,")
    shown = lines[2].replace(b"\x1b", "←".encode()).replace(
        b"\x07", "•".encode()).decode()
    want = [lines[0][:80], lines[1][:80], lines[1][80:]]
    assert rows_[:4] == [w.decode().rstrip() for w in want] + [
        shown[:80].rstrip()]
