// Fuzzer of the station reader over arbitrary bytes, along the road of a
// run: the site block, the site line, the skipped line, then day records
// until the data ends, each day computed and made into its day line.
//
// Every outcome is a computed day or a run-time error of the reading (5, 6,
// 13, 62) or of the computation (5, 6, 11). Each field, value and error
// agrees with the field rules read byte by byte (plain_station_reader.h),
// and so does the line where each record began;
// the heap never grows by more than a bound, however long the file; each
// day line has its 105 characters unless a value overflows behind "%".
#include <sanitizer/allocator_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "errors/run_error.h"
#include "files/station_reader.h"
#include "files/station_records.h"
#include "files/text_to_number.h"
#include "format/day_line.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/memory_file.h"
#include "fuzz/plain_station_reader.h"
#include "model/day_model.h"
#include "model/day_values.h"
#include "model/plain_day.h"
#include "model/site_quantities.h"

namespace {

using fuzz::Check;
using fuzz::ErrorOf;
using fuzz::MemoryFile;

// The heap may hold the reader's buffer and one field of 32767 characters,
// with room to spare, but nothing that grows with the number of fields.
constexpr size_t kHeapBound = 256 * 1024;

size_t peak_heap = 0;
size_t heap_start = 0;

// Starts a phase of the run whose heap growth must stay within the bound.
void StartHeapPhase() {
  heap_start = __sanitizer_get_current_allocated_bytes();
  peak_heap = heap_start;
}
void CheckHeapPhase() {
  Check(peak_heap - heap_start <= kHeapBound,
        "heap bounded whatever the length of the file");
}

void NoteAllocation(const volatile void*, size_t) {
  const size_t now = __sanitizer_get_current_allocated_bytes();
  if (now > peak_heap) peak_heap = now;
}
void NoteRelease(const volatile void*) {}

// A single value as the reader stores it, or the error in its place.
float Single(const std::string& text) {
  return files::ToSingle(files::TextToNumber(text));
}

bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Reads and checks one site block; false when both readers stopped.
bool CompareSiteBlock(files::StationReader& reader,
                      fuzz::PlainStationReader& plain, files::SiteBlock* site) {
  float plain_values[7] = {};
  const int plain_error = ErrorOf([&] {
    plain.ReadTextField();
    for (float& value : plain_values) value = Single(plain.ReadNumberText());
  });
  const int error = ErrorOf([&] { *site = files::ReadSiteBlock(reader); });
  Check(error == plain_error, "site block error as the field rules give it");
  if (error != 0) return false;
  Check(Same(site->Latitude, plain_values[0]) &&
            Same(site->SiteValue2, plain_values[1]) &&
            Same(site->Elevation, plain_values[2]) &&
            Same(site->SiteValue4, plain_values[3]),
        "site values as the field rules give them");
  const std::string line =
      format::MakeSiteLine("STATION", site->Latitude, site->SiteValue2,
                           site->Elevation, site->SiteValue4);
  Check(line.find('%') == std::string::npos, "no marker in the site line",
        line);
  return true;
}

// Rounds to the nearest integer, ties to even, as the day number does.
double NearestEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  if (rest != 0.5) return std::round(value);
  return std::fmod(down, 2) == 0 ? down : down + 1;
}

void CompareDayRecord(const files::DayRecord& record,
                      fuzz::PlainStationReader& plain, int error) {
  float values[7] = {};
  std::string date;
  const int plain_error = ErrorOf([&] {
    for (int k = 0; k < 7; ++k) {
      const std::string text = plain.ReadTextField();
      if (k == 0) date = text;
      values[k] = Single(text);
    }
    const double day = NearestEven(values[1]);
    if (!(day >= -32768 && day <= 32767)) errors::RaiseError(6);
  });
  Check(error == plain_error, "day error as the field rules give it");
  if (error != 0) return;
  const float got[7] = {record.CalDate, record.DOY, record.Rs, record.Tx,
                        record.Tn,      record.U,   record.Td};
  for (int k = 0; k < 7; ++k) {
    Check(Same(got[k], values[k]), "day values as the field rules give them");
  }
  Check(record.DayNumber == NearestEven(record.DOY),
        "day number, ties to even");
  while (!date.empty() && date.back() == ' ') date.pop_back();
  date.insert(0, "    ");
  Check(record.DateText ==
            date.substr(date.size() - std::min<size_t>(date.size(), 9)),
        "date text: the last nine characters", record.DateText);
}

