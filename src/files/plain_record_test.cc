// Tests that a record taken in one step is what the field rules read from
// the same bytes: the same date text, the same bits of every number, the
// same next field, in files with CR line ends and in Linux text files; that
// the usual records are taken; and that bytes beyond the data change
// nothing.
#include "files/plain_record.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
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

constexpr int kNumbers = kPlainRecordNumbers;
#if defined(__SSE2__)
constexpr bool kScan = true;
#else
constexpr bool kScan = false;  // every record goes to the field rules
#endif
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
    const bool taken =
        ScanPlainRecord(window.data(), bytes.size(), lf_ends, &plain, numbers);
    // The same with other bytes behind the data, and with less data.
    PlainRecord again;
    float again_numbers[kNumbers];
    EXPECT_EQ(ScanPlainRecord(Window(bytes, '7').data(), bytes.size(), lf_ends,
                              &again, again_numbers),
              taken);
    if (!taken) return false;
    EXPECT_EQ(again.length, plain.length);
    EXPECT_EQ(plain.length, record.size()) << "the record's own bytes";
    EXPECT_FALSE(ScanPlainRecord(Window(bytes, ',').data(), plain.length - 1,
                                 lf_ends, &again, again_numbers));

    auto reader = StationReaderOver(
        folder_, std::string(lf_ends ? "first\n" : "first\r\n") + bytes);
    EXPECT_EQ(reader->ReadTextField(), "first");
    EXPECT_EQ(std::string(reader->ReadTextFieldView()), plain.text);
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
      "d,-0,-0.0,.5,5.,1234567,123456.\r\n",
      "a b,0.00001,.000001,9999999,1677721,-9.9999,0\r\n",
      "x,1,2,3,4,5,6,",  // an extra field: the record ends at its comma
  };
  for (const std::string& record : records) {
    SCOPED_TRACE(record);
    EXPECT_EQ(Check(record, false), kScan);
  }
  // Numbers of eight bytes and more go to the field rules.
  for (const std::string& record :
       {"d,-0,-0.0,.5,5.,12345678,1234567.\r\n"s,
        "a b,0.000001,.0000001,99999999,16777217,-9.999999,0\r\n"s}) {
    SCOPED_TRACE(record);
    EXPECT_FALSE(Check(record, false));
  }
  for (const std::string& record :
       {"6/29/98,180,25,30,15,2,10\n"s, "6/29/98,180,25,30,15,2,10\n\r"s,
        "6/29/98,180,25,30,15,2,10\r\n"s}) {
    SCOPED_TRACE(record);
    EXPECT_EQ(Check(record, true), kScan);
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
                                 &plain, numbers));
  }
  // Longer than the window.
  const std::string long_record = std::string(60, 'd') + ",1,2,3,4,5,6\r\n";
  PlainRecord plain;
  float numbers[kNumbers];
  EXPECT_FALSE(ScanPlainRecord(Window(long_record, ',').data(),
                               long_record.size(), false, &plain, numbers));
}

