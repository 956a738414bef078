// e^x by a table of 2^(j/64) and a short polynomial, in extended arithmetic.
//
// The reduction r = (x − k·hi) − k·lo is exact in its first part: hi is
// ln 2/64 cut to 42 bits, so k·hi is exact for |k| < 2^21, and x − k·hi is
// exact because both are close. Outside |x| < 11000 the C library's expl
// takes over, where the result may be subnormal or infinite.
#include "model/exponential.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace model {
namespace {

constexpr long double kSixtyFourOverLn2 = 0xb.8aa3b295c17f0bcp+3L;
constexpr long double kStepHigh = 0xb.17217f7d1c00000p-10L;
constexpr long double kStepLow = 0xf.79abc9e3b39803fp-54L;
constexpr long double kRoundingShift = 0x1.8p63L;  // 1.5 × 2^63
constexpr long double kFastLimit = 11000;

// 2^(j/64) for j = 0 to 63, rounded to the 64-bit significand.
constexpr long double kPowersOfTwo[64] = {
    0x8.000000000000000p-3L, 0x8.164d1f3bc030773p-3L, 0x8.2cd8698ac2ba1d7p-3L,
    0x8.43a28c3acde4046p-3L, 0x8.5aac367cc487b15p-3L, 0x8.71f61969e8d1010p-3L,
    0x8.8980e8092da8527p-3L, 0x8.a14d575496efd9ap-3L, 0x8.b95c1e3ea8bd6e7p-3L,
    0x8.d1adf5b7e5ba9e6p-3L, 0x8.ea4398b45cd53c0p-3L, 0x9.031dc431466b1dcp-3L,
    0x9.1c3d373ab11c336p-3L, 0x9.35a2b2f13e6e92cp-3L, 0x9.4f4efa8fef70961p-3L,
    0x9.6942d3720185a00p-3L, 0x9.837f0518db8a96fp-3L, 0x9.9e0459320b7fa65p-3L,
    0x9.b8d39b9d54e5539p-3L, 0x9.d3ed9a72cffb751p-3L, 0x9.ef5326091a111aep-3L,
    0xa.0b0510fb9714fc2p-3L, 0xa.27043030c496819p-3L, 0xa.43515ae09e6809ep-3L,
    0xa.5fed6a9b15138eap-3L, 0xa.7cd93b4e965356ap-3L, 0xa.9a15ab4ea7c0ef8p-3L,
    0xa.b7a39b5a93ed337p-3L, 0xa.d583eea42a14ac6p-3L, 0xa.f3b78ad690a4375p-3L,
    0xb.123f581d2ac2590p-3L, 0xb.311c412a9112489p-3L, 0xb.504f333f9de6484p-3L,
    0xb.6fd91e328d17791p-3L, 0xb.8fbaf4762fb9ee9p-3L, 0xb.aff5ab2133e45fbp-3L,
    0xb.d08a39f580c36bfp-3L, 0xb.f1799b67a731083p-3L, 0xc.12c4cca66709456p-3L,
    0xc.346ccda24976407p-3L, 0xc.5672a115506daddp-3L, 0xc.78d74c8abb9b15dp-3L,
    0xc.9b9bd866e2f27a3p-3L, 0xc.bec14fef2727c5dp-3L, 0xc.e248c151f8480e4p-3L,
    0xd.06333daef2b2595p-3L, 0xd.2a81d91f12ae45ap-3L, 0xd.4f35aabcfedfa1fp-3L,
    0xd.744fccad69d6af4p-3L, 0xd.99d15c278afd7b6p-3L, 0xd.bfbb797daf23755p-3L,
    0xd.e60f4825e0e9124p-3L, 0xe.0ccdeec2a94e111p-3L, 0xe.33f8972be8a5a51p-3L,
    0xe.5b906e77c8348a8p-3L, 0xe.8396a503c4bdc68p-3L, 0xe.ac0c6e7dd24392fp-3L,
    0xe.d4f301ed9942b84p-3L, 0xe.fe4b99bdcdaf5cbp-3L, 0xf.281773c59ffb13ap-3L,
    0xf.5257d152486cc2cp-3L, 0xf.7d0df730ad13bb9p-3L, 0xf.a83b2db722a033ap-3L,
    0xf.d3e0c0cf486c175p-3L,
};

// The extended number 2^m for a normal exponent m.
long double PowerOfTwo(int64_t m) {
  struct Bits {
    uint64_t significand;
    uint16_t sign_exponent;
    uint16_t padding[3];
  };
  static_assert(sizeof(Bits) == sizeof(long double));
  return std::bit_cast<long double>(
      Bits{uint64_t{1} << 63, static_cast<uint16_t>(16383 + m), {0, 0, 0}});
}

}  // namespace

long double ExponentialOf(long double x) {
  if (!(std::fabs(x) < kFastLimit)) return std::exp(x);
  // Adding 1.5 × 2^63 rounds to an integer; the significand then holds k.
  const long double shifted = x * kSixtyFourOverLn2 + kRoundingShift;
  const long double kf = shifted - kRoundingShift;
  struct Bits {
    uint64_t significand;
    uint16_t rest[4];
  };
  const int64_t k = static_cast<int64_t>(
      std::bit_cast<Bits>(shifted).significand - (uint64_t{3} << 62));
  const long double r = (x - kf * kStepHigh) - kf * kStepLow;
  const long double p =
      r +
      r * r *
          (0.5L +
           r * (1.0L / 6 +
                r * (1.0L / 24 +
                     r * (1.0L / 120 + r * (1.0L / 720 + r * (1.0L / 5040))))));
  const long double t = kPowersOfTwo[k & 63];
  return (t + t * p) * PowerOfTwo(k >> 6);
}

}  // namespace model
