// The intervals computed on the worker's thread: each job's result is what
// ComputeIntervals gives, a job superseded or cancelled sends none, and the
// progress runs from none to all of the replicates.
#include "commands/interval_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "analysis/parallel.h"
#include "synthetic_record.h"
#include "test_files.h"

namespace drainedf {
namespace {

// The results and progress of a worker as they come, for the test's thread.
class Collector {
 public:
  // Runs on whichever thread the worker calls back from. The result is moved in under the lock,
  // and every waiter is woken because both kinds of wait share one condition variable.
  void Take(IntervalWorker::Result r) {
    const std::lock_guard lock(mutex_);
    results_.push_back(std::move(r));
    arrived_.notify_all();
  }
  // Also wakes a thread waiting for a result; its condition is then checked again and it goes back
  // to sleep.
  void Step(IntervalWorker::Progress p) {
    const std::lock_guard lock(mutex_);
    progress_.push_back(p);
    arrived_.notify_all();
  }
  // Waits until the result of ticket arrived.
  bool WaitFor(std::uint64_t ticket) {
    std::unique_lock lock(mutex_);
    // The condition is checked under the lock before sleeping, so a result that came before the
    // call is not missed. After 120 seconds without it the wait gives false, and the caller's
    // assertion fails instead of hanging.
    return arrived_.wait_for(lock, std::chrono::seconds(120), [&] {
      for (const auto& r : results_)
        if (r.ticket == ticket) return true;
      return false;
    });
  }
  // Waits until the job of ticket has begun.
  bool WaitForStart(std::uint64_t ticket) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(120), [&] {
      for (const auto& p : progress_)
        if (p.ticket == ticket) return true;
      return false;
    });
  }
  // Hands out a copy made under the lock, so a test can index it while the worker may still be
  // adding results.
  std::vector<IntervalWorker::Result> Results() {
    const std::lock_guard lock(mutex_);
    return results_;
  }
  // The steps of one job in the order they arrived; empty when the job reported none, so front and
  // back need a job known to have begun.
  std::vector<IntervalWorker::Progress> ProgressOf(std::uint64_t ticket) {
    const std::lock_guard lock(mutex_);
    std::vector<IntervalWorker::Progress> of;
    for (const auto& p : progress_)
      if (p.ticket == ticket) of.push_back(p);
    return of;
  }

 private:
  // Guards both vectors below.
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<IntervalWorker::Result> results_;
  std::vector<IntervalWorker::Progress> progress_;
};

// Each test makes its worker as a local, so the worker is gone before the collector that its
// callbacks write to through this.
class IntervalWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two seeds give two different records, so a result computed from the wrong workbench would
    // not match.
    for (const std::uint64_t seed : {1, 2}) {
      auto bench = std::make_shared<Workbench>();
      const std::string path =
          dir_.Write("r" + std::to_string(seed) + ".plt",
                     synthetic::RecordText({.firstYear = 1971, .years = 12, .seed = seed}));
      ASSERT_TRUE(bench->Read(path).Ran());
      benches_.push_back(bench);
    }
  }
  // Runs even when an assertion ended the test early, so the 0 that one test sets does not reach
  // the tests after it.
  void TearDown() override { ThreadTestSeam::AllowThreads(std::nullopt); }

  static IntervalOptions Options(std::int64_t replicates, std::int64_t seed = 1) {
    IntervalOptions o;
    o.replicates = replicates;
    o.seed = seed;
    return o;
  }
  std::unique_ptr<IntervalWorker> NewWorker() {
    return std::make_unique<IntervalWorker>(
        [this](IntervalWorker::Result r) { collected_.Take(std::move(r)); },
        [this](IntervalWorker::Progress p) { collected_.Step(p); });
  }

  TempDir dir_;
  std::vector<std::shared_ptr<const Workbench>> benches_;
  Collector collected_;
};

TEST_F(IntervalWorkerTest, EachJobGivesWhatComputeIntervalsGives) {
  auto worker = NewWorker();
  const std::uint64_t main = worker->Ask(0, benches_[0], Options(200));
  const std::uint64_t compared = worker->Ask(1, benches_[1], Options(300, 7));
  EXPECT_LT(main, compared);
  // Jobs finish in the order asked, so once the later result is here the earlier one is too.
  ASSERT_TRUE(collected_.WaitFor(compared));
  const auto results = collected_.Results();
  ASSERT_EQ(results.size(), 2u);
  // In the order asked, each for its record, each exactly the direct one.
  EXPECT_EQ(results[0].ticket, main);
  EXPECT_EQ(results[0].record, 0u);
  EXPECT_EQ(results[0].intervals, *ComputeIntervals(*benches_[0], Options(200)));
  EXPECT_EQ(results[1].ticket, compared);
  EXPECT_EQ(results[1].record, 1u);
  EXPECT_EQ(results[1].intervals, *ComputeIntervals(*benches_[1], Options(300, 7)));
  EXPECT_TRUE(results[1].intervals.HasIntervals());
  EXPECT_EQ(results[1].intervals.band.size(), kBandPoints);
  EXPECT_TRUE(results[1].intervals.levels.empty());
}

