"""A day file that cannot grow: full file systems of several sizes (tmpfs,
mounted for the test; skipped where mounting is refused) and file-size
limits (ulimit -f).

The run must end through the error trap with 61 "Disk full" (its exit
status), after the last day shown or after the final key when the close's
write is the one that fails, never by SIGXFSZ; the day file must be cut back to its last
whole line, the finished run's day file up to one of its line ends.
Standard output that cannot grow (`--print`'s copy, `--check`'s findings)
is a full disk too.
"""
import os
import resource
import subprocess
import tempfile

import pytest

from conftest import qeln_binary
from station_runs import (FinishedRun, PRESS, read_file, station,
                          whole_line_faults)
from tmux_pane import Pane

# 137 bytes of site and header lines, then 107 per day: 152 days make 16401
# bytes, so that 16 KB take every block but the close's.
DAYS_BY_NAME = {"close-at-16k": 152, "days-300": 300, "days-1000": 1000}


@pytest.fixture(scope="module")
def finished():
    binary = qeln_binary()
    return {name: FinishedRun(binary, station(days))
            for name, days in DAYS_BY_NAME.items()}


@pytest.fixture
def small_disk(request):
    """A folder on a tmpfs of the size the test names, in kilobytes."""
    folder = tempfile.mkdtemp(prefix="qeln_full_")
    size_kb = request.param
    mounted = subprocess.run(
        ["mount", "-t", "tmpfs", "-o", "size=%dk" % size_kb, "tmpfs", folder],
        capture_output=True)
    if mounted.returncode != 0:
        os.rmdir(folder)
        pytest.skip("cannot mount a tmpfs here: %s"
                    % mounted.stderr.decode().strip())
    yield folder, size_kb * 1024
    subprocess.run(["umount", folder], capture_output=True)
    os.rmdir(folder)


def trap_faults(log, failed_at_close):
    """The stream of a run that the trap ended with 61: the number after the
    last day shown, or after the final key's line when the close failed."""
    lines = log.split(b"\r\n")
    if b" 61 " not in lines:
        return ["no 61 shown; the log ends %r" % log[-200:]]
    before = lines[lines.index(b" 61 ") - 1]
    if failed_at_close and before != PRESS:
        return ["61 not after the final key but after %r" % before]
    if not failed_at_close and PRESS in log:
        return ["the run reached the final key"]
    return []


# (id, tmpfs size in KB, station, the close's write fails)
DISKS = [
    ("16k-in-the-days", 16, "days-300", False),
    ("16k-at-the-close", 16, "close-at-16k", True),
    ("24k", 24, "days-300", False),
    ("64k", 64, "days-1000", False),
]


@pytest.mark.parametrize("small_disk,run_name,at_close",
                         [(case[1], case[2], case[3]) for case in DISKS],
                         ids=[case[0] for case in DISKS],
                         indirect=["small_disk"])
def test_full_file_system_cuts_the_day_file_back(qeln, finished, small_disk,
                                                 run_name, at_close):
    folder, capacity = small_disk
    run = finished[run_name]
    # The station file lives outside: a link takes no room of the disk.
    source = tempfile.NamedTemporaryFile(suffix=".csv")
    source.write(station(DAYS_BY_NAME[run_name]))
    source.flush()
    os.symlink(source.name, os.path.join(folder, "STN.csv"))
    done = subprocess.run([qeln], cwd=folder, input=b"STN\r\r\r",
                          capture_output=True, timeout=60)
    source.close()
    got = read_file(os.path.join(folder, "STN.day"))
    assert done.returncode == 61
    assert trap_faults(done.stdout, at_close) == []
    assert whole_line_faults(got, run.day_file) == []
    # Only the line that did not fit is lost.
    assert capacity - 107 < len(got) <= capacity


def limited(size):
    def set_limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return set_limit


# (id, file-size limit in bytes, station, the close's write fails, the
#  stream log a file under the same limit)
LIMITS = [
    ("in-a-block", 10000, "days-300", False, False),
    ("at-a-block-end", 10240, "days-300", False, False),
    ("at-the-close", 16384, "close-at-16k", True, False),
    ("log-limited-too", 20000, "days-1000", False, True),
]


@pytest.mark.parametrize("limit,run_name,at_close,log_file",
                         [case[1:] for case in LIMITS],
                         ids=[case[0] for case in LIMITS])
def test_file_size_limit_is_a_full_disk(qeln, finished, limit, run_name,
                                        at_close, log_file):
    run = finished[run_name]
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "STN.csv"), "wb") as f:
            f.write(station(DAYS_BY_NAME[run_name]))
        log_path = os.path.join(folder, "log")
        with open(log_path, "wb") as log:
            done = subprocess.run(
                [qeln], cwd=folder, input=b"STN\r\r\r",
                stdout=log if log_file else subprocess.PIPE,
                preexec_fn=limited(limit), timeout=60)
        got = read_file(os.path.join(folder, "STN.day"))
        stream = read_file(log_path) if log_file else done.stdout
    assert done.returncode == 61, "ended with %d" % done.returncode
    assert whole_line_faults(got, run.day_file) == []
    assert len(got) < len(run.day_file)
    if not log_file:
        assert trap_faults(stream, at_close) == []
        assert limit - 107 < len(got) <= limit


def test_file_size_limit_on_a_terminal(qeln, finished):
    """The trap's number on the screen, one key, the terminal given back."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "STN.csv"), "wb") as f:
            f.write(station(DAYS_BY_NAME["days-300"]))
        pane = Pane("prlimit --fsize=10000 " + qeln, folder)
        try:
            assert pane.wait_for_text("Filename w/o ext. (.csv):")
            assert pane.wait_for_raw_mode()
            pane.text("STN")
            pane.keys("Enter")
            assert pane.wait_for_text(" 61")
            pane.keys("q")
            status = pane.wait_exited()
            mode_kept = pane.mode_kept()
        finally:
            pane.close()
        got = read_file(os.path.join(folder, "STN.day"))
    assert status == 61
    assert mode_kept
    assert whole_line_faults(got, finished["days-300"].day_file) == []


# (id, arguments, exit status, what the line on standard error holds)
STANDARD_OUTPUT_CASES = [
    ("print", ["--print", "STN"], 255,
     b"qeln: STN.csv: error 61, Disk full; 0 days written\n"),
    ("check", ["--check", "STN"], 2,
     b"qeln: standard output: error 61, Disk full\n"),
]


@pytest.mark.parametrize("output", ["full device", "file-size limit"])
@pytest.mark.parametrize("arguments,status,told",
                         [case[1:] for case in STANDARD_OUTPUT_CASES],
                         ids=[case[0] for case in STANDARD_OUTPUT_CASES])
def test_standard_output_that_cannot_grow_is_a_full_disk(
        qeln, tmp_path, output, arguments, status, told):
    """The day file's copy and the check's findings, written to standard
    output, meet a file-size limit as they meet a full device: error 61,
    never SIGXFSZ. The limit leaves no room for the site line; the station's
    days give a finding each."""
    (tmp_path / "STN.csv").write_bytes(station(DAYS_BY_NAME["days-300"]))
    destination = "/dev/full" if output == "full device" else tmp_path / "out"
    with open(destination, "wb") as out:
        done = subprocess.run(
            [qeln, *arguments], cwd=tmp_path, stdout=out,
            stderr=subprocess.PIPE, timeout=60,
            preexec_fn=limited(100) if output == "file-size limit" else None)
    assert done.returncode == status, done.stderr
    assert done.stderr == told
