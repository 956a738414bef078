#include "driver/run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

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
  EXPECT_EQ(r.status, 0);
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
  EXPECT_EQ(driver::Run(state), 0);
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
