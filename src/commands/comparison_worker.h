// The comparison's requests, run one after another on a thread of their own:
// reading several large files leaves the caller's thread free, and the
// results come back in the order in which the requests were made.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "commands/comparison.h"

namespace drainedf {

class ComparisonWorker {
 public:
  struct Result {
    std::uint64_t request = 0;  // its number: 1, 2, ... in the order asked
    Comparison comparison;      // as the request left it
    // The messages of the files refused, in the order of the files.
    std::vector<std::string> refusals;
  };
  // The files done of the request in hand, and its files: once before the
  // first file and after each.
  struct Progress {
    std::uint64_t request = 0;
    std::size_t done = 0;
    std::size_t total = 0;
  };
  // Both are called on the worker's thread.
  using ResultSink = std::function<void(Result)>;
  using ProgressSink = std::function<void(Progress)>;

  ComparisonWorker(ResultSink onResult, ProgressSink onProgress);
  // Stops after the file in hand; requests not begun are dropped and no
  // further result is sent.
  ~ComparisonWorker();
  ComparisonWorker(const ComparisonWorker&) = delete;
  ComparisonWorker& operator=(const ComparisonWorker&) = delete;

  // Adds each file in turn (Comparison::Add).
  std::uint64_t Add(std::vector<std::string> paths, CompareSettings settings);
  // Analyses every compared record again (Comparison::Reanalyse).
  std::uint64_t Reanalyse(CompareSettings settings);
  // Empties the comparison. Requests not yet begun are dropped: none of
  // their results would outlive this one.
  std::uint64_t Clear();

 private:
  struct Request {
    enum class Kind { Add, Reanalyse, Clear } kind = Kind::Add;
    std::uint64_t number = 0;
    std::vector<std::string> paths;
    CompareSettings settings;
  };

  std::uint64_t Enqueue(Request request, bool dropWaiting);
  void Run();
  Result Serve(const Request& request);
  bool Stopping();

  ResultSink onResult_;
  ProgressSink onProgress_;
  Comparison comparison_;  // the worker thread's own

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> waiting_;
  std::uint64_t last_ = 0;
  bool stop_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace drainedf
