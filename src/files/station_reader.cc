// The field rules of the station file: the text field (quoted or not), the
// number field of the site block and the skipped line, cut out of a byte
// stream read strictly forward through a 64 KiB buffer. The one byte of
// push-back is the byte just delivered, which is always still in the buffer,
// so giving it back only steps the position back by one.
//
// A Linux text file (its first CR or LF byte is an LF) also ends fields and
// lines at an LF, wherever the rules end them at a CR; an LF and a CR right
// after it are one line end. Every rule asks IsLineEnd and EndAtLineEnd, so
// both kinds of file go through the same code.
//
// Lines are counted by block: when a block leaves the buffer its line ends
// are added up (the marked position's line on the way), and the line of a
// position inside the buffer is counted on demand, from the position last
// asked for when that lies before it. Reading itself counts nothing.
#include "files/station_reader.h"

#include <errno.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <new>
#include <string_view>

#include "errors/errno_tables.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"
#include "files/plain_record.h"
#include "files/text_to_number.h"

namespace files {
namespace {

using std::string_view_literals::operator""sv;

constexpr int kEnd = -1;  // end of data, physical or Ctrl-Z
constexpr unsigned char kCtrlZ = 26;
constexpr std::size_t kBufferSize = 64 * 1024;
// Bytes behind the buffer that the plain record's scan may read (and then
// ignore): zeros, or the stale end of an earlier read.
constexpr std::size_t kReadAhead = kPlainRecordReach;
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

// The byte that makes one line end with `byte` when it follows it: LF after
// CR, and (in a Linux text file) CR after LF.
constexpr unsigned char PartnerOf(unsigned char byte) {
  return byte == '\r' ? '\n' : '\r';
}

// The bytes equal to `byte` among the `size` at `bytes`: whole chunks of 240
// bytes (a byte-wide sum holds up to 255) summed in a loop of fixed length,
// which the compiler turns into vector code, then the rest one by one.
uint32_t CountBytes(const unsigned char* bytes, std::size_t size,
                    unsigned char byte) {
  constexpr std::size_t kChunk = 240;
  uint32_t count = 0;
  for (; size >= kChunk; bytes += kChunk, size -= kChunk) {
    uint8_t sum = 0;
    for (std::size_t i = 0; i < kChunk; ++i) sum += bytes[i] == byte;
    count += sum;
  }
  for (std::size_t i = 0; i < size; ++i) count += bytes[i] == byte;
  return count;
}

// The line ends among the bytes [first, last): in a Linux text file every CR,
// LF, CR LF and LF CR (paired from left to right), in any other file every CR.
// `pending` is the CR or LF just before `first` that the next byte may pair
// with, 0 for none; it is left as it stands after `last`.
int64_t CountLineEnds(const unsigned char* first, const unsigned char* last,
                      bool lf_ends, unsigned char* pending) {
  const std::size_t size = static_cast<std::size_t>(last - first);
  if (!lf_ends) return CountBytes(first, size, '\r');
  if (*pending != '\r' && std::memchr(first, '\r', size) == nullptr) {
    if (size > 0) *pending = last[-1] == '\n' ? '\n' : 0;
    return CountBytes(first, size, '\n');
  }
  int64_t count = 0;
  for (const unsigned char* at = first; at != last; ++at) {
    const unsigned char byte = *at;
    if (byte != '\r' && byte != '\n') {
      *pending = 0;
    } else if (*pending == PartnerOf(byte)) {
      *pending = 0;  // the second byte of a pair
    } else {
      ++count;
      *pending = byte;
    }
  }
  return count;
}

}  // namespace

struct StationReader::State : Cursor {
  State() { buffer = bytes; }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  int fd = -1;
  // Not cleared when made: each read clears the read-ahead behind its bytes,
  // and nothing reads further.
  unsigned char bytes[kBufferSize + kReadAhead];
  bool ended = false;
  std::string text;

  // The kind of line ends (lf_ends), settled by the first CR or LF to enter
  // the buffer.
  bool ends_known = false;

  // The line count: line ends in the blocks before this one, and the CR or
  // LF at the end of those blocks that may pair with this block's first byte.
  int64_t lines_before = 0;
  unsigned char pending_before = 0;
  // The marked position: in this block at `mark`, or already counted as
  // `mark_line` once its block has gone (mark_in_block false).
  int64_t mark_line = 1;
  // The count of this block up to the position last asked for, so that a
  // line number asked for further on counts only the bytes in between.
  mutable bool counted_valid = false;
  mutable std::size_t counted_to = 0;
  mutable int64_t counted_lines = 0;
  mutable unsigned char counted_pending = 0;

