// The bytes of the x87 results: the magic line, then for each section its
// records, little-endian, with the inputs made again from fixed seeds.
#include "reference_results.h"

#include <array>
#include <bit>
#include <cstring>

#include "inputs.h"
#include "probe.h"

namespace probe {
namespace {

constexpr size_t kPairs = 8192;
constexpr size_t kArguments = 8192;
constexpr size_t kDays = 8192;
constexpr size_t kDayFields = sizeof(model::DayValues) / sizeof(float);

// Lowest byte first, whatever the machine's own order: Put(out, 0x3fff, 2) appends ff, then 3f.
// Bits of v above the given bytes are dropped.
void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutBits(std::vector<uint8_t>& out, Bits b) {
  Put(out, b.significand, 8);
  Put(out, b.sign_exponent, 2);
}

}  // namespace

std::vector<Section> ReferenceSections() {
  // These sizes must follow what MakeResults writes. An operation takes 8 + 2 + 1 bytes and the
  // store 4 + 1, so a pair takes 60; the magic is one record of 19 bytes, without its terminating
  // zero.
  return {{"magic", sizeof kReferenceMagic - 1, 1},
          {"operations", 5 * 11 + 5, kPairs},
          {"functions", 11, kArguments * std::size(kFunctions)},
          {"days", 1 + 4 * kDayFields, kDays}};
}

std::vector<uint8_t> MakeResults() {
  std::vector<uint8_t> out(kReferenceMagic,
                           kReferenceMagic + sizeof kReferenceMagic - 1);
  Sequence pairs(1);
  Bits previous{kOne, 16383};
  for (size_t i = 0; i < kPairs; ++i) {
    const Bits a = OperandOf(pairs, previous);
    const Bits b = OperandOf(pairs, a);
    // The next pair's exponents are drawn near this b, so the pairs form one chain and cannot be
    // generated separately.
    previous = b;
    for (const Op op : kOps) {
      unsigned flags;
      PutBits(out, native::Operate(op, a, b, &flags));
      Put(out, flags, 1);
    }
    unsigned flags;
    Put(out, native::StoreOf(a, &flags), 4);
    Put(out, flags, 1);
  }
  for (const Function f : kFunctions) {
    // Each function has its own seed, 100 to 106 in enum order, so reordering the enum changes the
    // arguments as well as the order of the records.
    Sequence arguments(100 + static_cast<int>(f));
    for (size_t i = 0; i < kArguments; ++i) {
      const Outcome o = native::Evaluate(f, ArgumentOf(arguments, f));
      PutBits(out, o.value);
      Put(out, static_cast<uint64_t>(o.error), 1);
    }
  }
  Sequence days(200);
  for (size_t i = 0; i < kDays; ++i) {
    const Day d = DayOf(days);
    std::array<float, kDayFields> fields;
    // Fields that a fault leaves unset keep this marker, so the bytes written for them are the
    // same on every run.
    fields.fill(-7777);
    model::DayValues v = std::bit_cast<model::DayValues>(fields);
    const int error = native::ComputeDay(d.latitude, d.elevation, d.in, &v);
    Put(out, static_cast<uint64_t>(error), 1);
    fields = std::bit_cast<std::array<float, kDayFields>>(v);
    for (const float f : fields) Put(out, std::bit_cast<uint32_t>(f), 4);
  }
  return out;
}

}  // namespace probe
