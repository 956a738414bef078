// Tests of the listing's layout on entries held in memory.
#include "console/listing_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/error_of.h"
#include "testing/fake_console.h"

namespace console {
namespace {

using test_support::ErrorOf;
using test_support::FakeConsole;

// What the listing wrote: text as it is, "|" for each line end.
std::string Transcript(const FakeConsole& console) {
  std::string transcript;
  const std::string& text = console.text();
  for (size_t at = 0; at < text.size(); ++at) {
    // compare() stops at the end of the text, so a lone carriage return there does not count as a
    // line end and is copied as it is.
    if (text.compare(at, 2, "\r\n") == 0) {
      transcript += '|';
      ++at;
    } else {
      transcript += text[at];
    }
  }
  return transcript;
}

// Returns its entries whatever the pattern, so the tests that use it see the layout alone;
// matching is tested through IsListed().
class FakeFolder : public Folder {
 public:
  explicit FakeFolder(std::vector<ListedEntry> entries)
      : entries_(std::move(entries)) {}
  std::string Path() override { return "/home/station"; }
  std::vector<ListedEntry> MatchingEntries(std::string_view) override {
    return entries_;
  }
  uint64_t FreeBytes() override { return 5'000'000'000ull; }

 private:
  std::vector<ListedEntry> entries_;
};

std::string Listing(std::vector<ListedEntry> entries) {
  FakeConsole console;
  FakeFolder folder(std::move(entries));
  WriteListing(console, folder, "*.csv");
  return Transcript(console);
}

const std::string kPathRow = "/home/station|";
const std::string kFreeRow = " 5000000000 Bytes free|";  // beyond 32 bits

TEST(ListingLayoutTest, RowsOfFourCells) {
  const std::string a = "ALPHA   .CSV      ", b = "b       .csv      ",
                    c = "c1      .csv      ", d = "data    .csv      ",
                    e = "e       .csv      ";
  EXPECT_EQ(Listing({{"ALPHA.CSV"}, {"b.csv"}, {"c1.csv"}}),
            kPathRow + a + b + c + "|" + kFreeRow);
  // The fourth cell completes the row and opens an empty one: the first | ends the full row, the
  // second the empty one. With a fifth entry, as below, that row takes e instead.
  EXPECT_EQ(Listing({{"ALPHA.CSV"}, {"b.csv"}, {"c1.csv"}, {"data.csv"}}),
            kPathRow + a + b + c + d + "||" + kFreeRow);
  EXPECT_EQ(
      Listing({{"ALPHA.CSV"}, {"b.csv"}, {"c1.csv"}, {"data.csv"}, {"e.csv"}}),
      kPathRow + a + b + c + d + "|" + e + "|" + kFreeRow);
}

TEST(ListingLayoutTest, NothingMatchingIs53AfterThePathRow) {
  FakeConsole console;
  FakeFolder folder({});
  EXPECT_EQ(ErrorOf([&] { WriteListing(console, folder, "*.csv"); }), 53);
  // The path row is written before the entries are asked for, so it stands when the error is
  // raised.
  EXPECT_EQ(Transcript(console), kPathRow);
}

TEST(ListingLayoutTest, EntryCells) {
  struct Case {
    const char* name;
    bool is_directory;
    const char* cells;
  };
  // The split is at the last dot: a.b.csv has the base a.b, and abc. has a dot alone as its
  // extension. The base of 123456789.c is 9 long, so the name is shown whole, its 11 characters
  // padded to the 12 before the tag.
  const Case cases[] = {
      {"a.csv", false, "a       .csv      "},
      {"12345678.csv", false, "12345678.csv      "},
      {"old.csv", true, "old     .csv<DIR> "},
      {"folder", true, "folder      <DIR> "},
      {"abc.", false, "abc     .         "},
      {"123456789.c", false, "123456789.c       "},
      {"a.b.csv", false, "a.b     .csv      "},
      {"station_2024.csv", false, "station_2024.csv                    "},
      {"a.data", false, "a.data            "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EntryCells({c.name, c.is_directory}), c.cells);
  }
  // One more than the 30 that two cells hold beside the tag, so the width grows to 48.
  const std::string name(31, 'n');  // 31 + 17 + 6: three cells
  EXPECT_EQ(EntryCells({name, true}), name + std::string(17, ' ') + "<DIR> ");
}

TEST(ListingLayoutTest, LongNameThatDoesNotFitStartsARow) {
  // The 16 characters are padded by 14 spaces to 30, then come the 6 spaces of a file's tag.
  const std::string wide = "station_2024.csv" + std::string(20, ' ');
  const std::vector<std::string> rows = EntryRows({{"a.csv"},
                                                   {"b.csv"},
                                                   {"c.csv"},
                                                   {"station_2024.csv"},
                                                   {"d.csv"},
                                                   {"e.csv"}});
  // Three cells are used when the long name needs two, and 3 + 2 is over 4, so it starts a row.
  // With d and e it fills that row, which leaves an empty third one.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].size(), 54u);
  EXPECT_EQ(rows[1], wide + "d       .csv      e       .csv      ");
  EXPECT_EQ(rows[2], "");
}

TEST(ListingLayoutTest, PatternIgnoresCaseAndHidesDotNames) {
  EXPECT_TRUE(IsListed("a.csv", "*.csv"));
  EXPECT_TRUE(IsListed("A.CsV", "*.csv"));
  // The star also tries the dot before y, fails there and goes on to the last dot.
  EXPECT_TRUE(IsListed("x.y.csv", "*.csv"));
  EXPECT_FALSE(IsListed(".hidden.csv", "*.csv"));
  EXPECT_FALSE(IsListed("a.csv~", "*.csv"));
  EXPECT_FALSE(IsListed("csv", "*.csv"));
  // The name runs out while the pattern still wants its v.
  EXPECT_FALSE(IsListed("a.cs", "*.csv"));
  EXPECT_TRUE(IsListed("ab", "a?"));
}

}  // namespace
}  // namespace console
