// The numeric field: rounding, layout, the "%" marker and the exponent form.
#include "format/numeric_field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace format {
namespace {

constexpr NumericField kValueField{4, 1, true};     // "####.#"
constexpr NumericField kIntegerField{4, 0, false};  // "####"

struct FieldCase {
  // The literal is first stored as the nearest single, and the digits of that stored value decide
  // the rounding: 0.35f is held just below 0.35 and gives 0.3, 2.45f just above 2.45 and gives
  // 2.5.
  float value;
  const char* want;
};

TEST(NumericFieldTest, ValueFieldOfFourAndOne) {
  // A minus takes an integer position, so -999.96 rounds to -1000.0, needs five and gets the
  // marker. For 1e-30 the digit count to keep is negative, so the field stays zero without a call
  // to RoundDigits.
  const FieldCase cases[] = {
      {12.34f, "  12.3"},
      {0.0f, "   0.0"},
      {-0.0f, "   0.0"},
      {0.5f, "   0.5"},
      {-0.5f, "  -0.5"},
      {0.04f, "   0.0"},
      {-0.04f, "  -0.0"},
      {0.05f, "   0.1"},
      {0.25f, "   0.3"},
      {0.35f, "   0.3"},
      {2.45f, "   2.5"},
      {-1.25f, "  -1.3"},
      {9.96f, "  10.0"},
      {999.96f, "1000.0"},
      {-999.94f, "-999.9"},
      {-999.96f, "%-1000.0"},
      {9999.96f, "%10000.0"},
      {12345.6f, "%12345.6"},
      {99999992.0f, "%99999992.0"},  // four places over: still in full
      {-9999999.0f, "%-9999999.0"},
      {123456789.0f, "% 123.5E+06"},
      {-12345678.0f, "%-123.5E+05"},
      {3.4e38f, "% 340.0E+36"},
      {1e-30f, "   0.0"},
  };
  for (const FieldCase& c : cases) {
    // The expected text names the failing case, since all cases share one check.
    SCOPED_TRACE(c.want);
    EXPECT_EQ(FormatNumericField(c.value, kValueField), c.want);
  }
}

TEST(NumericFieldTest, IntegerField) {
  struct Case {
    int16_t value;
    // ToDigitString drops trailing zeros, so -1000 arrives as digit 1 with exponent 3 and the
    // layout has to fill the three zeros back in.
    const char* want;
  } const cases[] = {
      {180, " 180"},     {-5, "  -5"},        {0, "   0"},
      {9999, "9999"},    {-999, "-999"},      {-1000, "%-1000"},
      {10000, "%10000"}, {-32768, "%-32768"}, {32767, "%32767"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(FormatNumericField(c.value, kIntegerField), c.want);
  }
}

TEST(NumericFieldTest, OtherFieldShapes) {
  struct Case {
    NumericField field;
    float value;
    // In the exponent form I - 1 digits stand before the point: with I = 1, 123456 is rounded to
    // one digit, 1E5, and shown as .1 with exponent 6 - 0 = 6.
    const char* want;
  } const cases[] = {
      {{4, 0, false}, 2.5f, "   3"},  // a single value in "####"
      {{4, 0, false}, -0.4f, "  -0"},
      {{2, 2, true}, 0.125f, " 0.13"},
      {{2, 2, true}, 0.001f, " 0.00"},
      {{3, 0, true}, 7.5f, "  8."},  // a point and no decimals
      {{1, 1, true}, -0.5f, "-.5"},  // no room for the 0 in front
      {{1, 1, true}, 0.5f, "0.5"},
      {{1, 1, true}, -1.5f, "%-1.5"},
      {{1, 1, true}, 123456.0f, "% .1E+06"},  // I = 1 leaves no digit
      {{2, 3, true}, 0.0005f, " 0.001"},      // 0.000500000023748725…
      {{2, 9, true}, 1.0f / 3, " 0.333333343"},
      {{2, 9, true}, 1e10f, "% 1.000000000E+10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(FormatNumericField(c.value, c.field), c.want);
  }
}

}  // namespace
}  // namespace format
