"""qeln --jobs N: the FILEs of one command in N worker processes give what
the files one after another give.

A batch of station files (good ones at many latitudes, one whose data ends
inside a day, one that does not exist, and FILEs that share a day file:
A, A.csv and the same file through a second spelling of its folder) is run
with -j 1 and with several -j: the day files, standard output (--print),
standard error and the exit status must be the same bytes, and so must
those of --check and of --strict. An ending signal to the parent ends every worker as it
ends a run: a worker held reading a FIFO station file writes whole lines
and its own line, the parent exits with 128 + the signal and leaves no
process behind.
"""
import os
import pathlib
import signal
import subprocess

import pytest

from conftest import rows
from station_runs import station

HEADING = b"CalDate,DOY,Rs,Tx,Tn,U,Td\r\n"


def site_file(latitude, days):
    body = station(days).split(b"\r\n", 2)[2]
    return b"S,%.2f,-105,1000,2,0,0,0\r\n" % latitude + HEADING + body


def make_batch(folder):
    """The station files of the batch, and the FILEs as given."""
    folder = pathlib.Path(folder)
    (folder / "sub").mkdir()
    names = []
    for i in range(24):
        (folder / ("L%d.csv" % i)).write_bytes(site_file(-60 + 5 * i, 40 + i))
        names.append("L%d" % i)
    (folder / "A.csv").write_bytes(site_file(40, 30))
    (folder / "sub" / "B.csv").write_bytes(site_file(10, 20))
    (folder / "CUT.csv").write_bytes(site_file(45, 3) + b"1/4/98,4,25")
    names[3:3] = ["A", "CUT", "sub/B"]
    names[10:10] = ["NONE", "A.csv", "./sub/../sub/B.csv"]
    names.append("A")
    return names


def day_files(folder):
    return {p.name: p.read_bytes()
            for p in sorted(pathlib.Path(folder).rglob("*.day"))}


def run(qeln, folder, arguments):
    done = subprocess.run([qeln] + arguments, cwd=folder, capture_output=True,
                          stdin=subprocess.DEVNULL, timeout=120)
    return done.returncode, done.stdout, done.stderr


@pytest.fixture(scope="module")
def reference(qeln, tmp_path_factory):
    """The batch run and checked one file after another."""
    folder = tmp_path_factory.mktemp("in-order")
    names = make_batch(folder)
    ran = run(qeln, folder, ["--print"] + names)
    checked = run(qeln, folder, ["--check"] + names)
    days = day_files(folder)
    for day in pathlib.Path(folder).rglob("*.day"):
        day.unlink()
    strict = run(qeln, folder, ["--strict", "--print"] + names)
    return names, ran, days, checked, (strict, day_files(folder))


def test_the_reference_has_every_kind_of_ending(reference):
    _, (status, _, err), days, (check_status, _, _), (strict, _) = reference
    assert status == 62, err  # CUT is the first FILE that did not end well
    assert err.count(b"\n") == 2, err  # CUT and NONE
    assert b"CUT.csv line" in err and b"NONE.csv" in err
    assert len(days) == 24 + 3
    assert check_status == 2
    assert strict[0] == 1 and b"CUT.csv" in strict[2]  # CUT is not run


JOBS = [("two workers", ["-j", "2"]), ("four", ["--jobs", "4"]),
        ("more workers than files", ["--jobs=64"]),
        ("one per processor", ["-j0"])]


@pytest.mark.parametrize("name, jobs", rows(JOBS))
def test_workers_give_the_bytes_of_the_files_in_order(qeln, tmp_path, reference,
                                                     name, jobs):
    names, ran, days, checked, (strict, strict_days) = reference
    make_batch(tmp_path)
    assert run(qeln, tmp_path, jobs + ["--print"] + names) == ran
    assert day_files(tmp_path) == days
    assert run(qeln, tmp_path, jobs + ["--check"] + names) == checked
    for day in tmp_path.rglob("*.day"):
        day.unlink()
    assert run(qeln, tmp_path, jobs + ["--strict", "--print"] + names) == strict
    assert day_files(tmp_path) == strict_days


