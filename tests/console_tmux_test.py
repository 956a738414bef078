"""The screen of a run on an 80 x 25 terminal (a tmux pane), and the same
run with standard output sent to a file.

Three matching files and four, a name typed with corrections, "Redo from
start" after a,b, the final key: the pane must show exactly the rows of the
screen of a run, the day rows being the day file's lines cut at column 80,
and the terminal must be back in its own mode afterwards.
"""
import os
import re
import shutil
import subprocess
import tempfile

import pytest

from conftest import assert_no_faults
from tmux_pane import Pane

pytestmark = pytest.mark.skipif(shutil.which("tmux") is None,
                                reason="tmux is not installed")

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")

PROMPT = "Filename w/o ext. (.csv):    "
HEADER = ("  CalDate, DOY,    Rs,    Tx,    Tn,     U,    Td,   ETo,   ETr,"
          "    HS,    Rn,    Ho,   LEo,    Hr,   LEr")
FREE_ROW = re.compile(r" \d+ Bytes free")
FINISH = "Press any key to finish "


def station_file(folder, name, days):
    with open(os.path.join(DATA, "agrimet-fallon-2015.csv"), "rb") as f:
        lines = f.read().split(b"\r\n")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(b"\r\n".join(lines[:2 + days]) + b"\r\n")


def make_folder(others, days):
    folder = tempfile.mkdtemp(prefix="qeln_console_")
    folders.append(folder)
    station_file(folder, "beta.csv", days)
    for name in others:
        open(os.path.join(folder, name), "w").close()
    return folder


def listed_cells(folder):
    """The entry cells in the folder's own order, as the listing shows them."""
    cells = ""
    for name in os.listdir(folder):
        if name.lower().endswith(".csv") and not name.startswith("."):
            base, ext = name.rsplit(".", 1)
            cells += base.ljust(8) + ("." + ext).ljust(4) + " " * 6
    return cells


def day_lines(folder):
    """The day lines of the day file (after its site and header lines)."""
    try:
        with open(os.path.join(folder, "beta.day"), "rb") as f:
            return f.read().decode("latin-1").split("\r\n")[2:-1]
    except OSError as e:
        failures.append("no day file: %s" % e)
        return []


def day_rows(folder):
    rows = []
    for line in day_lines(folder):
        rows += [line[:80], line[80:]]
    return rows


# The faults found by the case that runs, and the folders it made.
failures = []
folders = []


@pytest.fixture(autouse=True)
def case_faults():
    """Each case starts with no faults and removes its folders at the end."""
    failures.clear()
    yield
    for folder in folders:
        shutil.rmtree(folder, ignore_errors=True)
    folders.clear()


def check(what, got, want):
    if got != want:
        failures.append("%s:\n  got  %r\n  want %r" % (what, got, want))


def check_screen(what, rows, want):
    """`want` maps row numbers to texts or to a pattern."""
    for row, text in want.items():
        got = rows[row - 1]
        ok = text.fullmatch(got) if isinstance(text, re.Pattern) else got == text
        if not ok:
            failures.append("%s, row %d:\n  got  %r\n  want %r"
                            % (what, row, got, text))


def screen_with_days(folder, first_day_row):
    """The day rows from the first day on."""
    return {first_day_row + i: text.rstrip()
            for i, text in enumerate(day_rows(folder))}


def run_case(qeln, what, folder, type_name, want_rows, finish_row,
             finish_text=FINISH.rstrip()):
    pane = Pane(qeln, folder)
    try:
        if not pane.wait_for_row(want_rows["prompt_row"], PROMPT.rstrip()):
            failures.append("%s: no prompt; screen %r" % (what, pane.rows()))
            return
        type_name(pane)
        if not pane.wait_for_row(finish_row, finish_text):
            failures.append("%s: no final line; screen %r" % (what, pane.rows()))
            return
        waiting_rows, waiting_cursor = pane.rows(), pane.cursor()
        pane.keys("q")
        status = pane.wait_exited()
        final_rows, final_cursor = pane.rows(), pane.cursor()
        mode_kept = pane.mode_kept()
    finally:
        pane.close()
    want = {k: v for k, v in want_rows.items() if isinstance(k, int)}
    want.update(screen_with_days(folder, want_rows["first_day_row"]))
    want[finish_row] = finish_text
    want[25] = HEADER[:80].rstrip()
    check_screen(what + " at the final key", waiting_rows, want)
    check(what + ": cursor hidden at the final key", waiting_cursor[2], False)
    check(what + ": exit status", status, 0)
    check(what + ": terminal mode given back", mode_kept, True)
    # The prompt's line below the screen's row 25 moves the screen up by one.
    check(what + ": screen kept at the end", final_rows,
          waiting_rows[1:] + [""])
    check(what + ": user's cursor shown on a fresh line below the screen",
          final_cursor, (1, 25, True))


