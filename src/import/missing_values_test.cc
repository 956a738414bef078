// Tests of the missing-value markers (words and numbers) and of the numbers
// of the fields.
#include "import/missing_values.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>

namespace importing {
namespace {

// Checks that markers are recognised as words or as numbers, and that a field's number is read
// whole or not at all. The marker test uses one object throughout, so its order matters: the
// defaults are examined before Add brings in more markers. The last test compares ParseNumber with
// the standard library over many generated decimals.
TEST(MissingValuesTest, MarkersWordsAndNumbers) {
  MissingValues missing;
  for (const char* word : {"", "  ", "NA", "na", "N/A", "NaN", "M", "m",
                           "NO RECORD", " no record "}) {
    EXPECT_TRUE(missing.IsMarkerWord(word)) << word;
  }
  for (const char* word : {"MM", "NONE", "-99", "0"}) {
    EXPECT_FALSE(missing.IsMarkerWord(word)) << word;
  }
  // Must come before Add: no number is a marker until one is given.
  EXPECT_FALSE(missing.IsMarkerNumber(-99));
  std::string complaint;
  ASSERT_TRUE(missing.Add("-99, 9999,NONE", &complaint));
  EXPECT_TRUE(missing.IsMarkerNumber(-99));
  // Number markers are compared by value, so the marker "-99" also catches a field written
  // "-99.0".
  EXPECT_TRUE(missing.IsMarkerNumber(*ParseNumber("-99.0")));
  EXPECT_TRUE(missing.IsMarkerNumber(9999));
  EXPECT_FALSE(missing.IsMarkerNumber(999));
  EXPECT_TRUE(missing.IsMarkerWord("none"));
  // The empty word between the two commas makes the whole call fail.
  EXPECT_FALSE(missing.Add("-99,,x", &complaint));
}

// The refused texts include some that strtod alone would accept in whole or in part, such as
// "inf", "0x10" and "12abc".
TEST(MissingValuesTest, NumbersOfFields) {
  const struct {
    const char* text;
    bool number;
    double value;
  } cases[] = {
      {"12.5", true, 12.5},      {" -3 ", true, -3},  {"+4", true, 4},
      {".5", true, 0.5},         {"5.", true, 5},     {"1e3", true, 1000},
      {"-1.5E-2", true, -0.015}, {"", false, 0},      {"-", false, 0},
      {"12abc", false, 0},       {"1 000", false, 0}, {"inf", false, 0},
      {"-inf", false, 0},        {"nan", false, 0},   {"1e999", false, 0},
      {"0x10", false, 0},        {"12,5", false, 0},
  };
  for (const auto& c : cases) {
    const auto value = ParseNumber(c.text);
    EXPECT_EQ(value.has_value(), c.number) << c.text;
    if (c.number && value) {
      EXPECT_EQ(*value, c.value) << c.text;
    }
  }
}

// Plain decimals, which ParseNumber reads by their digits, read to the bits
// that from_chars gives, where the library has its floating-point form
// (libc++ 14 has not).
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
TEST(MissingValuesTest, PlainDecimalsReadAsFromCharsReadsThem) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  for (int i = 0; i < 300000; ++i) {
    // Up to 16 digits, which reaches past 2^53, where a double no longer holds every whole number.
    const uint64_t digits = random() % 10000000000000000ull;
    const int decimals = static_cast<int>(random() % 18);
    std::string all = std::to_string(digits);
    // Zeros in front leave at least one digit before the point: digits "5" with 3 decimals become
    // "0005" and then "0.005".
    if (static_cast<int>(all.size()) <= decimals) {
      all = std::string(decimals + 1 - all.size(), '0') + all;
    }
    std::string text = (random() & 1) ? "-" : "";
    text.append(all, 0, all.size() - decimals);
    if (decimals > 0) {
      text += '.';
      text.append(all, all.size() - decimals, decimals);
    }
    double general;
    std::from_chars(text.data(), text.data() + text.size(), general);
    const auto quick = ParseNumber(text);
    ASSERT_TRUE(quick) << text;
    // Comparing bits also tells -0 from 0, which == would take as equal.
    EXPECT_EQ(std::bit_cast<uint64_t>(*quick), std::bit_cast<uint64_t>(general))
        << text;
  }
}
#endif

}  // namespace
}  // namespace importing
