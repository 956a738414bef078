"""`cmake --install` of the build folder puts the program and its manual
page under a prefix, and the installed program runs.

The build folder is the one that holds the binary given as argv[1]. The
installed qeln turns examples/STN.csv into the 351-byte example day file;
the installed page is the repository's qeln.1 and, where groff is present,
formats without a warning.
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

SOURCE = pathlib.Path(os.environ.get("QELN_SOURCE_DIR",
                                     pathlib.Path(__file__).resolve().parents[1]))

STN_DAY = (
    b" STN,  40, -105.08,  1000,  2\r\n"
    b"  CalDate, DOY,   Rs,    Tx,    Tn,    U2,    Td,   ETo,   ETr,    HS,"
    b"    Rn,    Ho,   LEo,    Hr,   LEr\r\n"
    b"  6/29/98, 180,  25.0,  30.0,  15.0,   2.0,  10.0,   6.0,   7.8,   6.1,"
    b"  14.4,  -0.4,  14.8,  -4.6,  19.0\r\n"
    b"  6/30/98, 181,  26.3,  31.2,  14.6,   1.8,   9.4,   6.2,   8.0,   6.5,"
    b"  14.9,  -0.4,  15.3,  -4.6,  19.5\r\n")


def fail(message):
    print("FAIL", message)
    sys.exit(1)


def main():
    build = pathlib.Path(sys.argv[1]).resolve().parent
    with tempfile.TemporaryDirectory() as tmp:
        prefix = pathlib.Path(tmp) / "prefix"
        r = subprocess.run(["cmake", "--install", str(build), "--prefix",
                            str(prefix)], capture_output=True, text=True)
        if r.returncode != 0:
            fail("cmake --install: " + r.stderr)
        binary = prefix / "bin" / "qeln"
        page = prefix / "share" / "man" / "man1" / "qeln.1"
        if not os.access(binary, os.X_OK):
            fail("%s missing or not executable" % binary)
        if not page.is_file():
            fail("%s missing" % page)
        if page.read_bytes() != (SOURCE / "qeln.1").read_bytes():
            fail("installed page differs from qeln.1")
        if shutil.which("groff"):
            g = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z",
                                str(page)], capture_output=True, text=True)
            if g.returncode != 0 or g.stderr:
                fail("groff warns: " + g.stderr)
        work = pathlib.Path(tmp) / "work"
        work.mkdir()
        shutil.copy(SOURCE / "examples" / "STN.csv", work)
        r = subprocess.run([str(binary)], cwd=work, input=b"STN\r\r",
                           capture_output=True, timeout=60)
        day = work / "STN.day"
        got = day.read_bytes() if day.exists() else b""
        if r.returncode != 0 or got != STN_DAY:
            fail("installed qeln: exit %d, day file %r" % (r.returncode, got))
    print("installed bin/qeln and share/man/man1/qeln.1; the example runs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
