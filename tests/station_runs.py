"""Station files and whole runs for the end-to-end tests of the endings.

A station file of n made-up days, the day file and the stream log of the
same run ended with its key (the reference every stopped run is a prefix
of), and the checks that a stopped run left whole lines only.
"""
import os
import subprocess
import tempfile
import time

SITE_BLOCK = b"Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
PROMPT = b"Filename w/o ext. (.csv):    "
PRESS = b"Press any key to finish "
HEADER = ("  CalDate, DOY,    Rs,    Tx,    Tn,     U,    Td,   ETo,   ETr,"
          "    HS,    Rn,    Ho,   LEo,    Hr,   LEr")


def station(days):
    """A station file of `days` days whose values change from day to day."""
    return SITE_BLOCK + b"".join(
        b"%d/%d/98,%d,%d.%d,30,15,2,10\r\n"
        % (n % 12 + 1, n % 28 + 1, n % 365 + 1, 10 + n % 20, n % 10)
        for n in range(days))


def is_sanitized(binary):
    """Whether the binary was built with AddressSanitizer, whose own
    handlers of SIGSEGV, SIGBUS and SIGFPE and whose shadow memory change
    what the fault-signal and address-space tests can see."""
    with open(binary, "rb") as f:
        return b"__asan_init" in f.read()


class FinishedRun:
    """The run of `station` as STN.csv ended with its key, on a stream:
    its day file, its standard output, and how long it took. `status` is
    the exit status it must end with (a trapped error's number)."""

    def __init__(self, binary, station_bytes, status=0):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "STN.csv"), "wb") as f:
                f.write(station_bytes)
            start = time.monotonic()
            done = subprocess.run([binary], cwd=folder, input=b"STN\r\r",
                                  capture_output=True, timeout=300)
            self.seconds = time.monotonic() - start
            assert done.returncode == status, done.returncode
            self.log = done.stdout
            with open(os.path.join(folder, "STN.day"), "rb") as f:
                self.day_file = f.read()


def line_count(text):
    return text.count(b"\r\n")


def whole_line_faults(got, full, what="day file"):
    """Faults of a stopped run's file against the finished run's: it must be
    the finished file up to one of its line ends."""
    if got is None:
        return ["no %s" % what]
    if full[:len(got)] != got:
        return ["the %s (%d bytes) is not a prefix of the finished run's"
                % (what, len(got))]
    if got and not got.endswith(b"\r\n"):
        return ["the %s (%d bytes) ends inside a line: %r"
                % (what, len(got), got[-40:])]
    return []


def below_the_screen_faults(rows, cursor):
    """Faults of a terminal left by a run: the cursor must be shown in
    column 1 of a row below the one that holds the screen's row 25 (the
    header): the fresh line moved the screen up by one row, a message of
    the shell or of qeln on standard error by more."""
    header = HEADER[:80].rstrip()
    if header not in rows:
        return ["the header is gone from the screen: %r" % rows]
    header_row = 25 - rows[::-1].index(header)
    if cursor[0] != 1 or not cursor[2] or cursor[1] <= header_row:
        return ["the cursor (column, row, shown) is %r, the header on row %d"
                % (cursor, header_row)]
    return []


def read_file(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()
