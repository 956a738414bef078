// The import's one pass: the heading (or, for a #N map, the first line's
// delimiter), then each line converted and its notes listed as
// "INPUT:LINE: text". Once a line is refused or unreadable, nothing more is
// written, but every line is still read so that all its faults are listed.
#include "import/run_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "check/run_check.h"
#include "errors/errno_tables.h"
#include "import/day_conversion.h"
#include "import/heading.h"
#include "import/line_source.h"
#include "import/note_listing.h"
#include "import/output_check.h"
#include "import/output_file.h"
#include "import/station_lines.h"
#include "import/station_writer.h"

namespace importing {
namespace {

// Carries one import from opening its input to delivering its output. Run opens the input and
// calls Convert, which readies the temporary file, the check and the writer before the first line
// is read. FindStart settles the delimiter, and with a heading it also matches the map; TakeLine
// then converts a line, lists its notes and hands a good day to the writer. The flags refused_ and
// failed_ are never cleared, and Finish reads them with days_ to choose between delivery and a
// closing message.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole input is taken. Only the
// last extension goes: "data/a.b.csv" gives "a.b". A dot in first place stays, so that ".csv" does
// not become an empty name.
std::string DefaultName(const std::string& input) {
  if (input == "-") return "stdin";
  std::string name = input.substr(input.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string IsoDate(const Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month,
                date.day);
  return text;
}

// Columns given by number have no name and are passed over before the separator is added, so they
// leave no stray comma.
std::string NamedColumns(const ColumnMap& map) {
  std::string names;
  for (const MappedColumn& column : map.columns) {
    if (column.name.empty()) continue;
    if (!names.empty()) names += ", ";
    names += column.name;
  }
  return names;
}

// Holds references to the request and the listing, so both must outlive it. settings_ is the
// request's own settings: the default site name and the matched map are written there.
class Import {
 public:
  Import(ImportRequest& request, NoteListing& listing)
      : request_(request),
        settings_(request.settings),
        listing_(listing),
        input_name_(request.input == "-" ? "standard input" : request.input),
        output_(request.output),
        writer_(output_, check_) {}

  int Run() {
    // Must be settled before Convert, which writes the site line from it.
    if (settings_.site.name.empty()) {
      settings_.site.name = DefaultName(request_.input);
    }
    const int fd = OpenInput();
    if (fd < 0) return kImportNothing;
    const int status = Convert(fd);
    // Standard input was not opened here, so it is left open.
    if (fd != STDIN_FILENO) close(fd);
    return status;
  }

 private:
  int OpenInput() {
    if (request_.input == "-") return STDIN_FILENO;
    const int fd = open(request_.input.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      listing_.Failure(input_name_, errors::ErrorNumberOf(
                                        errors::kStationOpenErrors, errno));
    }
    return fd;
  }

  int Convert(int fd) {
    int error = 0;
    std::string name;
    if (!output_.Open(&error, &name)) {
      listing_.Failure(name, error);
      return kImportNothing;
    }
    // Started before the writer, whose thread feeds it: bytes fed to a check without a socket are
    // dropped without an error.
    if (!check_.Start(output_.DisplayName())) {
      listing_.Failure(
          "the check of " + output_.DisplayName(),
          errors::ErrorNumberOf(errors::kDayFileOpenErrors, errno));
      return kImportNothing;
    }
    std::string head;
    AppendSiteLines(settings_.site, &head);
    if (!writer_.Start(std::move(head))) {
      listing_.Failure(
          "the writing of " + output_.DisplayName(),
          errors::ErrorNumberOf(errors::kDayFileOpenErrors, errno));
      return kImportNothing;
    }
    LineSource lines(fd);
    if (!FindStart(lines)) return kImportNothing;
    // Built only after FindStart, because MatchHeading is given the map to change.
    DayConversion conversion(settings_);
    std::string_view line;
    bool first = settings_.map.ByNumberOnly();
    while (first || lines.Next(&line)) {
      if (first) line = first_line_;
      first = false;
      TakeLine(conversion, line, lines.line_number());
    }
    // Next also returns false on a read failure or an overlong line, so the end of the loop alone
    // does not prove that the input was complete.
    if (!InputReadWhole(lines)) return kImportNothing;
    return Finish();
  }

  bool writing() const { return !refused_ && !failed_; }

  bool InputReadWhole(const LineSource& lines) {
    if (lines.failure() != 0) {
      listing_.Failure(
          input_name_,
          errors::ErrorNumberOf(errors::kStationReadErrors, lines.failure()));
      return false;
    }
    if (lines.too_long()) {
      listing_.Line(input_name_ + ":" +
                    std::to_string(lines.line_number() + 1) +
                    ": a line longer than 1 MiB; no station file written");
      return false;
    }
    return true;
  }

  // The next line; the first loses the UTF-8 byte order mark that some
  // spreadsheets write in front of it.
  static bool NextLine(LineSource& lines, std::string_view* line) {
    if (!lines.Next(line)) return false;
    if (lines.line_number() == 1 && line->starts_with(kByteOrderMark)) {
      line->remove_prefix(kByteOrderMark.size());
    }
    return true;
  }

  // Reads up to the heading, or takes the first line of a #N map.
  bool FindStart(LineSource& lines) {
    std::string_view line;
    if (settings_.map.ByNumberOnly()) {
      if (!NextLine(lines, &line)) {
        // NoDay is listed only for an input that ended normally; otherwise InputReadWhole has
        // already listed the cause.
        if (InputReadWhole(lines)) NoDay();
        return false;
      }
      const auto delimiter = DelimiterOfFirstDay(
          line, settings_.delimiter, settings_.map, settings_.missing);
      if (!delimiter) {
        listing_.Line(input_name_ +
                      ":1: no delimiter splits this line into the fields "
                      "the map names; no station file written");
        return false;
      }
      delimiter_ = *delimiter;
      // Copied, because Convert needs the text after this method's view is gone.
      first_line_.assign(line);
      return true;
    }
    // Lines above the heading are skipped without a note.
    while (NextLine(lines, &line)) {
      if (const auto delimiter =
              MatchHeading(line, settings_.delimiter, &settings_.map)) {
        delimiter_ = *delimiter;
        return true;
      }
    }
    if (InputReadWhole(lines)) {
      listing_.Line(input_name_ + ": no line holds the columns " +
                    NamedColumns(settings_.map) + "; no station file written");
    }
    return false;
  }

  void TakeLine(const DayConversion& conversion, std::string_view line,
                int64_t number) {
    SplitFields(line, delimiter_, &fields_, &unquoted_);
    conversion.Convert(fields_, &converted_);
    // Notes are listed whatever the outcome, so a line that is left out or refused still explains
    // itself.
    for (const std::string& note : converted_.notes) {
      listing_.Note(input_name_, number, note);
    }
    switch (converted_.outcome) {
      case LineOutcome::kBlank:
      case LineOutcome::kLeftOut:
        return;
      case LineOutcome::kRefused:
        refused_ = true;
        return;
      case LineOutcome::kError:
        failed_ = true;
        return;
      case LineOutcome::kDay:
        break;
    }
    // Counted before CheckOrder, which takes a count above 1 to mean that there is a previous day.
    // Days after a refused line are counted and compared too, though no longer written.
    ++days_;
    CheckOrder(converted_.day.date, number);
    if (writing()) writer_.Add(converted_.day);
  }

  // Compares with the day just before, not with the latest so far: for serials 100, 105, 103, 104
  // only 103 is noted. A gap gets no note, and a day that is noted is still written.
  void CheckOrder(const Date& date, int64_t number) {
    const long serial = DaySerial(date);
    if (days_ > 1 && serial == previous_serial_) {
      listing_.Note(input_name_, number,
                    "the date " + IsoDate(date) + " repeats the day before");
    } else if (days_ > 1 && serial < previous_serial_) {
      listing_.Note(input_name_, number,
                    "the date " + IsoDate(date) + " comes after " +
                        IsoDate(previous_) + ": the days go back");
    }
    previous_serial_ = serial;
    previous_ = date;
  }

  void NoDay() {
    listing_.Line(input_name_ +
                  ": no day in the input; no station file "
                  "written");
  }

  int Finish() {
    if (!writing()) {
      listing_.Line(input_name_ +
                    (failed_ ? ": lines that cannot be read (above)"
                             : ": days with missing values (above); --skip "
                               "leaves them out, --fill estimates them") +
                    "; no station file written");
      return kImportNothing;
    }
    // Reached when the lines after the start were all blank or left out.
    if (days_ == 0) {
      NoDay();
      return kImportNothing;
    }
    int error = 0;
    // The writer goes first: its Finish joins the writing thread, so nothing writes to the file or
    // feeds the check after this line.
    if (!writer_.Finish(&error) || !output_.Finish(&error)) {
      listing_.Failure(output_.DisplayName(), error);
      return kImportNothing;
    }
    // Flushed before the check copies its findings to the same stream, which keeps the import's
    // notes ahead of them.
    listing_.Flush();
    const check::CheckOutcome outcome = check_.Finish(stderr);
    // Findings do not hold back delivery; they only change the exit status from 0 to 1.
    if (!output_.Deliver(&error)) {
      listing_.Failure(output_.DisplayName(), error);
      return kImportNothing;
    }
    return outcome == check::CheckOutcome::kClean && listing_.count() == 0
               ? kImportClean
               : kImportListed;
  }

  ImportRequest& request_;
  ImportSettings& settings_;
  NoteListing& listing_;
  std::string input_name_;
  OutputFile output_;
  OutputCheck check_;     // after output_: ended before the file is removed
  StationWriter writer_;  // after check_: ended before the check
  Delimiter delimiter_ = Delimiter::kComma;
  std::string first_line_;
  std::vector<std::string_view> fields_;
  std::vector<std::string> unquoted_;
  ConvertedLine converted_;
  int64_t days_ = 0;
  // This and previous_ mean something only once days_ is above 0.
  long previous_serial_ = 0;
  Date previous_;
  bool refused_ = false;
  bool failed_ = false;
};

}  // namespace

// The request is taken by value, so the caller's settings stay as they were. The Import object is
// destroyed at the end of the return expression, its threads joined, while listing and request
// still exist.
int RunImport(ImportRequest request) {
  NoteListing listing;
  return Import(request, listing).Run();
}

}  // namespace importing
