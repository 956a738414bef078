// The field rules of the station file: the text field (quoted or not), the
// number field of the site block and the skipped line, cut out of a byte
// stream read strictly forward through a 512-byte buffer. The one byte of
// push-back is the byte just delivered, which is always still in the buffer,
// so giving it back only steps the position back by one.
#include "files/station_reader.h"

#include <errno.h>
#include <unistd.h>

#include <new>

#include "errors/run_error.h"
#include "files/text_to_number.h"

namespace files {
namespace {

constexpr int kEnd = -1;  // end of data, physical or Ctrl-Z
constexpr unsigned char kCtrlZ = 26;
constexpr std::size_t kBufferSize = 512;
constexpr std::size_t kMaxTextLength = 32767;
constexpr int kErrorIllegalFunctionCall = 5;
constexpr int kErrorOutOfStringSpace = 14;
constexpr int kErrorDeviceIO = 57;
constexpr int kErrorPastEnd = 62;

}  // namespace

struct StationReader::State {
  int fd = -1;
  unsigned char buffer[kBufferSize];
  std::size_t pos = 0;
  std::size_t len = 0;
  bool ended = false;
  std::string text;

  // The next byte, or kEnd once the data has ended.
  int Next() {
    if (pos == len && !Refill()) return kEnd;
    const unsigned char byte = buffer[pos++];
    if (byte != kCtrlZ) return byte;
    ended = true;
    len = pos;  // nothing behind the Ctrl-Z is ever delivered
    return kEnd;
  }
  // Gives back the byte that Next just delivered (never kEnd).
  void PushBack() { --pos; }

  bool Refill();
  int SkipSpaces();
  void Append(int byte);
  void EndAtCarriageReturn();
  void EndAfterField();
  void CollectUnquoted(int byte);
  void CollectQuoted();
  void CollectNumber(int byte);
};

bool StationReader::State::Refill() {
  if (ended) return false;
  ssize_t got;
  do {
    got = read(fd, buffer, kBufferSize);
  } while (got < 0 && errno == EINTR);
  if (got < 0) errors::RaiseError(kErrorDeviceIO);
  if (got == 0) {
    ended = true;
    return false;
  }
  pos = 0;
  len = static_cast<std::size_t>(got);
  return true;
}

// Skips spaces and returns the first other byte; 62 if the data has ended.
int StationReader::State::SkipSpaces() {
  int byte;
  do {
    byte = Next();
  } while (byte == ' ');
  if (byte == kEnd) errors::RaiseError(kErrorPastEnd);
  return byte;
}

void StationReader::State::Append(int byte) {
  if (text.size() == kMaxTextLength) {
    errors::RaiseError(kErrorIllegalFunctionCall);
  }
  text.push_back(static_cast<char>(byte));
}

// A CR has ended a field or line: an LF right after it belongs to it.
void StationReader::State::EndAtCarriageReturn() {
  const int byte = Next();
  if (byte != '\n' && byte != kEnd) PushBack();
}

// After a closing quote, or a space that ended a number: spaces, then a
// comma or a line end is taken; any other byte starts the next field.
void StationReader::State::EndAfterField() {
  int byte;
  do {
    byte = Next();
  } while (byte == ' ');
  if (byte == '\r') {
    EndAtCarriageReturn();
  } else if (byte != ',' && byte != kEnd) {
    PushBack();
  }
}

// Up to a comma, a CR or the end. LFs and NULs are dropped, and a CR right
// after dropped LFs is dropped too. Then leading spaces, tabs and LFs and
// trailing spaces are trimmed.
void StationReader::State::CollectUnquoted(int byte) {
  bool after_line_feed = false;
  for (; byte != ',' && byte != kEnd; byte = Next()) {
    if (byte == '\r') {
      if (!after_line_feed) {
        EndAtCarriageReturn();
        break;
      }
      after_line_feed = false;
    } else if (byte == '\n') {
      after_line_feed = true;
    } else if (byte != '\0') {
      after_line_feed = false;
      Append(byte);
    }
  }
  std::size_t first = 0;
  while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) {
    ++first;
  }
  std::size_t last = text.size();
  while (last > first && text[last - 1] == ' ') --last;
  text.erase(last);
  text.erase(0, first);
}

// Everything up to the closing quote, NULs dropped; the end of the data
// also ends the field.
void StationReader::State::CollectQuoted() {
  int byte;
  while ((byte = Next()) != '"' && byte != kEnd) {
    if (byte != '\0') Append(byte);
  }
  if (byte == '"') EndAfterField();
}

// Up to a comma, a space, a CR or the end; LFs are kept, NULs dropped, and
// a CR right after an LF is dropped.
void StationReader::State::CollectNumber(int byte) {
  bool after_line_feed = false;
  for (; byte != ',' && byte != kEnd; byte = Next()) {
    if (byte == ' ') {
      EndAfterField();
      return;
    }
    if (byte == '\r') {
      if (!after_line_feed) {
        EndAtCarriageReturn();
        return;
      }
      after_line_feed = false;
    } else if (byte != '\0') {
      after_line_feed = byte == '\n';
      Append(byte);
    }
  }
}

StationReader::StationReader(int fd) : state_(new State) {
  state_->fd = fd;
  try {
    state_->text.reserve(kMaxTextLength);
  } catch (const std::bad_alloc&) {
    close(fd);
    delete state_;
    errors::RaiseError(kErrorOutOfStringSpace);
  }
}

StationReader::~StationReader() {
  Close();
  delete state_;
}

const std::string& StationReader::ReadTextField() {
  const int first = state_->SkipSpaces();
  state_->text.clear();
  if (first == '"') {
    state_->CollectQuoted();
  } else {
    state_->CollectUnquoted(first);
  }
  return state_->text;
}

float StationReader::ReadNumberField() {
  const int first = state_->SkipSpaces();
  state_->text.clear();
  state_->CollectNumber(first);
  return ToSingle(TextToNumber(state_->text));
}

void StationReader::SkipLine() {
  int byte = state_->Next();
  if (byte == kEnd) errors::RaiseError(kErrorPastEnd);
  std::size_t length = 0;
  bool after_line_feed = false;
  for (; byte != kEnd; byte = state_->Next()) {
    if (byte == '\r' && !after_line_feed) {
      state_->EndAtCarriageReturn();
      return;
    }
    if (byte == '\0') continue;
    if (byte != '\r' && ++length > kMaxTextLength) {
      errors::RaiseError(kErrorIllegalFunctionCall);
    }
    after_line_feed = byte == '\n';
  }
}

bool StationReader::AtEndOfData() {
  if (state_->Next() == kEnd) return true;
  state_->PushBack();
  return false;
}

void StationReader::Close() {
  if (state_->fd >= 0) close(state_->fd);
  state_->fd = -1;
}

}  // namespace files
