// The shortest digits of the single come first; the reader rounds a
// decimal to a double and that to a single, and where that double rounding
// would land elsewhere, the shortest digits of the double are written,
// which the reader takes back exactly.
#include "import/number_output.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "files/text_to_number.h"

namespace importing {
namespace {

// As the run reads the text: the single of its number by the field rule,
// which the record scan gives to the same bits.
bool ReadsBackAs(std::string_view text, float value) {
  const float read = files::ToSingle(files::TextToNumber(text));
  return std::bit_cast<uint32_t>(read) == std::bit_cast<uint32_t>(value);
}

}  // namespace

std::optional<float> NearestSingle(double value) {
  // From 2^128 - 2^103 on, a value rounds beyond the largest single.
  constexpr double kBeyond = 0x1.ffffffp+127;
  if (!(std::fabs(value) < kBeyond)) return std::nullopt;
  return static_cast<float>(value);
}

void AppendNumber(float value, std::string* out) {
  if (value == 0) value = 0;  // no "-0"
  char digits[32];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  std::string_view text(digits, end - digits);
  if (!ReadsBackAs(text, value)) {
    end = std::to_chars(digits, digits + sizeof digits,
                        static_cast<double>(value))
              .ptr;
    text = std::string_view(digits, end - digits);
  }
  out->append(text);
}

}  // namespace importing
