// The worker processes of --jobs: fork, a shared count of the chains taken,
// one pipe of messages from each worker, and the parent that gives the
// output out in FILE order.
//
// A message is a header (the file's index, its status, the length of its
// standard error text) and that text. A worker takes the next chain by
// adding 1 to a count in a page shared by all, so a free worker never waits
// for the parent. A file's standard output is the temporary file "N" in a
// folder of the parent's own, which the parent copies out and removes.
#include "driver/worker_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

namespace driver {
namespace {

static_assert(std::atomic<uint32_t>::is_always_lock_free);

// The signals that end a pool as they end a run.
constexpr int kEndSignals[] = {SIGHUP,  SIGTERM, SIGINT,  SIGQUIT, SIGPIPE,
                               SIGXCPU, SIGALRM, SIGUSR1, SIGUSR2};
constexpr size_t kEndSignalCount = sizeof kEndSignals / sizeof kEndSignals[0];

// The parent's state for its signal handler.
volatile sig_atomic_t ending_signal = 0;
pid_t* worker_pids = nullptr;
volatile sig_atomic_t worker_count = 0;

extern "C" void ForwardEndSignal(int signal_number) {
  if (ending_signal == 0) ending_signal = signal_number;
  for (sig_atomic_t i = 0; i < worker_count; ++i) {
    if (worker_pids[i] > 0) kill(worker_pids[i], signal_number);
  }
}

struct Header {
  uint32_t file;
  int32_t status;
  uint32_t err_size;
};

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string OutputPath(const std::string& folder, size_t file) {
  std::string path = folder;
  path += '/';
  path += std::to_string(file);
  return path;
}

// The worker's life: its start, then chain after chain; never returns.
[[noreturn]] void RunWorker(const std::vector<std::vector<size_t>>& chains,
                            std::atomic<uint32_t>* next_chain, int results_fd,
                            const std::string& out_folder,
                            const WorkerStart& start, const FileWork& work) {
  start();
  for (;;) {
    const uint32_t chain = next_chain->fetch_add(1);
    if (chain >= chains.size()) break;
    for (const size_t file : chains[chain]) {
      int out_fd = -1;
      if (!out_folder.empty()) {
        out_fd = open(OutputPath(out_folder, file).c_str(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      }
      std::string err;
      const int status =
          out_fd >= 0 || out_folder.empty() ? work(file, out_fd, &err) : 255;
      if (out_fd >= 0) close(out_fd);
      const Header header{static_cast<uint32_t>(file),
                          static_cast<int32_t>(status),
                          static_cast<uint32_t>(err.size())};
      if (!WriteAll(results_fd, &header, sizeof header) ||
          !WriteAll(results_fd, err.data(), err.size())) {
        _exit(1);
      }
    }
  }
  _exit(0);
}

// Copies the temporary output of one file to standard output and removes
// it; false (and errno) when standard output fails.
bool GiveOutOutput(const std::string& path, int* reason) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = true;
  if (fd >= 0) {
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      if (ok && !WriteAll(STDOUT_FILENO, buffer, static_cast<size_t>(n))) {
        ok = false;
        *reason = errno;
      }
    }
    close(fd);
  }
  unlink(path.c_str());
  return ok;
}

// What the parent knows of each file.
struct FileState {
  bool done = false;
  int status = 0;
  std::string err;
};

// The messages of one worker as they arrive.
struct Inbox {
  int fd = -1;
  std::string bytes;
};

// Takes the whole messages out of an inbox.
void TakeMessages(Inbox& inbox, std::vector<FileState>& states) {
  for (;;) {
    if (inbox.bytes.size() < sizeof(Header)) return;
    Header header;
    std::memcpy(&header, inbox.bytes.data(), sizeof header);
    if (inbox.bytes.size() < sizeof header + header.err_size) return;
    if (header.file < states.size()) {
      FileState& s = states[header.file];
      s.done = true;
      s.status = header.status;
      s.err = inbox.bytes.substr(sizeof header, header.err_size);
    }
    inbox.bytes.erase(0, sizeof header + header.err_size);
  }
}

}  // namespace

int ProcessorCount() {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n < 1 ? 1 : n > 1024 ? 1024 : static_cast<int>(n);
}

PoolResult RunInWorkers(const std::vector<std::vector<size_t>>& chains,
                        size_t files, int workers, bool has_output,
                        const WorkerStart& start, const FileWork& work,
                        const LostText& lost) {
  PoolResult result;
  result.statuses.assign(files, 0);
  if (workers < 1) workers = 1;
  if (static_cast<size_t>(workers) > chains.size()) {
    workers = static_cast<int>(chains.empty() ? 1 : chains.size());
  }

  void* shared =
      mmap(nullptr, sizeof(std::atomic<uint32_t>), PROT_READ | PROT_WRITE,
           MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::bad_alloc();
  auto* next_chain = new (shared) std::atomic<uint32_t>(0);

  std::string out_folder;
  if (has_output) {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = tmp && *tmp ? tmp : "/tmp";
    pattern += "/qeln.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      munmap(shared, sizeof(std::atomic<uint32_t>));
      result.not_started = true;
      return result;
    }
    out_folder = pattern;
  }

  // The parent's handlers forward the ending signals; a worker puts back
  // what was there before (an ignored SIGHUP stays ignored) and then sets
  // up its own. Signals wait while a worker is made, so none reaches it
  // before its own handlers are in place.
  struct sigaction before[kEndSignalCount];
  struct sigaction forward = {};
  forward.sa_handler = ForwardEndSignal;
  sigfillset(&forward.sa_mask);
  for (size_t i = 0; i < kEndSignalCount; ++i) {
    sigaction(kEndSignals[i], nullptr, &before[i]);
    if (before[i].sa_handler != SIG_IGN) {
      sigaction(kEndSignals[i], &forward, nullptr);
    }
  }
  std::vector<pid_t> pids(static_cast<size_t>(workers), 0);
  worker_pids = pids.data();
  std::vector<Inbox> inboxes(static_cast<size_t>(workers));
  sigset_t all, old_mask;
  sigfillset(&all);
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (pipe(fds) != 0) break;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    sigprocmask(SIG_BLOCK, &all, &old_mask);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      for (int v = 0; v < w; ++v) close(inboxes[static_cast<size_t>(v)].fd);
      worker_count = 0;
      for (size_t i = 0; i < kEndSignalCount; ++i) {
        sigaction(kEndSignals[i], &before[i], nullptr);
      }
      sigprocmask(SIG_SETMASK, &old_mask, nullptr);
      RunWorker(chains, next_chain, fds[1], out_folder, start, work);
    }
    close(fds[1]);
    if (pid > 0) {
      pids[static_cast<size_t>(w)] = pid;
      inboxes[static_cast<size_t>(w)].fd = fds[0];
      worker_count = w + 1;
    } else {
      close(fds[0]);
    }
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    if (pid < 0) break;
  }
  // Not one worker could be made (no processes or descriptors left): the
  // caller runs the files itself, in order.
  if (worker_count == 0) {
    worker_pids = nullptr;
    for (size_t i = 0; i < kEndSignalCount; ++i) {
      sigaction(kEndSignals[i], &before[i], nullptr);
    }
    if (!out_folder.empty()) rmdir(out_folder.c_str());
    munmap(shared, sizeof(std::atomic<uint32_t>));
    // A signal that came meanwhile ends the command as it would have.
    result.signal_number = ending_signal;
    result.not_started = ending_signal == 0;
    ending_signal = 0;
    return result;
  }
  // A signal before the workers were all made reaches those that were.
  if (ending_signal != 0) {
    for (pid_t pid : pids) {
      if (pid > 0) kill(pid, ending_signal);
    }
  }

  std::vector<FileState> states(files);
  size_t next_out = 0;
  size_t open_inboxes = 0;
  for (const Inbox& inbox : inboxes) open_inboxes += inbox.fd >= 0;
  std::vector<pollfd> polled;
  std::vector<Inbox*> polled_inboxes;
  // Gives out the files in order from next_out while they are done.
  auto give_out_done = [&] {
    while (next_out < files && states[next_out].done) {
      if (!out_folder.empty() && !result.output_failed &&
          !GiveOutOutput(OutputPath(out_folder, next_out),
                         &result.output_errno)) {
        result.output_failed = true;
      }
      if (!out_folder.empty()) unlink(OutputPath(out_folder, next_out).c_str());
      const std::string& err = states[next_out].err;
      WriteAll(STDERR_FILENO, err.data(), err.size());
      result.statuses[next_out] = states[next_out].status;
      ++next_out;
    }
  };
  while (open_inboxes > 0) {
    polled.clear();
    polled_inboxes.clear();
    for (Inbox& inbox : inboxes) {
      if (inbox.fd < 0) continue;
      polled.push_back({inbox.fd, POLLIN, 0});
      polled_inboxes.push_back(&inbox);
    }
    if (poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t i = 0; i < polled.size(); ++i) {
      if (polled[i].revents == 0) continue;
      Inbox& inbox = *polled_inboxes[i];
      char buffer[4096];
      const ssize_t n = read(inbox.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        inbox.bytes.append(buffer, static_cast<size_t>(n));
        TakeMessages(inbox, states);
        continue;
      }
      close(inbox.fd);
      inbox.fd = -1;
      --open_inboxes;
    }
    // Once a signal has come, nothing more is given out: the files before
    // the first unfinished one are all that a run in order would show.
    if (ending_signal == 0) give_out_done();
  }

  // Every worker is waited for; one that ended without reporting its files
  // leaves them with a status of its own: 128 + its signal, or 255.
  int lost_status = 0;
  for (pid_t pid : pids) {
    if (pid <= 0) continue;
    int wait_status = 0;
    while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(wait_status)) {
      lost_status = 128 + WTERMSIG(wait_status);
    } else if (WEXITSTATUS(wait_status) != 0 && lost_status == 0) {
      lost_status = 255;
    }
  }
  worker_count = 0;
  worker_pids = nullptr;
  for (size_t i = 0; i < kEndSignalCount; ++i) {
    sigaction(kEndSignals[i], &before[i], nullptr);
  }
  // Without a signal every file is given out, those of a lost worker with
  // the text the caller gives for them.
  while (ending_signal == 0 && next_out < files) {
    give_out_done();
    if (next_out == files) break;
    FileState& s = states[next_out];
    s.done = true;
    s.status = lost_status != 0 ? lost_status : 255;
    s.err = lost(next_out, s.status);
  }
  for (size_t f = next_out; f < files; ++f) {
    if (!out_folder.empty()) unlink(OutputPath(out_folder, f).c_str());
  }
  if (!out_folder.empty()) rmdir(out_folder.c_str());
  munmap(shared, sizeof(std::atomic<uint32_t>));
  result.signal_number = ending_signal;
  ending_signal = 0;
  return result;
}

}  // namespace driver
