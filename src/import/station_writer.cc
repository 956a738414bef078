// The hand-over: a mutex and one condition for both sides, batches of a few
// thousand days so that the two threads meet rarely.
#include "import/station_writer.h"

#include <errno.h>

#include <new>
#include <system_error>

#include "errors/error_numbers.h"
#include "import/station_lines.h"

namespace importing {
namespace {

constexpr std::size_t kWriteBlock = 1 << 16;

}  // namespace

StationWriter::~StationWriter() { Stop(); }

void StationWriter::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool StationWriter::Start(std::string head) {
  head_ = std::move(head);
  filling_.reserve(kBatch);
  try {
    thread_ = std::thread([this] {
      try {
        Write();
      } catch (const std::bad_alloc&) {
        // No room for the lines: the file is not delivered, and the days
        // still handed over are dropped so that the adding side goes on.
        error_ = errors::kOutOfStringSpace;
        std::lock_guard<std::mutex> lock(mutex_);
        given_up_ = true;
        batches_.clear();
      }
      changed_.notify_all();
    });
  } catch (const std::system_error& error) {
    errno = error.code().value();
    return false;
  }
  return true;
}

void StationWriter::Add(const StationDay& day) {
  filling_.push_back(day);
  if (filling_.size() == kBatch) HandOver(false);
}

void StationWriter::HandOver(bool last) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock,
                [this] { return batches_.size() < kWaiting || given_up_; });
  if (!given_up_) batches_.push_back(std::move(filling_));
  ended_ = last;
  lock.unlock();
  changed_.notify_all();
  filling_ = std::vector<StationDay>();
  filling_.reserve(kBatch);
}

bool StationWriter::Finish(int* error) {
  HandOver(true);
  thread_.join();
  if (error_ == 0) return true;
  *error = error_;
  return false;
}

// The writing thread: batch after batch until the last, or until stopped.
void StationWriter::Write() {
  std::string text = std::move(head_);
  text.reserve(2 * kWriteBlock);
  auto flush = [&] {
    if (error_ == 0) {
      check_.Feed(text);
      file_.Write(&text, &error_);
    }
    text.clear();
  };
  for (;;) {
    std::vector<StationDay> batch;
    bool last;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return !batches_.empty() || stopped_; });
      if (batches_.empty()) return;  // stopped
      batch = std::move(batches_.front());
      batches_.pop_front();
      last = ended_ && batches_.empty();
    }
    changed_.notify_all();
    for (const StationDay& day : batch) {
      AppendDayLine(day, &text);
      if (text.size() > kWriteBlock) flush();
    }
    if (last) {
      flush();
      return;
    }
  }
}

}  // namespace importing
