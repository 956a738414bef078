"""Runs at the system's limits: an address space too small for the run's
storage, and a current folder whose path is longer than the system takes.

Storage exhausted is error 14 "Out of string space", handled as any other
error: the fatal report before the daily loop, the trap in it; never an
abort. A current folder longer than PATH_MAX is shown from $PWD when that
names it (the same device and inode); otherwise it is error 76 "Path not
found".
"""
import os
import pathlib
import resource
import shutil
import subprocess
import tempfile

import pytest

from station_runs import SITE_BLOCK, is_sanitized, read_file, station

DATA = pathlib.Path(__file__).resolve().parent / "data"
STATION = station(2)
OUT_OF_STRING_SPACE = b"Out of string space"


def address_space(limit):
    def set_limit():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    return set_limit


def reached_qeln(done):
    """Whether a run got as far as qeln's own code: it wrote on standard
    output, or a line of its own (`qeln: `) on standard error. A run that
    did neither was ended before main by the system's loader, which found no
    room, whatever words and status the loader chose."""
    return done.stdout != b"" or any(
        line.startswith(b"qeln: ") for line in done.stderr.splitlines())


# Finely where a run starts to find room (an abort there is only a few
# kilobytes wide), then coarsely.
LIMITS_KB = list(range(2048, 12288, 8)) + list(range(12288, 32768, 256))


def runs_under_limits(qeln, folder, arguments, before=lambda: None, **kwargs):
    """qeln run with `arguments` in `folder` under each of LIMITS_KB (after
    `before`); yields (what, done) for each run that reached qeln's code.
    No run ends by a signal, and a run the loader ended lies below every
    limit at which qeln ran (the loader's needs are fixed)."""
    if is_sanitized(qeln):
        pytest.skip("the sanitizers' shadow memory needs a large address space")
    reached = False
    for limit_kb in LIMITS_KB:
        before()
        done = subprocess.run([qeln, *arguments], cwd=folder,
                              capture_output=True, timeout=60,
                              preexec_fn=address_space(limit_kb * 1024),
                              **kwargs)
        what = "limit %d KB: status %d" % (limit_kb, done.returncode)
        assert done.returncode >= 0, what + ", ended by a signal"
        if not reached_qeln(done):
            assert not reached, what + ", silent above a limit where qeln " \
                "ran: " + repr(done.stderr[:200])
            continue
        reached = True
        yield what, done


def test_too_small_an_address_space_is_error_14(qeln, tmp_path):
    """Address-space limits from one where the program cannot even be
    loaded to one where it runs through: every run that starts ends with
    the day file complete or with error 14, never by a signal (not even
    where no room is left to throw the failure)."""
    outcomes = []
    (tmp_path / "STN.csv").write_bytes(STATION)
    day_path = tmp_path / "STN.day"
    for what, done in runs_under_limits(
            qeln, tmp_path, [], input=b"STN\r\r",
            before=lambda: day_path.unlink(missing_ok=True)):
        if done.returncode == 0 and b"Press any key" in done.stdout:
            outcomes.append("complete")
            assert read_file(day_path).count(b"\r\n") == 4, what
        elif done.stdout == b"":
            # No room even for the console's buffer: the error goes to
            # standard error, where main reports what the console cannot.
            assert b"error 14, " + OUT_OF_STRING_SPACE in done.stderr, what
            assert done.returncode == 255, what
            outcomes.append("error 14")
        else:
            assert OUT_OF_STRING_SPACE in done.stdout or \
                b"\r\n 14 \r\n" in done.stdout, what
            assert done.returncode in (14, 255), what
            outcomes.append("error 14")
    assert "error 14" in outcomes, "no limit made the run run out of room"
    assert "complete" in outcomes


def test_check_out_of_room_names_the_file_and_gives_2(qeln, tmp_path):
    """The check of a long record and a short file under the same limits:
    each file is either checked through (its summary) or named with error
    14 on standard error, and the status is 0 or 2, never another, even
    where there is no room for the reserve that a run needs to report."""
    (tmp_path / "BIG.csv").write_bytes(
        (DATA / "azmet-maricopa.csv").read_bytes())
    (tmp_path / "STN.csv").write_bytes(
        SITE_BLOCK + b"6/29/98,180,25,30,15,2,10\r\n")
    summaries = {"BIG.csv": b"BIG.csv: a run ends normally, 6575 days written",
                 "STN.csv": b"STN.csv: a run ends normally, 1 day written"}
    outcomes = set()
    for what, done in runs_under_limits(qeln, tmp_path,
                                        ["--check", "BIG", "STN"]):
        out, err = done.stdout.splitlines(), done.stderr.splitlines()
        checked = [name for name in summaries if summaries[name] in out]
        assert out == [summaries[name] for name in checked], what
        assert err == [b"qeln: " + name.encode() + b": error 14, " +
                       OUT_OF_STRING_SPACE for name in summaries
                       if name not in checked], what + ": " + repr(err)
        assert done.returncode == (2 if err else 0), what
        outcomes.add(done.returncode)
    assert outcomes == {0, 2}


def make_deep_folder(top, length):
    """Folders nested below `top` until the path is longer than `length`
    bytes; returns the path, which no single system call would take."""
    name = "d" * 200
    path = top
    fd = os.open(top, os.O_RDONLY | os.O_DIRECTORY)
    while len(path) <= length:
        os.mkdir(name, dir_fd=fd)
        next_fd = os.open(name, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
        os.close(fd)
        fd = next_fd
        path += "/" + name
    with open(os.open("STN.csv", os.O_WRONLY | os.O_CREAT, 0o644,
                      dir_fd=fd), "wb") as f:
        f.write(STATION)
    os.close(fd)
    return path


def into(path):
    """For preexec_fn: goes down to `path` one folder at a time."""
    def go():
        os.chdir("/")
        for name in path.strip("/").split("/"):
            os.chdir(name)
    return go


@pytest.fixture(scope="module")
def deep():
    top = os.path.realpath(tempfile.mkdtemp(prefix="qeln_deep_"))
    path = make_deep_folder(top, 5038)
    os.symlink(path[len(top) + 1:].split("/")[0], os.path.join(top, "link"))
    yield top, path
    shutil.rmtree(top)


# (id, the $PWD given: "deep" the folder's path, "link" the same through a
#  link, "other" another folder, None no $PWD; exit status; the path row)
DEEP_CASES = [
    ("pwd-names-the-folder", "deep", 0, "deep"),
    ("pwd-through-a-link", "link", 0, "link"),
    ("pwd-names-another-folder", "other", 255, None),
    ("no-pwd", None, 255, None),
]


@pytest.mark.parametrize("pwd,status,path_row", [c[1:] for c in DEEP_CASES],
                         ids=[c[0] for c in DEEP_CASES])
def test_current_folder_longer_than_the_system_limit(qeln, deep, pwd, status,
                                                     path_row):
    top, path = deep
    linked = top + "/link" + path[len(top) + 1 + 200:]
    given = {"deep": path, "link": linked, "other": top, None: None}
    env = {k: v for k, v in os.environ.items() if k != "PWD"}
    if pwd is not None:
        env["PWD"] = given[pwd]
    done = subprocess.run([qeln], input=b"STN\r\r", capture_output=True,
                          timeout=60, env=env, preexec_fn=into(path))
    lines = done.stdout.split(b"\r\n")
    assert done.returncode == status
    if path_row is not None:
        assert lines[1] == given[path_row].encode()
        assert b"Press any key to finish" in done.stdout
    else:
        assert lines[1] == b""  # the fatal report, after its line end
        assert lines[2].startswith(b"Path not found in line No line number")
