// The field rules of the station file: the text field (quoted or not), the
// number field of the site block and the skipped line, cut out of a byte
// stream read strictly forward through a 64 KiB buffer. The one byte of
// push-back is the byte just delivered, which is always still in the buffer,
// so giving it back only steps the position back by one.
#include "files/station_reader.h"

#include <errno.h>
#include <unistd.h>

#include <array>
#include <new>
#include <string_view>

#include "errors/errno_tables.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"
#include "files/plain_decimal.h"
#include "files/text_to_number.h"

namespace files {
namespace {

using std::string_view_literals::operator""sv;

constexpr int kEnd = -1;  // end of data, physical or Ctrl-Z
constexpr unsigned char kCtrlZ = 26;
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kMaxTextLength = 32767;

// The bytes that end a run of ordinary bytes in one of the field rules.
// Ctrl-Z is in every set, so that a run never passes the end of the data.
using StopBytes = std::array<bool, 256>;

constexpr StopBytes MakeStopBytes(std::string_view stops) {
  StopBytes table{};
  table[kCtrlZ] = true;
  for (const char c : stops) table[static_cast<unsigned char>(c)] = true;
  return table;
}

constexpr StopBytes kUnquotedStops = MakeStopBytes(",\r\n\0"sv);
constexpr StopBytes kQuotedStops = MakeStopBytes("\"\0"sv);
constexpr StopBytes kNumberStops = MakeStopBytes(", \r\n\0"sv);
constexpr StopBytes kLineStops = MakeStopBytes("\r\n\0"sv);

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
  // Consumes the bytes up to the next stop byte or the end of the buffer;
  // the field rules then go on byte by byte with Next.
  std::string_view TakeRun(const StopBytes& stops) {
    // Locals, because the byte loads could alias the members.
    const unsigned char* const start = buffer + pos;
    const unsigned char* const end = buffer + len;
    const unsigned char* at = start;
    while (at != end && !stops[*at]) ++at;
    pos += static_cast<std::size_t>(at - start);
    return {reinterpret_cast<const char*>(start),
            static_cast<std::size_t>(at - start)};
  }
  // Appends a run of ordinary bytes to the field; false when there is none.
  bool AppendRun(const StopBytes& stops);
  // Appends the run of ordinary bytes that follows, then delivers the byte
  // after it; a run clears the note of a preceding LF.
  int NextAfterRun(const StopBytes& stops, bool* after_line_feed) {
    if (AppendRun(stops)) *after_line_feed = false;
    return Next();
  }

