"""`cmake --install` of the build folder puts the program, its manual page
and the examples under a prefix, and the installed program runs.

The build folder is the one that holds the binary under test. The examples
are installed in share/doc/qeln/examples and copied from there to a folder
of the user's own, as the manual says. The installed qeln runs the two
examples a new user meets first: it turns examples/STN.csv
into the 351-byte example day file, and the sample year examples/SAMPLE.csv
(which its script remakes byte for byte) into 365 day lines whose ETo, ETr
and HS are those of the program's rules to the day file's one decimal. The
installed page is the repository's qeln.1 and, where groff is present,
formats without a warning.
"""
import os
import pathlib
import shutil
import subprocess
import sys

import pytest

import validation_model as vm
import validation_run as vr
from conftest import SOURCE_DIR as SOURCE

STN_DAY = (
    b" STN,  40, -105.08,  1000,  2\r\n"
    b"  CalDate, DOY,   Rs,    Tx,    Tn,    U2,    Td,   ETo,   ETr,    HS,"
    b"    Rn,    Ho,   LEo,    Hr,   LEr\r\n"
    b"  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,   6.1,"
    b"  14.4,  -0.4,  14.8,  -4.6,  19.0\r\n"
    b"  6/30/98, 181,  26.3,  31.2,  14.6,   1.8,   9.4,   6.2,   8.0,   6.5,"
    b"  14.9,  -0.4,  15.3,  -4.6,  19.5\r\n")


@pytest.fixture(scope="module")
def prefix(qeln, tmp_path_factory):
    """The prefix into which the build folder of the binary is installed."""
    build = pathlib.Path(qeln).resolve().parent
    prefix = tmp_path_factory.mktemp("install") / "prefix"
    r = subprocess.run(["cmake", "--install", str(build), "--prefix",
                        str(prefix)], capture_output=True, text=True)
    assert r.returncode == 0, "cmake --install: " + r.stderr
    return prefix


def test_installed_binary_and_page(prefix):
    binary = prefix / "bin" / "qeln"
    page = prefix / "share" / "man" / "man1" / "qeln.1"
    assert os.access(binary, os.X_OK), "%s missing or not executable" % binary
    assert page.is_file(), "%s missing" % page
    assert page.read_bytes() == (SOURCE / "qeln.1").read_bytes(), \
        "installed page differs from qeln.1"
    if shutil.which("groff"):
        g = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z",
                            str(page)], capture_output=True, text=True)
        assert g.returncode == 0 and not g.stderr, "groff warns: " + g.stderr


EXAMPLES = ("STN.csv", "SAMPLE.csv", "make_sample_year.py")


def installed_examples(prefix):
    return prefix / "share" / "doc" / "qeln" / "examples"


def test_installed_examples_are_the_repository_s(prefix):
    folder = installed_examples(prefix)
    assert sorted(p.name for p in folder.iterdir()) == sorted(EXAMPLES)
    for name in EXAMPLES:
        assert (folder / name).read_bytes() == \
            (SOURCE / "examples" / name).read_bytes(), name
    assert os.access(folder / "make_sample_year.py", os.X_OK)


def test_installed_qeln_runs_the_example_station_file(prefix, tmp_path):
    work = tmp_path
    binary = prefix / "bin" / "qeln"
    shutil.copy(installed_examples(prefix) / "STN.csv", work)
    r = subprocess.run([str(binary)], cwd=work, input=b"STN\r\r",
                       capture_output=True, timeout=60)
    day = work / "STN.day"
    got = day.read_bytes() if day.exists() else b""
    assert r.returncode == 0 and got == STN_DAY, \
        "installed qeln: exit %d, day file %r" % (r.returncode, got)


def test_installed_qeln_runs_the_sample_year(prefix, tmp_path):
    work = tmp_path
    binary = prefix / "bin" / "qeln"
    sample = installed_examples(prefix) / "SAMPLE.csv"
    subprocess.run([sys.executable, str(installed_examples(prefix) /
                                        "make_sample_year.py"),
                    str(work / "SAMPLE.csv")], check=True)
    assert (work / "SAMPLE.csv").read_bytes() == sample.read_bytes(), \
        "make_sample_year.py no longer makes examples/SAMPLE.csv"
    proc, rows = vr.run_qeln(binary, work, "SAMPLE")
    assert proc.returncode == 0 and rows is not None and len(rows) == 365, \
        "SAMPLE: exit %d, %s day lines" % (
            proc.returncode, "no" if rows is None else len(rows))
    site = sample.read_text().splitlines()[0].split(",")
    for line, row in zip(sample.read_text().splitlines()[2:], rows):
        f = [float(v) for v in line.split(",")[1:]]
        inp = dict(zip(("doy", "rs", "tmax", "tmin", "u2", "tdew"), f),
                   lat=float(site[1]), elev=float(site[3]))
        mine = vm.day(inp, vm.OURS)
        for quantity, col in vm.QUANTITIES:
            got = float(row[vr.COLUMNS.index(col)])
            assert abs(got - mine[quantity]) <= 0.051, \
                "SAMPLE %s %s: %.1f, the program's rules give %.4f" % (
                    row[0], col, got, mine[quantity])
