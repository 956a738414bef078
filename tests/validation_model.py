"""Two double-precision models of daily reference evapotranspiration.

`ours` follows qeln's own rules (slope factor 4099, Stefan-Boltzmann
4.9e-9, the cloudiness factor bounded above only, no soil heat flux,
Lambda 2.45 with the psychrometric constant (P / 2.45) x 0.00163, 273.15 K
in the long-wave term and 273 in the aerodynamic term, the sunset angle
pi/2 whenever |tan(lat) tan(decl)| >= 1). `published` is the ASCE-EWRI
(2005) standardized daily procedure, or FAO-56 with its few differences
(sigma 4.903e-9 in place of 4.901e-9). Each rule that differs is a switch
of `Rules`, so the effect of one rule on one day is the difference of two
runs. The tests use the models to derive their tolerances; the program's
own numbers always come from its day file.
"""
import csv
import dataclasses
import math
import re


@dataclasses.dataclass(frozen=True)
class Rules:
    slope_factor: float = 4098.0       # 4098 x 0.6108 = 2503 in ASCE
    sigma: float = 4.901e-9            # MJ K^-4 m^-2 d^-1 (ASCE; FAO-56 4.903)
    ratio_floor: bool = True           # Rs/Rso bounded to 0.3..1
    gamma_coef: float = 0.000665       # gamma = coef x P
    inv_lambda: float = 0.408          # 1 / lambda in the radiation term
    lambda_hs: float = 1 / 0.408       # Hargreaves-Samani: Ra in mm d^-1
    kelvin_rnl: float = 273.16
    soil_heat: float = 0.0             # G, MJ m^-2 d^-1
    sunset_clamp_polar: bool = False   # qeln: pi/2 on polar days and nights


PUBLISHED_ASCE = Rules()
PUBLISHED_FAO56 = Rules(sigma=4.903e-9)
OURS = Rules(slope_factor=4099.0, sigma=4.9e-9, ratio_floor=False,
             gamma_coef=0.00163 / 2.45, inv_lambda=1 / 2.45, lambda_hs=2.45,
             kelvin_rnl=273.15, soil_heat=0.0, sunset_clamp_polar=True)


def sat_vp(t):
    """Saturation vapour pressure, kPa, at t in deg C."""
    return 0.6108 * math.exp(17.27 * t / (t + 237.3))


def log_law_factor(z):
    """Factor from the wind speed at z metres to the one at 2 m."""
    return 4.87 / math.log(67.8 * z - 5.42)


def extraterrestrial(doy, lat_deg, rules):
    """Ra, MJ m^-2 d^-1."""
    phi = math.radians(lat_deg)
    dr = 1 + 0.033 * math.cos(2 * math.pi * doy / 365)
    decl = 0.409 * math.sin(2 * math.pi * doy / 365 - 1.39)
    x = -math.tan(phi) * math.tan(decl)
    if abs(x) >= 1:
        ws = math.pi / 2 if rules.sunset_clamp_polar else (
            0.0 if x > 0 else math.pi)
    else:
        ws = math.acos(x)
    g = ws * math.sin(phi) * math.sin(decl) + (
        math.cos(phi) * math.cos(decl) * math.sin(ws))
    return 24 * 60 / math.pi * 0.082 * dr * g


def day(inp, rules, ea=None):
    """All quantities of one day as a dict.

    inp has doy, lat, elev, rs, tmax, tmin, u2, tdew; ea, when given,
    replaces the saturation vapour pressure at the dew point."""
    tx, tn, u2 = inp["tmax"], inp["tmin"], inp["u2"]
    p = 101.3 * ((293 - 0.0065 * inp["elev"]) / 293) ** 5.26
    ra = extraterrestrial(inp["doy"], inp["lat"], rules)
    rso = (0.75 + 2e-5 * inp["elev"]) * ra
    ratio = inp["rs"] / rso
    if rules.ratio_floor:
        ratio = min(max(ratio, 0.3), 1.0)
    fcd = min(1.35 * ratio - 0.35, 1.0)
    tmean = (tx + tn) / 2
    es = (sat_vp(tx) + sat_vp(tn)) / 2
    if ea is None:
        ea = sat_vp(inp["tdew"])
    rnl = rules.sigma * ((tx + rules.kelvin_rnl) ** 4 +
                         (tn + rules.kelvin_rnl) ** 4) / 2 * (
        0.34 - 0.14 * math.sqrt(ea)) * fcd
    rn = 0.77 * inp["rs"] - rnl
    delta = rules.slope_factor * sat_vp(tmean) / (tmean + 237.3) ** 2
    gamma = rules.gamma_coef * p
    out = dict(p=p, ra=ra, rso=rso, fcd=fcd, ea=ea, es=es, rnl=rnl, rn=rn,
               delta=delta, gamma=gamma)
    for name, cn, cd in (("eto", 900, 0.34), ("etr", 1600, 0.38)):
        den = delta + gamma * (1 + cd * u2)
        out[name] = (rules.inv_lambda * delta * (rn - rules.soil_heat) +
                     gamma * cn / (tmean + 273) * u2 * (es - ea)) / den
    out["hs"] = (0.0023 * (tmean + 17.8) * math.sqrt(max(tx - tn, 0.0)) *
                 ra / rules.lambda_hs)
    return out


