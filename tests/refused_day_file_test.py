"""A day file that is not the run's alone is refused before a byte of it
changes: one that is the station file (a symbolic or a hard link, either
way round) or the keys' standard input ends the run with error 55, and one
that another run holds (the same or another spelling of its folder) with
error 70; a device or a FIFO, which several runs may share, is written as
ever. `--check` foresees the link.

Everything is real: links on disk, a first run that waits at its final key
with its day file open while a second one starts, two runs started at once,
and the typed run on a terminal under tmux.
"""
import fcntl
import os
import subprocess
import tempfile
import time

import pytest

from conftest import rows
from station_runs import PRESS, SITE_BLOCK, station
from tmux_pane import Pane

TWO_DAYS = (SITE_BLOCK + b"6/29/98,180,25,30,15,2,10\r\n"
            b"6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n")  # no finding
FORTY_DAYS = station(40)  # more than one 512-byte block of day lines


def report(message, name):
    """The end of a typed run's stream: the name, then its fatal report."""
    return (name + b"\r\n\r\n" + message + b" in line No line number in module "
            b"QELN     at address 0F9C:01D4\r\n")


IS_STATION = ("qeln: S2.csv: error 55, File already open: the day file S2.day "
              "is the station file\n")
CHECK_FINDING = ("S2.csv:1: the day file S2.day is this same file; a run stops "
                 "before it reads a line with error 55, File already open, "
                 "and changes neither")


def in_use(spelling):
    return ("qeln: %s.csv: error 70, Permission denied: the day file %s.day "
            "is in use by another run\n" % (spelling, spelling))