def test_the_first_file_in_order_gives_the_status(qeln, tmp_path):
    make_batch(tmp_path)
    for names, status in ((["L1", "NONE", "CUT"], 255),
                          (["L1", "CUT", "NONE"], 62),
                          (["L1", "L2"], 0)):
        assert run(qeln, tmp_path, ["-j", "3"] + names)[0] == status, names


@pytest.mark.parametrize("name, signal_number",
                         rows([("SIGTERM", signal.SIGTERM),
                               ("SIGINT", signal.SIGINT),
                               ("SIGHUP", signal.SIGHUP)]))
def test_an_ending_signal_ends_every_worker(qeln, tmp_path, name,
                                            signal_number):
    for i in range(6):
        (tmp_path / ("L%d.csv" % i)).write_bytes(site_file(10 * i, 50))
    fifo = tmp_path / "HELD.csv"
    os.mkfifo(fifo)
    process = subprocess.Popen(
        [qeln, "-j", "3", "L0", "L1", "HELD", "L2", "L3", "L4", "L5"],
        cwd=tmp_path, stdin=subprocess.DEVNULL, stderr=subprocess.PIPE,
        start_new_session=True)
    try:
        # The open returns once a worker has opened the FIFO to read it;
        # the run then holds in its first read until the days come.
        with open(fifo, "wb", buffering=0) as writer:
            writer.write(site_file(40, 5))
            process.send_signal(signal_number)
            err = process.stderr.read()
            status = process.wait(timeout=60)
    finally:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
    assert status == 128 + signal_number, err
    # Nothing of the batch outlives the parent.
    left = subprocess.run(["pgrep", "-s", str(process.pid)],
                          capture_output=True, text=True).stdout
    assert left == ""
    assert b"HELD.csv: stopped by " + name.encode() in err, err
    assert err.endswith(b"\n")
    for day in tmp_path.glob("*.day"):
        text = day.read_bytes()
        assert text == b"" or text.endswith(b"\r\n"), day.name


def test_a_worker_killed_leaves_a_line_for_its_file(qeln, tmp_path):
    (tmp_path / "L0.csv").write_bytes(site_file(10, 50))
    (tmp_path / "L1.csv").write_bytes(site_file(20, 50))
    fifo = tmp_path / "HELD.csv"
    os.mkfifo(fifo)
    process = subprocess.Popen([qeln, "-j", "2", "L0", "HELD", "L1"],
                               cwd=tmp_path, stdin=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    with open(fifo, "wb", buffering=0) as writer:
        writer.write(site_file(40, 5))
        # The worker that reads the FIFO, found by its open descriptors.
        holder = None
        while holder is None:
            for pid in subprocess.run(["pgrep", "-P", str(process.pid)],
                                      capture_output=True,
                                      text=True).stdout.split():
                fds = pathlib.Path("/proc", pid, "fd")
                try:
                    if any(os.readlink(fd) == str(fifo) for fd in fds.iterdir()):
                        holder = int(pid)
                except OSError:
                    pass
        os.kill(holder, signal.SIGKILL)
        err = process.stderr.read()
        status = process.wait(timeout=60)
    assert status == 128 + signal.SIGKILL, err
    assert err.endswith(
        b"qeln: HELD: its worker process ended without a report (137)\n"), err
    assert (tmp_path / "L1.day").read_bytes().count(b"\r\n") == 52


def test_without_a_temporary_folder_the_files_run_in_order(qeln, tmp_path,
                                                          reference):
    names, ran, days, _, _ = reference
    make_batch(tmp_path)
    done = subprocess.run([qeln, "-j", "4", "--print"] + names, cwd=tmp_path,
                          capture_output=True, stdin=subprocess.DEVNULL,
                          timeout=120,
                          env=dict(os.environ, TMPDIR=str(tmp_path / "none")))
    assert (done.returncode, done.stdout, done.stderr) == ran
    assert day_files(tmp_path) == days
