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

}  // namespace
}  // namespace probe
