"""Runs qeln on every published worked example of validation.csv and holds
each published ETo, ETr and HS against the day file's value.

One station file per site (Greeley's ten days in one file); the inputs are
the rows' u2 (the 2 m wind) and tdew (the dew point whose saturation vapour
pressure is the published ea), with each row's date, DOY, latitude and
elevation. The tolerance of one value is derived per row in
validation_model.budget and shown term by term in docs/validation.md:
  - the effect of each rule in which qeln differs from the published
    procedure, computed with two double-precision models (the slope factor
    4099 against 4098, the Stefan-Boltzmann value 4.9e-9 against 4.901e-9
    (ASCE) or 4.903e-9 (FAO-56), the cloudiness factor bounded only above
    where the published procedure holds Rs/Rso to 0.3..1, the psychrometric
    constant (P / 2.45) x 0.00163 against 0.000665 P with 1 / 2.45 against
    0.408, 273.15 against 273.16 K; the monthly example's soil heat flux,
    which qeln takes as 0), each counted by its magnitude;
  - the transcription of ea as a dew point (recomputing ea from tdew);
  - the inputs as tabulated: half a unit of each published input's last
    digit (Rs, Tx, Tn, the measured wind, ea), through the sensitivity of
    the published procedure;
  - half a unit of the published value's last digit;
  - 0.05 for the day file's one decimal, and 0.001 for single precision.
The published-procedure model must itself reproduce each published value
within the last three terms (a check on the model, not on qeln), and the
day file must be within 0.051 of qeln's own rules in double precision.
"""
import pytest

import validation_model as vm
import validation_run as vr
from conftest import assert_no_faults, rows

EXAMPLES = vm.load_examples(vr.data_folder() / "validation.csv")


def check(row, fields, failures):
    inp = vm.example_inputs(row)
    for quantity, col in vm.QUANTITIES:
        if not row[quantity + "_pub"]:
            continue
        published = float(row[quantity + "_pub"])
        ours = float(fields[vr.COLUMNS.index(col)])
        terms, bounds = vm.budget(row, quantity)
        tol = vm.tolerance(row, quantity)
        mine = vm.day(inp, vm.OURS)[quantity]
        theirs = vm.day(inp, vm.published_rules(row), float(row["ea_pub"]))
        label = "%s %s" % (row["case"], col)
        print("%-40s published %-6s ours %5.1f diff %+.3f tolerance %.3f" %
              (label, row[quantity + "_pub"], ours, ours - published, tol))
        if abs(ours - published) > tol:
            failures.append("%s: ours %.1f, published %s, tolerance %.3f" %
                            (label, ours, row[quantity + "_pub"], tol))
        if abs(ours - mine) > 0.051:
            failures.append("%s: ours %.1f, our rules give %.4f" %
                            (label, ours, mine))
        model_bound = bounds["inputs as tabulated"] + bounds["published rounding"]
        if abs(theirs[quantity] - published) > model_bound:
            failures.append("%s: the published procedure gives %.4f, not "
                            "within %.4f of %s" % (label, theirs[quantity],
                                                   model_bound, published))


@pytest.fixture(scope="module")
def day_lines(qeln, tmp_path_factory):
    """Each worked example's day line, from one run per site."""
    return vr.run_examples(qeln, tmp_path_factory.mktemp("validation"),
                           EXAMPLES)


@pytest.mark.parametrize("row", rows([(r,) for r in EXAMPLES],
                                     name=lambda row: row[0]["case"]))
def test_example(row, day_lines):
    fields = day_lines[row["case"]]
    assert fields is not None, "no day line"
    failures = []
    check(row, fields, failures)
    assert_no_faults(failures)
