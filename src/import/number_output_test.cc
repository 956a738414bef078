// Tests of the numbers written: the fewest digits, read back by the run's
// reader as the same single over many ranges, and the nearest single.
#include "import/number_output.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "files/text_to_number.h"

namespace importing {
namespace {

std::string TextOf(float value) {
  std::string text;
  AppendNumber(value, &text);
  return text;
}

// The run's own reader gives back exactly the single written.
void ExpectReadBack(float value) {
  const std::string text = TextOf(value);
  const float read = files::ToSingle(files::TextToNumber(text));
  EXPECT_EQ(std::bit_cast<uint32_t>(read),
            std::bit_cast<uint32_t>(value == 0 ? 0.0f : value))
      << text;
}

TEST(NumberOutputTest, WritesTheFewestDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},       {-17.72f, "-17.72"},
      {25, "25"},          {-0.0f, "0"},
      {1e-7f, "1e-07"},    {30.277779f, "30.277779"},
      {1208.5f, "1208.5"}, {-118.77388f, "-118.77388"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOf(c.value), c.text);
}

TEST(NumberOutputTest, TheReaderGivesBackEverySingleOfManyRanges) {
  std::mt19937 random(21);
  std::uniform_int_distribution<uint32_t> bits;
  for (int i = 0; i < 200000; ++i) {
    const float value = std::bit_cast<float>(bits(random));
    if (std::isfinite(value)) ExpectReadBack(value);
  }
  // Every single of the usual ranges of a day's values near a few points.
  for (const float start : {0.0f, 0.5f, 9.41f, 30.0f, 101.3f, -40.0f}) {
    float value = start;
    for (int i = 0; i < 20000; ++i) {
      ExpectReadBack(value);
      value = std::nextafter(value, 1e9f);
    }
  }
  ExpectReadBack(std::numeric_limits<float>::max());
  ExpectReadBack(std::numeric_limits<float>::denorm_min());
}

TEST(NumberOutputTest, NearestSingleRoundsAndRefusesTheOutOfRange) {
  EXPECT_EQ(*NearestSingle(0.1), 0.1f);
  EXPECT_EQ(*NearestSingle((86.5 - 32) * 5 / 9), 30.277779f);
  // Halfway between the largest single and 2^128 rounds to 2^128: beyond.
  const double halfway = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  EXPECT_EQ(NearestSingle(halfway - std::ldexp(1.0, 75)),
            std::numeric_limits<float>::max());
  EXPECT_FALSE(NearestSingle(halfway));
  EXPECT_FALSE(NearestSingle(3.5e38));
  EXPECT_FALSE(NearestSingle(-1e300));
  EXPECT_FALSE(NearestSingle(std::nan("")));
}

}  // namespace
}  // namespace importing