  bool Refill();
  bool TakePlainField(std::string_view* field);
  bool TakePlainNumber(float* value);
  int SkipSpaces();
  void Append(int byte);
  void EndAtCarriageReturn();
  void EndAfterField();
  void CollectUnquoted();
  void CollectQuoted();
  void CollectNumber();
  void SkipRestOfLine(int byte);
};

bool StationReader::State::Refill() {
  if (ended) return false;
  ssize_t got;
  do {
    got = read(fd, buffer, kBufferSize);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    errors::RaiseError(
        errors::ErrorNumberOf(errors::kStationReadErrors, errno));
  }
  if (got == 0) {
    ended = true;
    return false;
  }
  pos = 0;
  len = static_cast<std::size_t>(got);
  return true;
}

// The usual field, taken in one step when the buffer holds all of it and
// its end: ordinary bytes up to a comma or a CR, nothing to trim, no more
// than a field may hold. The field is left in the buffer, where it stays
// until the next read. Anything else returns false and leaves the position
// as it was, for the full rule.
bool StationReader::State::TakePlainField(std::string_view* field) {
  const std::size_t start = pos;
  const std::string_view run = TakeRun(kUnquotedStops);
  const bool ends_here =
      pos != len &&
      (buffer[pos] == ',' || (buffer[pos] == '\r' && pos + 1 != len));
  if (run.empty() || run.size() > kMaxTextLength || !ends_here ||
      run.front() == ' ' || run.front() == '\t' || run.front() == '"' ||
      run.back() == ' ') {
    pos = start;
    return false;
  }
  *field = run;
  pos += buffer[pos] == '\r' && buffer[pos + 1] == '\n' ? 2 : 1;
  return true;
}

// The usual number field, a plain decimal with its comma or CR in the
// buffer: the text that TakePlainField would take, converted as the
// text-to-number rule converts it. Such a number is far inside the single
// range, so the conversion to single precision cannot fail. Anything else
// returns false and leaves the position as it was.
inline bool StationReader::State::TakePlainNumber(float* value) {
  const char* const first = reinterpret_cast<const char*>(buffer + pos);
  const char* const last = reinterpret_cast<const char*>(buffer + len);
  PlainDecimal number;
  if (!ReadPlainDecimal(first, last, &number)) return false;
  const char* const end = number.end;
  if (end == last || !(*end == ',' || (*end == '\r' && end + 1 != last))) {
    return false;
  }
  pos += static_cast<std::size_t>(end - first) +
         (*end == '\r' && end[1] == '\n' ? 2 : 1);
  *value = static_cast<float>(number.Value());
  return true;
}

// Skips spaces and returns the first other byte; 62 if the data has ended.
// The byte stays delivered, so it may be given back.
int StationReader::State::SkipSpaces() {
  int byte;
  do {
    byte = Next();
  } while (byte == ' ');
  if (byte == kEnd) errors::RaiseError(errors::kInputPastEndOfFile);
  return byte;
}

bool StationReader::State::AppendRun(const StopBytes& stops) {
  const std::string_view run = TakeRun(stops);
  if (run.empty()) return false;
  if (text.size() + run.size() > kMaxTextLength) {
    errors::RaiseError(errors::kIllegalFunctionCall);
  }
  text.append(run);
  return true;
}

void StationReader::State::Append(int byte) {
  if (text.size() == kMaxTextLength) {
    errors::RaiseError(errors::kIllegalFunctionCall);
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
void StationReader::State::CollectUnquoted() {
  bool after_line_feed = false;
  for (int byte;
       (byte = NextAfterRun(kUnquotedStops, &after_line_feed)) != ',' &&
       byte != kEnd;) {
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
  std::size_t last = text.size();
  while (last > 0 && text[last - 1] == ' ') --last;
  text.resize(last);
  std::size_t first = 0;
  while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
  if (first > 0) text.erase(0, first);
}

// Everything up to the closing quote, NULs dropped; the end of the data
// also ends the field.
void StationReader::State::CollectQuoted() {
  for (;;) {
    AppendRun(kQuotedStops);
    const int byte = Next();
    if (byte == kEnd) return;
    if (byte == '"') break;
    if (byte != '\0') Append(byte);
  }
  EndAfterField();
}

// Up to a comma, a space, a CR or the end; LFs are kept, NULs dropped, and
// a CR right after an LF is dropped.
void StationReader::State::CollectNumber() {
  bool after_line_feed = false;
  for (int byte; (byte = NextAfterRun(kNumberStops, &after_line_feed)) != ',' &&
                 byte != kEnd;) {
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

// Up to a CR, which is consumed with an LF after it, or the end; a CR right
// after an LF does not end the line. Only the length is kept.
void StationReader::State::SkipRestOfLine(int byte) {
  std::size_t length = 0;
  bool after_line_feed = false;
  for (; byte != kEnd; byte = Next()) {
    if (byte == '\r' && !after_line_feed) {
      EndAtCarriageReturn();
      return;
    }
    if (byte == '\n') {
      after_line_feed = true;
    } else if (byte != '\0') {
      after_line_feed = false;  // an ordinary byte, or a CR that is dropped
    }
    if (byte != '\0' && byte != '\r') ++length;
    const std::size_t run = TakeRun(kLineStops).size();
    if (run > 0) after_line_feed = false;
    length += run;
    if (length > kMaxTextLength)
      errors::RaiseError(errors::kIllegalFunctionCall);
  }
}

StationReader::StationReader(int fd) : state_(std::make_unique<State>()) {
  state_->fd = fd;
  try {
    state_->text.reserve(kMaxTextLength);
  } catch (const std::bad_alloc&) {
    close(fd);
    errors::RaiseError(errors::kOutOfStringSpace);
  }
}

StationReader::~StationReader() { Close(); }

const std::string& StationReader::ReadTextField() {
  std::string_view field;
  if (state_->TakePlainField(&field)) {
    state_->text.assign(field);
    return state_->text;
  }
  return ReadFullTextField();
}

std::string_view StationReader::ReadTextFieldView() {
  std::string_view field;
  if (state_->TakePlainField(&field)) return field;
  return ReadFullTextField();
}

// The text-field rule byte by byte, into the reader's text.
const std::string& StationReader::ReadFullTextField() {
  const int first = state_->SkipSpaces();
  state_->text.clear();
  if (first == '"') {
    state_->CollectQuoted();
  } else {
    state_->PushBack();
    state_->CollectUnquoted();
  }
  return state_->text;
}

float StationReader::ReadTextFieldNumber() {
  float value;
  if (state_->TakePlainNumber(&value)) return value;
  return ToSingle(TextToNumber(ReadTextFieldView()));
}

float StationReader::ReadNumberField() {
  state_->SkipSpaces();
  state_->text.clear();
  state_->PushBack();
  state_->CollectNumber();
  return ToSingle(TextToNumber(state_->text));
}

void StationReader::SkipLine() {
  const int first = state_->Next();
  if (first == kEnd) errors::RaiseError(errors::kInputPastEndOfFile);
  state_->SkipRestOfLine(first);
}

bool StationReader::AtEndOfData() {
  // An ordinary byte in the buffer: what Next and PushBack would leave.
  if (state_->pos < state_->len && state_->buffer[state_->pos] != kCtrlZ) {
    return false;
  }
  if (state_->Next() == kEnd) return true;
  state_->PushBack();
  return false;
}

void StationReader::Close() {
  if (state_->fd >= 0) close(state_->fd);
  state_->fd = -1;
}

}  // namespace files
