// Fuzzer of a whole run on an arbitrary station file: the name STN typed at
// the prompt, one key at the end, the console in memory, the files on disk
// in a folder of the fuzzer's own.
//
// The run ends with exit status 255 for an error before the daily loop, the
// trapped error's number for one in the loop and 0 otherwise. Its day file
// holds exactly what the road of a run gives: the site line and the header
// line once the site block has been read, then the line of every day that
// was computed, each with CR LF; a day stopped by an error leaves no line,
// the trap shows that error's number, and the line for standard error names
// the error and the days written.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "driver/run.h"
#include "driver/run_state.h"
#include "errors/run_error.h"
#include "files/station_reader.h"
#include "files/station_records.h"
#include "format/day_line.h"
#include "fuzz/fuzz_check.h"
#include "model/day_model.h"
#include "model/plain_day.h"
#include "model/site_quantities.h"
#include "testing/fake_console.h"

namespace {

using fuzz::Check;

// What a run on the file must give.
struct Expected {
  int status = 0;
  std::string day_file;
  int trapped = 0;  // the error number the trap shows, 0 for none
  int days = 0;     // day lines written
};

std::string DayLineOf(const files::DayRecord& r, const model::DayValues& v) {
  const format::DayLineItems items = {
      r.DateText, r.DayNumber, r.Rs, r.Tx, r.Tn,  r.U,  r.Td, v.ETo,
      v.ETr,      v.HS,        v.Rn, v.Ho, v.LEo, v.Hr, v.LEr};
  std::string line;
  format::BuildDayLine(items, &line);
  return line;
}

Expected ExpectRun(const char* station_name) {
  Expected e;
  files::StationReader reader(open(station_name, O_RDONLY));
  model::SiteQuantities site;
  std::string lines;
  try {
    const files::SiteBlock b = files::ReadSiteBlock(reader);
    lines = format::MakeSiteLine("STN", b.Latitude, b.SiteValue2, b.Elevation,
                                 b.SiteValue4);
    site = {b.Latitude, b.Elevation};
    model::ComputeSiteQuantities(&site);
    reader.SkipLine();
  } catch (const errors::RunError&) {
    return {255, "", 0};
  }
  e.day_file = lines + "\r\n" + std::string(format::kFileHeaderLine) + "\r\n";
  files::DayRecord record;
  model::DayValues values;
  try {
    while (!reader.AtEndOfData()) {
      files::ReadDayRecord(reader, &record);
      const model::DayInputs in{record.DayNumber, record.Rs, record.Tx,
                                record.Tn,        record.U,  record.Td};
      model::ComputePlainDay(site, in, &values);
      e.day_file += DayLineOf(record, values) + "\r\n";
      ++e.days;
    }
  } catch (const errors::RunError& error) {
    e.trapped = error.number;
    e.status = error.number;
  }
  return e;
}

std::string ReadWhole(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

char folder[] = "/tmp/qeln-run-fuzz-XXXXXX";

void RemoveFolder() {
  unlink("STN.csv");
  unlink("STN.day");
  rmdir(folder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Check(mkdtemp(folder) != nullptr && chdir(folder) == 0,
        "a folder of its own");
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  {
    std::ofstream station("STN.csv", std::ios::binary | std::ios::trunc);
    station.write(reinterpret_cast<const char*>(bytes), std::streamsize(size));
  }
  unlink("STN.day");
  std::vector<console::Key> keys =
      test_support::FakeConsole::KeysOfBytes("STN\r");
  keys.push_back(console::Key::Char('x'));
  auto memory = std::make_unique<test_support::FakeConsole>(keys, false);
  test_support::FakeConsole& screen = *memory;
  driver::RunState state(std::move(memory));
  const int status = driver::Run(state);
  const Expected want = ExpectRun("STN.csv");
  Check(status == want.status,
        "exit status 255 before the daily loop, the trapped error's number in "
        "it");
  Check(state.ending_line.empty() == (status == 0),
        "a line for standard error exactly when the run ended early");
  if (want.trapped != 0) {
    const std::string tail = "error " + std::to_string(want.trapped) + ", ";
    const std::string days = "; " + std::to_string(want.days) +
                             (want.days == 1 ? " day" : " days") + " written\n";
    Check(state.ending_line.starts_with("qeln: STN.csv line ") &&
              state.ending_line.find(tail) != std::string::npos &&
              state.ending_line.ends_with(days),
          "the line names the error and the days written", state.ending_line);
  }
  const std::string day_file = ReadWhole("STN.day");
  Check(day_file == want.day_file, "the day file as the road gives it",
        day_file.substr(0, 300));
  if (want.trapped != 0) {
    const int row = screen.grid().row();
    const std::string shown = screen.grid().RowText(row > 1 ? row - 1 : 1);
    const std::string number = " " + std::to_string(want.trapped) + " ";
    Check(shown.compare(0, number.size(), number) == 0,
          "the trap shows the error's number", shown);
  }
  return 0;
}
