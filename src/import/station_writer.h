// The writing of the station file in a thread of its own: the import's
// days are handed over in batches, made into their lines and written to
// the temporary file and to the check, while the next lines of the input
// are read and converted. Two batches wait at most, so memory stays flat;
// the days are written in the order they were added.
#ifndef QELN_IMPORT_STATION_WRITER_H_
#define QELN_IMPORT_STATION_WRITER_H_

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "import/day_conversion.h"
#include "import/output_check.h"
#include "import/output_file.h"

namespace importing {

class StationWriter {
 public:
  StationWriter(OutputFile& file, OutputCheck& check)
      : file_(file), check_(check) {}
  ~StationWriter();  // stops the thread; what was not written is dropped
  StationWriter(const StationWriter&) = delete;
  StationWriter& operator=(const StationWriter&) = delete;

  /// Starts the thread with `head` (the site and heading lines) as the
  /// first bytes; false, with errno, when no thread can be made.
  bool Start(std::string head);
  /// The next day (from the thread that calls Start only).
  void Add(const StationDay& day);
  /// Writes every day added and ends the thread; false with the run-time
  /// error of a failed write.
  bool Finish(int* error);

 private:
  static constexpr std::size_t kBatch = 2048;
  static constexpr std::size_t kWaiting = 2;

  void HandOver(bool last);
  void Write();
  void Stop();

  OutputFile& file_;
  OutputCheck& check_;
  std::vector<StationDay> filling_;  // the adding thread's alone

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<StationDay>> batches_;  // under mutex_
  bool ended_ = false;                           // under mutex_
  bool stopped_ = false;                         // under mutex_
  bool given_up_ = false;  // under mutex_: the writing thread has ended

  std::string head_;
  int error_ = 0;  // the writing thread's, read after it has ended
  std::thread thread_;
};

}  // namespace importing

#endif  // QELN_IMPORT_STATION_WRITER_H_
