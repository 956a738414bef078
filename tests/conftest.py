"""Shared set-up of the end-to-end tests: the binary under test.

The binary is $QELN_BINARY, or build/qeln of the source tree when that is
not set; `pytest tests -k NAME` runs the cases whose name holds NAME.
"""
import os
import pathlib

import pytest

SOURCE_DIR = pathlib.Path(__file__).resolve().parent.parent


def qeln_binary():
    """The absolute path of the qeln binary under test."""
    path = os.environ.get("QELN_BINARY") or str(SOURCE_DIR / "build" / "qeln")
    return os.path.abspath(path)


@pytest.fixture
def qeln():
    return qeln_binary()
