/*
 * Runs interval jobs one after another on a background thread: Ask queues a job and wakes Run,
 * which takes it off the queue, has Compute work on it without the lock and hands the result to
 * the sink. The mutex guards the queue, the record in hand and the stop flag. cancelRunning_ is
 * atomic because it is read through a pointer while the replicates run unlocked.
 */
#include "commands/interval_worker.h"

#include <algorithm>
#include <utility>

#include "analysis/parallel.h"

namespace drainedf {

IntervalWorker::IntervalWorker(ResultSink onResult, ProgressSink onProgress)
    : onResult_(std::move(onResult)),
      onProgress_(std::move(onProgress)),
      thread_(StartThread([this] { Run(); })) {}

IntervalWorker::~IntervalWorker() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
    waiting_.clear();
    cancelRunning_ = true;
  }
  wake_.notify_all();
  // Joined only after the lock is released: Run needs the mutex to see stop_ and return.
  if (thread_) thread_->join();
}

void IntervalWorker::Supersede(std::size_t record) {
  std::erase_if(waiting_, [record](const Job& job) { return job.record == record; });
  // An empty running_ equals no record, so between jobs nothing is marked as cancelled.
  if (running_ == record) cancelRunning_ = true;
}

std::uint64_t IntervalWorker::Ask(std::size_t record, std::shared_ptr<const Workbench> bench,
                                  IntervalOptions options, std::optional<EventOptions> events) {
  std::unique_lock lock(mutex_);
  const std::uint64_t ticket = ++last_;
  Supersede(record);
  Job job{ticket, record, std::move(bench), options, std::move(events)};
  if (!thread_) {
    // No thread of its own: the job runs here and now.
    lock.unlock();
    // Called without the lock, so a sink that calls back into Ask or Drop does not deadlock.
    if (std::optional<Result> result = Compute(job, 0)) onResult_(std::move(*result));
    return ticket;
  }
  waiting_.push_back(std::move(job));
  lock.unlock();
  wake_.notify_one();
  return ticket;
}

void IntervalWorker::Drop(std::size_t record) {
  const std::lock_guard lock(mutex_);
  Supersede(record);
}

void IntervalWorker::CancelAll() {
  const std::lock_guard lock(mutex_);
  waiting_.clear();
  if (running_) cancelRunning_ = true;
}

void IntervalWorker::Run() {
  for (;;) {
    Job job;
    std::size_t waiting = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
      if (stop_) return;
      job = std::move(waiting_.front());
      waiting_.pop_front();
      waiting = waiting_.size();
      running_ = job.record;
      // Cleared under the same lock that sets running_, so a cancel meant for the previous job
      // cannot hit this one.
      cancelRunning_ = false;
    }
    std::optional<Result> result = Compute(job, waiting);
    {
      const std::lock_guard lock(mutex_);
      running_.reset();
      if (stop_) return;
      // A cancel may arrive after the last replicate but before this lock; the finished result is
      // then dropped here.
      if (cancelRunning_) result.reset();
    }
    job = Job{};  // the workbench goes before the result does
    if (result) onResult_(std::move(*result));
  }
}

std::optional<IntervalWorker::Result> IntervalWorker::Compute(const Job& job, std::size_t waiting) {
  // The options are checked later, in ComputeIntervals, so a negative count can still arrive here;
  // cast directly it would become a huge total.
  const auto total = static_cast<std::size_t>(std::max<std::int64_t>(job.options.replicates, 0));
  Progress progress{job.ticket, job.record, 0, total, waiting};
  onProgress_(progress);
  // A hundredth of the replicates at a time, and the last.
  std::size_t told = 0;
  IntervalRun run;
  run.cancel = &cancelRunning_;
  run.progress = [&](std::size_t done, std::size_t all) {
    // With 1000 replicates, 10 done is 1 percent and is told, 11 to 19 are still 1 percent and are
    // skipped, and 20 is told.
    if (all == 0 || (done * 100 / all == told * 100 / all && done != all)) return;
    told = done;
    progress.done = done;
    progress.total = all;
    onProgress_(progress);
  };
  std::optional<IntervalResult> intervals =
      ComputeIntervals(*job.bench, job.options, run, job.events ? &*job.events : nullptr);
  if (!intervals) return std::nullopt;
  return Result{job.ticket, job.record, std::move(*intervals)};
}

}  // namespace drainedf
