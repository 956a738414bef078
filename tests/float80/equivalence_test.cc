// Tests that the model built on the software arithmetic (probe::soft) gives
// the bits of the model on the x87 unit (probe::x87): the operations on
// edge cases and generated pairs, each function on generated arguments, and
// every DayValues field over generated days, faults included. Full size in
// the optimised build; smaller under the sanitizers and in debug builds.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>

#include "inputs.h"
#include "probe.h"

namespace probe {
namespace {

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr int kPairs = 1000000;
constexpr int kArguments = 1000000;
constexpr int kDays = 100000;
#else
constexpr int kPairs = 20000;
constexpr int kArguments = 20000;
constexpr int kDays = 2000;
#endif

// A mismatch is shown with its inputs; the count of them says how far.
constexpr int kShown = 5;

Bits Pow2(int n) { return {kOne, static_cast<uint16_t>(16383 + n)}; }

TEST(Float80EquivalenceTest, StoreOfATieAfterAnExtendedSum) {
  // (1 + 2^-24) + 2^-70 is 1 + 2^-24 in extended precision, and its store
  // is a tie that goes to 1 (binary128 would keep the 2^-70 and round up).
  unsigned flags;
  const Bits a = {kOne | (uint64_t{1} << 39), 16383};
  for (auto operate : {x87::Operate, soft::Operate}) {
    const Bits sum = operate(Op::kAdd, a, Pow2(-70), &flags);
    EXPECT_EQ(sum, a);
  }
  EXPECT_EQ(x87::StoreOf(a, &flags), std::bit_cast<uint32_t>(1.0f));
  EXPECT_EQ(soft::StoreOf(a, &flags), std::bit_cast<uint32_t>(1.0f));
}

TEST(Float80EquivalenceTest, Operations) {
  const Bits edges[] = {
      {0, 0},
      {0, 0x8000},
      {kOne, 16383},
      {kOne, 0xbfff},
      {1, 0},
      {kOne >> 1, 0},
      {kOne, 1},
      {~uint64_t{0}, 0x7ffe},
      {kOne, 0x7fff},
      {kOne, 0xffff},
      {0xc000000000000000, 0xffff},
      {kOne | 1, 0x7fff},
      Pow2(-64),
      Pow2(-70),
      {kOne | 1, 16383},
  };
  std::vector<std::pair<Bits, Bits>> pairs;
  for (const Bits a : edges) {
    for (const Bits b : edges) pairs.push_back({a, b});
  }
  Sequence s(7);
  Bits previous{kOne, 16383};
  for (int i = 0; i < kPairs; ++i) {
    const Bits a = OperandOf(s, previous);
    previous = OperandOf(s, a);
    pairs.push_back({a, previous});
  }
  int differing = 0;
  for (const auto& [a, b] : pairs) {
    for (const Op op : kOps) {
      unsigned x87_flags, soft_flags;
      const Bits x = x87::Operate(op, a, b, &x87_flags);
      const Bits y = soft::Operate(op, a, b, &soft_flags);
      if ((x != y || x87_flags != soft_flags) && differing++ < kShown) {
        ADD_FAILURE() << "operation " << static_cast<int>(op) << std::hex
                      << " of " << a.significand << ":" << a.sign_exponent
                      << " and " << b.significand << ":" << b.sign_exponent;
      }
    }
    unsigned x87_flags, soft_flags;
    if ((x87::StoreOf(a, &x87_flags) != soft::StoreOf(a, &soft_flags) ||
         x87_flags != soft_flags) &&
        differing++ < kShown) {
      ADD_FAILURE() << "store of " << std::hex << a.significand << ":"
                    << a.sign_exponent;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(Float80EquivalenceTest, Functions) {
  for (const Function f : kFunctions) {
    SCOPED_TRACE(kFunctionNames[static_cast<int>(f)]);
    Sequence s(1000 + static_cast<int>(f));
    int differing = 0;
    for (int i = 0; i < kArguments; ++i) {
      const Bits x = ArgumentOf(s, f);
      const Outcome a = x87::Evaluate(f, x);
      const Outcome b = soft::Evaluate(f, x);
      if (a != b && differing++ < kShown) {
        ADD_FAILURE() << std::hex << "argument " << x.significand << ":"
                      << x.sign_exponent << ": x87 " << a.value.significand
                      << ":" << a.value.sign_exponent << " error " << a.error
                      << ", soft " << b.value.significand << ":"
                      << b.value.sign_exponent << " error " << b.error;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST(Float80EquivalenceTest, EveryFieldOfTheDay) {
  constexpr size_t kFields = sizeof(model::DayValues) / sizeof(float);
  Sequence s(2000);
  int differing = 0, faults = 0;
  for (int i = 0; i < kDays; ++i) {
    const Day d = DayOf(s);
    std::array<float, kFields> unset;
    unset.fill(-7777);
    model::DayValues a = std::bit_cast<model::DayValues>(unset);
    model::DayValues b = a;
    const int error_a = x87::ComputeDay(d.latitude, d.elevation, d.in, &a);
    const int error_b = soft::ComputeDay(d.latitude, d.elevation, d.in, &b);
    faults += error_a != 0;
    if ((error_a != error_b || std::memcmp(&a, &b, sizeof a) != 0) &&
        differing++ < kShown) {
      ADD_FAILURE() << "day " << i << ": latitude " << d.latitude
                    << ", elevation " << d.elevation << ", errors " << error_a
                    << " and " << error_b;
    }
  }
  EXPECT_EQ(differing, 0);
  // The generated days reach the faults, but most of them compute.
  EXPECT_GT(faults, 0);
  EXPECT_LT(faults, kDays / 4);
}

TEST(Float80EquivalenceTest, DaysThroughDayModel) {
  // DayModel finds faults from the flags at the end of the day, which each
  // arithmetic keeps in its own way: on both, every day of a site must give
  // the plain computation's error, and its bits where there is none. The
  // days of a site repeat their temperatures, so the kept tables serve them.
  constexpr size_t kFields = sizeof(model::DayValues) / sizeof(float);
  constexpr int kSites = 12;
  const size_t per_site = kDays / kSites;
  Sequence s(3000);
  int differing = 0, faults = 0;
  for (int site = 0; site < kSites; ++site) {
    const Day first = DayOf(s);
    // Faults that no flag shows (HS of −0, an exponential beyond its limit),
    // and one that only a single-precision sum shows (at the pole).
    std::vector<model::DayInputs> days = {
        {180, 25, -0.0f, 0, 2, 10},
        {180, 25, 30, 15, 2, -237.66f},
        {-26670, 2.9887834e38f, 6.5659653e-18f, -1.3962912e-16f,
         -1.0466844e-12f, 2.8400921e-06f}};
    while (days.size() < per_site) {
      model::DayInputs in = DayOf(s).in;
      if (days.size() % 3 == 1) in.Td = days.back().Tx;
      if (days.size() % 4 == 3) in = days[s.Below(days.size())];
      days.push_back(in);
    }
    // A site beyond the latitude limit fails on every day, from a domain
    // test alone; -37500 m takes the clear-sky radiation to 0.
    const float latitude = site == 0   ? 1.3e11f
                           : site == 2 ? 90
                                       : first.latitude;
    const float elevation = site == 1   ? -37500
                            : site == 2 ? 0
                                        : first.elevation;
    std::array<float, kFields> unset;
    unset.fill(-7777);
    const auto fresh = std::bit_cast<model::DayValues>(unset);
    std::vector<model::DayValues> plain(per_site, fresh), a = plain, b = plain;
    std::vector<int> plain_errors(per_site), a_errors(per_site),
        b_errors(per_site);
    x87::ComputeDays(latitude, elevation, days.data(), per_site, false,
                     plain.data(), plain_errors.data());
    x87::ComputeDays(latitude, elevation, days.data(), per_site, true, a.data(),
                     a_errors.data());
    soft::ComputeDays(latitude, elevation, days.data(), per_site, true,
                      b.data(), b_errors.data());
    for (size_t i = 0; i < per_site; ++i) {
      faults += plain_errors[i] != 0;
      const bool same = a_errors[i] == plain_errors[i] &&
                        b_errors[i] == plain_errors[i] &&
                        (plain_errors[i] != 0 ||
                         (std::memcmp(&a[i], &plain[i], sizeof a[i]) == 0 &&
                          std::memcmp(&b[i], &plain[i], sizeof b[i]) == 0));
      if (!same && differing++ < kShown) {
        ADD_FAILURE() << "site " << site << ", day " << i << ": errors "
                      << plain_errors[i] << " plain, " << a_errors[i]
                      << " x87, " << b_errors[i] << " soft";
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(faults, static_cast<int>(per_site));
}

}  // namespace
}  // namespace probe
