// The words of the line on standard error.
#include "driver/ending_line.h"

#include "errors/error_messages.h"
#include "errors/escaped_text.h"

namespace driver {
namespace {

// What stands in the way of the day file, or "".
std::string_view DayFileObstacle(Where where) {
  // The three places named here get no text from SuffixOf, so a line carries a suffix or an
  // obstacle, never both.
  switch (where) {
    case Where::kDayFileIsStation:
      return " is the station file";
    case Where::kDayFileIsInput:
      return " is standard input";
    case Where::kDayFileInUse:
      return " is in use by another run";
    default:
      return "";
  }
}

std::string_view SuffixOf(Where where) {
  switch (where) {
    case Where::kNoStationFiles:
      return ": no .csv file in this folder";
    case Where::kNamePrompt:
      return ", at the name prompt";
    case Where::kDayFileOpen:
      return ", opening the day file";
    case Where::kFinalKey:
      return ", at the final key";
    case Where::kClose:
      return ", at the close";
    default:
      return "";
  }
}

}  // namespace

std::string DaysWrittenText(int64_t days) {
  // Just 1 takes the singular: 0 gives "; 0 days written".
  return "; " + std::to_string(days) + (days == 1 ? " day" : " days") +
         " written";
}

std::string EndingLine(const EndingFacts& facts) {
  std::string line = "qeln: ";
  // An empty station skips this whole block, so the line number and day are then left out whatever
  // `where` says.
  if (!facts.station.empty()) {
    line += errors::EscapedText(facts.station);
    const bool at_line = facts.where == Where::kSiteBlock ||
                         facts.where == Where::kHeadingLine ||
                         facts.where == Where::kDay;
    if (at_line) line += " line " + std::to_string(facts.line);
    if (facts.where == Where::kSiteBlock) line += " (site block)";
    if (facts.where == Where::kHeadingLine) line += " (heading line)";
    if (facts.where == Where::kDay) {
      line += " (day " + std::to_string(facts.day) + ")";
    }
    line += ": ";
  }
  line += "error " + std::to_string(facts.error_number) + ", ";
  line += errors::ErrorMessage(facts.error_number);
  line += SuffixOf(facts.where);
  // Empty means no obstacle, and facts.day_file is then not read. The view points at a string
  // literal, so it stays valid.
  if (const std::string_view obstacle = DayFileObstacle(facts.where);
      !obstacle.empty()) {
    line += ": the day file ";
    line += errors::EscapedText(facts.day_file);
    line += obstacle;
  }
  // The open flag decides, not the count: an open day file with no days still reports 0, and a
  // refused one reports nothing.
  if (facts.day_file_open) line += DaysWrittenText(facts.days_written);
  line += '\n';
  return line;
}

}  // namespace driver
