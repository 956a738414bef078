// Every variable of one run, in one object that lives for the whole run.
//
// BaseName and the site are set once; the day record and the day's computed
// values are overwritten in place from day to day, and the day line is made
// in the console's room, so the daily loop allocates nothing once the first
// day has been read. The object
// also owns the two files, the console, the error trap (which keeps the last
// label passed) and the step in progress (which names the failing place in a
// fatal report), and keeps where an error arose for the line on standard
// error that the run leaves in `ending_line`.
#ifndef QELN_DRIVER_RUN_STATE_H_
#define QELN_DRIVER_RUN_STATE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "driver/ending_line.h"
#include "driver/error_trap.h"
#include "driver/step.h"
#include "files/day_file.h"
#include "files/day_file_copy.h"
#include "files/station_reader.h"
#include "files/station_records.h"
#include "model/day_model.h"
#include "model/day_values.h"
#include "model/site_quantities.h"

namespace driver {

struct RunState {
  explicit RunState(std::unique_ptr<console::Console> run_console)
      : console(std::move(run_console)) {}

  // A station file named on the command line: the BaseName, with no listing
  // and no prompt. Empty for the run that asks.
  std::optional<std::string> given_name;
  // --print: every line of the day file also goes here.
  files::DayFileCopy* day_file_copy = nullptr;
  // The model's tables lent by a batch of runs; null: the model's own.
  model::DayTables* day_tables = nullptr;

  // The name typed at the prompt (or given).
  std::string BaseName;
  // The site, read and computed once.
  files::SiteBlock site_block;
  std::string SiteLine;
  model::SiteQuantities site;
  std::unique_ptr<model::DayModel> day_model;
  // The day, overwritten on each pass of the loop.
  files::DayRecord record;
  model::DayInputs inputs;
  model::DayValues values;
  std::string_view DayLine;  // as the console holds it, until its next call

  std::unique_ptr<files::StationReader> station;
  files::DayFile day_file;
  std::unique_ptr<console::Console> console;
  driver::ErrorTrap trap;
  Step step = Step::kNotStarted;

  // Where the run is, for the line on standard error: the day record in
  // progress (from 1), whether the day file is being opened or is open, and
  // whether the files are being closed at label 4000.
  int64_t day = 0;
  bool opening_day_file = false;
  bool day_file_open = false;
  bool closing = false;
  // Where the error that ended the run arose.
  int failed_error = 0;
  driver::Where failed_where = driver::Where::kUnnamed;
  int64_t failed_line = 0;
  int64_t failed_day = 0;
  // The line for standard error once the run has ended ("" for none).
  std::string ending_line;
};

}  // namespace driver

#endif  // QELN_DRIVER_RUN_STATE_H_
