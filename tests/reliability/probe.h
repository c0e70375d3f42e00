// The command probe in a process of its own: what it printed, and the
// peak resident size of its process.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace drainedf {

// What the command probe printed, and the peak resident size of its
// process: the commands run in a process of their own, whose memory starts
// clean.
struct Probed {
  std::string output;
  long peakKilobytes = -1;
};

inline Probed Probe(std::vector<std::string> args) {
  args.insert(args.begin(), DRAINEDF_COMMAND_PROBE);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (::pipe(fds) != 0) return {"(no pipe)"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  Probed p;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    p.output.append(buffer, static_cast<std::size_t>(got));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {"(the probe ended with wait status " + std::to_string(status) + ") " + p.output};
  // Its last line: the peak.
  const std::size_t last = p.output.rfind('\n');
  if (last == std::string::npos) return p;
  p.peakKilobytes = std::atol(p.output.c_str() + last + 1);
  p.output.resize(last);
  return p;
}

// A sanitizer's own bookkeeping swamps the figures, and it cannot run with
// a limited address space.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryCanBeMeasured = false;
#else
constexpr bool kMemoryCanBeMeasured = true;
#endif

}  // namespace drainedf
