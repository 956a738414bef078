// The socket's import end is written with MSG_NOSIGNAL, so that a check
// that stops reading early (a line too long to read) costs no SIGPIPE; the
// import then simply stops feeding it.
#include "import/output_check.h"

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace importing {
namespace {

constexpr std::size_t kCopyBlock = 1 << 16;
constexpr int kSocketRoom = 1 << 21;

}  // namespace

OutputCheck::~OutputCheck() {
  EndFeed();
  if (thread_.joinable()) thread_.join();
  if (findings_) std::fclose(findings_);
}

bool OutputCheck::Start(const std::string& name) {
  int ends[2];
  findings_ = std::tmpfile();
  if (!findings_) return false;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    return false;
  }
  feed_ = ends[0];
  const int read_end = ends[1];
  // Room for several of the import's blocks, so that neither thread waits
  // for the other at every one (the system may give less).
  const int room = kSocketRoom;
  setsockopt(feed_, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
  setsockopt(read_end, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
  try {
    thread_ = std::thread([this, read_end, name] {
      try {
        outcome_ = check::CheckOpenStationFile(read_end, name, findings_, false,
                                               findings_);
      } catch (...) {
        outcome_ = check::CheckOutcome::kFailed;  // storage ran out
      }
    });
  } catch (const std::system_error& error) {
    close(read_end);
    errno = error.code().value();
    return false;
  }
  return true;
}

void OutputCheck::Feed(std::string_view bytes) {
  while (feed_ >= 0 && !bytes.empty()) {
    const ssize_t put = send(feed_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      EndFeed();  // the check has stopped reading
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

void OutputCheck::EndFeed() {
  if (feed_ >= 0) close(feed_);
  feed_ = -1;
}

check::CheckOutcome OutputCheck::Finish(std::FILE* out) {
  EndFeed();
  thread_.join();
  std::rewind(findings_);
  auto block = std::make_unique<char[]>(kCopyBlock);
  for (std::size_t got;
       (got = std::fread(block.get(), 1, kCopyBlock, findings_)) > 0;) {
    std::fwrite(block.get(), 1, got, out);
  }
  std::fflush(out);
  return outcome_;
}

}  // namespace importing
