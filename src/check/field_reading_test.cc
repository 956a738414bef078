// A field's kind and value: what a run reads, and whether it is a plain
// number.
#include "check/field_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace check {
namespace {

// Both tests share this row, but the date test leaves `value` unchecked and compares `kind` only
// as far as empty and unreadable go.
struct FieldCase {
  std::string text;
  FieldKind kind;
  float value;
  int error;
};

TEST(FieldReadingTest, TellsPlainNumbersFromWhatARunReadsInSilence) {
  // The value is what the run's conversion gives even where the text is no plain number: &H1F is 1
  // * 16 + 15 = 31. The kind is judged apart from it, so 5 and 5E share a value but not a kind.
  const FieldCase cases[] = {
      {"12", FieldKind::kNumber, 12, 0},
      {"-0.5", FieldKind::kNumber, -0.5f, 0},
      {"+1.5e3", FieldKind::kNumber, 1500, 0},
      {"2.5D-1", FieldKind::kNumber, 0.25f, 0},
      {".5", FieldKind::kNumber, 0.5f, 0},
      {"5.", FieldKind::kNumber, 5, 0},
      {" 7 \t", FieldKind::kNumber, 7, 0},  // quoted fields keep blanks
      {"1e-50", FieldKind::kNumber, 0, 0},  // a plain number, stored as 0
      {"", FieldKind::kEmpty, 0, 0},
      {" \t ", FieldKind::kEmpty, 0, 0},
      {"NO RECORD", FieldKind::kNotNumber, 0, 0},
      {"12abc", FieldKind::kNotNumber, 12, 0},
      {"41 3", FieldKind::kNotNumber, 413, 0},  // the blank is skipped
      {"1.2.3", FieldKind::kNotNumber, 1.2f, 0},
      {"5E", FieldKind::kNotNumber, 5, 0},
      {"-", FieldKind::kNotNumber, 0, 0},
      {"&H1F", FieldKind::kNotNumber, 31, 0},
      {"12!", FieldKind::kNotNumber, 12, 0},
      {"9E999", FieldKind::kUnreadable, 0, 6},
      {"1E39", FieldKind::kUnreadable, 0, 6},  // beyond the single range
      {"32768%", FieldKind::kUnreadable, 0, 13},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.text);
    const FieldReading reading = ReadField(c.text);
    EXPECT_EQ(reading.kind, c.kind);
    // Compared exactly, as both sides are single floats. An unreadable field keeps the initial 0,
    // because the conversion throws before a value is stored.
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(reading.error, c.error);
  }
}

TEST(FieldReadingTest, TellsOfADateOnlyWhatMatters) {
  // The two rows of nines stand on either side of the length limit: 30 digits are still passed
  // without a conversion, while 40 are converted and overflow the single range, which ends near
  // 3.4E38.
  const FieldCase cases[] = {
      {"6/29/98", FieldKind::kNotNumber, 0, 0},
      {"1998-06-29", FieldKind::kNotNumber, 0, 0},
      {"2015", FieldKind::kNotNumber, 0, 0},
      {"Dec 5 2015", FieldKind::kNotNumber, 0, 0},
      {"  ", FieldKind::kEmpty, 0, 0},
      {"12E45", FieldKind::kUnreadable, 0, 6},
      {"1.5%", FieldKind::kUnreadable, 0, 13},
      {"9999999999&", FieldKind::kUnreadable, 0, 13},
      {std::string(40, '9'), FieldKind::kUnreadable, 0, 6},
      {std::string(30, '9'), FieldKind::kNotNumber, 0, 0},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.text);
    const FieldReading reading = ReadDateField(c.text);
    // A date with no risky character is called kNotNumber without being converted, even a plain
    // 2015, so the kinds are not compared for equality; only blank and unreadable must agree.
    EXPECT_EQ(reading.kind == FieldKind::kEmpty, c.kind == FieldKind::kEmpty);
    EXPECT_EQ(reading.kind == FieldKind::kUnreadable,
              c.kind == FieldKind::kUnreadable);
    EXPECT_EQ(reading.error, c.error);
  }
}

}  // namespace
}  // namespace check
