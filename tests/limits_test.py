"""Runs at the system's limits: an address space too small for the run's
storage, and a current folder whose path is longer than the system takes.

Storage exhausted is error 14 "Out of string space", handled as any other
error: the fatal report before the daily loop, the trap in it; never an
abort. A current folder longer than PATH_MAX is shown from $PWD when that
names it (the same device and inode); otherwise it is error 76 "Path not
found".
"""
import os
import resource
import shutil
import subprocess
import tempfile

import pytest

from station_runs import is_sanitized, read_file, station

STATION = station(2)
OUT_OF_STRING_SPACE = b"Out of string space"


def address_space(limit):
    def set_limit():
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    return set_limit


def test_too_small_an_address_space_is_error_14(qeln):
    """Address-space limits from one where the program cannot even be
    loaded to one where it runs through: every run that starts ends with
    the day file complete or with error 14, never by a signal (not even
    where no room is left to throw the failure)."""
    if is_sanitized(qeln):
        pytest.skip("the sanitizers' shadow memory needs a large address space")
    outcomes = []
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "STN.csv"), "wb") as f:
            f.write(STATION)
        # Finely where the run starts to find room (an abort there is only
        # a few kilobytes wide), then coarsely.
        limits = list(range(2048, 12288, 8)) + list(range(12288, 32768, 256))
        for limit_kb in limits:
            day_path = os.path.join(folder, "STN.day")
            if os.path.exists(day_path):
                os.unlink(day_path)
            done = subprocess.run([qeln], cwd=folder, input=b"STN\r\r",
                                  capture_output=True, timeout=60,
                                  preexec_fn=address_space(limit_kb * 1024))
            if (b"error while loading shared libraries" in done.stderr or
                    (done.returncode == 127 and done.stderr in (
                        b"out of memory\n",
                        b"cannot allocate TLS data structures for initial"
                        b" thread\n"))):
                continue  # the loader found no room: not the program's doing
            what = "limit %d KB: status %d" % (limit_kb, done.returncode)
            assert done.returncode >= 0, what + ", ended by a signal"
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
