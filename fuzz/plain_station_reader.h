// The field rules of the station file read one byte at a time, as they are
// worded, over bytes held in memory: the yardstick the station reader's
// buffered runs and one-step fields are fuzzed against.
//
// Text fields (quoted or not), number fields, the skipped line and the end
// of data at the physical end or the first Ctrl-Z; 62 for a field started
// after the end, 5 for a field or line beyond 32767 characters. A file whose
// first CR or LF is an LF also ends fields and lines at every LF, and an LF
// CR is one line end there. LineNumber counts the line ends before the read
// position over all the bytes read so far.
#ifndef QELN_FUZZ_PLAIN_STATION_READER_H_
#define QELN_FUZZ_PLAIN_STATION_READER_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "errors/run_error.h"

namespace fuzz {

class PlainStationReader {
 public:
  explicit PlainStationReader(std::string_view bytes) : bytes_(bytes) {
    const size_t first = bytes.find_first_of("\r\n");
    lf_ends_ = first != std::string_view::npos && bytes[first] == '\n';
  }

  std::string ReadTextField() {
    int byte = SkipSpaces();
    std::string text;
    if (byte == '"') {
      for (byte = Next(); byte != kEnd && byte != '"'; byte = Next()) {
        if (byte != 0) Append(byte, &text);
      }
      if (byte == '"') EndAfterField();
      return text;
    }
    for (bool after_lf = false; byte != ',' && byte != kEnd; byte = Next()) {
      if ((byte == '\r' && !after_lf) || (byte == '\n' && lf_ends_)) {
        EndAtLineEnd(byte);
        break;
      }
      if (byte == '\n') {
        after_lf = true;
      } else if (byte == '\r') {
        after_lf = false;  // dropped after LFs
      } else if (byte != 0) {
        after_lf = false;
        Append(byte, &text);
      }
    }
    const size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text.erase(0,
                      std::min(text.find_first_not_of(" \t\n"), text.size()));
  }

  // The collected text of a number field, before its conversion.
  std::string ReadNumberText() {
    int byte = SkipSpaces();
    std::string text;
    for (bool after_lf = false; byte != ',' && byte != kEnd; byte = Next()) {
      if (byte == ' ') {
        EndAfterField();
        break;
      }
      if ((byte == '\r' && !after_lf) || (byte == '\n' && lf_ends_)) {
        EndAtLineEnd(byte);
        break;
      }
      if (byte == '\r') {
        after_lf = false;
      } else if (byte != 0) {
        after_lf = byte == '\n';
        Append(byte, &text);
      }
    }
    return text;
  }

  void SkipLine() {
    int byte = Next();
    if (byte == kEnd) errors::RaiseError(62);
    std::string text;
    for (bool after_lf = false; byte != kEnd; byte = Next()) {
      if ((byte == '\r' && !after_lf) || (byte == '\n' && lf_ends_)) {
        EndAtLineEnd(byte);
        return;
      }
      if (byte == '\n') {
        after_lf = true;
      } else if (byte != 0) {
        after_lf = false;
      }
      if (byte != 0 && byte != '\r') Append(byte, &text);
    }
  }

  bool AtEndOfData() {
    if (Next() == kEnd) return true;
    --at_;
    return false;
  }

  // 1 + the line ends before the read position: every CR of a CR file; every
  // CR, LF, CR LF and LF CR of a Linux text file, paired from the left.
  long LineNumber() const {
    long line = 1;
    for (size_t i = 0; i < at_; ++i) {
      const char byte = bytes_[i];
      if (byte != '\r' && (byte != '\n' || !lf_ends_)) continue;
      ++line;
      if (lf_ends_ && i + 1 < at_ &&
          bytes_[i + 1] == (byte == '\r' ? '\n' : '\r')) {
        ++i;
      }
    }
    return line;
  }

 private:
  static constexpr int kEnd = -1;

  int Next() {
    if (ended_ || at_ == bytes_.size()) return ended_ = true, kEnd;
    const unsigned char byte = bytes_[at_++];
    if (byte == 26) return ended_ = true, kEnd;
    return byte;
  }
  int SkipSpaces() {
    int byte;
    while ((byte = Next()) == ' ') {
    }
    if (byte == kEnd) errors::RaiseError(62);
    return byte;
  }
  void EndAtLineEnd(int first) {
    const int byte = Next();
    if (byte != (first == '\r' ? '\n' : '\r') && byte != kEnd) --at_;
  }
  void EndAfterField() {
    int byte;
    while ((byte = Next()) == ' ') {
    }
    if (byte == '\r' || (byte == '\n' && lf_ends_)) {
      EndAtLineEnd(byte);
    } else if (byte != ',' && byte != kEnd) {
      --at_;
    }
  }
  static void Append(int byte, std::string* text) {
    if (text->size() == 32767) errors::RaiseError(5);
    text->push_back(char(byte));
  }

  std::string_view bytes_;
  size_t at_ = 0;
  bool ended_ = false;
  bool lf_ends_ = false;
};

}  // namespace fuzz

#endif  // QELN_FUZZ_PLAIN_STATION_READER_H_
