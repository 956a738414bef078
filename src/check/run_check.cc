// The part of the check that meets the system: the files are opened as a run
// opens them, their bytes are scanned as a whole through pread (which leaves
// the file's position at its start for the reader), and then read by the
// run's own reader.
#include "check/run_check.h"

#include <errno.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <vector>

#include "check/finding.h"
#include "check/messages.h"
#include "check/station_check.h"
#include "check/whole_file_scan.h"
#include "errors/errno_tables.h"
#include "errors/run_error.h"
#include "files/station_file.h"
#include "files/station_reader.h"

namespace check {
namespace {

constexpr std::string_view kExtension = ".csv";
constexpr std::size_t kScanBlock = 1 << 16;

constexpr int kClean = 0;
constexpr int kFound = 1;
constexpr int kFailed = 2;

// FILE:LINE: text, one finding a line. The facts of the whole file are
// found first, and held until the reader's findings reach their line.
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
  /// Prints the findings still held.
  void Finish() { Add(INT64_MAX, {}); }
  int64_t count() const { return count_; }

 private:
  struct Held {
    int64_t line;
    std::string text;
  };

  void Print(int64_t line, const std::string& text) {
    if (line == INT64_MAX) return;
    char digits[24];
    char* const end = std::to_chars(digits, digits + sizeof digits, line).ptr;
    line_.assign(name_);
    line_ += ':';
    line_.append(digits, end);
    line_ += ": ";
    line_ += text;
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), out_);
    ++count_;
  }

  std::FILE* out_;
  std::string name_;
  std::string line_;  // the line being printed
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
                                  bool summary, std::FILE* err) {
  WholeFileScan scan;
  if (const int error = ScanWholeFile(fd, &scan); error != 0) {
    close(fd);
    if (err) PrintLine(err, messages::FileFailure(name, error));
    return CheckOutcome::kFailed;
  }
  PrintingSink sink(out, name);
  HoldingSink holder(sink);
  scan.Report(holder);
  std::unique_ptr<files::StationReader> reader;
  try {
    reader = std::make_unique<files::StationReader>(fd);
  } catch (const errors::RunError& error) {
    if (err) PrintLine(err, messages::FileFailure(name, error.number));
    return CheckOutcome::kFailed;
  }
  int64_t days;
  try {
    days = CheckStationFile(*reader, sink);
  } catch (const errors::RunError& error) {
    sink.Finish();
    if (err) {
      PrintLine(
          err, messages::ReadFailure(name, reader->LineNumber(), error.number));
    }
    return CheckOutcome::kFailed;
  }
  sink.Finish();
  if (summary) PrintLine(out, messages::Summary(name, days, sink.count()));
  return sink.count() == 0 ? CheckOutcome::kClean : CheckOutcome::kFindings;
}

CheckOutcome CheckNamedStationFile(std::string_view file, std::FILE* out,
                                   bool summary, std::FILE* err) {
  const std::string_view base_name = files::BaseNameOfFile(file);
  const std::string name = std::string(base_name) + std::string(kExtension);
  int fd;
  try {
    fd = files::OpenStationFile(base_name);
  } catch (const errors::RunError& error) {
    if (err) PrintLine(err, messages::FileFailure(name, error.number));
    return CheckOutcome::kFailed;
  }
  return CheckOpenStationFile(fd, name, out, summary, err);
}

int RunCheck(const std::vector<std::string>& files, std::FILE* out,
             std::FILE* err) {
  int status = kClean;
  for (const std::string& file : files) {
    const CheckOutcome outcome = CheckNamedStationFile(file, out, true, err);
    const int file_status = outcome == CheckOutcome::kClean      ? kClean
                            : outcome == CheckOutcome::kFindings ? kFound
                                                                 : kFailed;
    if (file_status > status) status = file_status;
  }
  if (std::fflush(out) != 0 || std::ferror(out)) {
    const int reason = errno;
    PrintLine(
        err, messages::FileFailure(
                 "standard output",
                 errors::ErrorNumberOf(errors::kStandardOutputErrors, reason)));
    return kFailed;
  }
  return status;
}

}  // namespace check
