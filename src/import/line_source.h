// The lines of a network's file, read forward through one buffer: CR LF,
// LF and CR each end a line, and the last line needs no end. Memory stays
// that of the longest line, whatever the input's length.
#ifndef QELN_IMPORT_LINE_SOURCE_H_
#define QELN_IMPORT_LINE_SOURCE_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace importing {

class LineSource {
 public:
  /// Reads `fd` (not owned) from where it stands.
  explicit LineSource(int fd);

  /// The next line without its end, valid until the next call; false at
  /// the end of the input. A failed read gives false with its errno in
  /// failure(); a line beyond kLongestLine bytes gives false with
  /// too_long().
  bool Next(std::string_view* line);

  /// The line last given, counted from 1.
  int64_t line_number() const { return line_number_; }
  int failure() const { return failure_; }
  bool too_long() const { return too_long_; }

  static constexpr std::size_t kLongestLine = 1 << 20;

 private:
  bool Fill();

  int fd_;
  std::string buffer_;
  std::size_t begin_ = 0, end_ = 0;  // the bytes not yet given
  bool skip_line_feed_ = false;      // a CR ended the last block's line
  bool at_end_ = false;
  int64_t line_number_ = 0;
  int failure_ = 0;
  bool too_long_ = false;
};

}  // namespace importing

#endif  // QELN_IMPORT_LINE_SOURCE_H_
