#!/usr/bin/env python3
"""Writes docs/validation.md from the real binary's output.

    python3 tests/make_validation_doc.py build/qeln

runs qeln on every published worked example of validation.csv and on the
two real records (tests/data in the
repository), and writes the tables: for each example the inputs, the
published value, qeln's day-file value, the difference and what it is
made of. The difference splits exactly into three parts: qeln's rules
(its own double-precision model minus the published procedure's, by rule),
the published value against the published procedure (the inputs as
tabulated and the value's own rounding) and the day file's one decimal.
"""
import pathlib
import sys
import tempfile

import real_records_test as rr
import validation_model as vm
import validation_run as vr

SHORT = {"slope 4099": "4099", "sigma 4.9e-9": "σ",
         "Fcd bounded above only": "Fcd", "gamma and lambda": "γ, λ",
         "273.15 K": "273.15 K", "no soil heat flux": "G = 0"}

HEAD = """# Validation against published values

This page is made by `tests/make_validation_doc.py` from the output of the
real program; remake it with

    python3 tests/make_validation_doc.py build/qeln

The same comparisons, with the same tolerances, are the tests
`tests/validation_test.py` and `tests/real_records_test.py`.

## qeln's rules and the published procedure

qeln follows the daily procedure of FAO-56 and of the ASCE-EWRI (2005)
standardized equation, with these rules of its own:

| Rule | qeln | Published |
|---|---|---|
| slope of the vapour pressure curve | 4099 e°(T) / (T + 237.3)² | 4098 (FAO-56), 2503 exp(…) / (T + 237.3)² (ASCE) |
| Stefan–Boltzmann constant σ | 4.9 × 10⁻⁹ | 4.903 × 10⁻⁹ (FAO-56), 4.901 × 10⁻⁹ (ASCE) |
| cloudiness factor Fcd = 1.35 Rs/Rso − 0.35 | at most 1, no lower bound | Rs/Rso held to 0.3 … 1 |
| psychrometric constant γ, latent heat λ | (P / 2.45) × 0.00163; 1 / 2.45 | 0.000665 P; 0.408 |
| kelvin in the long-wave term | T + 273.15 | T + 273.16 |
| soil heat flux G | 0 | 0 for daily steps; the monthly example has 0.14 MJ m⁻² d⁻¹ |
| humidity | the dew point Td: ea = e°(Td) | ea as published |
| result | single precision, one decimal in the day file | as published |

`tests/validation_model.py` holds two independent double-precision models,
one of each procedure, with every rule above as a switch. The effect of a
rule on one day is the difference between the published model with that
one rule changed to qeln's and the published model.

## How the tolerance of one value is made

For every published value the test allows the sum of

- the magnitude of the effect of each of qeln's rules (the second table
  below, each counted by its magnitude);
- `ea as Td`: ea recomputed from the dew point written for it (the
  published ea is turned into a dew point of four decimals);
- `inputs`: half a unit of the last digit of each published input (Rs, Tx,
  Tn, the measured wind, ea), taken through the published procedure's
  sensitivity to it: the published value was computed from unrounded
  inputs;
- `rounding`: half a unit of the last digit of the published value
  (values written without a trailing zero, such as 7.5, count as one
  decimal);
- 0.05 for the one decimal of the day file and 0.001 for single precision
  against the double-precision model.

The test also holds that the published procedure's model gives each
published value within `inputs` + `rounding` (a check on the model), and
that the day file is within 0.051 of qeln's own rules in double precision.

In the first table, the difference (qeln − published) splits exactly into
three parts, given under *Why*: the day file's one decimal (the day file −
qeln's model), the published procedure against the published value (the
published model − the published value, within `inputs` + `rounding`) and
qeln's rules (qeln's model − the published model: the sum of the effects
in the second table, to a few 0.0001 mm).

"""


def fmt(v, digits=3):
    return ("%+." + str(digits) + "f") % v


