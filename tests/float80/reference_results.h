// The committed x87 results (tests/data/float80-x87-reference.bin): every
// operation, single-precision store, function and day of the generated
// inputs, as the model on the x87 unit gives them. MakeResults() computes
// the same bytes with the build at hand (probe::native).
#ifndef QELN_TESTS_FLOAT80_REFERENCE_RESULTS_H_
#define QELN_TESTS_FLOAT80_REFERENCE_RESULTS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace probe {

inline constexpr char kReferenceMagic[] = "qeln x87 results 1\n";
inline constexpr const char* kReferenceFile = "float80-x87-reference.bin";

/// One part of the file: `count` records of `size` bytes each.
struct Section {
  const char* name;
  size_t size;
  size_t count;
};
/// Operand pairs (five operations and the store of the first operand, with
/// their flags), function arguments (seven functions) and days.
std::vector<Section> ReferenceSections();

std::vector<uint8_t> MakeResults();

}  // namespace probe

#endif  // QELN_TESTS_FLOAT80_REFERENCE_RESULTS_H_
