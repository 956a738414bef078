// Reads the fields of a station file strictly forward.
//
// Bytes come from the file through a 64 KiB buffer, with one byte of
// push-back. The data ends at the physical end or at the first Ctrl-Z (26);
// once ended, it stays ended. Fields end at commas and line ends. Failures
// are run-time errors: 62 when a field is started after the data has ended,
// 5 for a field or line beyond 32767 characters, 57 for a read failure of
// the device, and 14 when the reader finds no room for a field's text as it
// is made.
//
// Line ends. The file's first CR or LF byte decides:
// - an LF: a Linux text file. Every CR and every LF ends a field or line
//   (outside a quoted text field, where both are text); a CR LF or an LF CR
//   is one line end. The file reads as its copy with CR LF line ends would.
// - a CR, or none at all: a line end is a CR with an optional LF after it. A
//   lone LF ends nothing: it is dropped in a text field, kept in a number
//   field and ordinary in a skipped line, and a CR right after it is dropped.
//
// Line numbers. The reader counts the file's lines by the same rule, as they
// stand in the bytes (a line end inside quotes counts too): in a Linux text
// file every CR, LF, CR LF and LF CR, paired from the left, in any other
// file every CR. The count is kept per read of the file (one block of the
// buffer) and costs nothing per field; a line number is worked out when it
// is asked for.
#ifndef QELN_FILES_STATION_READER_H_
#define QELN_FILES_STATION_READER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace files {

class StationReader {
 public:
  /// Takes ownership of an open file descriptor, positioned at its start.
  explicit StationReader(int fd);
  ~StationReader();
  StationReader(const StationReader&) = delete;
  StationReader& operator=(const StationReader&) = delete;

  /// One field by the text-field rule. The reference stays valid until the
  /// next read.
  const std::string& ReadTextField();
  /// The same field as ReadTextField, left where it is when it can be: the
  /// view stays valid until the next read.
  std::string_view ReadTextFieldView();
  /// One field by the text-field rule, converted as
  /// ToSingle(TextToNumber(field)); the usual plain decimal is converted
  /// straight from the buffer.
  float ReadTextFieldNumber();
  /// One field by the number-field rule, converted to single precision.
  float ReadNumberField();
  /// The text of one field by the number-field rule, before its conversion.
  /// The view stays valid until the next read.
  std::string_view ReadNumberFieldText();
  /// Consumes the rest of the current line.
  void SkipLine();
  /// True when no byte remains or the next byte is Ctrl-Z. Consumes nothing.
  bool AtEndOfData();

  /// The line that holds the read position (the next byte to be delivered),
  /// from 1: one more than the line ends before it. After a field that
  /// ended at a line end it is the next line. Counts at most one block.
  int64_t LineNumber() const;
  /// Remembers the read position, for MarkedLineNumber: call it where a
  /// record begins (before its first field is read). Two stores.
  void MarkPosition();
  /// The LineNumber() of the position last marked; 1 before any mark.
  int64_t MarkedLineNumber() const;
  /// True once the file's first CR or LF byte has been read into the buffer
  /// and was an LF.
  bool HasLinuxLineEnds() const;
  /// Closes the file; safe to call more than once.
  void Close();

 private:
  // Implementation state (the buffer, its position, the push-back byte,
  // the end-of-data flag, the field text) is the reader's own.
  const std::string& ReadFullTextField();

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace files

#endif  // QELN_FILES_STATION_READER_H_
