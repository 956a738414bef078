// The part of the check that meets the system: the files are opened as a run
// opens them, the day file is looked at (a run refuses one that is the
// station file), the bytes are scanned as a whole through pread (which
// leaves the file's position at its start for the reader), and then read by
// the run's own reader.
#include "check/run_check.h"

#include <errno.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "check/finding.h"
#include "check/messages.h"
#include "check/station_check.h"
#include "check/whole_file_scan.h"
#include "errors/errno_tables.h"
#include "errors/error_messages.h"
#include "errors/error_numbers.h"
#include "errors/escaped_text.h"
#include "errors/run_error.h"
#include "files/day_file.h"
#include "files/station_file.h"
#include "files/station_reader.h"

namespace check {
namespace {

constexpr std::string_view kExtension = ".csv";
constexpr std::size_t kScanBlock = 1 << 16;
constexpr std::size_t kOutBlock = 1 << 16;

// FILE:LINE: text, one finding a line, gathered and written in blocks. The
// facts of the whole file are found first, and held until the reader's
// findings reach their line.
class PrintingSink : public FindingSink {
 public:
  PrintingSink(std::FILE* out, std::string_view name)
      : out_(out), name_(name) {}
  void Add(int64_t line, const std::string& text) override {
    while (next_held_ < held_.size() && held_[next_held_].line <= line) {
      Print(held_[next_held_].line, held_[next_held_].text);
      ++next_held_;
    }
    Print(line, text);
  }
  /// A finding printed in line order among the others.
  void Hold(int64_t line, const std::string& text) {
    held_.push_back({line, text});
  }
  /// Prints the findings still held, and writes out all.
  void Finish() {
    Add(INT64_MAX, {});
    std::fwrite(lines_.data(), 1, lines_.size(), out_);
    lines_.clear();
  }
  int64_t count() const { return count_; }

 private:
  struct Held {
    int64_t line;
    std::string text;
  };

  void Print(int64_t line, const std::string& text) {
    if (line == INT64_MAX) return;
    messages::AppendPlacedLine(&lines_, name_, line, text);
    if (lines_.size() >= kOutBlock) {
      std::fwrite(lines_.data(), 1, lines_.size(), out_);
      lines_.clear();
    }
    ++count_;
  }

  std::FILE* out_;
  std::string name_;
  std::string lines_;  // the lines not yet written
  std::vector<Held> held_;
  std::size_t next_held_ = 0;
  int64_t count_ = 0;
};

// Passes findings to a PrintingSink to be held.
class HoldingSink : public FindingSink {
 public:
  explicit HoldingSink(PrintingSink& printer) : printer_(printer) {}
  void Add(int64_t line, const std::string& text) override {
    printer_.Hold(line, text);
  }

