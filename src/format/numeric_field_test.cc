// The numeric field: rounding, layout, the "%" marker and the exponent form,
// and the agreement of the quick path of the day line with the general one.
#include "format/numeric_field.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace format {
namespace {

constexpr NumericField kValueField{4, 1, true};     // "####.#"
constexpr NumericField kIntegerField{4, 0, false};  // "####"

std::string Quick(float value, const NumericField& field) {
  std::string text(size_t(field.MaxLength()), '?');
  char* end = WriteFastNumericField(value, field, text.data());
  text.resize(size_t(end - text.data()));
  return text;
}

struct FieldCase {
  float value;
  const char* want;
};

TEST(NumericFieldTest, ValueFieldOfFourAndOne) {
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
    SCOPED_TRACE(c.want);
    EXPECT_EQ(FormatNumericField(c.value, kValueField), c.want);
    EXPECT_EQ(Quick(c.value, kValueField), c.want);
  }
}

TEST(NumericFieldTest, IntegerField) {
  struct Case {
    int16_t value;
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
    EXPECT_EQ(Quick(c.value, c.field), c.want);
  }
}

// Random bit patterns over the whole finite range, and values near the
// rounding ties of one decimal where a quick path would go wrong first.
TEST(NumericFieldTest, QuickPathMatchesGeneralPath) {
  const NumericField fields[] = {kValueField,  kIntegerField, {2, 2, true},
                                 {6, 3, true}, {3, 8, true},  {1, 0, false},
                                 {1, 1, true}};
  std::mt19937 random(20260101);
  for (int i = 0; i < 400000; ++i) {
    uint32_t bits = random();
    if (i % 2 == 1) {  // magnitudes from 2^-30 to 2^31
      bits = (bits & 0x807FFFFF) | (uint32_t(97 + random() % 61) << 23);
    }
    if ((bits & 0x7F800000) == 0x7F800000) continue;  // never stored
    const float value = std::bit_cast<float>(bits);
    for (const NumericField& field : fields) {
      ASSERT_EQ(Quick(value, field), FormatNumericField(value, field))
          << "bits " << std::hex << bits;
    }
  }
  for (int day = INT16_MIN; day <= INT16_MAX; ++day) {  // every day number
    ASSERT_EQ(Quick(float(day), kIntegerField),
              FormatNumericField(int16_t(day), kIntegerField));
  }
  for (int tenths = -200000; tenths <= 200000; ++tenths) {
    const float tie = (float(tenths) + 0.5f) / 10;
    for (float value :
         {tie, std::nextafter(tie, 0.0f), std::nextafter(tie, 2 * tie)}) {
      ASSERT_EQ(Quick(value, kValueField),
                FormatNumericField(value, kValueField))
          << value;
    }
  }
}

}  // namespace
}  // namespace format
