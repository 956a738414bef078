// Every variable of one run, in one object that lives for the whole run.
//
// BaseName and the site are set once; the day record and the day's computed
// values are overwritten in place from day to day, and the day line is made
// in the console's room, so the daily loop allocates nothing once the first
// day has been read. The object
// also owns the two files, the console, the error trap (which keeps the last
// label passed) and the step in progress (which names the failing place in a
// fatal report).
#ifndef QELN_DRIVER_RUN_STATE_H_
#define QELN_DRIVER_RUN_STATE_H_

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "driver/error_trap.h"
#include "driver/step.h"
#include "files/day_file.h"
#include "files/station_reader.h"
#include "files/station_records.h"
#include "model/day_model.h"
#include "model/day_values.h"
#include "model/site_quantities.h"

namespace driver {

struct RunState {
  explicit RunState(std::unique_ptr<console::Console> run_console)
      : console(std::move(run_console)) {}

  // The name typed at the prompt.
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
};

}  // namespace driver

#endif  // QELN_DRIVER_RUN_STATE_H_
