// The value fields of a day line, sixteen at a time and one by one, against
// the field rule of "####.#" and "####".
#include "format/value_fields.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "format/four_place_field.h"
#include "format/numeric_field.h"
#include "format/value_fields_x86.h"

namespace format {
namespace {

using std::string_literals::operator""s;

constexpr NumericField kValueField{4, 1, true};       // "####.#"
constexpr NumericField kDayNumberField{4, 0, false};  // "####"

using Maker = bool (*)(const float (&)[kValueLanes], uint64_t (&)[kValueLanes]);
struct NamedMaker {
  const char* name;
  Maker make;
};

// A form that stores the words with a stride, made to fill the words.
template <bool (*kWrite)(const float (&)[kValueLanes], char*, size_t)>
bool StoredWords(const float (&values)[kValueLanes],
                 uint64_t (&words)[kValueLanes]) {
  char bytes[sizeof words];
  const bool fits = kWrite(values, bytes, sizeof(uint64_t));
  for (int i = 0; i < kValueLanes; ++i) {
    words[i] = LoadLowFirst(bytes + size_t(i) * sizeof(uint64_t));
  }
  return fits;
}

// Every form this machine can run: the one chosen, and each one by name.
std::vector<NamedMaker> Makers() {
  std::vector<NamedMaker> makers = {
      {"chosen", StoredWords<WriteValueFieldWords>},
      {"one by one", StoredWords<WriteValueFieldWordsOneByOne>},
  };
#if defined(QELN_VALUE_FIELDS_X86)
  if (x86::kHasAvx2) {
    makers.push_back({"AVX2", StoredWords<x86::WriteValueFieldWordsAvx2>});
  }
#endif
  return makers;
}
const std::vector<NamedMaker> kMakers = Makers();

// The characters of a word, its lowest byte first.
std::string WordText(uint64_t word) {
  std::string text(sizeof word, '\0');
  StoreLowFirst(word, text.data());
  return text;
}

// The field and comma as the word holds them; empty when the value does not
// fit its field.
std::string WantedWord(float value) {
  const std::string field = FormatNumericField(value, kValueField);
  return field.size() == 6 ? field + ",\0"s : "";
}

// Gathers values in batches of sixteen that all fit, each batch checked
// with both makers; a value that does not fit is checked in a batch of
// fitting ones, where it must make the whole batch fail. A word is checked
// over the length of the text wanted for it.
class BatchChecker {
 public:
  void Check(float value) { Check(value, WantedWord(value)); }
  void Check(float value, std::string want) {
    // After a failure the test goes on to its end: the first one is told.
    if (::testing::Test::HasFatalFailure()) return;
    if (want.empty()) {
      CheckMisfit(value);
      return;
    }
    values_[count_] = value;
    wanted_[count_] = std::move(want);
    if (++count_ == kValueLanes) Flush();
  }
  // The batch is emptied before it is checked: a failed assertion leaves
  // at once, and the count must not stay at a full batch.
  void Flush() {
    const int count = std::exchange(count_, 0);
    for (const NamedMaker& maker : kMakers) {
      uint64_t words[kValueLanes];
      ASSERT_TRUE(maker.make(values_, words)) << maker.name;
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(WordText(words[i]).substr(0, wanted_[i].size()), wanted_[i])
            << maker.name << ", bits " << std::hex
            << std::bit_cast<uint32_t>(values_[i]);
      }
    }
  }

 private:
  void CheckMisfit(float value) {
    float values[kValueLanes] = {};
    for (int i = 0; i < kValueLanes; ++i) values[i] = float(i) * 1.25f - 9;
    values[misfit_lane_] = value;
    misfit_lane_ = (misfit_lane_ + 1) % kValueLanes;
    for (const NamedMaker& maker : kMakers) {
      uint64_t words[kValueLanes];
      ASSERT_FALSE(maker.make(values, words))
          << maker.name << ", bits " << std::hex
          << std::bit_cast<uint32_t>(value);
    }
  }

  float values_[kValueLanes] = {};
  std::string wanted_[kValueLanes];
  int count_ = 0;
  int misfit_lane_ = 0;
};

TEST(ValueFieldsTest, EdgesOfTheField) {
  const float max = std::numeric_limits<float>::max();
  const float tiny = std::numeric_limits<float>::denorm_min();
  BatchChecker check;
  for (float value : {0.0f,     -0.0f,     tiny,         -tiny,    0.04f,
                      -0.04f,   0.05f,     -0.05f,       0.25f,    -1.25f,
                      0.35f,    2.45f,     9.96f,        999.96f,  -999.94f,
                      -999.95f, -999.96f,  9999.94f,     9999.95f, 9999.96f,
                      12345.6f, -12345.6f, 123456789.0f, max,      -max}) {
    check.Check(value);
  }
  check.Flush();
}

// Every tie of the first decimal from -10000 to 10000, and the values just
// beside it: every integer part and decimal is reached, both signs, with
// the values where a rounding slip shows first.
TEST(ValueFieldsTest, EveryTieAndItsNeighbours) {
  BatchChecker check;
  for (int tenths = -100000; tenths <= 100000; ++tenths) {
    const float tie = (float(tenths) + 0.5f) / 10;
    check.Check(tie);
    check.Check(std::nextafter(tie, 0.0f));
    check.Check(std::nextafter(tie, 2 * tie));
  }
  check.Flush();
}

TEST(ValueFieldsTest, RandomBitPatterns) {
  std::mt19937 random(16);
  BatchChecker check;
  for (int i = 0; i < 1000000; ++i) {
    uint32_t bits = random();
    if (i % 2 == 1) {  // magnitudes below 2^14, where most values fit
      bits = (bits & 0x807FFFFF) | (uint32_t(random() % 141) << 23);
    }
    if ((bits & 0x7F800000) == 0x7F800000) continue;  // never stored
    check.Check(std::bit_cast<float>(bits));
  }
  check.Flush();
}

// A whole value's word starts with its "####" field: every day number.
TEST(ValueFieldsTest, WholeNumbersGiveTheDayNumberField) {
  BatchChecker check;
  for (int day = INT16_MIN; day <= INT16_MAX; ++day) {
    const std::string field = FormatNumericField(int16_t(day), kDayNumberField);
    check.Check(float(day), field.size() == 4 ? field : "");
  }
  check.Flush();
}

}  // namespace
}  // namespace format
