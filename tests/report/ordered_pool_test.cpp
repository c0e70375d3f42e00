#include "report/ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace drainedf {
namespace {

// Early items take longest, so that later ones are done first.
int SlowFirst(std::size_t i, std::size_t count) {
  std::this_thread::sleep_for(std::chrono::microseconds(10 * (count - i)));
  return static_cast<int>(i);
}

TEST(InOrder, HandsResultsOverInTheOrderOfTheirIndex) {
  for (unsigned threads : {0u, 1u, 3u, 16u}) {
    constexpr std::size_t kCount = 200;
    std::vector<int> got;
    InOrder<int>(
        kCount, threads, [](std::size_t i) { return SlowFirst(i, kCount); },
        [&](int&& v) {
          got.push_back(v);
          return true;
        });
    ASSERT_EQ(got.size(), kCount) << threads;
    for (std::size_t i = 0; i < kCount; ++i) EXPECT_EQ(got[i], static_cast<int>(i)) << threads;
  }
}

TEST(InOrder, StopsStartingWorkOnceTheConsumerStops) {
  std::atomic<int> started = 0;
  int taken = 0;
  InOrder<int>(
      10'000, 4,
      [&](std::size_t i) {
        ++started;
        return static_cast<int>(i);
      },
      [&](int&&) { return ++taken < 3; });
  EXPECT_EQ(taken, 3);
  // Workers run at most a few results ahead of the consumer.
  EXPECT_LE(started.load(), 3 + 32 * 4 + 4);
}

TEST(InOrder, PassesAFailureOnInItsPlace) {
  std::vector<int> got;
  EXPECT_THROW(InOrder<int>(
                   50, 4,
                   [](std::size_t i) {
                     if (i == 7) throw std::runtime_error("seven");
                     return static_cast<int>(i);
                   },
                   [&](int&& v) {
                     got.push_back(v);
                     return true;
                   }),
               std::runtime_error);
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(InOrder, ThreadsThatCannotStartLeaveTheWorkToThoseThatDo) {
  // The system refuses threads beyond a few (ulimit -u): the calling thread
  // alone, or the few that start, do all the work in order.
  for (unsigned allowed : {0u, 1u, 2u}) {
    ThreadTestSeam::AllowThreads(allowed);
    constexpr std::size_t kCount = 100;
    std::vector<int> got;
    InOrder<int>(
        kCount, 8, [](std::size_t i) { return SlowFirst(i, kCount); },
        [&](int&& v) {
          got.push_back(v);
          return true;
        });
    ThreadTestSeam::AllowThreads(std::nullopt);
    ASSERT_EQ(got.size(), kCount) << allowed;
    for (std::size_t i = 0; i < kCount; ++i) EXPECT_EQ(got[i], static_cast<int>(i)) << allowed;
  }
}

}  // namespace
}  // namespace drainedf
