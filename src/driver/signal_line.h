// The line on standard error when a signal ends the run:
//   qeln: STN.csv: stopped by SIGTERM; 4120 days written
//
// The run prepares what it can while it goes (the station's name, already
// escaped, and the day file to count); the signal path then only joins the
// pieces on its stack and writes them at once, without waiting, after the
// terminal is given back. Before a name is known the line
// is "qeln: stopped by SIGTERM"; before the day file is open it tells no days.
#ifndef QELN_DRIVER_SIGNAL_LINE_H_
#define QELN_DRIVER_SIGNAL_LINE_H_

#include <string_view>

#include "files/day_file.h"

namespace driver {

/// The station file the line names (BaseName + ".csv"), "" for none; it is
/// written escaped (errors/escaped_text.h). Not for the signal path.
void SetSignalLineStation(std::string_view station);

/// The day file whose whole lines the line counts, null for none: set before
/// it is opened (its lines are counted once DayFile::WasOpened), cleared
/// before it goes away.
void SetSignalLineDayFile(const files::DayFile* day_file);

/// Async-signal-safe and never waiting: writes the line for `signal_number`
/// to standard error. Call it after the day file's flush and the terminal's
/// restore, which leaves the cursor on a fresh row below the screen.
void WriteSignalLine(int signal_number) noexcept;

}  // namespace driver

#endif  // QELN_DRIVER_SIGNAL_LINE_H_
