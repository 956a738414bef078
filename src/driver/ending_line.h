// The line on standard error that tells why a run did not end normally.
//
//   qeln: A.csv line 9 (day 7): error 5, Illegal function call; 6 days written
//   qeln: STN.csv: error 61, Disk full, at the close; 365 days written
//   qeln: STN.csv: error 53, File not found
//   qeln: error 53, File not found: no .csv file in this folder
//   qeln: x\033]0;T\007.csv: error 53, File not found
//
// "qeln: ", the station file (BaseName + ".csv", escaped as
// errors/escaped_text.h writes it) once a name is known, where the run was,
// the error's number and message, then the days written (the whole day
// lines in the day file) once the day file is open. A day file refused at
// its opening is named after the message, as in
// "error 55, File already open: the day file STN.day is the station file"
// ("is standard input", "is in use by another run"). The line for a signal
// (qeln: STN.csv: stopped by SIGTERM; 4120 days written) is made by the
// signal path (signal_line.h) in the same words.
#ifndef QELN_DRIVER_ENDING_LINE_H_
#define QELN_DRIVER_ENDING_LINE_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace driver {

/// Where in the run the error arose.
enum class Where {
  kUnnamed,           // no place worth naming
  kNoStationFiles,    // the listing found no *.csv (error 53)
  kNamePrompt,        // the entry of the name
  kDayFileOpen,       // opening the day file
  kDayFileIsStation,  // the day file is the station file (error 55)
  kDayFileIsInput,    // the day file is the keys' standard input (55)
  kDayFileInUse,      // another run holds the day file (error 70)
  kSiteBlock,         // the site block, which begins at `line`
  kHeadingLine,       // the skipped heading line, at `line`
  kDay,               // day record `day`, which begins at `line`
  kFinalKey,          // "Press any key to finish " and its key
  kClose,             // closing the files
};

struct EndingFacts {
  std::string_view station;  // BaseName + ".csv"; empty before a name
  int error_number = 0;
  Where where = Where::kUnnamed;
  int64_t line = 0;
  int64_t day = 0;
  bool day_file_open = false;  // the day file was opened: days are told
  int64_t days_written = 0;
  std::string_view day_file = {};  // BaseName + ".day", named if refused
};

/// The line, ending in a line feed.
std::string EndingLine(const EndingFacts& facts);

/// "; 97 days written" ("1 day written").
std::string DaysWrittenText(int64_t days);

}  // namespace driver

#endif  // QELN_DRIVER_ENDING_LINE_H_
