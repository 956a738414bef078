// The day file writer: lines into the 512-byte output buffer, whole blocks to
// the disk, the rest at the close; a full disk closes the file at once.
//
// The signal path may break in at any instruction. A line is announced (text,
// length, start) before any of its bytes are taken; the signal path writes the
// buffer, then finishes that line from the caller's text, so the file ends in
// whole lines, each once. A block write under way is finished from the file
// position (where there is none, from the bytes confirmed so far).
#include "files/day_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "errors/run_error.h"
#include "files/day_file_errors.h"

namespace files {
namespace {

constexpr char kLineEnd[] = {'\r', '\n'};
constexpr size_t kLineEndSize = sizeof kLineEnd;

static_assert(std::atomic<int>::is_always_lock_free &&
                  std::atomic<int64_t>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free &&
                  std::atomic<DayFile*>::is_always_lock_free,
              "the signal path needs lock-free atomics");

// Stores a value the signal path reads; no access of this thread is moved
// across it, so the signal path sees the stores in program order.
template <typename T>
void Publish(std::atomic<T>& target, T value) {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  target.store(value, std::memory_order_relaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

// Writes `size` bytes, going on after partial writes and interruptions, and
// returns the count written; at a failure it stops and leaves the errno value
// in *reason. `progress`, when given, follows the count. Async-signal-safe.
size_t WriteAll(int fd, const char* bytes, size_t size, int* reason,
                std::atomic<int>* progress) noexcept {
  size_t done = 0;
  while (done < size) {
    const ssize_t written = write(fd, bytes + done, size - done);
    if (written > 0) {
      done += static_cast<size_t>(written);
      if (progress != nullptr) Publish(*progress, static_cast<int>(done));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      *reason = written < 0 ? errno : ENOSPC;  // nothing taken: no room
      break;
    }
  }
  return done;
}

}  // namespace

std::atomic<DayFile*> DayFile::open_file_{nullptr};

DayFile::~DayFile() {
  try {
    Close();
  } catch (const errors::RunError&) {
    // Too late to report: the file is closed all the same.
  }
}

void DayFile::Open(std::string_view base_name) {
  Close();
  const std::string path = std::string(base_name) + ".day";
  int fd;
  do {
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) errors::RaiseError(DayFileOpenError(errno, path.c_str()));
  disk_size_ = 0;
  Publish(whole_lines_, int64_t{0});
  Publish(line_end_count_, 0);
  Publish(fill_, 0);
  Publish(in_line_, false);
  Publish(in_block_, false);
  Publish(fd_, fd);
  open_file_.store(this);
}

void DayFile::WriteDayLine(std::string_view text) {
  if (!IsOpen()) return;  // closed by a full disk: nothing more is written
  const int fill = fill_.load(std::memory_order_relaxed);
  line_text_ = text.data();
  line_size_ = text.size();
  Publish(line_base_, int64_t{fill});
  Publish(in_line_, true);
  if (text.size() + kLineEndSize <= static_cast<size_t>(kBlockSize - fill)) {
    std::memcpy(buffer_ + fill, text.data(), text.size());
    std::memcpy(buffer_ + fill + text.size(), kLineEnd, kLineEndSize);
    Publish(fill_, fill + static_cast<int>(text.size() + kLineEndSize));
  } else {
    AddSpan(text.data(), text.size());
    AddSpan(kLineEnd, kLineEndSize);
  }
  NoteLineEnd(fill_.load(std::memory_order_relaxed));
  Publish(in_line_, false);
}

void DayFile::Close() {
  if (!IsOpen()) return;
  const int fill = fill_.load(std::memory_order_relaxed);
  int reason = fill > 0 ? WriteBuffer(fill, 0) : 0;
  const int close_reason = Release();
  if (reason == 0) reason = close_reason;
  if (reason != 0) errors::RaiseError(DayFileWriteError(reason));
}

bool DayFile::IsOpen() const {
  return fd_.load(std::memory_order_relaxed) >= 0;
}

int64_t DayFile::WholeLines() const noexcept {
  return whole_lines_.load(std::memory_order_relaxed);
}

// The line just added ends at `fill` in the buffer. Noted after its bytes and
// before the line counts as added, so the signal path sees it either as the
// line under way or as a noted one (LineEndNoted tells which).
void DayFile::NoteLineEnd(int fill) noexcept {
  const int count = line_end_count_.load(std::memory_order_relaxed);
  line_ends_[count] = static_cast<uint16_t>(fill);
  Publish(line_end_count_, count + 1);
}

// The lines noted in the buffer whose end lies within its first `bytes`.
int DayFile::LineEndsWithin(int bytes) const noexcept {
  const int count = line_end_count_.load(std::memory_order_relaxed);
  int within = 0;
  while (within < count && line_ends_[within] <= bytes) ++within;
  return within;
}

// Whether the line under way has been noted already: it then ends where the
// last noted line ends.
bool DayFile::LineEndNoted() const noexcept {
  const int count = line_end_count_.load(std::memory_order_relaxed);
  const int64_t end = line_base_.load(std::memory_order_relaxed) +
                      static_cast<int64_t>(line_size_ + kLineEndSize);
  return count > 0 && line_ends_[count - 1] == end;
}

// Takes bytes of the line being added; a full buffer goes to the disk first.
void DayFile::AddSpan(const char* bytes, size_t size) {
  while (size > 0) {
    if (fill_.load(std::memory_order_relaxed) == kBlockSize) WriteFullBlock();
    const int fill = fill_.load(std::memory_order_relaxed);
    const size_t take = std::min(size, static_cast<size_t>(kBlockSize - fill));
    std::memcpy(buffer_ + fill, bytes, take);
    Publish(fill_, fill + static_cast<int>(take));
    bytes += take;
    size -= take;
  }
}

// Writes the 512 buffered bytes as one block. On a failure the block is lost;
// a full disk also closes the file at once, keeping the bytes that fitted.
void DayFile::WriteFullBlock() {
  const int64_t line_done = kBlockSize - line_base_.load();
  const int reason = WriteBuffer(kBlockSize, static_cast<size_t>(line_done));
  if (reason == 0) return;
  const int number = DayFileWriteError(reason);
  if (number == errors::kDiskFull) Release();
  errors::RaiseError(number);
}

// Writes the first `size` bytes of the buffer and empties it; returns 0 or
// the errno value of the failure. `line_done` is the count of the current
// line's bytes that the block completes, for the signal path.
int DayFile::WriteBuffer(int size, size_t line_done) {
  block_size_ = size;
  block_start_ = disk_size_;
  block_line_done_ = line_done;
  block_whole_lines_ = whole_lines_.load(std::memory_order_relaxed);
  Publish(block_done_, 0);
  Publish(in_block_, true);
  int reason = 0;
  const size_t done = WriteAll(fd_.load(std::memory_order_relaxed), buffer_,
                               size, &reason, &block_done_);
  disk_size_ += done;
  // A line whose head is lost must not be finished by the signal path.
  if (reason != 0) Publish(in_line_, false);
  Publish(line_base_, line_base_.load(std::memory_order_relaxed) - size);
  Publish(fill_, 0);
  // While the block is under way the signal path counts from
  // block_whole_lines_, so the new count and the emptied list of line ends
  // take effect together when it is over.
  const int completed =
      done == static_cast<size_t>(size)
          ? line_end_count_.load(std::memory_order_relaxed)  // every one
          : LineEndsWithin(static_cast<int>(done));
  Publish(whole_lines_, block_whole_lines_ + completed);
  Publish(in_block_, false);
  Publish(line_end_count_, 0);
  return reason;
}

// Closes the file without writing; returns 0 or the errno value of close.
int DayFile::Release() noexcept {
  DayFile* self = this;
  open_file_.compare_exchange_strong(self, nullptr);
  const int fd = fd_.exchange(-1);
  if (fd < 0 || close(fd) == 0 || errno == EINTR) return 0;
  return errno;
}

void DayFile::FlushForSignal() noexcept {
  const int saved_errno = errno;
  DayFile* file = open_file_.exchange(nullptr);
  if (file != nullptr) file->FlushFromSignal();
  errno = saved_errno;
}

// The signal path proper: the thread it interrupted never resumes, so every
// value read here is the state at one instant of the program order.
void DayFile::FlushFromSignal() noexcept {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const int fd = fd_.exchange(-1);
  if (fd < 0) return;
  int reason = 0;
  int64_t line_done;
  int64_t whole_lines;
  if (in_block_.load(std::memory_order_relaxed)) {
    const int on_disk = BlockBytesOnDisk(fd);
    const size_t rest = WriteAll(fd, buffer_ + on_disk, block_size_ - on_disk,
                                 &reason, nullptr);
    line_done = static_cast<int64_t>(block_line_done_);
    whole_lines =
        block_whole_lines_ + LineEndsWithin(on_disk + static_cast<int>(rest));
  } else {
    const int fill = fill_.load(std::memory_order_relaxed);
    const size_t written = WriteAll(fd, buffer_, fill, &reason, nullptr);
    line_done = fill - line_base_.load(std::memory_order_relaxed);
    whole_lines = whole_lines_.load(std::memory_order_relaxed) +
                  LineEndsWithin(static_cast<int>(written));
  }
  if (reason == 0 && in_line_.load(std::memory_order_relaxed) &&
      WriteLineRest(fd, static_cast<size_t>(line_done)) && !LineEndNoted()) {
    ++whole_lines;
  }
  whole_lines_.store(whole_lines, std::memory_order_relaxed);
  close(fd);
}

// The bytes of the block under way that the file already holds. A write
// interrupted by the signal has completed on a disk file, so the file
// position tells; where there is none, the count confirmed so far serves.
int DayFile::BlockBytesOnDisk(int fd) const noexcept {
  const off_t position = lseek(fd, 0, SEEK_CUR);
  if (position < 0) return block_done_.load(std::memory_order_relaxed);
  const int64_t on_disk = static_cast<int64_t>(position) - block_start_;
  return static_cast<int>(std::clamp<int64_t>(on_disk, 0, block_size_));
}

// Writes the part of the current line (its text, then CR LF) from
// `line_done` on; true when all of it is written.
bool DayFile::WriteLineRest(int fd, size_t line_done) const noexcept {
  int reason = 0;
  if (line_done < line_size_) {
    WriteAll(fd, line_text_ + line_done, line_size_ - line_done, &reason,
             nullptr);
    if (reason != 0) return false;
    line_done = line_size_;
  }
  const size_t end_done = std::min(line_done - line_size_, kLineEndSize);
  WriteAll(fd, kLineEnd + end_done, kLineEndSize - end_done, &reason, nullptr);
  return reason == 0;
}

}  // namespace files
