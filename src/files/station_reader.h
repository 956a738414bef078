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

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/plain_record.h"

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
  /// The same field as ReadTextField, as a view valid until the next read.
  std::string_view ReadTextFieldView();
  /// One field by the text-field rule, converted as
  /// ToSingle(TextToNumber(field)).
  float ReadTextFieldNumber();
  /// A text field and then `count` fields read as ReadTextFieldNumber reads
  /// them, in one step when `count` is kPlainRecordNumbers and all are the
  /// usual ones, the last ending the line within 64 bytes (see
  /// plain_record.h). The text is a view valid until the next read. False,
  /// with nothing consumed, for anything else, which the field reads then
  /// take.
  bool TakePlainRecord(PlainRecord* record, float* numbers, int count) {
    Cursor& c = *cursor_;
    if (count != kPlainRecordNumbers ||
        !ScanPlainRecord(c.buffer + c.pos, c.len - c.pos, c.lf_ends, record,
                         numbers)) {
      return false;
    }
    c.pos += record->length;
    return true;
  }
  /// One field by the number-field rule, converted to single precision.
  float ReadNumberField();
  /// The text of one field by the number-field rule, before its conversion.
  /// The view stays valid until the next read.
  std::string_view ReadNumberFieldText();
  /// Consumes the rest of the current line.
  void SkipLine();
  /// True when no byte remains or the next byte is Ctrl-Z. Consumes nothing.
  bool AtEndOfData() {
    // An ordinary byte in the buffer: what a read and its push-back would
    // leave.
    const Cursor& c = *cursor_;
    return (c.pos == c.len || c.buffer[c.pos] == kCtrlZ) && AtEndOfBuffer();
  }

  /// The line that holds the read position (the next byte to be delivered),
  /// from 1: one more than the line ends before it. After a field that
  /// ended at a line end it is the next line. Counts at most one block.
  int64_t LineNumber() const;
  /// Remembers the read position, for MarkedLineNumber: call it where a
  /// record begins (before its first field is read). Two stores.
  void MarkPosition() {
    cursor_->mark = cursor_->pos;
    cursor_->mark_in_block = true;
  }
  /// The LineNumber() of the position last marked; 1 before any mark.
  int64_t MarkedLineNumber() const;
  /// True once the file's first CR or LF byte has been read into the buffer
  /// and was an LF.
  bool HasLinuxLineEnds() const;
  /// Closes the file; safe to call more than once.
  void Close();

 private:
  static constexpr unsigned char kCtrlZ = 26;

  // The place in the buffer, where the calls made for every record reach it
  // without a call: the buffer (kPlainRecordReach bytes readable behind its
  // data), the read position and the end of the data in it, the kind of
  // line ends, and the marked position (in this block, or already counted).
  struct Cursor {
    unsigned char* buffer = nullptr;
    std::size_t pos = 0;
    std::size_t len = 0;
    bool lf_ends = false;
    std::size_t mark = 0;
    bool mark_in_block = true;
  };

  // AtEndOfData where the next byte is not an ordinary one in the buffer.
  bool AtEndOfBuffer();

  // Implementation state (the buffer, the end-of-data flag, the field text)
  // is the reader's own.
  struct State;
  std::unique_ptr<State> state_;
  Cursor* cursor_;
};

}  // namespace files

#endif  // QELN_FILES_STATION_READER_H_
