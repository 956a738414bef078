// The whole-file facts, fed whole and a byte at a time: line ends that
// change, counted as the reader counts lines, and bytes after a Ctrl-Z.
#include "check/whole_file_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testing/finding_list.h"

namespace check {
namespace {

using test_support::Finding;
using test_support::FindingList;

using std::string_literals::operator""s;

struct ScanCase {
  const char* name;
  std::string bytes;
  std::vector<Finding> findings;
};

// Feeds the bytes in pieces of at most `piece` bytes, the last one shorter if need be, and reports
// once at the end. `piece` must be above zero, or the loop would not move on.
std::vector<Finding> Scan(const std::string& bytes, std::size_t piece) {
  WholeFileScan scan;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::size_t size = std::min(piece, bytes.size() - at);
    scan.Feed(reinterpret_cast<const unsigned char*>(bytes.data()) + at, size);
  }
  FindingList list;
  scan.Report(list);
  return list.findings;
}

TEST(WholeFileScanTest, FindsLoneLineFeedsAndBytesAfterCtrlZ) {
  const ScanCase cases[] = {
      {"CR LF throughout", "a\r\nb\r\nc\r\n", {}},
      {"LF throughout", "a\nb\nc\n", {}},
      {"CR throughout", "a\rb\rc", {}},
      {"LF file with CR LF lines", "a\nb\r\nc\rd\n\re", {}},
      {"a trailing Ctrl-Z", "a\r\nb\r\n\x1a", {}},
      {"CR LF file, then LF",
       "a\r\nb\r\nc\nd\ne\r\n",
       {{3,
         "this line ends in LF alone, the file's first line in CR LF; a run "
         "ends no line at a lone LF and joins this line to the next (2 such "
         "line ends in the file)"}}},
      {"CR file, then LF",
       "a\rb\nc",
       {{2,
         "this line ends in LF alone, the file's first line in CR; a run "
         "ends no line at a lone LF and joins this line to the next (1 such "
         "line end in the file)"}}},
      {"an LF after a CR LF",
       "a\r\n\nb",
       {{2,
         "this line ends in LF alone, the "
         "file's first line in CR LF; a run "
         "ends no line at a lone LF and "
         "joins this line to the next (1 "
         "such line end in the file)"}}},
      {"bytes after Ctrl-Z",
       "a\r\nb\r\n\x1a\r\nc\nd",
       {{3,
         "Ctrl-Z ends the data here, and 5 more bytes follow; a run reads "
         "nothing after the Ctrl-Z"}}},
      {"one byte after Ctrl-Z, lines paired in an LF file",
       "a\n\rb\r\nc\x1a\x1a",
       {{3,
         "Ctrl-Z ends the data here, and 1 more byte follows; a run reads "
         "nothing after the Ctrl-Z"}}},
      {"LFs after the Ctrl-Z are not read",
       "a\r\n\x1a\n\n",
       {{2,
         "Ctrl-Z ends "
         "the data "
         "here, and 2 "
         "more bytes "
         "follow; a run "
         "reads nothing "
         "after the "
         "Ctrl-Z"}}},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Scan(c.bytes, c.bytes.size() + 1), c.findings);
    // Single bytes part every CR from its LF, so the pairing has to be carried from one Feed call
    // to the next.
    EXPECT_EQ(Scan(c.bytes, 1), c.findings);
  }
}

TEST(WholeFileScanTest, CountsLinesAsTheReaderDoesAcrossLongFiles) {
  std::string bytes;
  for (int line = 1; line < 100000; ++line) bytes += "6/29/98,180,25\r\n";
  bytes += "x\ny\r\n";
  const std::vector<Finding> findings = Scan(bytes, 512);
  // An assertion that ends the test here keeps the next line from indexing an empty list.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].line, 100000);
}

// Fed whole, runs of ordinary bytes are skipped sixteen at a time; fed a
// byte at a time, one by one. Random mixes of line ends, a rare Ctrl-Z and
// runs of every length give the same findings both ways.
TEST(WholeFileScanTest, LongRunsFindTheSameAsSingleBytes) {
  // The fixed seed gives the same 3000 inputs on each run, so a failing trial number can be
  // reproduced.
  std::mt19937 random(16);
  const char kBytes[] = {'\r', '\n', 'a', '7', ',', '\x1a'};
  for (int trial = 0; trial < 3000; ++trial) {
    std::string bytes;
    const int pieces = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < pieces; ++i) {
      // Runs of 0 to 39 bytes cover those too short for a sixteen-byte step, and those with one or
      // two steps and a remainder.
      bytes.append(random() % 40, 'x');
      const unsigned pick = random() % 100;
      // Picks 0 and 1 of 100 give the Ctrl-Z at index 5; the others fall on the first five bytes,
      // as 37 % 5 = 2 gives 'a'. It is kept rare because line ends after it are no longer
      // examined.
      bytes += kBytes[pick < 2 ? 5 : pick % 5];
    }
    SCOPED_TRACE(trial);
    EXPECT_EQ(Scan(bytes, bytes.size() + 1), Scan(bytes, 1));
    // Pieces of 17 bytes leave room for one sixteen-byte step and cut runs and line ends at
    // shifting places.
    EXPECT_EQ(Scan(bytes, 17), Scan(bytes, 1));
  }
}

}  // namespace
}  // namespace check
