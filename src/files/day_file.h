// The day file BaseName + ".day": the result of a run.
//
// Lines go through a 512-byte output buffer and reach the disk only in whole
// blocks and at the close; every line ends with CR LF and nothing else is ever
// written. The former content of an existing file is discarded no later than
// the first write to the disk. Failures are run-time errors: at opening 76,
// 67, 75, 70 or 71; at a block write 61 "Disk full" (the file is then closed
// at once), 70, 71, 72, 25, 57 or 75.
#ifndef QELN_FILES_DAY_FILE_H_
#define QELN_FILES_DAY_FILE_H_

#include <string_view>

namespace files {

class DayFile {
 public:
  DayFile() = default;
  ~DayFile();  // closes without raising; buffered bytes are written first
  DayFile(const DayFile&) = delete;
  DayFile& operator=(const DayFile&) = delete;

  /// Opens BaseName + ".day" for writing, creating or replacing it.
  void Open(std::string_view base_name);
  /// Appends the text and CR LF.
  void WriteDayLine(std::string_view text);
  /// Writes the buffered bytes, then closes. Does nothing when not open.
  void Close();
  bool IsOpen() const;

  /// Async-signal-safe: writes the buffered bytes of the open day file and
  /// closes it, ignoring failures. Safe against a signal that arrives while
  /// a line is being added to the buffer.
  static void FlushForSignal() noexcept;
};

}  // namespace files

#endif  // QELN_FILES_DAY_FILE_H_
