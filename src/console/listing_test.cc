// Tests of the listing of a real folder on the in-memory screen: hidden
// entries, letter case, what counts as a file or folder, error 53.
#include "console/listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "testing/error_of.h"
#include "testing/fake_console.h"
#include "testing/temp_folder.h"

namespace console {
namespace {

namespace fs = std::filesystem;

class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.MakeCurrent(); }
  static void Touch(const std::string& name) { std::ofstream(name) << "x"; }
  std::string Row(int row) const {
    std::string text = console_.grid().RowText(row);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  // The cells of a row, 18 characters each.
  std::set<std::string> Cells(int row) const {
    const std::string text = console_.grid().RowText(row);
    std::set<std::string> cells;
    for (int at = 0; at + 18 <= 80; at += 18) {
      if (text.substr(at, 18) != std::string(18, ' ')) {
        cells.insert(text.substr(at, 18));
      }
    }
    return cells;
  }

  test_support::TempFolder folder_;
  test_support::FakeConsole console_{{}, true};
};

TEST_F(ListingTest, MatchingFilesAndFoldersOnly) {
  Touch("A.CSV");
  Touch("b.csv");
  Touch(".hidden.csv");
  Touch("notes.txt");
  fs::create_directory("old.csv");
  fs::create_symlink("b.csv", "link.csv");
  fs::create_symlink("nowhere", "dangling.csv");
  ASSERT_EQ(mkfifo("pipe.csv", 0600), 0);
  ListFiles(console_, "*.csv");
  EXPECT_EQ(Row(1), fs::current_path().string());
  EXPECT_EQ(Cells(2), (std::set<std::string>{
                          "A       .CSV      ", "b       .csv      ",
                          "old     .csv<DIR> ", "link    .csv      "}));
  EXPECT_EQ(Row(3), "");  // four entries: the row after them stays empty
  // " N Bytes free", N in full decimal digits.
  const std::string free_row = Row(4);
  const std::string_view suffix = " Bytes free";
  ASSERT_GT(free_row.size(), 1 + suffix.size());
  ASSERT_TRUE(free_row.starts_with(' ') && free_row.ends_with(suffix));
  const std::string count =
      free_row.substr(1, free_row.size() - 1 - suffix.size());
  ASSERT_EQ(count.find_first_not_of("0123456789"), std::string::npos);
  // The whole count, not cut to 32 bits (other work may change it a little).
  const double listed = std::stod(count);
  const double available = static_cast<double>(fs::space(".").available);
  EXPECT_NEAR(listed, available, 64.0 * 1024 * 1024);
  EXPECT_EQ(console_.grid().row(), 5);
}

TEST_F(ListingTest, NoMatchIs53AfterThePathRow) {
  Touch("notes.txt");
  Touch(".x.csv");
  EXPECT_EQ(test_support::ErrorOf([&] { ListFiles(console_, "*.csv"); }), 53);
  EXPECT_EQ(Row(1), fs::current_path().string());
  EXPECT_EQ(console_.grid().row(), 2);
}

}  // namespace
}  // namespace console
