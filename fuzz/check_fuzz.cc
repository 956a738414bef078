// Fuzzer of qeln --check over arbitrary bytes. The check itself never fails
// on what it reads, every finding names a line of the file, and a file with
// no finding is one that a run reads as its lines stand: the site block and
// the heading line, then one day per line, none of which stops the run.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "check/station_check.h"
#include "check/whole_file_scan.h"
#include "files/station_reader.h"
#include "files/station_records.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/memory_file.h"
#include "model/day_model.h"
#include "model/day_values.h"
#include "model/site_quantities.h"
#include "testing/finding_list.h"

namespace {

using fuzz::Check;
using fuzz::ErrorOf;
using fuzz::MemoryFile;

// A run's reading and computing of the file; the days, or -1 when an error
// stops it.
int64_t RunDays(const uint8_t* bytes, size_t size) {
  files::StationReader reader(MemoryFile(bytes, size));
  int64_t days = 0;
  const int error = ErrorOf([&] {
    const files::SiteBlock block = files::ReadSiteBlock(reader);
    model::SiteQuantities site{block.Latitude, block.Elevation};
    model::ComputeSiteQuantities(&site);
    model::DayModel day_model(site);
    reader.SkipLine();
    files::DayRecord record;
    model::DayValues values;
    while (!reader.AtEndOfData()) {
      files::ReadDayRecord(reader, &record);
      day_model.ComputeDay({record.DayNumber, record.Rs, record.Tx, record.Tn,
                            record.U, record.Td},
                           &values);
      ++days;
    }
  });
  return error == 0 ? days : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  int64_t line_ends = 0;
  for (size_t i = 0; i < size; ++i) {
    line_ends += bytes[i] == '\r' || bytes[i] == '\n';
  }
  test_support::FindingList list;
  check::WholeFileScan scan;
  scan.Feed(bytes, size);
  scan.Report(list);
  int64_t days = 0;
  {
    files::StationReader reader(MemoryFile(bytes, size));
    const int error =
        ErrorOf([&] { days = check::CheckStationFile(reader, list); });
    Check(error == 0, "the check meets no error of its own");
  }
  for (const test_support::Finding& finding : list.findings) {
    Check(finding.line >= 1 && finding.line <= line_ends + 1,
          "a finding names a line of the file", finding.text);
    Check(!finding.text.empty(), "a finding says what it found");
  }
  Check(days >= 0 && days <= line_ends + 1, "no more days than lines");
  if (list.findings.empty()) {
    Check(RunDays(bytes, size) == days,
          "a file without finding runs through, one day per line");
  }
  return 0;
}
