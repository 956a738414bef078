// The facts of a station file's bytes as a whole that a run meets before
// any field: line ends that change within the file, and bytes after the
// Ctrl-Z that ends the data.
//
// A run settles the kind of line ends by the file's first CR or LF byte. In
// a file whose first is a CR, an LF that does not follow a CR ends nothing,
// so such a line runs into the next; in a file whose first is an LF, every
// CR and LF ends a line, and any mix reads as intended. Lines are counted as
// the reader counts them.
#ifndef QELN_CHECK_WHOLE_FILE_SCAN_H_
#define QELN_CHECK_WHOLE_FILE_SCAN_H_

#include <cstddef>
#include <cstdint>

#include "check/finding.h"

namespace check {

class WholeFileScan {
 public:
  /// The next bytes of the file, in order.
  void Feed(const unsigned char* bytes, std::size_t size);
  /// The facts found, once every byte has been fed.
  void Report(FindingSink& sink) const;

 private:
  void TakeLineEnd(unsigned char byte);

  bool kind_known_ = false;
  bool lf_ends_ = false;
  bool first_end_has_lf_ = false;  // a CR file's first line end is CR LF
  bool after_first_cr_ = false;    // the byte before was that first CR
  unsigned char previous_ = 0;
  unsigned char pending_ = 0;  // a CR or LF that the next byte may pair with
  int64_t line_ends_ = 0;
  int64_t lone_lfs_ = 0;
  int64_t first_lone_lf_line_ = 0;
  bool ctrl_z_ = false;
  int64_t ctrl_z_line_ = 0;
  uint64_t after_ctrl_z_ = 0;
};

}  // namespace check

#endif  // QELN_CHECK_WHOLE_FILE_SCAN_H_
