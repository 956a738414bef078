// The start-up harness: how long a program takes as its own process, from
// posix_spawn to the end of waitpid, against a reference program, the two
// started in turn so that both see the same state of the machine.
//
//   spawn_timer ROUNDS FOLDER REFERENCE -- PROGRAM [ARG]...
//
// Each round starts REFERENCE (with no arguments) and then PROGRAM with its
// arguments, both in FOLDER with standard input and output on /dev/null and
// standard error kept. It prints the medians in milliseconds and their
// ratio: "reference 0.460 ms  program 0.912 ms  ratio 1.98".
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// The wall time of one run of argv[0], in milliseconds; exits on a failure.
double TimeOneRun(char* const* argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int error =
      posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  if (error != 0) {
    std::fprintf(stderr, "spawn_timer: %s: %s\n", argv[0],
                 std::strerror(error));
    std::exit(2);
  }
  int status;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "spawn_timer: %s did not end normally\n", argv[0]);
    std::exit(2);
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
    std::fprintf(
        stderr,
        "usage: spawn_timer ROUNDS FOLDER REFERENCE -- PROGRAM [ARG]...\n");
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  if (rounds < 1 || chdir(argv[2]) != 0) {
    std::fprintf(stderr, "spawn_timer: bad rounds or folder\n");
    return 2;
  }
  char* reference[] = {argv[3], nullptr};
  char* const* program = argv + 5;
  std::vector<double> reference_ms, program_ms;
  for (int i = 0; i < rounds; ++i) {
    reference_ms.push_back(TimeOneRun(reference));
    program_ms.push_back(TimeOneRun(program));
  }
  const double r = Median(reference_ms), p = Median(program_ms);
  std::printf("reference %.3f ms  program %.3f ms  ratio %.2f\n", r, p, p / r);
  return 0;
}
