// The steps of one run in their fixed order, the daily loop and the endings.
//
// Each step is marked in the run state as it begins, and the labels 1000,
// 4000, 5000 and 5010 are passed to the error trap where the run reaches
// them, so that a fatal report names the failing step and its label. The
// station reader marks where the site block, the heading line and each day
// record begin, so that the line on standard error can name the line of the
// station file. The daily loop reuses the run state's buffers: nothing
// allocates per day.
#include "driver/run.h"

#include <unistd.h>

#include <algorithm>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "console/listing.h"
#include "driver/fatal_report.h"
#include "driver/process_end.h"
#include "driver/signal_line.h"
#include "driver/signals.h"
#include "errors/error_messages.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"
#include "files/station_file.h"
#include "format/day_line.h"

namespace driver {
namespace {

constexpr std::string_view kPrompt = "Filename w/o ext. (.csv):    ";
constexpr std::string_view kPressAnyKey = "Press any key to finish ";
constexpr std::string_view kStationPattern = "*.csv";

void EnterStep(RunState& s, Step step) { s.step = step; }

// A line of the day file, and of its copy on standard output (--print).
void WriteDayFileLine(RunState& s, std::string_view text) {
  s.day_file.WriteDayLine(text);
  if (s.day_file_copy != nullptr) s.day_file_copy->WriteDayLine(text);
}

// The constants, the start screen and the listing (none for a given name).
void BuildStartScreen(RunState& s) {
  console::Console& screen = *s.console;
  EnterStep(s, Step::kFixConstants);
  model::StartupConstants();  // fixed from here on
  EnterStep(s, Step::kStartScreen);
  screen.SetTextColour(15, 0);
  screen.ClearScreen();
  screen.MoveCursor(25, 1);
  screen.WriteText(format::kScreenHeaderLine);
  screen.WriteLineEnd();
  screen.MoveCursor(1, 1);
  EnterStep(s, Step::kListing);
  if (!s.given_name) console::ListFiles(screen, kStationPattern);
  EnterStep(s, Step::kListingEnd);
  screen.WriteLineEnd();
}

// The name, then the station file before the day file, so
// that a missing station file leaves any day file as it was.
void OpenRunFiles(RunState& s) {
  EnterStep(s, Step::kEnterName);
  s.BaseName = s.given_name ? *s.given_name : s.console->ReadEntry(kPrompt);
  SetSignalLineStation(s.BaseName + ".csv");
  EnterStep(s, Step::kOpenFiles);
  const int fd = files::OpenStationFile(s.BaseName);
  s.station = std::make_unique<files::StationReader>(fd);
  driver::WatchStationFile(fd);
  SetSignalLineDayFile(&s.day_file);
  s.opening_day_file = true;
  // The files the run reads, which the day file must not be: the station
  // file, and the keys' standard input in the run that asks.
  const int read_files[] = {fd, STDIN_FILENO};
  s.day_file.Open(s.BaseName, std::span(read_files, s.given_name ? 1 : 2));
  s.opening_day_file = false;
  s.day_file_open = true;
}

// The site block, the site line, the site quantities, the
// skipped heading line, and the two leading lines of the day file.
void ReadSite(RunState& s) {
  EnterStep(s, Step::kReadSiteBlock);
  s.station->MarkPosition();
  s.site_block = files::ReadSiteBlock(*s.station);
  EnterStep(s, Step::kMakeSiteLine);
  const files::SiteBlock& b = s.site_block;
  s.SiteLine = format::MakeSiteLine(s.BaseName, b.Latitude, b.SiteValue2,
                                    b.Elevation, b.SiteValue4);
  EnterStep(s, Step::kSiteQuantities);
  s.site.Latitude = b.Latitude;
  s.site.Elevation = b.Elevation;
  model::ComputeSiteQuantities(&s.site);
  s.day_model = s.day_tables
                    ? std::make_unique<model::DayModel>(s.site, *s.day_tables)
                    : std::make_unique<model::DayModel>(s.site);
  EnterStep(s, Step::kSkipHeading);
  s.station->MarkPosition();
  s.station->SkipLine();
  EnterStep(s, Step::kWriteHeadLines);
  WriteDayFileLine(s, s.SiteLine);
  WriteDayFileLine(s, format::kFileHeaderLine);
}

// The day's radiation and evapotranspiration.
void ComputeDay(RunState& s) {
  const files::DayRecord& r = s.record;
  s.inputs.DayNumber = r.DayNumber;
  s.inputs.Rs = r.Rs;
  s.inputs.Tx = r.Tx;
  s.inputs.Tn = r.Tn;
  s.inputs.U = r.U;
  s.inputs.Td = r.Td;
  s.day_model->ComputeDay(s.inputs, &s.values);
}

// The day line, made in the console's own room and shown from there; the
// view of it serves the day file's write.
void ShowDay(RunState& s) {
  const files::DayRecord& r = s.record;
  const model::DayValues& v = s.values;
  const format::DayLineItems items = {
      r.DateText, r.DayNumber, r.Rs, r.Tx, r.Tn,  r.U,  r.Td, v.ETo,
      v.ETr,      v.HS,        v.Rn, v.Ho, v.LEo, v.Hr, v.LEr};
  char* const room = s.console->LineRoom(format::kDayLineRoom);
  const char* const end = format::WriteDayLine(items, room);
  // Only the date, copied from the station file, can hold a CR or an LF.
  s.DayLine = s.console->WriteLine(size_t(end - room), format::kDateFieldWidth);
}

// Label 1000: one pass per day until the data ends.
void RunDailyLoop(RunState& s) {
  for (;;) {
    EnterStep(s, Step::kLoopTop);
    s.trap.PassLabel(driver::kLoopLabel);
    s.station->MarkPosition();
    ++s.day;
    if (s.station->AtEndOfData()) return;
    EnterStep(s, Step::kArmTrap);
    s.trap.Arm();
    EnterStep(s, Step::kReadDay);
    files::ReadDayRecord(*s.station, &s.record);
    EnterStep(s, Step::kComputeDay);
    ComputeDay(s);
    EnterStep(s, Step::kShowDay);
    ShowDay(s);
    EnterStep(s, Step::kWriteDay);
    WriteDayFileLine(s, s.DayLine);
  }
}

// Label 4000: the final key, then both files closed.
void FinishRun(RunState& s) {
  EnterStep(s, Step::kFinish);
  s.trap.PassLabel(driver::kFinishLabel);
  s.console->WriteText(kPressAnyKey);
  s.console->WriteLineEnd();
  s.console->ReadKey();
  s.closing = true;
  driver::CloseRunFiles(s.station.get(), s.day_file);
}

// Labels 5000 and 5010: the caught error's number and one
// key. An error of the handler's own statements (the key wait on an
// exhausted standard input, storage exhausted again) ends the run as the key
// would have.
void RunTrapHandler(RunState& s) {
  EnterStep(s, Step::kHandler);
  s.trap.PassLabel(driver::kHandlerLabel);
  s.trap.ResumeHandler();
  EnterStep(s, Step::kHandlerEnd);
  s.trap.PassLabel(driver::kHandlerEndLabel);
  try {
    driver::ShowTrappedError(*s.console, s.trap.ErrorNumber());
    s.console->ReadKey();
  } catch (const errors::RunError&) {
  } catch (const std::bad_alloc&) {
  }
}

// Where the error just raised arose, for the line on standard error.
Where WhereOf(const RunState& s, int number) {
  switch (s.step) {
    case Step::kListing:
      return number == errors::kFileNotFound ? Where::kNoStationFiles
                                             : Where::kUnnamed;
    case Step::kListingEnd:
    case Step::kEnterName:
      return Where::kNamePrompt;
    case Step::kOpenFiles:
      if (!s.opening_day_file) return Where::kUnnamed;
      if (s.day_file.LastRefusal().in_use) return Where::kDayFileInUse;
      switch (s.day_file.LastRefusal().read_file) {
        case 0:
          return Where::kDayFileIsStation;
        case 1:
          return Where::kDayFileIsInput;
        default:
          return Where::kDayFileOpen;
      }
    case Step::kReadSiteBlock:
    case Step::kMakeSiteLine:
    case Step::kSiteQuantities:
      return Where::kSiteBlock;
    case Step::kSkipHeading:
      return Where::kHeadingLine;
    case Step::kLoopTop:
    case Step::kArmTrap:
    case Step::kReadDay:
    case Step::kComputeDay:
    case Step::kShowDay:
    case Step::kWriteDay:
      return Where::kDay;
    case Step::kFinish:
      return s.closing ? Where::kClose : Where::kFinalKey;
    default:
      return Where::kUnnamed;
  }
}

void NoteFailure(RunState& s, int number) {
  s.failed_error = number;
  s.failed_where = WhereOf(s, number);
  if (s.station != nullptr) s.failed_line = s.station->MarkedLineNumber();
  s.failed_day = s.day;
}

driver::Ending TakeError(RunState& s, int number) {
  s.trap.RecordError(number);
  NoteFailure(s, number);
  if (s.trap.Catch()) {
    // The end of standard input at the final key, once every day is
    // written, is no failure of the run: the keys just ran out.
    const bool keys_ran_out = s.step == Step::kFinish && !s.closing &&
                              number == errors::kInputPastEndOfFile;
    RunTrapHandler(s);
    return keys_ran_out ? driver::Ending::kNoFinalKey : driver::Ending::kTrap;
  }
  driver::WriteFatalReport(*s.console, s.trap.ErrorNumber(), s.trap.ErrorLine(),
                           s.step);
  return driver::Ending::kFatal;
}

driver::Ending RunSteps(RunState& s) {
  try {
    BuildStartScreen(s);
    OpenRunFiles(s);
    ReadSite(s);
    RunDailyLoop(s);
    FinishRun(s);
    return driver::Ending::kNormal;
  } catch (const errors::RunError& error) {
    return TakeError(s, error.number);
  } catch (const std::bad_alloc&) {
    // Storage exhausted is the table's "Out of string space", whichever
    // statement asked for it.
    return TakeError(s, errors::kOutOfStringSpace);
  } catch (const errors::BreakRequest&) {
    s.console->EmptyKeyboardBuffer();
    s.console->WriteText(errors::kBreakText);
    return driver::Ending::kBreak;
  }
}

// The line on standard error for the way the run ended; "" for a normal end
// and a break.
std::string EndingLineOf(const RunState& s, Ending ending,
                         Ending final_ending) {
  if (final_ending != Ending::kTrap && final_ending != Ending::kFatal) {
    return "";
  }
  const std::string station = s.BaseName + ".csv";
  const std::string day_file = s.BaseName + ".day";
  EndingFacts facts;
  facts.station = s.step >= Step::kOpenFiles ? std::string_view(station) : "";
  facts.day_file = day_file;
  facts.error_number = s.failed_error;
  facts.where = s.failed_where;
  facts.line = s.failed_line;
  facts.day = s.failed_day;
  if (final_ending != ending) {  // the close failed after another ending
    facts.error_number = s.trap.ErrorNumber();
    facts.where = Where::kClose;
  }
  facts.day_file_open = s.day_file_open;
  facts.days_written = std::max<int64_t>(s.day_file.WholeLines() - 2, 0);
  return EndingLine(facts);
}

}  // namespace

int Run(RunState& s) {
  const driver::Ending ending = RunSteps(s);
  driver::Ending final_ending = ending;
  const int status = driver::EndProcess(
      {*s.console, s.station.get(), s.day_file, s.trap, s.step, &final_ending},
      ending);
  SetSignalLineDayFile(nullptr);
  SetSignalLineStation("");
  s.ending_line = EndingLineOf(s, ending, final_ending);
  return status;
}

}  // namespace driver
