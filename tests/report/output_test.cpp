// Standard output as the report writes it: every byte, or the reason why not.
#include "report/output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

namespace drainedf {
namespace {

TEST(DescriptorOutput, WaitsForANonBlockingPipeToDrain) {
  // The reader set the pipe non-blocking and reads after a while: a write
  // beyond the pipe's room would fail with EAGAIN.
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  ::fcntl(fds[1], F_SETPIPE_SZ, 4096);
  ASSERT_EQ(::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK), 0);
  std::string sent;
  for (int i = 0; sent.size() < (1 << 20); ++i) sent += "Line " + std::to_string(i) + ": 0.125\n";
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    char buffer[1000];  // in small bites
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
      received.append(buffer, static_cast<std::size_t>(got));
  });
  {
    DescriptorOutput output(fds[1]);
    std::ostream out(&output);
    for (std::size_t at = 0; at < sent.size(); at += 777) out << sent.substr(at, 777);
    out.flush();
    EXPECT_TRUE(out);
    EXPECT_EQ(output.Error(), 0);
  }
  ::close(fds[1]);
  reader.join();
  ::close(fds[0]);
  EXPECT_EQ(received.size(), sent.size());
  EXPECT_EQ(received, sent);
}

TEST(DescriptorOutput, KeepsTheReasonOfAFailedWrite) {
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  ::close(fds[0]);
  ::signal(SIGPIPE, SIG_IGN);  // the reason, not the signal
  DescriptorOutput output(fds[1]);
  std::ostream out(&output);
  out << std::string(100000, 'x');
  out.flush();
  EXPECT_FALSE(out);
  EXPECT_EQ(output.Error(), EPIPE);
  ::signal(SIGPIPE, SIG_DFL);
  ::close(fds[1]);
}

}  // namespace
}  // namespace drainedf
