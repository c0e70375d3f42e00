// The intervals of records' figures, computed on a thread of their own, one
// record at a time, each on the cores that its workbench shares its work
// among: the caller's thread stays free while the replicates run.
//
// A job is asked for a record (0 the main record, 1 and up the compared
// ones) and numbered by a ticket. A job asked for a record supersedes every
// job asked for it before: one waiting is dropped, one running is cancelled
// at its next replicate, and neither sends a result. Jobs run in the order
// asked. A result may still come for a job superseded while its result was
// being sent: its ticket says which job it answers.
//
// Where no thread can be started, each job runs on the caller's thread
// before Ask returns.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "commands/intervals.h"
#include "commands/workbench.h"

namespace drainedf {

class IntervalWorker {
 public:
  struct Result {
    std::uint64_t ticket = 0;
    std::size_t record = 0;
    IntervalResult intervals;
  };
  // The replicates done of the job in hand and all of them: once as the job
  // begins and then as they go, at most about a hundred times a job;
  // waiting counts the jobs asked after it and not begun.
  struct Progress {
    std::uint64_t ticket = 0;
    std::size_t record = 0;
    std::size_t done = 0;
    std::size_t total = 0;
    std::size_t waiting = 0;
  };
  // Both are called on the worker's thread.
  using ResultSink = std::function<void(Result)>;
  using ProgressSink = std::function<void(Progress)>;

  IntervalWorker(ResultSink onResult, ProgressSink onProgress);
  // Cancels the job in hand; no further result is sent.
  ~IntervalWorker();
  IntervalWorker(const IntervalWorker&) = delete;
  IntervalWorker& operator=(const IntervalWorker&) = delete;

  // The intervals of the figures of bench's last command (ComputeIntervals)
  // for record, with events those of the fitted levels from the same
  // replicates; its ticket, 1, 2, ...
  std::uint64_t Ask(std::size_t record, std::shared_ptr<const Workbench> bench,
                    IntervalOptions options, std::optional<EventOptions> events = std::nullopt);
  // No result comes any more for the jobs asked for record.
  void Drop(std::size_t record);
  // Nor for any job asked so far.
  void CancelAll();

 private:
  struct Job {
    std::uint64_t ticket = 0;
    std::size_t record = 0;
    std::shared_ptr<const Workbench> bench;
    IntervalOptions options;
    std::optional<EventOptions> events;
  };

  void Run();
  // The job's intervals, or nothing when it was cancelled.
  std::optional<Result> Compute(const Job& job, std::size_t waiting);
  // With the lock held: the waiting jobs of record dropped, the running
  // one cancelled.
  void Supersede(std::size_t record);

  ResultSink onResult_;
  ProgressSink onProgress_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> waiting_;
  std::optional<std::size_t> running_;  // the record of the job in hand
  std::atomic<bool> cancelRunning_{false};
  std::uint64_t last_ = 0;
  bool stop_ = false;
  std::optional<std::thread> thread_;  // last: starts once everything above exists
};

}  // namespace drainedf