RULES = ("slope 4099", "sigma 4.9e-9", "Fcd bounded above only",
         "gamma and lambda", "273.15 K", "no soil heat flux")


def why(terms, bounds, rules, model_gap, decimal):
    """The difference in words: its three parts, largest rules first."""
    big = sorted((k for k in RULES if k in terms and abs(terms[k]) >= 5e-4),
                 key=lambda k: -abs(terms[k]))
    named = ", ".join("%s %s" % (SHORT[k], fmt(terms[k])) for k in big)
    return ("one decimal %s; published procedure − published value %s "
            "(inputs ±%.3f, rounding ±%.3f); qeln's rules %s%s" %
            (fmt(decimal), fmt(model_gap), bounds["inputs as tabulated"],
             bounds["published rounding"], fmt(rules),
             " (%s)" % named if named else ""))


def example_rows(binary):
    rows = vm.load_examples(vr.data_folder() / "validation.csv")
    with tempfile.TemporaryDirectory() as folder:
        results = vr.run_examples(binary, folder, rows)
    table = ["## Every published worked example", "",
             "Inputs as written into the station file (u2 is the wind at "
             "2 m, Td the dew point of the published ea); values in mm d⁻¹.",
             "", "| Example | Date, DOY | Lat, elev | Rs, Tx, Tn, u2, Td | "
             "Value | Published | qeln | Difference | Tolerance | Why |",
             "|" + "---|" * 10]
    effects = ["## Effect of each of qeln's rules", "",
               "qeln's model with one rule changed back, against the "
               "published model, in mm d⁻¹ (4 decimals):", "",
               "| Example | Value | 4099 | σ | Fcd | γ, λ | 273.15 K | G = 0 "
               "| ea as Td | All (qeln − published model) |",
               "|" + "---|" * 10]
    for row in rows:
        fields = results[row["case"]]
        inp = vm.example_inputs(row)
        for quantity, col in vm.QUANTITIES:
            if not row[quantity + "_pub"]:
                continue
            published = float(row[quantity + "_pub"])
            terms, bounds = vm.budget(row, quantity)
            mine = vm.day(inp, vm.OURS)[quantity]
            theirs = vm.day(inp, vm.published_rules(row),
                            float(row["ea_pub"]))[quantity]
            ours = (float(fields[vr.COLUMNS.index(col)])
                    if fields else float("nan"))
            table.append("| " + " | ".join([
                row["case"], "%s, %s" % (row["date"], row["doy"]),
                "%s, %s m" % (row["lat"], row["elev"]),
                ", ".join(row[k] for k in ("rs", "tmax", "tmin", "u2", "tdew")),
                col, row[quantity + "_pub"], "%.1f" % ours,
                fmt(ours - published, 2), "%.3f" % vm.tolerance(row, quantity),
                why(terms, bounds, mine - theirs, theirs - published,
                    ours - mine)]) + " |")
            effects.append("| " + " | ".join(
                [row["case"], col] +
                [fmt(terms[k], 4) if k in terms else "" for k in RULES] +
                [fmt(terms["ea as a dew point"], 4), fmt(mine - theirs, 4)]) +
                " |")
    notes = [
        "",
        "Sources (from validation.csv): ASCE-EWRI (2005) Appendix C, the",
        "daily example for Greeley, Colorado (ten days of July 2000; wind",
        "measured at 3 m and brought to 2 m by 4.87 / ln(67.8 z − 5.42));",
        "FAO-56 examples 18 (Brussels, a daily ETo), 17 (Bangkok, a monthly",
        "ETo that includes G = 0.14 MJ m⁻² d⁻¹, so qeln's G = 0 gives about",
        "0.04 mm more) and 20 (Lyon, Hargreaves–Samani only); and a",
        "regression value of the refet library for Fallon, Nevada, 1 July",
        "2015 (ETr only; a peer's value, not a publication).",
        ""]
    return table + notes + effects + [""]


