"""Shared set-up of the end-to-end tests: the binary under test and the
names of table rows.

The binary is $QELN_BINARY, or build/qeln of the source tree when that is
not set; `pytest tests -k NAME` runs the cases whose name holds NAME.
"""
import os
import pathlib
import re

import pytest

SOURCE_DIR = pathlib.Path(__file__).resolve().parent.parent


def qeln_binary():
    """The absolute path of the qeln binary under test."""
    path = os.environ.get("QELN_BINARY") or str(SOURCE_DIR / "build" / "qeln")
    return os.path.abspath(path)


@pytest.fixture(scope="session")
def qeln():
    return qeln_binary()


def case_id(name):
    """A row's name as a test id that `-k` takes as one word: its letters
    and digits, each other run of characters an underscore."""
    return re.sub(r"[^0-9A-Za-z]+", "_", name).strip("_")


def rows(table, name=lambda row: row[0]):
    """The rows of a table of cases as parameters named after each row
    (by default after its first item)."""
    return [pytest.param(*row, id=case_id(name(row))) for row in table]


def assert_no_faults(faults, limit=40):
    """Fails with every fault found, one a line (the first `limit`)."""
    shown = faults[:limit]
    if len(faults) > limit:
        shown.append("... %d faults in all" % len(faults))
    assert not faults, "\n".join(shown)
