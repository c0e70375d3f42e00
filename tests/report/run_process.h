// Runs a program as a shell would, with its standard output sent to a pipe,
// to /dev/full or closed, and collects what it wrote and its exit status.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace drainedf {

enum class StandardOutput { Pipe, DevFull, Closed };

struct ProcessRun {
  int status = -1;  // the exit status; -1 when the program did not exit
  std::string out, err;
};

struct ProcessSetup {
  StandardOutput output = StandardOutput::Pipe;
  std::vector<std::pair<std::string, std::string>> environment;  // added to ours
  std::string folder;                                            // empty: ours
};

inline ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                             const ProcessSetup& setup = {}) {
  int outPipe[2], errPipe[2];
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid == 0) {
    switch (setup.output) {
      case StandardOutput::Pipe: ::dup2(outPipe[1], 1); break;
      case StandardOutput::DevFull: ::dup2(::open("/dev/full", O_WRONLY), 1); break;
      case StandardOutput::Closed: ::close(1); break;
    }
    ::dup2(errPipe[1], 2);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) ::close(fd);
    for (const auto& [name, value] : setup.environment) ::setenv(name.c_str(), value.c_str(), 1);
    // Folder by folder: the whole path may be longer than the system takes.
    if (!setup.folder.empty()) {
      if (setup.folder.front() == '/' && ::chdir("/") != 0) ::_exit(127);
      for (std::size_t at = 0; at < setup.folder.size();) {
        const std::size_t slash = std::min(setup.folder.find('/', at), setup.folder.size());
        const std::string part = setup.folder.substr(at, slash - at);
        if (!part.empty() && ::chdir(part.c_str()) != 0) ::_exit(127);
        at = slash + 1;
      }
    }
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  ProcessRun run;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buf[65536];
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  return run;
}

}  // namespace drainedf
