// Tests that a record taken in one step is what the field rules read from
// the same bytes: the same date text, the same bits of every number, the
// same next field, in files with CR line ends and in Linux text files; that
// the usual records are taken; and that bytes beyond the data change
// nothing.
#include "files/plain_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "files/station_reader.h"
#include "files/text_to_number.h"
#include "testing/error_of.h"
#include "testing/station_reader_over.h"
#include "testing/temp_folder.h"

namespace files {
namespace {

using std::string_literals::operator""s;
using test_support::ErrorOf;
using test_support::StationReaderOver;
using test_support::TempFolder;

constexpr int kNumbers = 6;
const std::string kNext = "Z,";  // the field after the record

// The record's bytes in a window of their own, the bytes behind them set to
// `filler`.
struct Window {
  Window(const std::string& bytes, char filler)
      : bytes_(bytes.size() + kPlainRecordReach, filler) {
    std::memcpy(bytes_.data(), bytes.data(), bytes.size());
  }
  const unsigned char* data() const {
    return reinterpret_cast<const unsigned char*>(bytes_.data());
  }
  std::vector<char> bytes_;
};

class PlainRecordTest : public ::testing::Test {
 protected:
  // Scans `record` (in a file whose kind the first line sets) and, where it
  // is taken, holds it against the field rules; returns whether it was.
  bool Check(const std::string& record, bool lf_ends) {
    const std::string bytes = record + kNext;
    const Window window(bytes, ',');
    PlainRecord plain;
    float numbers[kNumbers];
    const bool taken = ScanPlainRecord(window.data(), bytes.size(), lf_ends,
                                       kNumbers, &plain, numbers);
    // The same with other bytes behind the data, and with less data.
    PlainRecord again;
    float again_numbers[kNumbers];
    EXPECT_EQ(ScanPlainRecord(Window(bytes, '7').data(), bytes.size(), lf_ends,
                              kNumbers, &again, again_numbers),
              taken);
    if (!taken) return false;
    EXPECT_EQ(again.length, plain.length);
    EXPECT_EQ(plain.length, record.size()) << "the record's own bytes";
    EXPECT_FALSE(ScanPlainRecord(Window(bytes, ',').data(), plain.length - 1,
                                 lf_ends, kNumbers, &again, again_numbers));

    auto reader = StationReaderOver(
        folder_, std::string(lf_ends ? "first\n" : "first\r\n") + bytes);
    EXPECT_EQ(reader->ReadTextField(), "first");
    EXPECT_EQ(std::string(reader->ReadTextFieldView()), plain.text);
    if (plain.text_value_known) {
      float want = 0;
      EXPECT_EQ(ErrorOf([&] { want = ToSingle(TextToNumber(plain.text)); }), 0);
      EXPECT_EQ(std::bit_cast<uint32_t>(plain.text_value),
                std::bit_cast<uint32_t>(want));
    }
    for (int i = 0; i < kNumbers; ++i) {
      EXPECT_EQ(std::bit_cast<uint32_t>(numbers[i]),
                std::bit_cast<uint32_t>(reader->ReadTextFieldNumber()))
          << "number " << i + 1;
    }
    EXPECT_EQ(reader->ReadTextField(), "Z");
    return true;
  }

  TempFolder folder_;
};

TEST_F(PlainRecordTest, TakesTheUsualRecords) {
  const std::string records[] = {
      "6/29/98,180,25,30,15,2,10\r\n",
      "1/1/15,1,9.41,-0.23,-17.72,0.58,-17.08\r\n",
      "2015-01-01,1,12.48,17.5,-0.5,0.92,-0.1\r\n",
      "1/1/80,365,10.0,20.0,5.0,0.5,-2.0\r",
      "d,-0,-0.0,.5,5.,12345678,1234567.\r\n",
      "a b,0.000001,.0000001,99999999,16777217,-9.999999,0\r\n",
      "x,1,2,3,4,5,6,",  // an extra field: the record ends at its comma
  };
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    EXPECT_TRUE(Check(record, false));
  }
  for (const std::string& record :
       {"6/29/98,180,25,30,15,2,10\n"s, "6/29/98,180,25,30,15,2,10\n\r"s,
        "6/29/98,180,25,30,15,2,10\r\n"s}) {
    SCOPED_TRACE(record);
    EXPECT_TRUE(Check(record, true));
  }
}

TEST_F(PlainRecordTest, LeavesOtherRecordsToTheFieldRules) {
  const std::string records[] = {
      " 6/29/98,1,2,3,4,5,6\r\n",   // leading space
      "6/29/98 ,1,2,3,4,5,6\r\n",   // trailing space
      "\"6/29\",1,2,3,4,5,6\r\n",   // quoted
      "6/\t29,1,2,3,4,5,6\r\n",     // a tab in the text
      ",1,2,3,4,5,6\r\n",           // empty text
      "d,1,2,,4,5,6\r\n",           // empty number
      "d,1,2, 3,4,5,6\r\n",         // blank in a number
      "d,1,2,3 ,4,5,6\r\n",         // blank after a number
      "d,1,2,1.2.3,4,5,6\r\n",      // two points
      "d,1,2,12e3,4,5,6\r\n",       // exponent
      "d,1,2,+5,4,5,6\r\n",         // plus sign
      "d,1,2,--5,4,5,6\r\n",        // two minus signs
      "d,1,2,5-,4,5,6\r\n",         // minus inside
      "d,1,2,-,4,5,6\r\n",          // minus alone
      "d,1,2,.,4,5,6\r\n",          // point alone
      "d,1,2,123456789,4,5,6\r\n",  // nine digits
      "d,1,2,3\r\n4,5,6\r\n",       // a line end inside the record
      "d,1,2,3\n,4,5,6\r\n",        // an LF inside a CR file's field
      "d,1,2,3,4,5,6\0\r\n"s,       // NUL
      "d,1,2,3,4,5,6\x1a",          // Ctrl-Z
      "d,1,2,3,4,5,6",              // no end
      "d,1,2,3,4,5,6\r",            // CR without its next byte
  };
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    const std::string bytes = record;
    PlainRecord plain;
    float numbers[kNumbers];
    // The last two have nothing after them: the data ends with them.
    EXPECT_FALSE(ScanPlainRecord(Window(bytes, ',').data(), bytes.size(), false,
                                 kNumbers, &plain, numbers));
  }
  // Longer than the window.
  const std::string long_record = std::string(60, 'd') + ",1,2,3,4,5,6\r\n";
  PlainRecord plain;
  float numbers[kNumbers];
  EXPECT_FALSE(ScanPlainRecord(Window(long_record, ',').data(),
                               long_record.size(), false, kNumbers, &plain,
                               numbers));
}

