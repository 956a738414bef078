// The stream form of the console: bytes to standard output in one buffer.
#include "console/stream_console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "errors/errno_tables.h"
#include "errors/error_numbers.h"
#include "errors/run_error.h"
#include "io/accounted_write.h"
#include "io/non_blocking_output.h"

namespace console {
namespace {

constexpr char kLineEnd[] = {'\r', '\n'};

// Stores a value the signal path reads, in program order.
void Publish(std::atomic<int64_t>& target, int64_t value) {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  target.store(value, std::memory_order_relaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

int64_t Read(const std::atomic<int64_t>& source) {
  return source.load(std::memory_order_relaxed);
}

// Nonzero when an eight-byte word holds the byte of which `pattern` is
// eight copies: a zero byte of the difference borrows into its top bit, and
// only a zero byte does so first.
uint64_t ByteFound(uint64_t word, uint64_t pattern) {
  const uint64_t v = word ^ pattern;
  return (v - 0x0101010101010101) & ~v & 0x8080808080808080;
}

bool HoldsCrOrLf(uint64_t word) {
  return (ByteFound(word, 0x0D0D0D0D0D0D0D0D) |
          ByteFound(word, 0x0A0A0A0A0A0A0A0A)) != 0;
}

// Whether the few bytes at `text` (a date's) hold a CR or an LF: the first
// eight as one word, the rest byte by byte. (A word over the date's end
// would take bytes of several of the stores that just made the line, and
// wait for them to reach the cache.)
bool HoldsLineBreak(const char* text, size_t size) {
  size_t i = 0;
  bool found = false;
  if (size >= 8) {
    uint64_t head;
    std::memcpy(&head, text, sizeof head);
    found = HoldsCrOrLf(head);
    i = 8;
  }
  for (; i < size; ++i) found |= text[i] == '\r' || text[i] == '\n';
  return found;
}

}  // namespace

std::atomic<StreamConsole*> StreamConsole::in_use_{nullptr};

// An output left non-blocking by whoever started the run, with a slow
// reader: wait until it takes bytes again.
void StreamConsole::WaitForRoom() {
  struct pollfd p = {output_fd_, POLLOUT, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

StreamConsole::StreamConsole(int output_fd, int input_fd,
                             Keyboard::Source input)
    : output_fd_(output_fd), keyboard_(input_fd, input) {
  in_use_.store(this);
}

StreamConsole::~StreamConsole() {
  Restore();
  StreamConsole* self = this;
  in_use_.compare_exchange_strong(self, nullptr);
}

void StreamConsole::SetTextColour(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    errors::RaiseError(errors::kIllegalFunctionCall);
  }
}

void StreamConsole::MoveCursor(int row, int column) {
  if (row < 1 || row > 25 || column < 1 || column > 80) {
    errors::RaiseError(errors::kIllegalFunctionCall);
  }
}

size_t StreamConsole::Used() const {
  return static_cast<size_t>(Read(taken_) - Read(buffer_start_));
}

// 64 KiB gathered: the whole lines among them go out.
void StreamConsole::SendWhenDue() {
  if (Used() >= kSendSize) SendWholeLines();
}

void StreamConsole::WriteText(std::string_view text) {
  // Runs of ordinary bytes are copied whole; CR and LF each become a line end.
  // Most texts (every day line but one with a quoted date) hold neither.
  const bool plain = std::memchr(text.data(), '\r', text.size()) == nullptr &&
                     std::memchr(text.data(), '\n', text.size()) == nullptr;
  size_t run = 0;
  for (size_t i = 0; !plain && i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    Append(text.data() + run, i - run);
    AppendLineEnd();
    run = i + 1;
  }
  Append(text.data() + run, text.size() - run);
  SendWhenDue();
}

void StreamConsole::WriteLineEnd() {
  AppendLineEnd();
  SendWhenDue();
}

// The room is behind the buffered bytes, with space for the line end too,
// so that the line is never moved before the caller has copied it.
char* StreamConsole::LineRoom(size_t size) {
  const bool in_place = size <= kLargestLineInPlace;
  room_in_buffer_ = in_place;
  const size_t used = Used();
  if (in_place && kBufferSize - used >= size + sizeof kLineEnd) {
    return buffer_ + used;
  }
  return LineRoomElsewhere(size);
}

// A line too long for the buffer, or a buffer too full for the line.
char* StreamConsole::LineRoomElsewhere(size_t size) {
  if (!room_in_buffer_) return Console::LineRoom(size);
  if (kBufferSize - Used() < size + sizeof kLineEnd) {
    SendWholeLines();
    if (kBufferSize - Used() < size + sizeof kLineEnd) Flush();
  }
  return buffer_ + Used();
}

// The line is taken where it stands, and written out and followed by its
// line end as WriteText and WriteLineEnd would do it; only one that holds a
// CR or an LF in its foreign bytes is kept aside and written by WriteText.
// A send that follows takes the line with its line end, and moves nothing.
std::string_view StreamConsole::WriteLine(size_t size, size_t foreign_size) {
  if (!room_in_buffer_) return WriteLineFromRoom(size, foreign_size);
  room_in_buffer_ = false;
  const int64_t taken = Read(taken_);
  const size_t used = static_cast<size_t>(taken - Read(buffer_start_));
  char* const line = buffer_ + used;
  const size_t foreign = std::min(foreign_size, size);
  if (HoldsLineBreak(line, foreign)) return WriteLineWithBreaks(size);
  // LineRoom left room for the line end: it follows at once, and the line
  // is whole.
  std::memcpy(line + size, kLineEnd, sizeof kLineEnd);
  const int64_t end = taken + static_cast<int64_t>(size + sizeof kLineEnd);
  Publish(taken_, end);
  Publish(whole_, end);
  if (used + size + sizeof kLineEnd >= kSendSize) return SendLine(size);
  return {line, size};
}

// A line made in the console's own room, too long for the buffer.
std::string_view StreamConsole::WriteLineFromRoom(size_t size,
                                                  size_t foreign_size) {
  return Console::WriteLine(size, foreign_size);
}

// The line in the buffer holds a CR or an LF: it is written again from a
// copy, as WriteText writes it.
std::string_view StreamConsole::WriteLineWithBreaks(size_t size) {
  line_copy_.assign(buffer_ + Used(), size);
  WriteText(line_copy_);
  WriteLineEnd();
  return line_copy_;
}

// 64 KiB gathered with the line just ended, which goes out with them; it
// was the last of them and does not move.
std::string_view StreamConsole::SendLine(size_t size) {
  const char* const line = buffer_ + Used() - size - sizeof kLineEnd;
  SendWholeLines();
  return {line, size};
}

std::string StreamConsole::ReadEntry(std::string_view prompt) {
  return console::ReadEntry(static_cast<EntryScreen&>(*this), *this, prompt);
}

void StreamConsole::EndEntry(const LineEditor& editor) {
  WriteText(editor.text());
}

Key StreamConsole::WaitForKey(CursorShape) {
  Flush();
  return keyboard_.ReadKey();
}

char StreamConsole::ReadKey() {
  return static_cast<char>(WaitForKey(CursorShape::kHidden).Code());
}

// Takes bytes into the buffer.
void StreamConsole::Append(const char* bytes, size_t size) {
  const int64_t taken = Read(taken_);
  const size_t used = static_cast<size_t>(taken - Read(buffer_start_));
  if (size > kBufferSize - used) return AppendInPieces(bytes, size);
  std::memcpy(buffer_ + used, bytes, size);
  Publish(taken_, taken + static_cast<int64_t>(size));
}

// A full buffer sends its whole lines first (all of it when it holds no line
// end), so that the stream stops at a line end whenever it waits for more.
void StreamConsole::AppendInPieces(const char* bytes, size_t size) {
  while (size > 0) {
    const int64_t taken = Read(taken_);
    if (taken - Read(buffer_start_) == static_cast<int64_t>(kBufferSize)) {
      SendWholeLines();
    }
    const size_t used = static_cast<size_t>(taken - Read(buffer_start_));
    const size_t take = std::min(size, kBufferSize - used);
    std::memcpy(buffer_ + used, bytes, take);
    Publish(taken_, taken + static_cast<int64_t>(take));
    bytes += take;
    size -= take;
  }
}

// The line end; whole lines end behind both of its bytes.
void StreamConsole::AppendLineEnd() {
  Append(kLineEnd, sizeof kLineEnd);
  Publish(whole_, Read(taken_));
}

void StreamConsole::Flush() {
  const int64_t taken = Read(taken_);
  Send(taken);
  Publish(buffer_start_, taken);
}

void StreamConsole::SendWholeLines() {
  const int64_t start = Read(buffer_start_);
  const int64_t whole = Read(whole_);
  if (whole <= start) return Flush();
  Send(whole);
  // The rest of the last line moves to the front; the signal path has
  // nothing to send meanwhile (the output has every byte up to whole_).
  const size_t rest = static_cast<size_t>(Read(taken_) - whole);
  std::memmove(buffer_, buffer_ + (whole - start), rest);
  Publish(buffer_start_, whole);
}

// Sends the buffered bytes up to offset `end`. At a failure the bytes that
// did not go out are dropped, all of the buffer with them.
void StreamConsole::Send(int64_t end) {
  const int64_t start = Read(buffer_start_);
  for (int64_t written; (written = Read(written_)) < end;) {
    const ssize_t n =
        io::AccountedWrite(output_fd_, buffer_ + (written - start),
                           static_cast<size_t>(end - written), written_);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      WaitForRoom();
      continue;
    }
    const int number =
        n < 0 ? errors::ErrorNumberOf(errors::kStandardOutputErrors, errno)
              : errors::kDeviceIoError;
    const int64_t taken = Read(taken_);
    Publish(written_, taken);
    Publish(whole_, taken);
    Publish(buffer_start_, taken);
    errors::RaiseError(number);
  }
}

void StreamConsole::Restore() {
  try {
    Flush();
  } catch (const errors::RunError&) {
    // Too late to report: the report would go to the same stream.
  }
  keyboard_.Restore();
}

void StreamConsole::FlushForSignal() noexcept {
  const int saved_errno = errno;
  StreamConsole* stream = in_use_.exchange(nullptr);
  if (stream != nullptr) stream->FlushThisStreamForSignal();
  errno = saved_errno;
}

// The output holds every byte before written_; the buffer holds the rest,
// from buffer_start_ on. Whole lines end at whole_.
void StreamConsole::FlushThisStreamForSignal() noexcept {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const int64_t start = Read(buffer_start_);
  const int64_t written = Read(written_);
  const int64_t whole = Read(whole_);
  if (whole <= written) return;
  io::WriteWithoutBlocking(output_fd_, buffer_ + (written - start),
                           static_cast<size_t>(whole - written));
}

}  // namespace console
