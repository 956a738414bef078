// The steps of one run in their fixed order, the daily loop and the endings.
//
// Each step is marked in the run state as it begins, and the labels 1000,
// 4000, 5000 and 5010 are passed to the error trap where the run reaches
// them, so that a fatal report names the failing step and its label. The
// daily loop reuses the run state's buffers: nothing allocates per day.
#include "driver/run.h"

#include <new>
#include <string_view>

#include "console/listing.h"
#include "driver/fatal_report.h"
#include "driver/process_end.h"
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

// The constants, the start screen and the listing.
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
  console::ListFiles(screen, kStationPattern);
  EnterStep(s, Step::kListingEnd);
  screen.WriteLineEnd();
}

// The name, then the station file before the day file, so
// that a missing station file leaves any day file as it was.
void OpenRunFiles(RunState& s) {
  EnterStep(s, Step::kEnterName);
  s.BaseName = s.console->ReadEntry(kPrompt);
  EnterStep(s, Step::kOpenFiles);
  const int fd = files::OpenStationFile(s.BaseName);
  s.station = std::make_unique<files::StationReader>(fd);
  driver::WatchStationFile(fd);
  s.day_file.Open(s.BaseName);
}

// The site block, the site line, the site quantities, the
// skipped heading line, and the two leading lines of the day file.
void ReadSite(RunState& s) {
  EnterStep(s, Step::kReadSiteBlock);
  s.site_block = files::ReadSiteBlock(*s.station);
  EnterStep(s, Step::kMakeSiteLine);
  const files::SiteBlock& b = s.site_block;
  s.SiteLine = format::MakeSiteLine(s.BaseName, b.Latitude, b.SiteValue2,
                                    b.Elevation, b.SiteValue4);
  EnterStep(s, Step::kSiteQuantities);
  s.site.Latitude = b.Latitude;
  s.site.Elevation = b.Elevation;
  model::ComputeSiteQuantities(&s.site);
  s.day_model = std::make_unique<model::DayModel>(s.site);
  EnterStep(s, Step::kSkipHeading);
  s.station->SkipLine();
  EnterStep(s, Step::kWriteHeadLines);
  s.day_file.WriteDayLine(s.SiteLine);
  s.day_file.WriteDayLine(format::kFileHeaderLine);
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
    s.day_file.WriteDayLine(s.DayLine);
  }
}

// Label 4000: the final key, then both files closed.
void FinishRun(RunState& s) {
  EnterStep(s, Step::kFinish);
  s.trap.PassLabel(driver::kFinishLabel);
  s.console->WriteText(kPressAnyKey);
  s.console->WriteLineEnd();
  s.console->ReadKey();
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

driver::Ending TakeError(RunState& s, int number) {
  s.trap.RecordError(number);
  if (s.trap.Catch()) {
    RunTrapHandler(s);
    return driver::Ending::kTrap;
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

}  // namespace

int Run(RunState& s) {
  const driver::Ending ending = RunSteps(s);
  return driver::EndProcess(
      {*s.console, s.station.get(), s.day_file, s.trap, s.step}, ending);
}

}  // namespace driver