// The day as DayModel computes it, checked against the two halves of the
// computation one assignment at a time; the error number when it fails.
int ComputeDay(model::DayModel& day_model, const model::SiteQuantities& site,
               const model::DayInputs& in, model::DayValues* values) {
  model::DayValues plain;
  const int plain_error =
      ErrorOf([&] { model::ComputePlainDay(site, in, &plain); });
  const int error = ErrorOf([&] { day_model.ComputeDay(in, values); });
  Check(error == plain_error, "the day model fails as the steps do");
  if (error != 0) {
    Check(error == 5 || error == 6 || error == 11, "errors 5, 6 and 11 only");
    return error;
  }
  Check(std::memcmp(values, &plain, sizeof plain) == 0,
        "the day model gives the steps' values bit for bit");
  const float* const all = &values->InverseDistance;
  for (size_t i = 0; i < sizeof plain / sizeof(float); ++i) {
    Check(std::isfinite(all[i]), "every stored quantity finite");
  }
  return 0;
}

void CheckDayLine(const files::DayRecord& record, const model::DayValues& v) {
  const format::DayLineItems items{record.DateText,
                                   record.DayNumber,
                                   record.Rs,
                                   record.Tx,
                                   record.Tn,
                                   record.U,
                                   record.Td,
                                   v.ETo,
                                   v.ETr,
                                   v.HS,
                                   v.Rn,
                                   v.Ho,
                                   v.LEo,
                                   v.Hr,
                                   v.LEr};
  std::string line;
  format::BuildDayLine(items, &line);
  const std::string_view after_date = std::string_view(line).substr(9);
  Check(line.size() >= 105, "a day line of 105 characters at least", line);
  Check(line.size() == 105 || after_date.find('%') != std::string_view::npos,
        "a longer day line only behind a marker", line);
}

// A day model of the site. Its tables (of a fixed size, whatever the file)
// take a while to set up, so the models of the last few sites are kept for
// later inputs of the same site: that their caches stay right from file to
// file is checked too.
model::DayModel& DayModelOf(const model::SiteQuantities& site) {
  struct Kept {
    model::SiteQuantities site;
    std::unique_ptr<model::DayModel> day_model;
  };
  static std::deque<Kept> kept;
  for (const Kept& k : kept) {
    if (std::memcmp(&site, &k.site, sizeof site) == 0) return *k.day_model;
  }
  if (kept.size() == 8) kept.pop_back();
  kept.push_front({site, std::make_unique<model::DayModel>(site)});
  return *kept.front().day_model;
}

void ReadStation(int fd, std::string_view bytes) {
  StartHeapPhase();
  files::StationReader reader(fd);
  fuzz::PlainStationReader plain(bytes);
  files::SiteBlock site;
  if (!CompareSiteBlock(reader, plain, &site)) return CheckHeapPhase();
  model::SiteQuantities quantities{site.Latitude, site.Elevation};
  if (ErrorOf([&] { model::ComputeSiteQuantities(&quantities); }) != 0) return;
  const int skip_error = ErrorOf([&] { reader.SkipLine(); });
  Check(skip_error == ErrorOf([&] { plain.SkipLine(); }),
        "skipped line as the line rule gives it");
  CheckHeapPhase();
  if (skip_error != 0) return;
  model::DayModel& day_model = DayModelOf(quantities);
  files::DayRecord record;
  model::DayValues values;
  StartHeapPhase();
  for (bool ended; !(ended = reader.AtEndOfData()); CheckHeapPhase()) {
    Check(ended == plain.AtEndOfData(), "end of data as the rules give it");
    reader.MarkPosition();
    const long record_line = plain.LineNumber();
    const int error = ErrorOf([&] { files::ReadDayRecord(reader, &record); });
    CompareDayRecord(record, plain, error);
    Check(reader.MarkedLineNumber() == record_line,
          "the line where the record began");
    if (error != 0) return;
    Check(reader.LineNumber() == plain.LineNumber(),
          "the line of the read position");
    const model::DayInputs in{record.DayNumber, record.Rs, record.Tx,
                              record.Tn,        record.U,  record.Td};
    if (ComputeDay(day_model, quantities, in, &values) != 0) return;
    CheckDayLine(record, values);
  }
  Check(plain.AtEndOfData(), "end of data as the rules give it");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteRelease);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const int fd = MemoryFile(bytes, size);
  ReadStation(fd, {reinterpret_cast<const char*>(bytes), size});
  return 0;
}