def record_rows(binary):
    out = ["## Real station records", "",
           "Each day's ETo and ETr from the day file against the values "
           "published for the same days. The records are AZMET Maricopa, "
           "Arizona, 2003–2020, against pyfao56's ASCE standardized values "
           "(computed with the 3 m wind, written to 0.01 mm), and AgriMet "
           "Fallon, Nevada, 2015, against AgriMet's own ETOS and ETRS "
           "(0.01 in = 0.254 mm, written in mm). One day may differ by the "
           "sum of:", "",
           "- 0.05 + 0.001 for the day file's one decimal and single "
           "precision;",
           "- half a unit of the published value: 0.005 (pyfao56), "
           "0.127 + 0.005 (AgriMet);",
           "- the effect of qeln's rules on that day, |qeln's model − the "
           "published model|: a few 0.001 mm on most days, up to 0.36 mm on "
           "dark days, where the published procedure holds Rs/Rso at 0.3 "
           "and qeln's cloudiness factor has no lower bound;",
           "- the transcription of the inputs: Rs and U (and AgriMet's "
           "converted temperatures and dew point) are written to 0.01, and "
           "for each the published procedure's change over 0.005 is added;",
           "- for AgriMet only, 0.08 mm (ETo) and 0.25 mm (ETr): the largest "
           "departure of its published values from the standardized daily "
           "equation on the same daily inputs beyond the terms above, a "
           "property of the reference (AgriMet computes from its own "
           "unrounded station record), measured with the model and not with "
           "qeln.", "",
           "Every day must also be within 0.051 of qeln's own rules in double "
           "precision, and the RMSE may not exceed √(RMSE of qeln's rules² + "
           "0.1²/12) + 0.005, the spread that the one decimal adds.", "",
           "| Record | Days | Published by | Value | RMSE qeln | RMSE of qeln's "
           "rules (double) | RMSE bound | Largest difference | Largest share "
           "of a day's tolerance |", "|" + "---|" * 9]
    who = {"maricopa": "pyfao56 (ASCE, 0.01 mm)",
           "fallon": "AgriMet ETOS, ETRS (0.01 in)"}
    with tempfile.TemporaryDirectory() as tmp:
        for rec in rr.RECORDS:
            folder = pathlib.Path(tmp) / rec.base_name
            folder.mkdir()
            failures, figures = rr.compare_record(binary, rec, folder)
            for col, f in figures.items():
                out.append("| %s | %d | %s | %s | %.3f | %.3f | %.3f | %.2f | "
                           "%.2f |" % (rec.station, f["days"],
                                       who[rec.base_name], col, f["rmse"],
                                       f["model"], f["bound"], f["largest"],
                                       f["share"]))
            if failures:
                out.append("")
                out.append("%s: %d days outside their tolerance." %
                           (rec.station, len(failures)))
    out += [
        "",
        "The one-decimal rounding of the day file adds about 0.1 / √12 ≈ "
        "0.029 mm d⁻¹ in quadrature to the RMSE of qeln's rules. Against "
        "pyfao56 the largest differences (up to 0.36 mm d⁻¹) fall on dark "
        "days, where pyfao56 holds Rs/Rso at 0.3 and qeln's cloudiness "
        "factor goes below zero. AgriMet publishes to 0.01 in (0.254 mm) and "
        "computes from its own unrounded station record; its values scatter "
        "about the standardized daily equation on the same daily inputs by "
        "up to 0.08 mm d⁻¹ (ETo) and 0.25 mm d⁻¹ (ETr) beyond that "
        "resolution, which the tolerance allows as a property of the "
        "reference.", ""]
    return out


def main():
    binary = pathlib.Path(sys.argv[1]).resolve()
    text = HEAD + "\n".join(example_rows(binary) + record_rows(binary))
    doc = pathlib.Path(__file__).resolve().parents[1] / "docs" / "validation.md"
    doc.write_text(text)
    print("wrote", doc)


if __name__ == "__main__":
    main()
