// The copy of a day file on standard output (qeln --print FILE...).
//
// Every line the run writes to the day file (the site line, the header line,
// the day lines) goes out here too, with its CR LF, one write per line as the
// run writes it, so that a reader of the pipe sees each day as it is made.
// Its bytes are the day file's, unless a form is given for the text (the
// driver gives one for a terminal, which shows control bytes as glyphs).
// Failures are run-time errors, numbered as every failure to write standard
// output is (errors/errno_tables.h): 61 "Disk full" when the destination has
// no room or may grow no further (a file-size limit), 57 "Device I/O error"
// for any other.
#ifndef QELN_FILES_DAY_FILE_COPY_H_
#define QELN_FILES_DAY_FILE_COPY_H_

#include <string>
#include <string_view>

namespace files {

class DayFileCopy {
 public:
  /// Appends the form of a line's text to `line`.
  using TextForm = void (*)(std::string_view text, std::string& line);

  /// Writes to `fd`, which stays open; each line's text through `form`, or
  /// as it is when there is none.
  explicit DayFileCopy(int fd, TextForm form = nullptr)
      : fd_(fd), form_(form) {}

  /// Writes the text and CR LF.
  void WriteDayLine(std::string_view text);

 private:
  int fd_;
  TextForm form_;
  std::string line_;  // the text and its CR LF, reused from line to line
};

}  // namespace files

#endif  // QELN_FILES_DAY_FILE_COPY_H_