def snapshot(folder, names=None):
    """Every entry of the folder (or those of `names`): a link's target, or
    a file's bytes, time and links, so that any change on disk shows."""
    seen = {}
    for name in sorted(names or os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.islink(path):
            seen[name] = ("link", os.readlink(path))
        elif os.path.isdir(path):
            seen[name] = ("folder", snapshot(path))
        else:
            info = os.stat(path)
            with open(path, "rb") as f:
                seen[name] = (f.read(), info.st_mtime_ns, info.st_nlink)
    return seen


def finished_day_file(qeln, folder, name, station_bytes):
    """The day file of a plain run of `station_bytes` as `name` in a folder
    of its own under `folder`."""
    own = tempfile.mkdtemp(dir=folder)
    with open(os.path.join(own, name + ".csv"), "wb") as f:
        f.write(station_bytes)
    subprocess.run([qeln, name], cwd=own, check=True, timeout=120)
    with open(os.path.join(own, name + ".day"), "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def day_file_linked_to_station(folder):
    write(os.path.join(folder, "S2.csv"), TWO_DAYS)
    os.symlink("S2.csv", os.path.join(folder, "S2.day"))


def day_file_hard_linked(folder):
    write(os.path.join(folder, "S2.csv"), TWO_DAYS)
    os.link(os.path.join(folder, "S2.csv"), os.path.join(folder, "S2.day"))


def station_linked_to_day_file(folder):
    write(os.path.join(folder, "S2.day"), TWO_DAYS)
    os.symlink("S2.day", os.path.join(folder, "S2.csv"))


def linked_through_another_folder(folder):
    os.mkdir(os.path.join(folder, "data"))
    write(os.path.join(folder, "data", "kept.csv"), TWO_DAYS)
    os.symlink("data/kept.csv", os.path.join(folder, "S2.csv"))
    os.symlink(os.path.join(folder, "data", "..", "data", "kept.csv"),
               os.path.join(folder, "S2.day"))


def linked_to_a_case_variant(folder):
    # "S2" opens s2.csv, the one file that differs only in letter case.
    write(os.path.join(folder, "s2.csv"), TWO_DAYS)
    os.symlink("s2.csv", os.path.join(folder, "S2.day"))


# name, what makes S2.csv and S2.day one file
LINKS = [
    ("the day file a symbolic link to the station file",
     day_file_linked_to_station),
    ("the day file a hard link of the station file", day_file_hard_linked),
    ("the station file a symbolic link to the day file",
     station_linked_to_day_file),
    ("both links to one file by other paths", linked_through_another_folder),
    ("the day file a link to the station file's case variant",
     linked_to_a_case_variant),
]


@pytest.mark.parametrize("name, make", rows(LINKS))
def test_day_file_that_is_the_station_file_changes_nothing(qeln, tmp_path,
                                                           name, make):
    make(str(tmp_path))
    before = snapshot(tmp_path)
    named = subprocess.run([qeln, "S2"], cwd=tmp_path, capture_output=True,
                           timeout=60)
    assert (named.returncode, named.stdout, named.stderr.decode()) == (
        255, b"", IS_STATION)
    assert snapshot(tmp_path) == before
    typed = subprocess.run([qeln], cwd=tmp_path, input=b"S2\r\r",
                           capture_output=True, timeout=60)
    assert typed.returncode == 255
    assert typed.stdout.endswith(report(b"File already open", b"S2"))
    assert typed.stderr.decode() == IS_STATION
    assert snapshot(tmp_path) == before
    check = subprocess.run([qeln, "--check", "S2"], cwd=tmp_path,
                           capture_output=True, timeout=60)
    assert check.stdout.decode().splitlines() == [
        CHECK_FINDING,
        "S2.csv: a run stops as it opens the day file: error 55, File already "
        "open"]
    assert check.returncode == 1
    assert snapshot(tmp_path) == before


def test_typed_name_on_a_terminal_reports_and_changes_nothing(qeln,
                                                              tmp_path):
    day_file_linked_to_station(str(tmp_path))
    before = snapshot(tmp_path)
    pane = Pane(qeln, str(tmp_path))
    try:
        assert pane.wait_for_raw_mode()
        pane.text("S2")
        pane.keys("Enter")
        assert pane.wait_for_text("Hit any key to return to system")
        screen = pane.screen()
        time.sleep(0.4)  # past the pause, in which keys are dropped
        pane.keys("q")
        status = pane.wait_exited()
        assert pane.wait_for_text(IS_STATION[:80])
        after_the_key = pane.screen()
    finally:
        pane.close()
    assert status == 255
    assert report(b"File already open", b"S2").decode().split("\r\n")[2] in (
        screen)
    # The line on standard error comes after the terminal is given back.
    assert after_the_key.index("Hit any key") < after_the_key.index(
        IS_STATION[:80])
    # tmux's own files are in the folder as well; the run's are as they were.
    assert snapshot(tmp_path, before) == before


def test_day_file_that_is_the_keys_input_changes_nothing(qeln, tmp_path):
    write(str(tmp_path / "X.csv"), TWO_DAYS)
    write(str(tmp_path / "X.day"), b"X\r\r")
    before = snapshot(tmp_path)
    with open(tmp_path / "X.day", "rb") as keys:
        done = subprocess.run([qeln], cwd=tmp_path, stdin=keys,
                              capture_output=True, timeout=60)
    assert done.returncode == 255
    assert done.stdout.endswith(report(b"File already open", b"X"))
    assert done.stderr.decode() == (
        "qeln: X.csv: error 55, File already open: the day file X.day is "
        "standard input\n")
    assert snapshot(tmp_path) == before
    # A named run reads no key: its day file may be standard input.
    with open(tmp_path / "X.day", "rb") as keys:
        named = subprocess.run([qeln, "X"], cwd=tmp_path, stdin=keys,
                               capture_output=True, timeout=60)
    assert named.returncode == 0
    assert (tmp_path / "X.day").read_bytes() == finished_day_file(
        qeln, str(tmp_path), "X", TWO_DAYS)


class WaitingRun:
    """A typed run of BIG in `folder` that has written its days and waits
    at its final key, its day file open; `finish()` presses the key."""

    def __init__(self, qeln, folder):
        self.process = subprocess.Popen([qeln], cwd=folder,
                                        stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.process.stdin.write(b"BIG\r")
        self.process.stdin.flush()
        seen = b""
        while PRESS not in seen:
            piece = self.process.stdout.read1(65536)
            assert piece, "the first run ended before its final key"
            seen += piece

    def finish(self):
        out, err = self.process.communicate(b"\r", timeout=60)
        return self.process.returncode, err


def make_folders(root):
    """here/BIG.csv, a link to the folder, and OTHER.csv whose day file is
    a link to BIG.day."""
    here = os.path.join(root, "here")
    os.mkdir(here)
    write(os.path.join(here, "BIG.csv"), FORTY_DAYS)
    os.symlink("here", os.path.join(root, "there"))
    write(os.path.join(here, "OTHER.csv"), TWO_DAYS)
    os.symlink("BIG.day", os.path.join(here, "OTHER.day"))
    return here


# name, the second run's command line (None: typed at the prompt), its
# folder below the root, the spelling its line names
SECOND_RUNS = [
    ("the same name", ["BIG"], "here", "BIG"),
    ("another spelling of the folder", ["../here/BIG"], "here", "../here/BIG"),
    ("a linked folder", ["there/BIG"], ".", "there/BIG"),
    ("another station file whose day file is a link", ["OTHER"], "here",
     "OTHER"),
    ("typed at the prompt", None, "here", "BIG"),
]


@pytest.mark.parametrize("name, command, where, spelling", rows(SECOND_RUNS))
def test_second_run_leaves_the_first_runs_day_file_alone(qeln, tmp_path, name,
                                                         command, where,
                                                         spelling):
    here = make_folders(str(tmp_path))
    day_path = os.path.join(here, "BIG.day")
    first = WaitingRun(qeln, here)
    try:
        so_far = snapshot(here)
        assert len(so_far["BIG.day"][0]) >= 512  # blocks are on the disk
        second = subprocess.run(
            [qeln] + (command or []), cwd=os.path.join(str(tmp_path), where),
            input=None if command else b"BIG\r\r", capture_output=True,
            timeout=60)
        assert second.returncode == 255
        assert second.stderr.decode() == in_use(spelling)
        if command:
            assert second.stdout == b""
        else:
            assert second.stdout.endswith(report(b"Permission denied",
                                                 b"BIG"))
        assert snapshot(here) == so_far
    finally:
        status, err = first.finish()
    assert (status, err) == (0, b"")
    with open(day_path, "rb") as f:
        assert f.read() == finished_day_file(qeln, str(tmp_path), "BIG",
                                             FORTY_DAYS)


def test_runs_started_at_once_leave_one_whole_day_file(qeln, tmp_path):
    """The race as it comes: whichever run takes the day file first, the
    other is refused or runs after it, and the file is one run's whole."""
    big = station(100000)
    here = os.path.join(str(tmp_path), "here")
    os.mkdir(here)
    write(os.path.join(here, "BIG.csv"), big)
    finished = finished_day_file(qeln, str(tmp_path), "BIG", big)
    names = ["BIG", "../here/BIG"]
    # The day file names the station as the run was given it.
    wants = [finished.replace(b" BIG,", b" %s," % name.encode(), 1)
             for name in names]
    for _ in range(3):
        runs = [subprocess.Popen([qeln, name], cwd=here,
                                 stderr=subprocess.PIPE) for name in names]
        ended = [(run.wait(timeout=120), run.stderr.read().decode())
                 for run in runs]
        for name, (status, err) in zip(names, ended):
            assert (status, err) in ((0, ""), (255, in_use(name)))
        written = [want for want, (status, _) in zip(wants, ended)
                   if status == 0]
        with open(os.path.join(here, "BIG.day"), "rb") as f:
            assert f.read() in written


def hold_dev_null(folder):
    """A day file that is /dev/null, which another holds shared."""
    os.symlink("/dev/null", os.path.join(folder, "S.day"))
    fd = os.open("/dev/null", os.O_RDONLY)
    fcntl.flock(fd, fcntl.LOCK_SH | fcntl.LOCK_NB)
    return fd


def hold_fifo(folder):
    """A day file that is a FIFO, whose reader holds it."""
    os.mkfifo(os.path.join(folder, "S.day"))
    fd = os.open(os.path.join(folder, "S.day"), os.O_RDONLY | os.O_NONBLOCK)
    fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    return fd


# name, the day file and its holder, what the holder reads (True: the
# finished day file)
SHARED = [
    ("/dev/null held by another", hold_dev_null, False),
    ("a FIFO held by its reader", hold_fifo, True),
]


@pytest.mark.parametrize("name, hold, reads", rows(SHARED))
def test_shared_day_file_is_written_though_another_holds_it(qeln, tmp_path,
                                                            name, hold, reads):
    write(str(tmp_path / "S.csv"), TWO_DAYS)
    holder = hold(str(tmp_path))
    try:
        done = subprocess.run([qeln, "S"], cwd=tmp_path, capture_output=True,
                              timeout=60)
        assert (done.returncode, done.stderr) == (0, b"")
        if reads:
            os.set_blocking(holder, True)
            got = os.read(holder, 65536)
            assert got == finished_day_file(qeln, str(tmp_path), "S",
                                            TWO_DAYS)
    finally:
        os.close(holder)