 private:
  PrintingSink& printer_;
};

void PrintLine(std::FILE* stream, const std::string& text) {
  std::fputs(text.c_str(), stream);
  std::fputc('\n', stream);
}

// Feeds every byte of the file to `scan`; the run-time error a run would
// raise for a failed read, or 0.
int ScanWholeFile(int fd, WholeFileScan* scan) {
  auto block = std::make_unique<unsigned char[]>(kScanBlock);
  off_t offset = 0;
  for (;;) {
    const ssize_t got = pread(fd, block.get(), kScanBlock, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == ESPIPE) return 0;  // not a file: nothing to scan
    if (got < 0) {
      return errors::ErrorNumberOf(errors::kStationReadErrors, errno);
    }
    if (got == 0) return 0;
    scan->Feed(block.get(), static_cast<std::size_t>(got));
    offset += got;
  }
}

}  // namespace

CheckOutcome CheckOpenStationFile(int fd, std::string_view name, std::FILE* out,
                                  bool summary, std::FILE* err,
                                  std::string_view base_name,
                                  model::DayTables* tables) {
  // The reader owns the file from here, so that a failure on any way out
  // closes it; its first read comes after the scan.
  std::unique_ptr<files::StationReader> reader;
  try {
    reader = std::make_unique<files::StationReader>(fd);
  } catch (const errors::RunError& error) {
    if (err) PrintLine(err, messages::FileFailure(name, error.number));
    return CheckOutcome::kFailed;
  }
  WholeFileScan scan;
  if (const int error = ScanWholeFile(fd, &scan); error != 0) {
    if (err) PrintLine(err, messages::FileFailure(name, error));
    return CheckOutcome::kFailed;
  }
  PrintingSink sink(out, name);
  HoldingSink holder(sink);
  const bool day_file_is_this_file =
      !base_name.empty() && files::DayFile::IsFileAt(base_name, fd);
  if (day_file_is_this_file) {
    holder.Add(1, messages::DayFileIsThisFile(std::string(base_name) + ".day"));
  }
  scan.Report(holder);
  RunEnding ending;
  try {
    ending = CheckStationFile(*reader, sink, tables);
  } catch (const errors::RunError& error) {
    sink.Finish();
    if (err) {
      PrintLine(
          err, messages::ReadFailure(name, reader->LineNumber(), error.number));
    }
    return CheckOutcome::kFailed;
  }
  sink.Finish();
  // The rest of the file is checked all the same, for when the link is
  // mended; a run of it now stops before its first line.
  if (day_file_is_this_file) {
    ending = {RunEnding::Place::kDayFile, errors::kFileAlreadyOpen, 0, 0, 0};
  }
  if (summary) PrintLine(out, messages::Summary(name, ending));
  const bool ends_normally = ending.place == RunEnding::Place::kNone;
  return sink.count() == 0 && ends_normally ? CheckOutcome::kClean
                                            : CheckOutcome::kFindings;
}

CheckOutcome CheckNamedStationFile(std::string_view file, std::FILE* out,
                                   bool summary, std::FILE* err,
                                   model::DayTables* tables) {
  const std::string_view base_name = files::BaseNameOfFile(file);
  // The name as every line shows it, escaped as on standard error.
  const std::string name =
      errors::EscapedText(std::string(base_name) + std::string(kExtension));
  int fd;
  try {
    fd = files::OpenStationFile(base_name);
  } catch (const errors::RunError& error) {
    if (err) PrintLine(err, messages::FileFailure(name, error.number));
    return CheckOutcome::kFailed;
  }
  return CheckOpenStationFile(fd, name, out, summary, err, base_name, tables);
}

// As messages::FileFailure words it.
void PrintOutOfStorage(std::FILE* err, std::string_view file) {
  const std::string_view base_name = files::BaseNameOfFile(file);
  const std::string_view message =
      errors::ErrorMessage(errors::kOutOfStringSpace);
  std::fprintf(err, "qeln: %.*s%.*s: error %d, %.*s\n",
               static_cast<int>(base_name.size()), base_name.data(),
               static_cast<int>(kExtension.size()), kExtension.data(),
               errors::kOutOfStringSpace, static_cast<int>(message.size()),
               message.data());
}

int RunCheck(const std::vector<std::string>& files, std::FILE* out,
             std::FILE* err, model::DayTables* tables) {
  std::unique_ptr<model::DayTables> own_tables;
  if (tables == nullptr) {
    try {
      own_tables = std::make_unique<model::DayTables>();
      tables = own_tables.get();
    } catch (const std::bad_alloc&) {
    }
  }
  int status = kCheckClean;
  for (const std::string& file : files) {
    int file_status;
    try {
      const CheckOutcome outcome =
          CheckNamedStationFile(file, out, true, err, tables);
      file_status = outcome == CheckOutcome::kClean      ? kCheckClean
                    : outcome == CheckOutcome::kFindings ? kCheckFound
                                                         : kCheckFailed;
    } catch (const std::bad_alloc&) {
      PrintOutOfStorage(err, file);
      file_status = kCheckFailed;
    }
    if (file_status > status) status = file_status;
  }
  if (std::fflush(out) != 0 || std::ferror(out)) {
    const int reason = errno;
    PrintLine(
        err, messages::FileFailure(
                 "standard output",
                 errors::ErrorNumberOf(errors::kStandardOutputErrors, reason)));
    return kCheckFailed;
  }
  return status;
}

}  // namespace check