  bool IsLineEnd(int byte) const {
    return byte == '\r' || (byte == '\n' && lf_ends);
  }
  // 1 + the line ends before `at`, a position in the buffer.
  int64_t LineAt(std::size_t at) const {
    if (!counted_valid || at < counted_to) {
      counted_to = 0;
      counted_lines = 0;
      counted_pending = pending_before;
      counted_valid = true;
    }
    counted_lines += CountLineEnds(buffer + counted_to, buffer + at, lf_ends,
                                   &counted_pending);
    counted_to = at;
    return 1 + lines_before + counted_lines;
  }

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
  void CountBlock();
  void LearnLineEnds();
  int SkipSpaces();
  void Append(int byte);
  void EndAtLineEnd(int byte);
  void EndAfterField();
  void CollectUnquoted();
  void CollectQuoted();
  void CollectNumber();
  void SkipRestOfLine(int byte);
};

bool StationReader::State::Refill() {
  if (ended) return false;
  CountBlock();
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
  len = static_cast<std::size_t>(got);
  std::memset(buffer + len, 0, kReadAhead);
  if (!ends_known) LearnLineEnds();
  return true;
}

// Adds the line ends of the block that is leaving the buffer, and counts the
// mark's line if the mark is in it; the buffer is then empty.
void StationReader::State::CountBlock() {
  counted_valid = false;
  std::size_t counted = 0;
  if (mark_in_block) {
    lines_before +=
        CountLineEnds(buffer, buffer + mark, lf_ends, &pending_before);
    mark_line = 1 + lines_before;
    counted = mark;
    mark_in_block = false;
  }
  lines_before +=
      CountLineEnds(buffer + counted, buffer + len, lf_ends, &pending_before);
  pos = 0;
  len = 0;
}

// The first CR or LF of the file settles the kind of line ends.
void StationReader::State::LearnLineEnds() {
  for (std::size_t at = 0; at != len; ++at) {
    if (buffer[at] == '\r' || buffer[at] == '\n') {
      lf_ends = buffer[at] == '\n';
      ends_known = true;
      return;
    }
  }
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

// A CR or LF has ended a field or line: the byte right after it belongs to
// it when the two are a pair (CR LF; in a Linux text file also LF CR).
void StationReader::State::EndAtLineEnd(int byte) {
  const int next = Next();
  if (next != PartnerOf(static_cast<unsigned char>(byte)) && next != kEnd) {
    PushBack();
  }
}

// After a closing quote, or a space that ended a number: spaces, then a
// comma or a line end is taken; any other byte starts the next field.
void StationReader::State::EndAfterField() {
  int byte;
  do {
    byte = Next();
  } while (byte == ' ');
  if (IsLineEnd(byte)) {
    EndAtLineEnd(byte);
  } else if (byte != ',' && byte != kEnd) {
    PushBack();
  }
}

// Up to a comma, a line end or the end. Outside a Linux text file LFs are
// dropped, and a CR right after dropped LFs is dropped too; NULs are always
// dropped. Then leading spaces and tabs and trailing spaces are trimmed.
void StationReader::State::CollectUnquoted() {
  bool after_line_feed = false;
  for (int byte;
       (byte = NextAfterRun(kUnquotedStops, &after_line_feed)) != ',' &&
       byte != kEnd;) {
    if (byte == '\r') {
      if (!after_line_feed) {
        EndAtLineEnd(byte);
        break;
      }
      after_line_feed = false;
    } else if (byte == '\n') {
      if (lf_ends) {
        EndAtLineEnd(byte);
        break;
      }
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

// Up to a comma, a space, a line end or the end; NULs are dropped. Outside a
// Linux text file LFs are kept and a CR right after an LF is dropped.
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
        EndAtLineEnd(byte);
        return;
      }
      after_line_feed = false;
    } else if (byte == '\n' && lf_ends) {
      EndAtLineEnd(byte);
      return;
    } else if (byte != '\0') {
      after_line_feed = byte == '\n';
      Append(byte);
    }
  }
}

// Up to a line end, which is consumed with the byte that pairs with it, or
// the end. Outside a Linux text file a CR right after an LF does not end the
// line. Only the length is kept.
void StationReader::State::SkipRestOfLine(int byte) {
  std::size_t length = 0;
  bool after_line_feed = false;
  for (; byte != kEnd; byte = Next()) {
    if ((byte == '\r' && !after_line_feed) || (byte == '\n' && lf_ends)) {
      EndAtLineEnd(byte);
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

StationReader::StationReader(int fd)
    : state_(std::make_unique<State>()), cursor_(state_.get()) {
  state_->fd = fd;
  try {
    state_->text.reserve(kMaxTextLength);
  } catch (const std::bad_alloc&) {
    close(fd);
    errors::RaiseError(errors::kOutOfStringSpace);
  }
}

StationReader::~StationReader() { Close(); }

std::string_view StationReader::ReadTextFieldView() { return ReadTextField(); }

// The text-field rule, into the reader's text.
const std::string& StationReader::ReadTextField() {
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
  return ToSingle(TextToNumber(ReadTextField()));
}

float StationReader::ReadNumberField() {
  return ToSingle(TextToNumber(ReadNumberFieldText()));
}

std::string_view StationReader::ReadNumberFieldText() {
  state_->SkipSpaces();
  state_->text.clear();
  state_->PushBack();
  state_->CollectNumber();
  return state_->text;
}

void StationReader::SkipLine() {
  const int first = state_->Next();
  if (first == kEnd) errors::RaiseError(errors::kInputPastEndOfFile);
  state_->SkipRestOfLine(first);
}

bool StationReader::AtEndOfBuffer() {
  if (state_->Next() == kEnd) return true;
  state_->PushBack();
  return false;
}

int64_t StationReader::LineNumber() const {
  return state_->LineAt(state_->pos);
}

int64_t StationReader::MarkedLineNumber() const {
  return state_->mark_in_block ? state_->LineAt(state_->mark)
                               : state_->mark_line;
}

bool StationReader::HasLinuxLineEnds() const { return state_->lf_ends; }

void StationReader::Close() {
  if (state_->fd >= 0) close(state_->fd);
  state_->fd = -1;
}

}  // namespace files
