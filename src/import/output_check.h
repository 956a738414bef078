// The check of the station file an import writes, made while it is
// written: a second thread reads the bytes through a socket with the run's
// own reader and the check's rules, and holds its findings in a temporary
// file until the import knows whether it delivers the station file. The
// check's scan of the whole file for line ends and Ctrl-Z bytes is left
// out: the import writes CR LF alone and no control byte.
#ifndef QELN_IMPORT_OUTPUT_CHECK_H_
#define QELN_IMPORT_OUTPUT_CHECK_H_

#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "check/run_check.h"

namespace importing {

class OutputCheck {
 public:
  OutputCheck() = default;
  ~OutputCheck();  // ends the check, its findings unread
  OutputCheck(const OutputCheck&) = delete;
  OutputCheck& operator=(const OutputCheck&) = delete;

  /// Starts the check of a station file named `name` in its findings;
  /// false, with errno, when the system has no room for it.
  bool Start(const std::string& name);
  /// The next bytes of the station file.
  void Feed(std::string_view bytes);
  /// Ends the file, waits for the check, and copies its findings to `out`.
  check::CheckOutcome Finish(std::FILE* out);

 private:
  void EndFeed();

  int feed_ = -1;                  // the import's end of the socket
  std::FILE* findings_ = nullptr;  // the check's findings, held
  std::thread thread_;
  check::CheckOutcome outcome_ = check::CheckOutcome::kFailed;
};

}  // namespace importing

#endif  // QELN_IMPORT_OUTPUT_CHECK_H_
