"""The include rule of docs/architecture.md, read from the sources alone.

Each folder under src/ may include its own headers and those of the folders
the rule names for it; a unit test (*_test.cc) may include what its folder
may, and src/testing/ as well. GoogleTest is included by unit tests only,
and every header outside src/testing/ is used by the program itself.
"""
import pathlib
import re

from conftest import SOURCE_DIR

SRC = SOURCE_DIR / "src"

# Folder -> the other folders of src/ whose headers it may include.
MAY_INCLUDE = {
    "errors": set(),
    "io": set(),
    "model": {"errors"},
    "files": {"errors", "io"},
    "format": {"errors"},
    "console": {"errors", "io"},
    "check": {"errors", "model", "files"},
    "import": {"errors", "model", "files", "check"},
    "driver": {"errors", "io", "model", "files", "format", "console", "check",
               "import"},
    "testing": {"errors", "io", "model", "files", "format", "console",
                "check", "import"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def sources():
    return sorted(p for p in SRC.rglob("*") if p.suffix in (".cc", ".h"))


def includes(path):
    """(kind, name) of each include of `path`: kind is '"' or '<'."""
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def is_test(path):
    return path.name.endswith("_test.cc")


def allowed(path):
    folder = path.relative_to(SRC).parts[0]
    allowed = MAY_INCLUDE[folder] | {folder}
    if is_test(path):
        allowed |= {"testing"}
    return allowed


def test_every_folder_of_src_has_a_rule():
    folders = {p.name for p in SRC.iterdir() if p.is_dir()}
    assert folders == set(MAY_INCLUDE), "add the folder to the include rule"


def test_includes_follow_the_rule():
    broken = []
    for path in sources():
        for kind, name in includes(path):
            if kind != '"':
                continue
            parts = pathlib.PurePosixPath(name).parts
            if len(parts) < 2 or parts[0] not in MAY_INCLUDE:
                broken.append(f"{path.relative_to(SOURCE_DIR)}: {name} "
                              "is not a header of a folder of src/")
            elif parts[0] not in allowed(path):
                broken.append(f"{path.relative_to(SOURCE_DIR)}: {name}")
    assert not broken, "includes against the rule:\n" + "\n".join(broken)


def test_googletest_only_in_unit_tests():
    broken = [str(p.relative_to(SOURCE_DIR)) for p in sources()
              if not is_test(p)
              and any(name.startswith("gtest/") or name.startswith("gmock/")
                      for _, name in includes(p))]
    assert not broken, "GoogleTest outside the unit tests: " + ", ".join(broken)


def test_every_header_outside_testing_is_used_by_the_program():
    product = [p for p in sources()
               if not is_test(p) and p.relative_to(SRC).parts[0] != "testing"]
    used = {name for p in product for kind, name in includes(p) if kind == '"'}
    unused = [str(p.relative_to(SRC)) for p in product
              if p.suffix == ".h" and str(p.relative_to(SRC)) not in used]
    assert not unused, ("headers only tests use (move them to src/testing/): "
                        + ", ".join(unused))
