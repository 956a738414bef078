// A named temporary file beside the output, with mkstemp, gets the mode a
// new file would get (0666 less the umask) before it is renamed, and a
// signal that ends the import removes it; the one for standard output has
// no name at all (O_TMPFILE, or a name removed at once where the file
// system has no such files).
#include "import/output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "errors/errno_tables.h"

namespace importing {
namespace {

constexpr std::size_t kCopyBlock = 1 << 16;

// The name of the temporary file beside the output, for a signal's handler:
// set once the file exists, emptied before it is renamed or removed.
char signal_path[4096];
volatile sig_atomic_t signal_path_set = 0;

void WatchForSignal(const std::string& path) {
  signal_path_set = 0;
  if (path.size() >= sizeof signal_path) return;
  path.copy(signal_path, path.size());
  signal_path[path.size()] = '\0';
  signal_path_set = 1;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string TemporaryFolder() {
  const char* folder = getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

bool WriteAll(int fd, const char* data, std::size_t size, int* reason) {
  while (size > 0) {
    const ssize_t put = write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p = {fd, POLLOUT, 0};
      poll(&p, 1, -1);
      continue;
    }
    if (put < 0) {
      *reason = errno;
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

void RemoveTemporaryFileForSignal() noexcept {
  if (signal_path_set) unlink(signal_path);
  signal_path_set = 0;
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {}

OutputFile::~OutputFile() {
  if (fd_ >= 0) close(fd_);
  signal_path_set = 0;
  if (!delivered_ && !temporary_.empty()) unlink(temporary_.c_str());
}

bool OutputFile::Open(int* error, std::string* name) {
  if (path_.empty()) {
    const std::string folder = TemporaryFolder();
    fd_ = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      std::string pattern = folder + "/qeln-import-XXXXXX";
      fd_ = mkostemp(pattern.data(), O_CLOEXEC);
      if (fd_ >= 0) unlink(pattern.c_str());
    }
    *name = folder;
  } else {
    const std::string folder = FolderOf(path_);
    const std::size_t slash = path_.rfind('/');
    temporary_ = folder + "/." +
                 path_.substr(slash == std::string::npos ? 0 : slash + 1) +
                 ".XXXXXX";
    fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) temporary_.clear();
    if (fd_ >= 0) WatchForSignal(temporary_);
    *name = path_;
  }
  if (fd_ >= 0) return true;
  *error = errors::ErrorNumberOf(errors::kDayFileOpenErrors, errno);
  return false;
}

bool OutputFile::Write(std::string* text, int* error) {
  int reason = 0;
  const bool written = WriteAll(fd_, text->data(), text->size(), &reason);
  text->clear();
  if (!written) {
    *error = errors::ErrorNumberOf(errors::kDayFileWriteErrors, reason);
  }
  return written;
}

bool OutputFile::Finish(int* error) {
  if (temporary_.empty()) return true;
  const mode_t mask = umask(0);
  umask(mask);
  if (fchmod(fd_, 0666 & ~mask) != 0) {
    *error = errors::ErrorNumberOf(errors::kDayFileWriteErrors, errno);
    return false;
  }
  return true;
}

bool OutputFile::Deliver(int* error) {
  if (!temporary_.empty()) {
    signal_path_set = 0;
    if (rename(temporary_.c_str(), path_.c_str()) != 0) {
      *error = errors::ErrorNumberOf(errors::kDayFileOpenErrors, errno);
      return false;
    }
    delivered_ = true;
    return true;
  }
  auto block = std::make_unique<char[]>(kCopyBlock);
  for (off_t offset = 0;;) {
    const ssize_t got = pread(fd_, block.get(), kCopyBlock, offset);
    if (got < 0 && errno == EINTR) continue;
    int reason = errno;
    if (got < 0) {
      *error = errors::ErrorNumberOf(errors::kStationReadErrors, reason);
      return false;
    }
    if (got == 0) return true;
    if (!WriteAll(STDOUT_FILENO, block.get(), static_cast<std::size_t>(got),
                  &reason)) {
      *error = errors::ErrorNumberOf(errors::kStandardOutputErrors, reason);
      return false;
    }
    offset += got;
  }
}

std::string OutputFile::DisplayName() const {
  return path_.empty() ? "standard output" : path_;
}

}  // namespace importing
