// Writes the table of the terms of the day numbers 1 to 366
// (src/model/day_number_table.inc) from the model's own DayNumberTermsOf:
//   qeln_make_day_number_table > src/model/day_number_table.inc
// Every machine's arithmetic gives the same bits, and the unit tests compute
// every entry again on the machine at hand.
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "model/solar_geometry.h"

namespace {

void PrintBits80(model::Float80 x) {
  std::printf(", {0x%016" PRIx64 ", 0x%04x}", x.significand(),
              static_cast<unsigned>(x.sign_exponent()));
}

}  // namespace

int main() {
  std::printf(
      "// The terms of the day numbers 1 to 366 as DayNumberTermsOf computes\n"
      "// them: InverseDistance and Declination as the bits of singles, then\n"
      "// the tangent, sine and cosine of Declination as {significand, sign\n"
      "// and biased exponent}. Made by tools/make_day_number_table.cc; do "
      "not\n// edit.\n// clang-format off\n");
  for (int n = 1; n <= 366; ++n) {
    const model::DayNumberTerms t =
        model::DayNumberTermsOf<model::FaultChecks::kEndOfPass>(
            static_cast<int16_t>(n));
    std::printf("{0x%08" PRIx32 ", 0x%08" PRIx32,
                std::bit_cast<uint32_t>(t.InverseDistance),
                std::bit_cast<uint32_t>(t.Declination));
    PrintBits80(t.tan_declination);
    PrintBits80(t.sin_declination);
    PrintBits80(t.cos_declination);
    std::printf("},  // %d\n", n);
  }
  std::printf("// clang-format on\n");
  return 0;
}
