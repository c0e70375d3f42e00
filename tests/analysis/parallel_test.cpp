// Work shared among threads where the system starts fewer threads than
// asked for, or none: those that start, and the calling thread, do it all.
#include "analysis/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <set>
#include <vector>

#include "analysis/plot_file.h"
#include "test_files.h"

namespace drainedf {
namespace {

// The system starts `allowed` more threads at most while it lives.
class ThreadLimit {
 public:
  explicit ThreadLimit(std::optional<unsigned> allowed) { ThreadTestSeam::AllowThreads(allowed); }
  ~ThreadLimit() { ThreadTestSeam::AllowThreads(std::nullopt); }
  ThreadLimit(const ThreadLimit&) = delete;
  ThreadLimit& operator=(const ThreadLimit&) = delete;
};

const std::optional<unsigned> kLimits[] = {0u, 1u, 3u, std::nullopt};

TEST(StartThread, RefusesOnceTheLimitIsReached) {
  const ThreadLimit limit(1);
  std::optional<std::thread> first = StartThread([] {});
  ASSERT_TRUE(first);
  first->join();
  EXPECT_FALSE(StartThread([] {}));
}

TEST(ParallelFor, RunsEveryTaskOnTheThreadsThatStart) {
  for (const auto allowed : kLimits) {
    SCOPED_TRACE(allowed.value_or(99));
    const ThreadLimit limit(allowed);
    std::vector<std::atomic<int>> runs(1000);
    std::atomic<unsigned> highestWorker = 0;
    ParallelForWorkers(runs.size(), 8, [&](std::size_t i, unsigned worker) {
      ++runs[i];
      unsigned seen = highestWorker;
      while (worker > seen && !highestWorker.compare_exchange_weak(seen, worker)) {
      }
    });
    for (const auto& r : runs) EXPECT_EQ(r, 1);
    // Workers are numbered from 0, the calling thread, without a gap.
    EXPECT_LE(highestWorker.load(), allowed.value_or(7));
  }
}

TEST(ParallelFor, AScanInChunksGivesTheSameRecords) {
  const TempDir dir;
  std::string text;
  for (int i = 0; i < 5000; ++i)
    text +=
        "1990." + std::to_string(100 + i % 900) + " 0 0 0 " + std::to_string(i % 7) + " 0 0 0 9\n";
  const std::string path = dir.Write("f.plt", text);
  const SnapshotResult alone = LoadPlotSnapshot(path, 0, {}, {1, 0});
  ASSERT_TRUE(alone.snapshot);
  for (const auto allowed : kLimits) {
    SCOPED_TRACE(allowed.value_or(99));
    const ThreadLimit limit(allowed);
    const SnapshotResult shared = LoadPlotSnapshot(path, 0, {}, {6, 1000});
    ASSERT_TRUE(shared.snapshot);
    EXPECT_EQ(shared.snapshot->dates, alone.snapshot->dates);
    EXPECT_EQ(shared.snapshot->flows, alone.snapshot->flows);
    EXPECT_EQ(shared.snapshot->entryCount, alone.snapshot->entryCount);
  }
}

}  // namespace
}  // namespace drainedf