// The record's last stop is taken in the window's last byte, not beyond it;
// a window with fewer stops than the record needs takes nothing.
TEST_F(PlainRecordTest, TakesRecordsEndingInTheWindowsLastByte) {
  const std::string numbers = ",1,-2.5,3,4,5,6";
  for (std::size_t end = 60; end <= 66; ++end) {
    SCOPED_TRACE(end);
    const std::string record =
        std::string(end - numbers.size(), 'd') + numbers + "\r\n";
    EXPECT_EQ(Check(record, false), end < 64);
  }
  for (const std::string& record :
       {std::string(60, 'd') + ",1,2\r\n", "d,1,2,3,4,5\r\n"s,
        std::string(56, 'd') + ",1,2,3,4,5,"s}) {
    SCOPED_TRACE(record);
    PlainRecord plain;
    float values[kNumbers];
    EXPECT_FALSE(ScanPlainRecord(Window(record, ',').data(), record.size(),
                                 false, kNumbers, &plain, values));
  }
}

TEST_F(PlainRecordTest, RandomRecordsReadAsTheFieldRulesReadThem) {
  const std::string dates[] = {"6/29/98", "2015-01-01",  "12E45", "-5/1",
                               "1.5/2",   "123456789/1", "x",     "0/0/0",
                               "5",       "12%",         "7-",    "&H1F"};
  const std::string numbers[] = {
      "12.5", "-0.0", "5.",     ".5",     "-.5",        "0",        "007",
      "1e3",  "4%",   "&H10",   "1/2",    "12345678",   "1234.567", "-9",
      "3.25", "180",  "-17.08", "0.0001", "16777217.0", ".0000001", "9."};
  const std::string ends[] = {",", ",", ",", "\r\n", "\r", "\n", "\n\r"};
  std::mt19937 random(12);
  int taken = 0;
  for (int i = 0; i < 4000; ++i) {
    const bool lf_ends = i % 2 == 1;
    std::string record = dates[random() % std::size(dates)] + ",";
    for (int k = 0; k < kNumbers; ++k) {
      record += numbers[random() % std::size(numbers)];
      record += k + 1 < kNumbers ? (random() % 50 == 0 ? "\r\n" : ",")
                                 : ends[random() % std::size(ends)];
    }
    SCOPED_TRACE(record);
    taken += Check(record, lf_ends);
    if (HasFailure()) break;
  }
  EXPECT_GT(taken, 400);
}

// The quick scan takes a record only as the general scan takes it: the same
// length, text and bits of every number. Checked on random records near the
// usual shape, for every count of numbers, with numbers of every length and
// point place around the quick scan's limit of seven bytes, odd bytes among
// them, and records near the window's end.
#if defined(__SSE2__)
constexpr bool kQuickScan = true;
#else
constexpr bool kQuickScan = false;  // every record goes the general way
#endif

// `text` with `c` put in at place `place` modulo its size plus one.
std::string InsertAt(const std::string& text, std::size_t place, char c) {
  place %= text.size() + 1;
  return text.substr(0, place) + c + text.substr(place);
}