def test_three_files_with_corrections(qeln):
    folder = make_folder(["alpha.csv", "GAMMA.CSV", ".hidden.csv", "notes.txt"],
                         days=8)
    path = os.path.realpath(folder)

    def type_name(pane):
        pane.text("eta zz")
        pane.keys("C-Left", "BSpace", "DC", "DC", "Home", "IC")
        pane.text("b")
        if not pane.wait_for_row(5, PROMPT + "beta"):
            failures.append("corrections: row 5 is %r" % pane.rows()[4])
        check("corrections: insert cursor after the b", pane.cursor(),
              (len(PROMPT) + 2, 5, True))
        pane.keys("Enter")

    cells = listed_cells(folder)
    run_case(qeln, "three files", folder, type_name, {
        "prompt_row": 5, "first_day_row": 6,
        1: path, 2: cells.rstrip(), 3: FREE_ROW, 4: "", 5: PROMPT + "beta",
        23: HEADER[80:], 24: "",
    }, finish_row=22)
    assert_no_faults(failures)


def test_four_files(qeln):
    folder = make_folder(["alpha.csv", "gamma.csv", "delta.csv"], days=8)
    cells = listed_cells(folder)

    def type_name(pane):
        pane.text("beta")
        pane.keys("Enter")

    # The final line overwrites the header piece on row 23 but for its last
    # character.
    run_case(qeln, "four files", folder, type_name, {
        "prompt_row": 6, "first_day_row": 7,
        1: os.path.realpath(folder), 2: cells.rstrip(), 3: "", 4: FREE_ROW,
        5: "", 6: PROMPT + "beta", 24: "",
    }, finish_row=23, finish_text=FINISH + HEADER[-1])
    assert_no_faults(failures)


def test_redo_from_start(qeln):
    folder = make_folder(["alpha.csv", "gamma.csv"], days=2)

    def type_name(pane):
        pane.text("a,b")
        pane.keys("Enter")
        if not pane.wait_for_row(8, PROMPT.rstrip()):
            failures.append("redo: no second prompt; %r" % pane.rows())
        pane.text("beta")
        pane.keys("Enter")

    want = {"prompt_row": 5, "first_day_row": 9,
            5: PROMPT + "a,b", 6: "", 7: "Redo from start", 8: PROMPT + "beta",
            23: HEADER[80:], 24: ""}
    want.update({row: "" for row in range(14, 23)})
    run_case(qeln, "redo from start", folder, type_name, want, finish_row=13)
    assert_no_faults(failures)


def test_stream_form(qeln):
    folder = make_folder(["alpha.csv", "gamma.csv"], days=3)
    with open(os.path.join(folder, "out"), "wb") as out:
        status = subprocess.run([qeln], cwd=folder, input=b"beta\rq",
                                stdout=out, timeout=30).returncode
    with open(os.path.join(folder, "out"), "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    want = ([HEADER, os.path.realpath(folder), listed_cells(folder), FREE_ROW,
             "", PROMPT + "beta"] + day_lines(folder) + [FINISH, ""])
    check("stream: exit status", status, 0)
    check("stream: line count", len(lines), len(want))
    for i, (got, text) in enumerate(zip(lines, want)):
        ok = text.fullmatch(got) if isinstance(text, re.Pattern) else got == text
        if not ok:
            failures.append("stream line %d:\n  got  %r\n  want %r"
                            % (i + 1, got, text))
    assert_no_faults(failures)