// The record's last stop is taken in the window's last byte, not beyond it;
// a window with fewer stops than the record needs takes nothing.
TEST_F(PlainRecordTest, TakesRecordsEndingInTheWindowsLastByte) {
  const std::string numbers = ",1,-2.5,3,4,5,6";
  for (std::size_t end = 60; end <= 66; ++end) {
    SCOPED_TRACE(end);
    const std::string record =
        std::string(end - numbers.size(), 'd') + numbers + "\r\n";
    EXPECT_EQ(Check(record, false), kScan && end < 64);
  }
  for (const std::string& record :
       {std::string(60, 'd') + ",1,2\r\n", "d,1,2,3,4,5\r\n"s,
        std::string(56, 'd') + ",1,2,3,4,5,"s}) {
    SCOPED_TRACE(record);
    PlainRecord plain;
    float values[kNumbers];
    EXPECT_FALSE(ScanPlainRecord(Window(record, ',').data(), record.size(),
                                 false, &plain, values));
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
  EXPECT_EQ(taken > 100, kScan) << taken;
}

// `text` with `c` put in at place `place` modulo its size plus one.
std::string InsertAt(const std::string& text, std::size_t place, char c) {
  place %= text.size() + 1;
  return text.substr(0, place) + c + text.substr(place);
}

// Random records near the usual shape, with numbers of every length and
// point place around the scan's limit of seven bytes, odd bytes among them,
// and the data cut short: each record is scanned with two kinds of bytes
// behind its data, which must not matter, and the records taken are put
// one after the other in a file, which the field rules must read as the
// scan took them.
TEST_F(PlainRecordTest, RecordsNearTheUsualShapeReadAsTheFieldRulesReadThem) {
  const std::string odd = "0123456789.-,+e \r\n\t\x1a/\"\x7f";
  const std::string ends[] = {",", "\r\n", "\r", "\n", "\n\r", "\r\r", ""};
  std::mt19937 random(16);
  for (const bool lf_ends : {false, true}) {
    SCOPED_TRACE(lf_ends);
    std::string taken_bytes = lf_ends ? "first\n" : "first\r\n";
    std::vector<PlainRecord> taken;
    std::vector<std::array<float, kNumbers>> taken_numbers;
    for (int n = 0; n < 200000; ++n) {
      std::string record =
          random() % 8 == 0 ? std::string(random() % 60, 'd') : "6/29/98";
      if (random() % 20 == 0) record = "";
      for (int k = 0; k < kNumbers; ++k) {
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
      const std::string bytes = record + kNext;
      const std::size_t size =
          random() % 10 == 0 ? random() % (bytes.size() + 1) : bytes.size();
      PlainRecord plain, again;
      std::array<float, kNumbers> numbers, again_numbers;
      const bool took = ScanPlainRecord(Window(bytes, ',').data(), size,
                                        lf_ends, &plain, numbers.data());
      ASSERT_EQ(ScanPlainRecord(Window(bytes, '7').data(), size, lf_ends,
                                &again, again_numbers.data()),
                took)
          << record;
      if (!took) continue;
      ASSERT_EQ(plain.length, again.length) << record;
      ASSERT_LE(plain.length, record.size()) << record;
      taken_bytes.append(bytes, 0, plain.length);
      taken.push_back(plain);
      taken_numbers.push_back(numbers);
    }
    taken_bytes += kNext;
    EXPECT_EQ(taken.size() > 1000, kScan) << taken.size();

    auto reader = StationReaderOver(folder_, taken_bytes);
    reader->SkipLine();
    for (std::size_t i = 0; i < taken.size(); ++i) {
      const std::string text(reader->ReadTextFieldView());
      SCOPED_TRACE(text);
      ASSERT_EQ(text.size(), taken[i].text.size());
      for (int k = 0; k < kNumbers; ++k) {
        ASSERT_EQ(std::bit_cast<uint32_t>(taken_numbers[i][k]),
                  std::bit_cast<uint32_t>(reader->ReadTextFieldNumber()))
            << "number " << k + 1;
      }
    }
    EXPECT_EQ(reader->ReadTextField(), "Z");
  }
}

// Every plain decimal of at most seven bytes whose digits make a mantissa
// below 2^20, and those up to 9999999, at every count of decimals, both
// signs, with and without a 0 before the point: the scan converts each to
// the bits that the field rule's conversion gives.
TEST(PlainRecordNumbersTest, ConvertAsTheFieldRuleConvertsThem) {
  if (!kScan) GTEST_SKIP() << "nothing is scanned here";
  char bytes[64 + kPlainRecordReach];
  std::memset(bytes, ',', sizeof bytes);
  const auto* const at = reinterpret_cast<const unsigned char*>(bytes);
  std::string texts[kNumbers];
  int filled = 0;
  long mismatches = 0;
  auto scan = [&] {
    std::string record = "d";
    for (int k = 0; k < filled; ++k) record += "," + texts[k];
    record += "\r\n";
    std::memcpy(bytes, record.data(), record.size());
    PlainRecord plain;
    float numbers[kNumbers];
    ASSERT_TRUE(ScanPlainRecord(at, record.size() + 1, false, &plain, numbers))
        << record;
    for (int k = 0; k < filled; ++k) {
      const float want = ToSingle(TextToNumber(texts[k]));
      if (std::bit_cast<uint32_t>(numbers[k]) !=
              std::bit_cast<uint32_t>(want) &&
          mismatches++ == 0) {
        ADD_FAILURE() << texts[k] << ": " << numbers[k] << " instead of "
                      << want;
      }
    }
    filled = 0;
  };
  for (int decimals = 0; decimals <= 6; ++decimals) {
    for (const bool negative : {false, true}) {
      const int room = 7 - negative - (decimals > 0);  // for the digits
      uint64_t largest = 1;
      for (int i = 0; i < room; ++i) largest *= 10;
      for (uint64_t m = 0; m < largest;
           m = m + 1 == (uint64_t{1} << 20) ? largest - 4096 : m + 1) {
        // At least `decimals` digits, with zeros in front.
        char digits[24];
        const int count = std::snprintf(digits, sizeof digits, "%0*llu",
                                        decimals, (unsigned long long)m);
        const int whole = count - decimals;
        std::string text = negative ? "-" : "";
        if (whole == 0 && decimals > 0 && m % 2 == 1) text += '0';
        text.append(digits, std::size_t(whole));
        if (decimals > 0) {
          text += '.';
          text.append(digits + whole, std::size_t(decimals));
        }
        if (text.size() > 7) continue;
        texts[filled++] = text;
        if (filled == kNumbers) scan();
      }
    }
  }
  if (filled > 0) {
    while (filled < kNumbers) texts[filled++] = "0";
    scan();
  }
  EXPECT_EQ(mismatches, 0);
}

// Every number of one to nine bytes after its minus, with its point (if
// any) at every place, in each place of the record: the plain decimals of
// at most seven bytes, the minus included, are taken (where SSE2 is there)
// as the field rules read them, and the rest are left to those rules.
TEST_F(PlainRecordTest, TakesEveryPlainDecimalOfUpToSevenBytes) {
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
          EXPECT_EQ(Check(record, false), kScan && plain);
        }
      }
    }
  }
}

}  // namespace
}  // namespace files
