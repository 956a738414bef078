// The day file BaseName + ".day": the result of a run.
//
// Lines go through a 512-byte output buffer and reach the disk only in whole
// blocks and at the close; every line ends with CR LF and nothing else is ever
// written. The former content of an existing file is discarded no later than
// the first write to the disk. A regular file is held for the run by a lock
// and emptied only once it is known to be neither held by another run nor one
// of the files the run reads; a refused file keeps every byte. Failures are
// run-time errors: at opening 76, 67, 75, 70 or 71, 70 "Permission denied"
// for a file another run holds and 55 "File already open" for a file the run
// reads; at a block write 61 "Disk full" (the file is then closed at once),
// 70, 71, 72, 57 or 75. A failed write loses its block, and the
// file is cut back to its last complete line end, so that it never ends
// inside a line (where it cannot be cut, a pipe or a device, it stays as it
// is); nothing more is written to it.
#ifndef QELN_FILES_DAY_FILE_H_
#define QELN_FILES_DAY_FILE_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "io/non_blocking_output.h"

namespace files {

class DayFile {
 public:
  DayFile() = default;
  ~DayFile();  // closes without raising; buffered bytes are written first
  DayFile(const DayFile&) = delete;
  DayFile& operator=(const DayFile&) = delete;

  /// Why the last Open refused a file that it could open: another run held
  /// it, or it was read_files[read_file].
  struct Refusal {
    bool in_use = false;
    int read_file = -1;
  };

  /// Opens BaseName + ".day" for writing, creating or replacing it.
  /// `read_files` are the descriptors of the files the run reads: a regular
  /// day file that is one of them is refused (55), as is one that another
  /// run holds (70), and neither is changed.
  void Open(std::string_view base_name, std::span<const int> read_files = {});
  const Refusal& LastRefusal() const { return refusal_; }
  /// Whether BaseName + ".day", as it stands, is the file open at `fd`, so
  /// that Open would refuse it as a file the run reads.
  static bool IsFileAt(std::string_view base_name, int fd);
  /// Appends the text and CR LF.
  void WriteDayLine(std::string_view text);
  /// Writes the buffered bytes, then closes. Does nothing when not open.
  void Close();
  bool IsOpen() const;

  /// Async-signal-safe: writes the buffered bytes of the open day file,
  /// finishes the line being added, and closes it; a failure cuts the file
  /// back to its last line end. Safe against a signal at any instant of the
  /// day file's own work (its writes hold ending signals, io::AccountedWrite).
  /// A pipe is waited for until `deadline` at most: what its reader has not
  /// taken by then is given up, and the pipe keeps a prefix of the file.
  static void FlushForSignal(io::Deadline deadline) noexcept;

  /// The lines of the file since it was opened whose every byte, CR LF
  /// included, the file has received: the whole lines it holds. Lines still
  /// in the buffer count once written out (at the close, or by the signal
  /// path before this is read there). Async-signal-safe.
  int64_t WholeLines() const noexcept;

  /// Whether Open has emptied the file and published it: from then on the
  /// signal path counts its lines. Async-signal-safe.
  bool WasOpened() const noexcept;

 private:
  static constexpr int kBlockSize = 512;
  // Room behind the block: a line that fits there with its CR LF is taken
  // whole, and the block goes out once the line lies in the buffer.
  static constexpr int kSpillSize = 128;
  // More line ends than one buffer can hold, so that the last one before the
  // buffer is always among them.
  static constexpr int kKeptLineEnds = 512;
  static_assert((kKeptLineEnds & (kKeptLineEnds - 1)) == 0, "a power of two");

  int TakeForRun(int fd, const char* path, std::span<const int> read_files);
  void Take(const char* bytes, size_t size);
  void WriteFullBlock();
  void NoteLineEnd(int64_t end) noexcept;
  int WriteBuffered();
  void FailWrite(int reason);
  int Release() noexcept;
  void FlushThisFileForSignal(io::Deadline deadline) noexcept;
  int64_t LastLineEndAtOrBefore(int64_t offset) const noexcept;
  void CutBack(int fd) noexcept;

  // Offsets count the bytes of this run from the start of the file. Every
  // value the signal path reads is an atomic, or is written before an
  // atomic store that publishes it; each store leaves a state the signal
  // path can finish. The two flags are atomic ints, 0 or 1: an atomic bool
  // is not lock-free on every machine (riscv64 has no byte-wide atomics).
  std::atomic<int> fd_{-1};
  std::atomic<int> failed_{0};  // a write failed: nothing more goes in
  char buffer_[kBlockSize + kSpillSize] = {};
  std::atomic<int64_t> buffer_start_{0};  // the offset of buffer_[0]
  std::atomic<int64_t> taken_{0};         // bytes taken into the buffer
  std::atomic<int64_t> written_{0};       // bytes the file has received
  // The latest line ends, as offsets, in a ring: the n-th at
  // ends_[n & (kKeptLineEnds - 1)].
  int64_t ends_[kKeptLineEnds] = {};
  std::atomic<int64_t> end_count_{0};

  // The line being added: its text, then CR LF, from offset line_start_.
  const char* line_text_ = nullptr;
  size_t line_size_ = 0;
  int64_t line_start_ = 0;
  std::atomic<int> in_line_{0};
  std::atomic<int> opened_{0};

  Refusal refusal_;

  static std::atomic<DayFile*> open_file_;  // the one open day file
};

}  // namespace files

#endif  // QELN_FILES_DAY_FILE_H_
