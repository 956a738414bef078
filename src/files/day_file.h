// The day file BaseName + ".day": the result of a run.
//
// Lines go through a 512-byte output buffer and reach the disk only in whole
// blocks and at the close; every line ends with CR LF and nothing else is ever
// written. The former content of an existing file is discarded no later than
// the first write to the disk. Failures are run-time errors: at opening 76,
// 67, 75, 70 or 71; at a block write 61 "Disk full" (the file is then closed
// at once), 70, 71, 72, 57 or 75.
#ifndef QELN_FILES_DAY_FILE_H_
#define QELN_FILES_DAY_FILE_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace files {

class DayFile {
 public:
  DayFile() = default;
  ~DayFile();  // closes without raising; buffered bytes are written first
  DayFile(const DayFile&) = delete;
  DayFile& operator=(const DayFile&) = delete;

  /// Opens BaseName + ".day" for writing, creating or replacing it.
  void Open(std::string_view base_name);
  /// Appends the text and CR LF.
  void WriteDayLine(std::string_view text);
  /// Writes the buffered bytes, then closes. Does nothing when not open.
  void Close();
  bool IsOpen() const;

  /// Async-signal-safe: writes the buffered bytes of the open day file and
  /// closes it, ignoring failures. Safe against a signal that arrives while
  /// a line is being added to the buffer.
  static void FlushForSignal() noexcept;

  /// The lines of the file since it was opened whose every byte, CR LF
  /// included, the file has received: the whole lines it holds. Lines still
  /// in the buffer count once written out (at the close, or by the signal
  /// path before this is read there). Async-signal-safe.
  int64_t WholeLines() const noexcept;

 private:
  static constexpr int kBlockSize = 512;

  void AddSpan(const char* bytes, size_t size);
  void WriteFullBlock();
  int WriteBuffer(int size, size_t line_done);
  int Release() noexcept;
  void FlushFromSignal() noexcept;
  int BlockBytesOnDisk(int fd) const noexcept;
  bool WriteLineRest(int fd, size_t line_done) const noexcept;
  void NoteLineEnd(int fill) noexcept;
  int LineEndsWithin(int bytes) const noexcept;
  bool LineEndNoted() const noexcept;

  // Everything the signal path reads is either an atomic or written before
  // an atomic store that publishes it.
  std::atomic<int> fd_{-1};
  char buffer_[kBlockSize] = {};
  std::atomic<int> fill_{0};  // bytes held in buffer_
  int64_t disk_size_ = 0;     // bytes the file has received since opening

  // The line being added: its text, then CR LF. Bytes of it taken so far
  // are fill_ - line_base_ (line_base_ drops by 512 at each block).
  const char* line_text_ = nullptr;
  size_t line_size_ = 0;
  std::atomic<int64_t> line_base_{0};
  std::atomic<bool> in_line_{false};

  // The buffer write in progress: its size, where it starts in the file,
  // the bytes confirmed so far and the bytes of the line it completes.
  int block_size_ = 0;
  int64_t block_start_ = 0;
  size_t block_line_done_ = 0;
  std::atomic<int> block_done_{0};
  std::atomic<bool> in_block_{false};

  // The whole lines: those on the disk before the buffer (before the block
  // under way, for the signal path), and where each line that ends in the
  // buffer ends (its fill count after the LF), so that a block written in
  // part counts the lines it completes.
  std::atomic<int64_t> whole_lines_{0};
  int64_t block_whole_lines_ = 0;
  uint16_t line_ends_[kBlockSize / 2 + 1] = {};
  std::atomic<int> line_end_count_{0};

  static std::atomic<DayFile*> open_file_;  // the one open day file
};

}  // namespace files

#endif  // QELN_FILES_DAY_FILE_H_