// Asked with events, a job's one run gives the fitted levels' intervals
// too, as ComputeIntervals does with them.
TEST_F(IntervalWorkerTest, AJobWithEventsGivesTheLevelsIntervals) {
  auto worker = NewWorker();
  const EventOptions events;
  const std::uint64_t ticket = worker->Ask(0, benches_[0], Options(200, 7), events);
  ASSERT_TRUE(collected_.WaitFor(ticket));
  const auto results = collected_.Results();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].intervals, *ComputeIntervals(*benches_[0], Options(200, 7), {}, &events));
  // Checked before front is taken below, which needs at least one level.
  ASSERT_EQ(results[0].intervals.levels.size(), events.durations.size());
  EXPECT_TRUE(results[0].intervals.levels.front().gumbel.front().has_value());
}

TEST_F(IntervalWorkerTest, ProgressRunsFromNoneToAllReplicates) {
  auto worker = NewWorker();
  const std::uint64_t first = worker->Ask(0, benches_[0], Options(1000));
  const std::uint64_t second = worker->Ask(1, benches_[1], Options(100));
  // The second job begins after the first has ended, so by now all progress of the first has been
  // collected.
  ASSERT_TRUE(collected_.WaitFor(second));
  const auto progress = collected_.ProgressOf(first);
  ASSERT_GE(progress.size(), 2u);
  // A cap far below the 1000 replicates: progress is reported in strides, not after each
  // replicate.
  EXPECT_LE(progress.size(), 102u);
  EXPECT_EQ(progress.front().done, 0u);
  EXPECT_EQ(progress.back().done, 1000u);
  for (std::size_t i = 0; i < progress.size(); ++i) {
    EXPECT_EQ(progress[i].total, 1000u);
    EXPECT_EQ(progress[i].record, 0u);
    // The first step has no predecessor; i - 1 would wrap around, as i is unsigned.
    if (i > 0) {
      EXPECT_LT(progress[i - 1].done, progress[i].done);
    }
  }
  // The second job waited behind the first.
  EXPECT_EQ(progress.front().waiting, 1u);
  // Nothing was asked after the second job, so none waits behind it when it begins.
  EXPECT_EQ(collected_.ProgressOf(second).front().waiting, 0u);
}

TEST_F(IntervalWorkerTest, AJobSupersededSendsNoResult) {
  auto worker = NewWorker();
  // Running: cancelled at its next replicate.
  const std::uint64_t running = worker->Ask(0, benches_[0], Options(100000));
  // Makes sure the job is running and not just queued, and that it has at least one step for the
  // back() taken near the end.
  ASSERT_TRUE(collected_.WaitForStart(running));
  // Waiting: dropped; a job for another record is left alone.
  const std::uint64_t other = worker->Ask(1, benches_[1], Options(100));
  const std::uint64_t waiting = worker->Ask(0, benches_[0], Options(100000, 2));
  // Seeds 1, 2 and 3 tell the three jobs for record 0 apart, so the last result can be matched to
  // this one.
  const std::uint64_t last = worker->Ask(0, benches_[0], Options(100, 3));
  ASSERT_TRUE(collected_.WaitFor(last));
  ASSERT_TRUE(collected_.WaitFor(other));
  const auto results = collected_.Results();
  ASSERT_EQ(results.size(), 2u);
  for (const auto& r : results) EXPECT_NE(r.ticket, running);
  for (const auto& r : results) EXPECT_NE(r.ticket, waiting);
  // No step at all, not even the one with none done, shows that the waiting job never began.
  EXPECT_TRUE(collected_.ProgressOf(waiting).empty());
  // The running job stopped long before its hundred thousand replicates.
  EXPECT_LT(collected_.ProgressOf(running).back().done, 100000u);
  EXPECT_EQ(results.back().intervals, *ComputeIntervals(*benches_[0], Options(100, 3)));
}

TEST_F(IntervalWorkerTest, DroppedAndCancelledJobsSendNoResult) {
  auto worker = NewWorker();
  const std::uint64_t running = worker->Ask(0, benches_[0], Options(100000));
  ASSERT_TRUE(collected_.WaitForStart(running));
  const std::uint64_t dropped = worker->Ask(1, benches_[1], Options(100));
  // The long job for record 0 still holds the worker, so the job for record 1 is dropped while it
  // waits; CancelAll then ends the running one.
  worker->Drop(1);
  worker->CancelAll();
  // The worker goes on with what is asked afterwards.
  const std::uint64_t after = worker->Ask(1, benches_[1], Options(100));
  ASSERT_TRUE(collected_.WaitFor(after));
  const auto results = collected_.Results();
  // The later job's result comes last, so a result from either earlier job would already be
  // counted here.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].ticket, after);
  EXPECT_TRUE(collected_.ProgressOf(dropped).empty());
}

TEST_F(IntervalWorkerTest, WithoutAThreadEachJobRunsBeforeAskReturns) {
  // Set before the worker is made, so it holds from construction on.
  ThreadTestSeam::AllowThreads(0);
  auto worker = NewWorker();
  const std::uint64_t ticket = worker->Ask(0, benches_[0], Options(100));
  // Read without waiting on purpose: a wait would hide a result that came only after Ask returned.
  const auto results = collected_.Results();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].ticket, ticket);
  EXPECT_EQ(results[0].intervals, *ComputeIntervals(*benches_[0], Options(100)));
}

TEST_F(IntervalWorkerTest, AWorkerThatGoesStopsItsJob) {
  {
    // The inner scope destroys the worker in the middle of its job, while the collector lives on
    // to be looked at.
    auto worker = NewWorker();
    const std::uint64_t running = worker->Ask(0, benches_[0], Options(100000));
    ASSERT_TRUE(collected_.WaitForStart(running));
  }
  EXPECT_TRUE(collected_.Results().empty());
}

}  // namespace
}  // namespace drainedf
