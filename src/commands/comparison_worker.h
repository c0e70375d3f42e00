// The comparison's requests, run on a thread of their own: reading several
// large files leaves the caller's thread free.
//
// Requests coalesce into the work still to do. A new request joins the one
// waiting (files to add are added after those asked for before; the
// settings are the newest), and "analyse again" or "clear" stops
// the one running at the next piece of its file: its figures are outdated.
// The files that a stopped request had not added yet are added after all.
// Only the last result is sent: one for the work done since the last
// result, numbered by the newest request that it answers, with the
// messages of every file refused meanwhile.
//
// Where no thread can be started, each request runs on the caller's thread
// before it returns.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "commands/comparison.h"

namespace drainedf {

class ComparisonWorker {
 public:
  struct Result {
    std::uint64_t request = 0;  // the newest request that it answers: 1, 2, ...
    Comparison comparison;      // as the requests left it
    // The messages of the files refused, in the order in which they were.
    std::vector<std::string> refusals;
  };
  // The files done of the work in hand, and its files: once before the
  // first file and after each; request as in Result.
  struct Progress {
    std::uint64_t request = 0;
    std::size_t done = 0;
    std::size_t total = 0;
  };
  // Both are called on the worker's thread.
  using ResultSink = std::function<void(Result)>;
  using ProgressSink = std::function<void(Progress)>;

  ComparisonWorker(ResultSink onResult, ProgressSink onProgress);
  // Stops the work in hand at the next piece of its file; no further result
  // is sent.
  ~ComparisonWorker();
  ComparisonWorker(const ComparisonWorker&) = delete;
  ComparisonWorker& operator=(const ComparisonWorker&) = delete;

  // Adds each file in turn (Comparison::Add), each read as the settings'
  // source says, whatever the source of the requests it joins.
  std::uint64_t Add(std::vector<std::string> paths, CompareSettings settings);
  // Analyses every compared record again (Comparison::Reanalyse).
  std::uint64_t Reanalyse(CompareSettings settings);
  // Empties the comparison; nothing asked before it is done any more.
  std::uint64_t Clear();

 private:
  // What is still to do: first empty the comparison, then analyse the
  // compared records again, then add the files. (Value-initialised, Work{}:
  // without member initialisers it can be made before the class is whole.)
  struct FileToAdd {
    std::string path;
    RecordSource source;
  };
  struct Work {
    std::uint64_t request;
    bool clear;
    bool reanalyse;
    std::vector<FileToAdd> adds;
    CompareSettings settings;
    std::vector<std::string> refusals;  // of the work done so far
  };
  enum class Kind { Add, Reanalyse, Clear };

  std::uint64_t Ask(Kind kind, std::vector<std::string> paths, CompareSettings settings);
  void Run();
  // Does the work until it is done or stop is requested; what is left of
  // it stays in work.
  void Serve(Work& work, const std::stop_token& stop);
  // The work left of a stopped one, then what was asked meanwhile.
  static Work Joined(Work left, Work later);
  Result ResultOf(Work& work) const;

  ResultSink onResult_;
  ProgressSink onProgress_;
  Comparison comparison_;  // the worker thread's own

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Work> waiting_;
  std::stop_source running_;  // the work in hand's
  std::uint64_t last_ = 0;
  bool stop_ = false;
  std::optional<std::thread> thread_;  // last: starts once everything above exists
};

}  // namespace drainedf
