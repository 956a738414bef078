"""Holds qeln's daily ETo and ETr on two real station records against the
values others published for the same days.

The records come from tests/data and are copied into a temporary
folder for the run (never into the repository):
  azmet-maricopa.csv, 6,575 days, against pyfao56's ASCE standardized ETo
    and ETr (2 decimals), computed from the same inputs with the 3 m wind;
  agrimet-fallon-2015.csv, 365 days, against AgriMet's own ETOS and ETRS
    (0.01 in, so steps of 0.254 mm, written in mm to 2 decimals).

Tolerance of one day, |ours - published| <= the sum of
  0.05 + 0.001   the day file's one decimal (and single against double);
  resolution     half a unit of the published value: pyfao56 0.005,
                 AgriMet 0.127 + 0.005;
  our rules      |ours_model - published_model| for that day
                 (validation_model.py): the slope factor 4099, sigma
                 4.9e-9, gamma (P / 2.45) x 0.00163, 273.15 K and above all
                 the cloudiness factor bounded above only: the published
                 procedure holds Rs/Rso at 0.3 or more, which on dark days
                 is worth up to 0.36 mm;
  transcription  the station file's inputs are conversions written to 0.01
                 (Rs and U; AgriMet's temperatures too): per input,
                 |ET(x + 0.005) - ET(x)| by the published procedure;
  AgriMet        its published values scatter about the standardized daily
                 equation on its own daily inputs by up to 0.08 mm (ETo)
                 and 0.25 mm (ETr) beyond the terms above: AgriMet computes
                 from its unrounded station record. This bound is a
                 property of the reference, measured with the model, not
                 of qeln.
Besides, every day's value must be within 0.05 + 0.001 of ours_model (the
program follows its own rules), and the RMSE against the published values
may not exceed sqrt(RMSE(ours_model)^2 + 0.1^2 / 12) + 0.005: the model's
RMSE with the spread of a one-decimal rounding added.
"""
import dataclasses
import math
import shutil

import pytest

import validation_model as vm
import validation_run as vr
from conftest import assert_no_faults, rows

ROUNDING = 0.05 + 0.001


@dataclasses.dataclass
class Record:
    station: str
    published: str
    base_name: str
    lat: float
    elev: float
    resolution: float             # half a unit of the published values
    transcribed: tuple            # inputs written to 0.01 by the conversion
    scatter: dict                 # reference's own scatter, by quantity


RECORDS = (
    Record("azmet-maricopa.csv", "azmet-maricopa-pyfao56-etref.csv",
           "maricopa", 33.069, 361, 0.005, ("rs", "u2"),
           {"eto": 0.0, "etr": 0.0}),
    Record("agrimet-fallon-2015.csv", "agrimet-fallon-2015-published-et.csv",
           "fallon", 39.4575, 1208.5, 0.127 + 0.005,
           ("rs", "u2", "tmax", "tmin", "tdew"), {"eto": 0.08, "etr": 0.25}),
)


def read_inputs(path, rec):
    lines = path.read_text().splitlines()[2:]
    keys = ("doy", "rs", "tmax", "tmin", "u2", "tdew")
    days = []
    for ln in lines:
        f = ln.split(",")
        d = {k: float(v) for k, v in zip(keys, f[1:])}
        d.update(date=f[0], lat=rec.lat, elev=rec.elev)
        days.append(d)
    return days


def read_published(path):
    lines = path.read_text().splitlines()[1:]
    return [(float(f[2]), float(f[3])) for f in (ln.split(",") for ln in lines)]


def transcription(inp, quantity, names):
    base = vm.day(inp, vm.PUBLISHED_ASCE)[quantity]
    return sum(abs(vm.day(dict(inp, **{n: inp[n] + 0.005}),
                          vm.PUBLISHED_ASCE)[quantity] - base) for n in names)


def rmse(xs):
    return math.sqrt(sum(x * x for x in xs) / len(xs))


def compare_record(binary, rec, folder):
    """Runs one record; returns its failures and, per column, the figures
    (RMSE of ours and of our rules' model, the bound, the largest
    difference and the largest share of a day's tolerance)."""
    data = vr.data_folder()
    shutil.copy(data / rec.station, folder / (rec.base_name + ".csv"))
    proc, rows = vr.run_qeln(binary, folder, rec.base_name)
    if proc.returncode != 0 or rows is None:
        return ["%s: exit %d, day file %s" % (
            rec.base_name, proc.returncode,
            "missing" if rows is None else "read")], {}
    inputs = read_inputs(data / rec.station, rec)
    published = read_published(data / rec.published)
    if not len(rows) == len(inputs) == len(published):
        return ["%s: %d day lines for %d days" % (
            rec.base_name, len(rows), len(inputs))], {}
    failures, figures = [], {}
    for qi, (quantity, col) in enumerate((("eto", "ETo"), ("etr", "ETr"))):
        ours = vr.column(rows, col)
        model_err, ours_err, worst = [], [], 0.0
        for inp, got, pub in zip(inputs, ours, published):
            mine = vm.day(inp, vm.OURS)[quantity]
            theirs = vm.day(inp, vm.PUBLISHED_ASCE)[quantity]
            tol = (ROUNDING + rec.resolution + abs(mine - theirs) +
                   transcription(inp, quantity, rec.transcribed) +
                   rec.scatter[quantity])
            worst = max(worst, abs(got - pub[qi]) / tol)
            if abs(got - pub[qi]) > tol:
                failures.append("%s %s %s: ours %.1f, published %.2f, "
                                "tolerance %.3f" % (rec.base_name, inp["date"],
                                                    col, got, pub[qi], tol))
            if abs(got - mine) > ROUNDING:
                failures.append("%s %s %s: ours %.1f, our rules give %.4f" %
                                (rec.base_name, inp["date"], col, got, mine))
            model_err.append(mine - pub[qi])
            ours_err.append(got - pub[qi])
        f = dict(days=len(ours), rmse=rmse(ours_err), model=rmse(model_err),
                 bound=math.sqrt(rmse(model_err) ** 2 + 0.01 / 12) + 0.005,
                 largest=max(map(abs, ours_err)), share=worst)
        figures[col] = f
        if f["rmse"] > f["bound"]:
            failures.append("%s %s: RMSE %.4f above %.4f" %
                            (rec.base_name, col, f["rmse"], f["bound"]))
    return failures, figures


@pytest.mark.parametrize("rec", rows([(r,) for r in RECORDS],
                                      name=lambda row: row[0].base_name))
def test_record(qeln, rec, tmp_path):
    found, figures = compare_record(qeln, rec, tmp_path)
    for col, f in figures.items():
        print("%s %s: RMSE %.4f (model %.4f, bound %.4f), largest "
              "difference %.3f, largest share of a tolerance %.2f" %
              (rec.base_name, col, f["rmse"], f["model"], f["bound"],
               f["largest"], f["share"]))
    assert_no_faults(found)
