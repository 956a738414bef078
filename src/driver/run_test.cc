// Tests of whole runs on the fake console: the reports and screens of the
// endings, the ending line, a given name, and a daily loop that allocates
// nothing.
#include "driver/run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "console/silent_console.h"
#include "driver/fatal_report.h"
#include "format/day_line.h"
#include "testing/fake_console.h"
#include "testing/temp_folder.h"

// Every allocation of the test program is counted, so that a test can see
// whether the daily loop allocates.
namespace {
long allocation_count = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocation_count;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Kept out of line: inlined into a delete expression, the free would look to
// the compiler like a mismatch for the new expression.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace driver {
namespace {

constexpr char kStation[] =
    "Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n"
    "6/29/98,180,25,30,15,2,10\r\n6/30/98,181,26.3,31.2,14.6,1.8,9.4\r\n";

struct RunResult {
  int status;
  std::string text;  // everything the run wrote to its console
  int keys_read;
};

// Runs in a fresh folder of its own, as the program works in the current
// folder.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.MakeCurrent(); }
  static void WriteStationFile(const char* bytes) {
    std::filesystem::remove("STN.csv");
    if (bytes != nullptr) std::ofstream("STN.csv", std::ios::binary) << bytes;
  }
  static RunResult RunWith(std::string entry, bool interactive, int keys) {
    auto console = std::make_unique<test_support::FakeConsole>();
    test_support::FakeConsole& seen = *console;
    console->AddEntry(std::move(entry));
    console->set_interactive(interactive);
    console->AddSpaces(keys);
    RunState state(std::move(console));
    const int status = driver::Run(state);
    return {status, seen.text(), seen.keys_read()};
  }
  test_support::TempFolder folder_;
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// An error before the loop is never caught; the report's address names the
// step that failed.
TEST_F(RunTest, FatalErrorsNameTheirStep) {
  struct Case {
    const char* name;
    const char* station;  // nullptr: no STN.csv
    const char* entry;
    int number;
    Step step;
  } cases[] = {
      {"no *.csv", nullptr, "STN", 53, Step::kListing},
      {"no station file of that name", kStation, "OTHER", 53, Step::kOpenFiles},
      {"an empty name", kStation, "", 64, Step::kOpenFiles},
      {"the data ends in the site block", "Station,40\r\n", "STN", 62,
       Step::kReadSiteBlock},
      {"the data ends before the skipped line",
       "Station,40,-105.08,1000,2,0,0,0\r\n", "STN", 62, Step::kSkipHeading},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteStationFile(c.station);
    const RunResult r = RunWith(c.entry, false, 1);
    EXPECT_EQ(r.status, 255);
    EXPECT_TRUE(EndsWith(
        r.text, "\r\n" + driver::FatalReportLine(c.number, 0, c.step) + "\r\n"))
        << r.text;
    EXPECT_EQ(r.keys_read, 0);
  }
}

// On the console (nothing redirected) the report and the break are followed
// by the exit key wait; the break leaves no day file.
TEST_F(RunTest, ExitKeyWaitAfterTheBreakAndTheReport) {
  WriteStationFile(kStation);
  const std::string break_entry(test_support::FakeConsole::kBreakEntry);
  const std::string key_wait = "\r\nHit any key to return to system\r\n";
  RunResult r = RunWith(break_entry, true, 1);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(EndsWith(r.text, "(.csv):    *Break*" + key_wait)) << r.text;
  EXPECT_EQ(r.keys_read, 1);
  EXPECT_FALSE(std::filesystem::exists("STN.day"));

  r = RunWith("OTHER", true, 1);
  EXPECT_EQ(r.status, 255);
  EXPECT_TRUE(EndsWith(
      r.text,
      driver::FatalReportLine(53, 0, Step::kOpenFiles) + "\r\n" + key_wait))
      << r.text;
}

// The trap's report takes one key and no exit key wait, even on the console.
TEST_F(RunTest, TrapEndingOnTheConsoleHasNoExitKeyWait) {
  WriteStationFile((std::string(kStation) + "\r\n").c_str());
  const RunResult r = RunWith("STN", true, 5);
  EXPECT_EQ(r.status, 62);
  EXPECT_TRUE(EndsWith(r.text, "\r\n 62 \r\n")) << r.text;
  EXPECT_EQ(r.text.find("Press any key"), std::string::npos);
  EXPECT_EQ(r.keys_read, 1);
}

// The screen of a run ended by the trap: the listing, the prompt, two rows
// per day, then the number 62 with its two spaces on the row after the last
// day; row 25 keeps the header throughout.
TEST_F(RunTest, ScreenOfATrappedRun) {
  WriteStationFile((std::string(kStation) + "\r\n").c_str());
  auto console = std::make_unique<test_support::FakeConsole>(
      test_support::FakeConsole::KeysOfBytes("STN\r\r"), true);
  const console::ScreenGrid& grid = console->grid();
  RunState state(std::move(console));
  EXPECT_EQ(driver::Run(state), 62);
  auto row = [&](int r) {
    std::string text = grid.RowText(r);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(row(5), "Filename w/o ext. (.csv):    STN");
  const std::string day2 =
      "  6/30/98, 181,  26.3,  31.2,  14.6,   1.8,   9.4,   6.2,   8.0,"
      "   6.5,  14.9,  -0.4,  15.3,  -4.6,  19.5";
  EXPECT_EQ(row(6).substr(0, 14), "  6/29/98, 180");
  EXPECT_EQ(grid.RowText(8) + row(9), day2);
  EXPECT_EQ(row(10), " 62");
  EXPECT_EQ(grid.RowText(25),
            std::string(format::kScreenHeaderLine.substr(0, 80)));
}

struct EndingCase {
  const char* name;
  const char* station;  // nullptr: no STN.csv
  const char* entry;    // nullptr: standard input ends at the prompt
  int keys;
  int status;
  std::string line;                // for standard error
  const char* day_file = nullptr;  // "full": a link to /dev/full; "folder"
};

// Every ending but the normal end, a break and keys that run out at the
// final key leaves one line for standard error, naming the station file,
// where the failing record began, the error and the days written.
TEST_F(RunTest, EndingLineTellsWhyAndWhere) {
  const std::string trailing_blank = std::string(kStation) + "\r\n";
  const std::string swapped = std::string(kStation).replace(
      std::string(kStation).find("31.2,14.6"), 9, "14.6,31.2");
  std::string lf_swapped = swapped;
  for (std::size_t at; (at = lf_swapped.find("\r\n")) != std::string::npos;) {
    lf_swapped.erase(at, 1);  // the CR
  }
  const std::string one_line =
      "Station,40,-105.08,1000,2,0,0,0\r\nCalDate\r\n"
      "6/29/98,180,25,30,15,2,10,6/30/98,181,26.3,14.6,31.2,1.8,9.4\r\n";
  const char* site_only =
      "Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n";
  const std::string q = "qeln: STN.csv";
  const EndingCase cases[] = {
      {"a normal end", kStation, "STN", 1, 0, ""},
      {"a trailing blank line", trailing_blank.c_str(), "STN", 2, 62,
       q + " line 5 (day 3): error 62, Input past end of file; 2 days "
           "written\n"},
      {"no key for the handler", trailing_blank.c_str(), "STN", 0, 62,
       q + " line 5 (day 3): error 62, Input past end of file; 2 days "
           "written\n"},
      {"the keys run out at the final key", kStation, "STN", 0, 0, ""},
      {"Tn above Tx on day 2", swapped.c_str(), "STN", 2, 5,
       q + " line 4 (day 2): error 5, Illegal function call; 1 day "
           "written\n"},
      {"the same in a Linux text file", lf_swapped.c_str(), "STN", 2, 5,
       q + " line 4 (day 2): error 5, Illegal function call; 1 day "
           "written\n"},
      {"a record that begins inside a line", one_line.c_str(), "STN", 2, 5,
       q + " line 3 (day 2): error 5, Illegal function call; 1 day "
           "written\n"},
      {"no record and no key: not caught", site_only, "STN", 0, 255,
       q + ": error 62, Input past end of file, at the final key; 0 days "
           "written\n"},
      {"the data ends in the site block", "Station,40\r\n", "STN", 1, 255,
       q + " line 1 (site block): error 62, Input past end of file; 0 days "
           "written\n"},
      {"the data ends before the heading line",
       "Station,40,-105.08,1000,2,0,0,0\r\n", "STN", 1, 255,
       q + " line 2 (heading line): error 62, Input past end of file; 0 "
           "days written\n"},
      {"standard input ends at the prompt", kStation, nullptr, 1, 255,
       "qeln: error 62, Input past end of file, at the name prompt\n"},
      {"no *.csv", nullptr, "STN", 1, 255,
       "qeln: error 53, File not found: no .csv file in this folder\n"},
      {"no station file of that name", kStation, "OTHER", 1, 255,
       "qeln: OTHER.csv: error 53, File not found\n"},
      {"the day file may not be made", kStation, "STN", 1, 255,
       q + ": error 75, Path/File access error, opening the day file\n",
       "folder"},
      {"a full disk at the close, caught", kStation, "STN", 2, 61,
       q + ": error 61, Disk full, at the close; 0 days written\n", "full"},
      {"a full disk at the close after the handler", trailing_blank.c_str(),
       "STN", 2, 255,
       q + ": error 61, Disk full, at the close; 0 days written\n", "full"},
      {"a break at the prompt", kStation,
       test_support::FakeConsole::kBreakEntry.data(), 1, 0, ""},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteStationFile(c.station);
    std::filesystem::remove_all("STN.day");
    const std::string_view day_file = c.day_file ? c.day_file : "";
    if (day_file == "full") {
      std::filesystem::create_symlink("/dev/full", "STN.day");
    } else if (day_file == "folder") {
      std::filesystem::create_directory("STN.day");
    }
    auto console = std::make_unique<test_support::FakeConsole>();
    if (c.entry != nullptr) console->AddEntry(c.entry);
    console->AddSpaces(c.keys);
    RunState state(std::move(console));
    EXPECT_EQ(driver::Run(state), c.status);
    EXPECT_EQ(state.ending_line, c.line);
  }
}

// A station file named on the command line runs with no listing, so the
// current folder needs no *.csv; its name keeps its folder, in the site line
// too, and its day file is that of the same name typed at the prompt.
TEST_F(RunTest, GivenNameRunsWithoutListingOrKeys) {
  std::filesystem::create_directory("sub");
  std::ofstream("sub/STN.csv", std::ios::binary) << kStation;
  RunState given(std::make_unique<console::SilentConsole>());
  given.given_name = "sub/STN";
  EXPECT_EQ(driver::Run(given), 0);
  EXPECT_EQ(given.ending_line, "");
  std::ifstream given_file("sub/STN.day", std::ios::binary);
  const std::string given_bytes(std::istreambuf_iterator<char>(given_file), {});
  EXPECT_EQ(given_bytes.rfind(" sub/STN,  40,", 0), 0u) << given_bytes;

  std::filesystem::remove("sub/STN.day");
  std::filesystem::current_path("sub");
  RunWith("../sub/STN", false, 1);
  std::filesystem::current_path("..");
  std::ifstream typed_file("sub/STN.day", std::ios::binary);
  const std::string typed_bytes(std::istreambuf_iterator<char>(typed_file), {});
  EXPECT_EQ(typed_bytes.substr(typed_bytes.find('\n')),
            given_bytes.substr(given_bytes.find('\n')));

  std::ofstream("sub/STN.csv", std::ios::binary | std::ios::app) << "\r\n";
  RunState trapped(std::make_unique<console::SilentConsole>());
  trapped.given_name = "sub/STN";
  EXPECT_EQ(driver::Run(trapped), 62);
  EXPECT_EQ(trapped.ending_line,
            "qeln: sub/STN.csv line 5 (day 3): error 62, Input past end of "
            "file; 2 days written\n");
}

// A console that forgets what it is given, as the stream to /dev/null does.
class DiscardingConsole : public test_support::FakeConsole {
 public:
  void WriteText(std::string_view) override {}
  void WriteLineEnd() override {}
};

long AllocationsOfARun(int days) {
  std::string station =
      "Station,40,-105.08,1000,2,0,0,0\r\nCalDate,DOY,Rs,Tx,Tn,U,Td\r\n";
  for (int day = 0; day < days; ++day) {
    station += "7/" + std::to_string(day % 28 + 1) + "/98," +
               std::to_string(day % 365 + 1) + ",25.5,30.1,15,2.25,10\r\n";
  }
  std::ofstream("STN.csv", std::ios::binary) << station;
  auto console = std::make_unique<DiscardingConsole>();
  console->AddEntry("STN");
  console->AddSpaces(1);
  RunState state(std::move(console));
  const long before = allocation_count;
  EXPECT_EQ(driver::Run(state), 0);
  return allocation_count - before;
}

TEST_F(RunTest, TheDailyLoopAllocatesNothing) {
  const long few = AllocationsOfARun(10);
  EXPECT_EQ(AllocationsOfARun(2000), few);
}

}  // namespace
}  // namespace driver
