// Reads the fields of a station file strictly forward.
//
// Bytes come from the file through a 64 KiB buffer, with one byte of
// push-back. The data ends at the physical end or at the first Ctrl-Z (26);
// once ended, it stays ended. Fields end at commas and line ends (CR, with an
// optional LF after it); a lone LF ends nothing. Failures are run-time errors:
// 62 when a field is started after the data has ended, 5 for a field or line
// beyond 32767 characters, 57 for a read failure of the device, and 14 when
// the reader finds no room for a field's text as it is made.
#ifndef QELN_FILES_STATION_READER_H_
#define QELN_FILES_STATION_READER_H_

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
  /// Consumes the rest of the current line.
  void SkipLine();
  /// True when no byte remains or the next byte is Ctrl-Z. Consumes nothing.
  bool AtEndOfData();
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
