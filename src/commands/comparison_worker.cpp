/*
 * Serves the requests on a thread that, once started, alone touches the comparison. Asking merges
 * a request into the waiting work under the mutex and wakes the thread, which takes that work
 * whole, serves it unlocked, and then either joins what is left to newer work or sends a result.
 * Work records its own progress: a finished part is struck from it, so stopped work is resumed by
 * serving it again.
 */
#include "commands/comparison_worker.h"

#include <malloc.h>

#include <utility>

#include "analysis/parallel.h"

namespace drainedf {
namespace {

// The records that the work read are freed by the time its result goes, but
// the allocator keeps their room for later: given back to the system, the
// window's resident size falls back once a large comparison is done.
void ReturnFreedMemory() { ::malloc_trim(0); }

}  // namespace

ComparisonWorker::ComparisonWorker(ResultSink onResult, ProgressSink onProgress)
    : onResult_(std::move(onResult)),
      onProgress_(std::move(onProgress)),
      thread_(StartThread([this] { Run(); })) {}

ComparisonWorker::~ComparisonWorker() {
  {
    // Set under the mutex, so that Run cannot check stop_, miss the change and then sleep through
    // the notification.
    const std::lock_guard lock(mutex_);
    stop_ = true;
    waiting_.reset();
    running_.request_stop();
  }
  wake_.notify_all();
  if (thread_) thread_->join();
}

std::uint64_t ComparisonWorker::Add(std::vector<std::string> paths, CompareSettings settings) {
  return Ask(Kind::Add, std::move(paths), std::move(settings));
}

std::uint64_t ComparisonWorker::Reanalyse(CompareSettings settings) {
  return Ask(Kind::Reanalyse, {}, std::move(settings));
}

std::uint64_t ComparisonWorker::Clear() { return Ask(Kind::Clear, {}, {}); }

std::uint64_t ComparisonWorker::Ask(Kind kind, std::vector<std::string> paths,
                                    CompareSettings settings) {
  std::unique_lock lock(mutex_);
  const std::uint64_t number = ++last_;
  Work& work = waiting_ ? *waiting_ : waiting_.emplace(Work{});
  switch (kind) {
    case Kind::Clear:
      // What waited is dropped with its files and refusals. A request that joins this work later
      // finds clear still set, so the emptying comes first.
      work = Work{};
      work.clear = true;
      running_.request_stop();
      break;
    case Kind::Reanalyse:
      work.reanalyse = true;
      running_.request_stop();
      break;
    case Kind::Add:
      for (std::string& path : paths) work.adds.push_back({std::move(path), settings.source});
      break;
  }
  work.request = number;
  if (kind != Kind::Clear) work.settings = std::move(settings);
  if (!thread_) {
    // No thread of its own: the request runs here and now.
    Work now = std::move(*waiting_);
    waiting_.reset();
    // The sinks are called unlocked, as one that asks again would lock mutex_ a second time.
    lock.unlock();
    Serve(now, {});
    Result result = ResultOf(now);
    ReturnFreedMemory();
    onResult_(std::move(result));
    return number;
  }
  lock.unlock();
  wake_.notify_one();
  return number;
}

void ComparisonWorker::Run() {
  for (;;) {
    Work work{};
    std::stop_token stop;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || waiting_; });
      if (stop_) return;
      work = std::move(*waiting_);
      waiting_.reset();
      // Made under the same lock that takes the work: a stop requested from now on reaches this
      // work, and one meant for the work before does not.
      running_ = std::stop_source();
      stop = running_.get_token();
    }
    Serve(work, stop);
    Result result;
    {
      const std::lock_guard lock(mutex_);
      if (stop_) return;
      // Asked meanwhile: the result waits for that work too.
      if (waiting_) {
        // Finished work is joined too: its parts are struck off by then, but its refusals have
        // still to be sent.
        waiting_ = Joined(std::move(work), std::move(*waiting_));
        continue;
      }
      result = ResultOf(work);
    }
    ReturnFreedMemory();
    onResult_(std::move(result));
  }
}

void ComparisonWorker::Serve(Work& work, const std::stop_token& stop) {
  if (work.clear) {
    comparison_.Clear();
    work.clear = false;
  }
  // Counted after the clearing: three records to analyse again and two files to add make 5, but 2
  // once the comparison is emptied.
  const std::size_t total = (work.reanalyse ? comparison_.Compared().size() : 0) + work.adds.size();
  if (total == 0) return;
  std::size_t done = 0;
  onProgress_({work.request, 0, total});
  if (work.reanalyse) {
    const auto step = [&](std::size_t, std::size_t) {
      onProgress_({work.request, ++done, total});
      return !stop.stop_requested();
    };
    const std::vector<std::string> refused = comparison_.Reanalyse(work.settings, step, stop);
    work.refusals.insert(work.refusals.end(), refused.begin(), refused.end());
    // The flag stays set, so the next serving goes over all compared records again, those already
    // done included.
    if (stop.stop_requested()) return;  // the records not reached are analysed later
    work.reanalyse = false;
  }
  while (!work.adds.empty()) {
    CompareSettings settings = work.settings;
    settings.source = work.adds.front().source;
    const CommandOutcome outcome = comparison_.Add(work.adds.front().path, settings, stop);
    if (WasStopped(outcome)) return;  // the file is added later
    if (outcome.IsRefused()) work.refusals.push_back(outcome.message);
    // Struck off only once added or refused; a file stopped midway is still at the front for the
    // next serving.
    work.adds.erase(work.adds.begin());
    onProgress_({work.request, ++done, total});
    if (stop.stop_requested()) return;
  }
}

ComparisonWorker::Work ComparisonWorker::Joined(Work left, Work later) {
  // A clear asked later makes the files and refusals of the earlier work void as well.
  if (later.clear) return later;
  later.clear = left.clear;
  later.reanalyse = later.reanalyse || left.reanalyse;
  left.adds.insert(left.adds.end(), later.adds.begin(), later.adds.end());
  later.adds = std::move(left.adds);
  left.refusals.insert(left.refusals.end(), later.refusals.begin(), later.refusals.end());
  later.refusals = std::move(left.refusals);
  return later;
}

ComparisonWorker::Result ComparisonWorker::ResultOf(Work& work) const {
  // The comparison is copied, since the worker goes on with its own; the refusals are moved out of
  // the work.
  return {work.request, comparison_, std::move(work.refusals)};
}

}  // namespace drainedf