# The rules in which qeln differs from the published procedure, each as the
# change that turns the published rules into ours, in the order the effects
# are listed in docs/validation.md.
EFFECTS = (
    ("slope 4099", dict(slope_factor=4099.0)),
    ("sigma 4.9e-9", dict(sigma=4.9e-9)),
    ("Fcd bounded above only", dict(ratio_floor=False)),
    ("gamma and lambda", dict(gamma_coef=0.00163 / 2.45, inv_lambda=1 / 2.45,
                              lambda_hs=2.45)),
    ("273.15 K", dict(kelvin_rnl=273.15)),
)


def effects(inp, published, quantity, ea=None):
    """Per rule: ET with that one rule of ours minus ET by the published
    rules (mm d^-1). The rules are near-linear in effect, so the sum is the
    whole difference to a few 1e-4 mm."""
    base = day(inp, published, ea)[quantity]
    return {name: day(inp, dataclasses.replace(published, **change),
                      ea)[quantity] - base
            for name, change in EFFECTS}


# The published worked examples (validation.csv) ---------------------------

INPUTS = ("doy", "lat", "elev", "rs", "tmax", "tmin", "u2", "tdew")
QUANTITIES = (("eto", "ETo"), ("etr", "ETr"), ("hs", "HS"))


def half_unit(text):
    """Half a unit in the last written digit of a number ("5.71": 0.005)."""
    text = text.strip()
    return 0.5 * 10.0 ** -(len(text.split(".", 1)[1]) if "." in text else 0)


def load_examples(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def example_inputs(row):
    return {k: float(row[k]) for k in INPUTS}


def published_rules(row):
    """FAO-56 examples use sigma 4.903e-9, the others ASCE's 4.901e-9; a
    published soil heat flux (the monthly example) is kept."""
    rules = PUBLISHED_FAO56 if row["case"].startswith("fao56") else (
        PUBLISHED_ASCE)
    g = re.search(r"\bG=([0-9.]+)", row["notes"])
    return dataclasses.replace(rules, soil_heat=float(g.group(1)) if g else 0.0)


def _sensitivity(inp, rules, quantity, name, step, ea=None):
    base = day(inp, rules, ea)[quantity]
    if name == "ea":
        return abs(day(inp, rules, ea + step)[quantity] - base)
    return abs(day(dict(inp, **{name: inp[name] + step}), rules, ea)[quantity]
               - base)


def budget(row, quantity):
    """The terms that may part qeln's value of one published example from
    the published one, in mm d^-1, by name. Signed terms are the effects of
    qeln's rules (ours minus published); the others are bounds."""
    inp, pub = example_inputs(row), published_rules(row)
    ea = float(row["ea_pub"])
    terms = effects(inp, pub, quantity, ea)
    if pub.soil_heat:
        terms["no soil heat flux"] = (
            day(inp, dataclasses.replace(pub, soil_heat=0.0), ea)[quantity] -
            day(inp, pub, ea)[quantity])
    terms["ea as a dew point"] = (day(inp, pub)[quantity] -
                                  day(inp, pub, ea)[quantity])
    wind = half_unit(row["u2"])
    if row["uz"]:
        wind = half_unit(row["uz"]) * log_law_factor(float(row["zw"]))
    steps = dict(rs=half_unit(row["rs"]), tmax=half_unit(row["tmax"]),
                 tmin=half_unit(row["tmin"]), u2=wind,
                 ea=half_unit(row["ea_pub"]))
    bounds = {"inputs as tabulated": sum(
        _sensitivity(inp, pub, quantity, n, s, ea) for n, s in steps.items()),
        "published rounding": half_unit(row[quantity + "_pub"]),
        "one decimal": 0.05 + 0.001}
    return terms, bounds


def tolerance(row, quantity):
    terms, bounds = budget(row, quantity)
    return sum(abs(v) for v in terms.values()) + sum(bounds.values())