template <int kCount>
int CompareQuickWithGeneral(std::mt19937& random, int records) {
  const std::string odd = "0123456789.-,+e \r\n\t\x1a/\"\x7f";
  const std::string ends[] = {",", "\r\n", "\r", "\n", "\n\r", "\r\r", ""};
  int quick_taken = 0;
  for (int n = 0; n < records; ++n) {
    const bool lf_ends = random() % 2 == 1;
    std::string record =
        random() % 8 == 0 ? std::string(random() % 60, 'd') : "6/29/98";
    if (random() % 20 == 0) record = "";
    for (int k = 0; k < kCount; ++k) {
      record += random() % 40 == 0 ? "\r" : ",";
      std::string number;
      if (random() % 4 == 0) number += '-';
      const int digits = static_cast<int>(random() % 10);
      for (int d = 0; d < digits; ++d) number += char('0' + random() % 10);
      if (random() % 2 == 0) number = InsertAt(number, random(), '.');
      if (random() % 10 == 0) {
        number = InsertAt(number, random(), odd[random() % odd.size()]);
      }
      record += number;
    }
    record += ends[random() % std::size(ends)];
    if (random() % 3 == 0) record += "Z,";
    const std::size_t size =
        random() % 10 == 0 ? random() % (record.size() + 1) : record.size();
    const Window window(record, static_cast<char>(random() % 2 ? ',' : '7'));
    PlainRecord quick, general;
    float quick_numbers[kCount], general_numbers[kCount];
    if (!ScanPlainRecordQuickOf<kCount>(window.data(), size, lf_ends, &quick,
                                        quick_numbers)) {
      continue;
    }
    ++quick_taken;
    SCOPED_TRACE(record);
    EXPECT_TRUE(ScanPlainRecordGeneralOf<kCount>(window.data(), size, lf_ends,
                                                 &general, general_numbers));
    EXPECT_EQ(quick.length, general.length);
    EXPECT_EQ(quick.text, general.text);
    EXPECT_EQ(quick.text_value_known, general.text_value_known);
    EXPECT_EQ(std::bit_cast<uint32_t>(quick.text_value),
              std::bit_cast<uint32_t>(general.text_value));
    for (int i = 0; i < kCount; ++i) {
      EXPECT_EQ(std::bit_cast<uint32_t>(quick_numbers[i]),
                std::bit_cast<uint32_t>(general_numbers[i]))
          << "number " << i + 1;
    }
    if (::testing::Test::HasFailure()) break;
  }
  return quick_taken;
}

TEST(PlainRecordQuickTest, TakesOnlyWhatTheGeneralScanTakes) {
  std::mt19937 random(16);
  const int taken[] = {CompareQuickWithGeneral<1>(random, 40000),
                       CompareQuickWithGeneral<2>(random, 40000),
                       CompareQuickWithGeneral<3>(random, 40000),
                       CompareQuickWithGeneral<4>(random, 40000),
                       CompareQuickWithGeneral<5>(random, 40000),
                       CompareQuickWithGeneral<6>(random, 200000),
                       CompareQuickWithGeneral<7>(random, 40000),
                       CompareQuickWithGeneral<8>(random, 40000)};
  for (const int count : taken) {
    EXPECT_EQ(count > 100, kQuickScan);
    EXPECT_EQ(count == 0, !kQuickScan);
  }
}

// Every number of one to nine bytes after its minus, with its point (if
// any) at every place, in each place of the record: the quick scan takes
// the plain decimals of at most seven bytes, the minus included, with the
// general scan's values, and leaves the rest to it.
TEST(PlainRecordQuickTest, TakesEveryPlainDecimalOfUpToSevenBytes) {
  int quick_taken = 0;
  for (int length = 0; length <= 9; ++length) {
    for (int point = -1; point <= length; ++point) {
      for (const bool negative : {false, true}) {
        std::string number(static_cast<std::size_t>(length), '9');
        for (int d = 0; d < length; ++d) number[d] = char('1' + d % 9);
        if (point >= 0) number = InsertAt(number, point, '.');
        if (negative) number = "-" + number;
        const bool plain = length >= 1 && number.size() <= 7;
        for (int place = 0; place < kNumbers; ++place) {
          std::string record = "1/1/15";
          for (int k = 0; k < kNumbers; ++k) {
            record += ',';
            record += k == place ? number : "5.5";
          }
          record += "\r\n";
          SCOPED_TRACE(record);
          const Window window(record, '7');
          PlainRecord quick, general;
          float quick_numbers[kNumbers], general_numbers[kNumbers];
          const bool taken = ScanPlainRecordQuickOf<kNumbers>(
              window.data(), record.size(), false, &quick, quick_numbers);
          const bool general_taken = ScanPlainRecordGeneralOf<kNumbers>(
              window.data(), record.size(), false, &general, general_numbers);
          EXPECT_EQ(general_taken,
                    length >= 1 && number.size() - negative <= 8);
          EXPECT_EQ(taken, kQuickScan && plain);
          if (!taken) continue;
          ++quick_taken;
          EXPECT_EQ(quick.length, general.length);
          for (int i = 0; i < kNumbers; ++i) {
            EXPECT_EQ(std::bit_cast<uint32_t>(quick_numbers[i]),
                      std::bit_cast<uint32_t>(general_numbers[i]));
          }
        }
      }
    }
  }
  EXPECT_EQ(quick_taken > 0, kQuickScan);
}

}  // namespace
}  // namespace files
