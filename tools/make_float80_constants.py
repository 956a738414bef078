#!/usr/bin/env python3
"""Prints src/model/float80_constants.h: the constants of the elementary
functions as 80-bit bit patterns, computed here in exact integer arithmetic
(to 400 bits) and rounded to nearest, ties to even.

    tools/make_float80_constants.py > src/model/float80_constants.h
"""
from fractions import Fraction

P = 400  # bits of the fixed-point values below
ONE = 1 << P


def pi_fixed():
    # Machin: π = 16 atan(1/5) − 4 atan(1/239).
    def atan_inv(n):
        total, term, k, n2 = 0, ONE // n, 0, n * n
        while term:
            total += term // (2 * k + 1) if k % 2 == 0 else -(term // (2 * k + 1))
            term //= n2
            k += 1
        return total
    return 16 * atan_inv(5) - 4 * atan_inv(239)


def ln2_fixed():
    # ln 2 = Σ 1/(k 2^k).
    total, k = 0, 1
    while (ONE >> k) // k:
        total += (ONE >> k) // k
        k += 1
    return total


def exp_fixed(x):  # x a Fraction, |x| < 1
    total, term, k = Fraction(0), Fraction(1), 0
    while abs(term) > Fraction(1, 1 << (P + 10)):
        total += term
        k += 1
        term = term * x / k
    return total


def atan_fixed(x):  # x a Fraction in [0, 1], by Euler's series
    x2 = x * x
    q = x2 / (1 + x2)
    total, term, k = Fraction(0), x / (1 + x2), 0
    while term > Fraction(1, 1 << (P + 10)):
        total += term
        k += 1
        term = term * q * (2 * k) / (2 * k + 1)
    return total


def bits(v):
    """The nearest 80-bit value to the Fraction v: (significand, sign_exp)."""
    v = Fraction(v)
    if v == 0:
        return 0, 0
    sign = 0x8000 if v < 0 else 0
    v = abs(v)
    e = v.numerator.bit_length() - v.denominator.bit_length()
    while v >= Fraction(2) ** e * 2:
        e += 1
    while v < Fraction(2) ** e:
        e -= 1
    scaled = v / Fraction(2) ** (e - 63)  # in [2^63, 2^64)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m & 1):
        m += 1
    if m == 1 << 64:
        m >>= 1
        e += 1
    return m, sign | (e + 16383)


def value(b):
    m, se = b
    if m == 0:
        return Fraction(0)
    s = -1 if se & 0x8000 else 1
    return s * Fraction(m) * Fraction(2) ** ((se & 0x7fff) - 16383 - 63)


def split(v, n):
    """v as n values: each the nearest 80-bit value to what is left."""
    parts = []
    for _ in range(n):
        b = bits(v)
        parts.append(b)
        v -= value(b)
    return parts


def cut(v, keep):
    """v cut (toward zero) to `keep` significant bits."""
    m, se = bits(v)
    if value((m, se)) > abs(v):
        m -= 1
    m &= ~((1 << (64 - keep)) - 1)
    return m, se


def fmt(b):
    return "{0x%016x, 0x%04x}" % b


pi = Fraction(pi_fixed(), ONE)
ln2 = Fraction(ln2_fixed(), ONE)
half_pi = pi / 2

out = []
w = out.append
w("// The constants of the elementary functions as 80-bit bit patterns:")
w("// {significand, sign and biased exponent}, each the nearest value to the")
w("// real constant (or to what the parts before it leave of it). Made by")
w("// tools/make_float80_constants.py; do not edit.")
w("#ifndef QELN_MODEL_FLOAT80_CONSTANTS_H_")
w("#define QELN_MODEL_FLOAT80_CONSTANTS_H_")
w("")
w("#include <cstdint>")
w("")
w("namespace model::constants {")
w("")
w("struct Bits80 {")
w("  uint64_t significand;")
w("  uint16_t sign_exponent;")
w("};")
w("")
w("// π/2 in extended precision, as the arctangent needs it.")
w("inline constexpr Bits80 kHalfPi = %s;" % fmt(bits(half_pi)))
w("// log₂ e, and what it leaves.")
le = split(1 / ln2, 2)
w("inline constexpr Bits80 kLog2E = %s;" % fmt(le[0]))
w("inline constexpr Bits80 kLog2ELow = %s;" % fmt(le[1]))
w("// ln 2, and what it leaves.")
l2 = split(ln2, 2)
w("inline constexpr Bits80 kLn2 = %s;" % fmt(l2[0]))
w("inline constexpr Bits80 kLn2Low = %s;" % fmt(l2[1]))
w("// 64/ln 2 to choose the step of the exponential, and ln 2/64 in two")
w("// parts, the first of 42 bits so that its product with a step number")
w("// below 2^21 is exact.")
w("inline constexpr Bits80 kSixtyFourOverLn2 = %s;" % fmt(bits(64 / ln2)))
step_hi = cut(ln2 / 64, 42)
w("inline constexpr Bits80 kLn2Over64High = %s;" % fmt(step_hi))
w("inline constexpr Bits80 kLn2Over64Low = %s;" % fmt(bits(ln2 / 64 - value(step_hi))))
w("// 2/π, to choose the quadrant.")
w("inline constexpr Bits80 kTwoOverPi = %s;" % fmt(bits(2 / pi)))
w("// π/2 in four parts; the first three have 33 bits, so that their products")
w("// with a quadrant number below 2^31 are exact.")
rest = half_pi
for i in range(3):
    b = cut(rest, 33)
    w("inline constexpr Bits80 kHalfPiPart%d = %s;" % (i + 1, fmt(b)))
    rest -= value(b)
w("inline constexpr Bits80 kHalfPiPart4 = %s;" % fmt(bits(rest)))
w("")
w("// 1/n! for n = 0 to 25.")
w("inline constexpr Bits80 kInverseFactorial[26] = {")
f = 1
for n in range(26):
    if n:
        f *= n
    w("    %s," % fmt(bits(Fraction(1, f))))
w("};")
w("// 1/n for n = 0 (unused) to 31.")
w("inline constexpr Bits80 kInverse[32] = {")
w("    {0, 0},")
for n in range(1, 32):
    w("    %s," % fmt(bits(Fraction(1, n))))
w("};")
w("")
w("// 2^(j/64) for j = 0 to 63, as a value and what it leaves.")
w("inline constexpr Bits80 kTwoToTheJ64[64][2] = {")
for j in range(64):
    v = exp_fixed(ln2 * j / 64)
    a, b = split(v, 2)
    w("    {%s, %s}," % (fmt(a), fmt(b)))
w("};")
w("")
w("// arctan(j/16) for j = 0 to 16, as a value and what it leaves.")
w("inline constexpr Bits80 kArctanJ16[17][2] = {")
for j in range(17):
    v = atan_fixed(Fraction(j, 16))
    a, b = split(v, 2)
    w("    {%s, %s}," % (fmt(a), fmt(b)))
w("};")
w("")
w("}  // namespace model::constants")
w("")
w("#endif  // QELN_MODEL_FLOAT80_CONSTANTS_H_")
print("\n".join(out))
