// The day file writer: lines into the 512-byte output buffer, whole blocks to
// the disk, the rest at the close; a full disk closes the file at once.
//
// The signal path may break in at any instruction. The writer keeps three
// offsets (where the buffer starts, the bytes taken, the bytes the file has
// received) and announces each line (text, length, start) before any of its
// bytes are taken; the signal path writes what the file has not received,
// then finishes that line from the caller's text, so the file ends in whole
// lines, each once. The count of a write under way is always known: ending
// signals are held while one is under way (io::AccountedWrite). A pipe whose
// reader has stopped is given up at the signal path's deadline; it keeps a
// prefix of the file. The latest line ends are kept, so that a failed write
// can cut the file back to the last of them that the file holds.
#include "files/day_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "errors/error_numbers.h"
#include "errors/run_error.h"
#include "files/day_file_errors.h"
#include "io/accounted_write.h"
#include "io/held_signals.h"
#include "io/non_blocking_output.h"

namespace files {
namespace {

constexpr char kLineEnd[] = {'\r', '\n'};
constexpr size_t kLineEndSize = sizeof kLineEnd;

static_assert(std::atomic<int>::is_always_lock_free &&
                  std::atomic<int64_t>::is_always_lock_free &&
                  std::atomic<DayFile*>::is_always_lock_free,
              "the signal path needs lock-free atomics");

// Copies `size` bytes, at least 16, in 16-byte pieces, the last one ending
// with the text: no call, and no byte stored outside the text's place.
void CopyText(char* to, const char* from, size_t size) {
  size_t done = 0;
  for (; done + 16 < size; done += 16) std::memcpy(to + done, from + done, 16);
  std::memcpy(to + size - 16, from + size - 16, 16);
}

// Stores a value the signal path reads; no access of this thread is moved
// across it, so the signal path sees the stores in program order.
template <typename T>
void Publish(std::atomic<T>& target, std::type_identity_t<T> value) {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  target.store(value, std::memory_order_relaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

template <typename T>
T Read(const std::atomic<T>& source) {
  return source.load(std::memory_order_relaxed);
}

// The signal path's write: all of it, waiting for room in a pipe whose
// reader is slow, but not past the deadline; false at a failure, or when a
// reader that has stopped reading is given up. Adds what it writes to
// *written. Async-signal-safe.
bool WriteForSignal(int fd, const char* bytes, size_t size, int64_t* written,
                    io::Deadline deadline) noexcept {
  const size_t done = io::WriteBefore(fd, bytes, size, deadline);
  *written += static_cast<int64_t>(done);
  return done == size;
}

// The signal path writes without blocking: a write that waits for a reader
// could not be ended, since every signal is blocked there. The descriptor is
// the day file's own open (nobody else shares its flags), and it is closed
// next.
void StopBlocking(int fd) noexcept {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) {
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  }
}

// Whether two regular files' facts are those of one file: the day file
// that is one of the files the run reads, under any name or link.
bool IsOneFile(const struct stat& day_file, int fd) {
  struct stat other;
  return S_ISREG(day_file.st_mode) && fstat(fd, &other) == 0 &&
         other.st_dev == day_file.st_dev && other.st_ino == day_file.st_ino;
}

// BaseName + ".day" opened for writing, created where it is missing, with
// `more` flags; emptied later (DayFile::TakeForRun).
int OpenForWriting(const char* path, int more) {
  int fd;
  do {
    fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC | more, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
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

// A signal finds the day file either as it was or emptied, open and
// published, never emptied and not yet known: signals are held from before
// the open until it is published, the emptying (TakeForRun) included. The
// open does not wait while they are held; a named pipe without a reader,
// which has nothing to empty, is then waited for with them let through.
void DayFile::Open(std::string_view base_name,
                   std::span<const int> read_files) {
  Close();
  refusal_ = {};
  const std::string path = std::string(base_name) + ".day";
  io::HeldSignals held;
  // Not emptied yet: a file that is refused keeps every byte.
  int fd = OpenForWriting(path.c_str(), O_NONBLOCK);
  if (fd >= 0) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  } else if (errno == ENXIO) {
    held.Release();
    fd = OpenForWriting(path.c_str(), 0);
  }
  if (fd < 0) errors::RaiseError(DayFileOpenError(errno, path.c_str()));
  if (const int number = TakeForRun(fd, path.c_str(), read_files);
      number != 0) {
    close(fd);
    errors::RaiseError(number);
  }
  Publish(failed_, false);
  Publish(buffer_start_, int64_t{0});
  Publish(taken_, int64_t{0});
  Publish(written_, int64_t{0});
  Publish(end_count_, int64_t{0});
  Publish(in_line_, false);
  Publish(fd_, fd);
  open_file_.store(this);
  Publish(opened_, true);
}

// A regular file is locked for the run, compared with the files the run
// reads, and only then emptied; returns 0 or the error that refuses it. A
// device, a FIFO or a terminal, which several runs may share, and which an
// opening never emptied, is taken as it is.
//
// The lock is flock(2), not an fcntl(2) record lock: an fcntl lock belongs
// to the process and goes with the first close of any descriptor of the
// file, while a flock lock belongs to this open file description alone and
// holds until the day file itself is closed, on every ending, the signal
// path's included. On NFS, Linux carries a flock lock out as an fcntl lock
// of the whole file on the server (unless mounted with local_lock), so runs
// on two clients exclude each other too. A file system that keeps no locks
// (ENOLCK, EOPNOTSUPP, EINVAL) leaves the run unguarded rather than refuse
// every run there. The lock is advisory: it keeps out other runs, nothing
// else.
int DayFile::TakeForRun(int fd, const char* path,
                        std::span<const int> read_files) {
  struct stat file;
  if (fstat(fd, &file) != 0) return DayFileOpenError(errno, path);
  if (!S_ISREG(file.st_mode)) return 0;
  int locked;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) {
    refusal_.in_use = true;
    return errors::kPermissionDenied;
  }
  for (size_t i = 0; i < read_files.size(); ++i) {
    if (IsOneFile(file, read_files[i])) {
      refusal_.read_file = static_cast<int>(i);
      return errors::kFileAlreadyOpen;
    }
  }
  // A file that is empty already (one just made) is not emptied again: on
  // ext4 an emptying marks the file to be written out at its close, which
  // costs a long run a tenth of its time.
  if (file.st_size == 0) return 0;
  int emptied;
  do {
    emptied = ftruncate(fd, 0);
  } while (emptied != 0 && errno == EINTR);
  return emptied == 0 ? 0 : DayFileOpenError(errno, path);
}

bool DayFile::IsFileAt(std::string_view base_name, int fd) {
  const std::string path = std::string(base_name) + ".day";
  struct stat file;
  return stat(path.c_str(), &file) == 0 && IsOneFile(file, fd);
}

bool DayFile::WasOpened() const noexcept { return Read(opened_); }

void DayFile::WriteDayLine(std::string_view text) {
  // Closed by a full disk, or after a failed write: nothing more is written.
  if (!IsOpen() || Read(failed_)) return;
  const int64_t taken = Read(taken_);
  line_text_ = text.data();
  line_size_ = text.size();
  line_start_ = taken;
  Publish(in_line_, true);
  const size_t used = static_cast<size_t>(taken - Read(buffer_start_));
  const size_t line_size = text.size() + kLineEndSize;
  if (text.size() >= 16 && line_size <= kBlockSize + kSpillSize - used) {
    // The whole line at once. It lies in the buffer when the line is done;
    // a block it fills beyond goes out after that, as the last step, so
    // that the write returns straight to the caller.
    CopyText(buffer_ + used, text.data(), text.size());
    std::memcpy(buffer_ + used + text.size(), kLineEnd, kLineEndSize);
    const int64_t end = taken + static_cast<int64_t>(line_size);
    Publish(taken_, end);
    NoteLineEnd(end);
    Publish(in_line_, false);
    if (used + line_size > kBlockSize) WriteFullBlock();
    return;
  }
  Take(text.data(), text.size());
  Take(kLineEnd, kLineEndSize);
  NoteLineEnd(Read(taken_));
  Publish(in_line_, false);
}

void DayFile::Close() {
  if (!IsOpen()) return;
  int reason = Read(failed_) ? 0 : WriteBuffered();
  if (reason != 0) {
    Publish(failed_, true);
    Publish(in_line_, false);
    CutBack(Read(fd_));
  }
  const int close_reason = Release();
  if (reason == 0) reason = close_reason;
  if (reason != 0) errors::RaiseError(DayFileWriteError(reason));
}

bool DayFile::IsOpen() const { return Read(fd_) >= 0; }

// Takes bytes of the line being added; a full buffer goes to the disk first.
void DayFile::Take(const char* bytes, size_t size) {
  while (size > 0) {
    int64_t taken = Read(taken_);
    int used = static_cast<int>(taken - Read(buffer_start_));
    if (used == kBlockSize) {
      const int reason = WriteBuffered();
      if (reason != 0) FailWrite(reason);
      used = 0;
    }
    const size_t take = std::min(size, static_cast<size_t>(kBlockSize - used));
    std::memcpy(buffer_ + used, bytes, take);
    Publish(taken_, taken + static_cast<int64_t>(take));
    bytes += take;
    size -= take;
  }
}

// Writes the block in front of the bytes taken beyond it, then moves those
// to the front. The signal path meanwhile finds them where they were (the
// spill, which the move does not overwrite) until the new start is
// published.
void DayFile::WriteFullBlock() {
  const int fd = Read(fd_);
  const int64_t start = Read(buffer_start_);
  const int64_t block_end = start + kBlockSize;
  for (int64_t written; (written = Read(written_)) < block_end;) {
    const ssize_t n =
        io::AccountedWrite(fd, buffer_ + (written - start),
                           static_cast<size_t>(block_end - written), written_);
    if (n > 0 || (n < 0 && errno == EINTR)) continue;
    FailWrite(n < 0 ? errno : ENOSPC);
  }
  static_assert(kSpillSize <= kBlockSize, "the spill moves without overlap");
  std::memcpy(buffer_, buffer_ + kBlockSize, kSpillSize);
  Publish(buffer_start_, block_end);
}

void DayFile::NoteLineEnd(int64_t end) noexcept {
  const int64_t count = Read(end_count_);
  ends_[count & (kKeptLineEnds - 1)] = end;
  Publish(end_count_, count + 1);
}

// The line ends beyond the bytes the file has received are all among the
// latest ones kept (they lie in the buffer, or end the line under way).
int64_t DayFile::WholeLines() const noexcept {
  const int64_t written = Read(written_);
  int64_t count = Read(end_count_);
  while (count > 0 && ends_[(count - 1) & (kKeptLineEnds - 1)] > written) {
    --count;
  }
  return count;
}

// Writes the bytes taken that the file has not received; on success the
// buffer is empty. Returns 0 or the errno value of the failure.
int DayFile::WriteBuffered() {
  const int fd = Read(fd_);
  const int64_t start = Read(buffer_start_);
  const int64_t taken = Read(taken_);
  for (int64_t written; (written = Read(written_)) < taken;) {
    const ssize_t n =
        io::AccountedWrite(fd, buffer_ + (written - start),
                           static_cast<size_t>(taken - written), written_);
    if (n > 0 || (n < 0 && errno == EINTR)) continue;
    return n < 0 ? errno : ENOSPC;  // nothing taken: no room
  }
  Publish(buffer_start_, taken);
  return 0;
}

// A block that could not be written in full: the rest of it and the line
// under way are lost, the file is cut back to its last line end, a full disk
// closes it at once, and the error is raised.
void DayFile::FailWrite(int reason) {
  Publish(failed_, true);
  // A line whose head is lost must not be finished by the signal path.
  Publish(in_line_, false);
  CutBack(Read(fd_));
  const int number = DayFileWriteError(reason);
  if (number == errors::kDiskFull) Release();
  errors::RaiseError(number);
}

// Closes the file without writing; returns 0 or the errno value of close.
int DayFile::Release() noexcept {
  DayFile* self = this;
  open_file_.compare_exchange_strong(self, nullptr);
  const int fd = fd_.exchange(-1);
  if (fd < 0 || close(fd) == 0 || errno == EINTR) return 0;
  return errno;
}

void DayFile::FlushForSignal(io::Deadline deadline) noexcept {
  const int saved_errno = errno;
  DayFile* file = open_file_.exchange(nullptr);
  if (file != nullptr) file->FlushThisFileForSignal(deadline);
  errno = saved_errno;
}

// The signal path proper: the thread it interrupted never resumes, so every
// value read here is the state at one instant of the program order.
void DayFile::FlushThisFileForSignal(io::Deadline deadline) noexcept {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const int fd = fd_.exchange(-1);
  if (fd < 0) return;
  StopBlocking(fd);
  if (!Read(failed_)) {
    const int64_t start = Read(buffer_start_);
    const int64_t taken = Read(taken_);
    int64_t written = Read(written_);
    bool whole = WriteForSignal(fd, buffer_ + (written - start),
                                static_cast<size_t>(taken - written), &written,
                                deadline);
    if (whole && Read(in_line_)) {
      // The rest of the line being added: its text, then CR LF.
      const size_t done = static_cast<size_t>(taken - line_start_);
      if (done < line_size_) {
        whole = WriteForSignal(fd, line_text_ + done, line_size_ - done,
                               &written, deadline);
      }
      const size_t end_done = std::max(done, line_size_) - line_size_;
      whole =
          whole && WriteForSignal(fd, kLineEnd + end_done,
                                  kLineEndSize - end_done, &written, deadline);
      // The writer may have noted this end already, just before it ended
      // the line.
      const int64_t count = Read(end_count_);
      if (whole &&
          (count == 0 || ends_[(count - 1) & (kKeptLineEnds - 1)] < written)) {
        NoteLineEnd(written);
      }
    }
    Publish(written_, written);
    if (!whole) CutBack(fd);
  } else {
    CutBack(fd);
  }
  close(fd);
}

// The latest line end at or before `offset`; 0 when there is none.
int64_t DayFile::LastLineEndAtOrBefore(int64_t offset) const noexcept {
  const int64_t count = Read(end_count_);
  const int64_t oldest = std::max<int64_t>(0, count - kKeptLineEnds);
  for (int64_t i = count - 1; i >= oldest; --i) {
    const int64_t end = ends_[i & (kKeptLineEnds - 1)];
    if (end <= offset) return end;
  }
  return 0;
}

// Cuts the file back to the last line end it holds. A pipe or a device
// cannot be cut: it keeps what it got. Async-signal-safe.
void DayFile::CutBack(int fd) noexcept {
  const int64_t written = Read(written_);
  const int64_t end = LastLineEndAtOrBefore(written);
  if (end < written && ftruncate(fd, static_cast<off_t>(end)) == 0) {
    Publish(written_, end);
  }
}

}  // namespace files
