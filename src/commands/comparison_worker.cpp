#include "commands/comparison_worker.h"

namespace drainedf {

ComparisonWorker::ComparisonWorker(ResultSink onResult, ProgressSink onProgress)
    : onResult_(std::move(onResult)),
      onProgress_(std::move(onProgress)),
      thread_([this] { Run(); }) {}

ComparisonWorker::~ComparisonWorker() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

std::uint64_t ComparisonWorker::Add(std::vector<std::string> paths, CompareSettings settings) {
  return Enqueue({Request::Kind::Add, 0, std::move(paths), std::move(settings)}, false);
}

std::uint64_t ComparisonWorker::Reanalyse(CompareSettings settings) {
  return Enqueue({Request::Kind::Reanalyse, 0, {}, std::move(settings)}, false);
}

std::uint64_t ComparisonWorker::Clear() {
  Request clear;
  clear.kind = Request::Kind::Clear;
  return Enqueue(std::move(clear), true);
}

std::uint64_t ComparisonWorker::Enqueue(Request request, bool dropWaiting) {
  std::uint64_t number = 0;
  {
    const std::lock_guard lock(mutex_);
    if (dropWaiting) waiting_.clear();
    number = request.number = ++last_;
    waiting_.push_back(std::move(request));
  }
  wake_.notify_one();
  return number;
}

bool ComparisonWorker::Stopping() {
  const std::lock_guard lock(mutex_);
  return stop_;
}

void ComparisonWorker::Run() {
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
      if (stop_) return;
      request = std::move(waiting_.front());
      waiting_.pop_front();
    }
    Result result = Serve(request);
    if (Stopping()) return;
    onResult_(std::move(result));
  }
}

ComparisonWorker::Result ComparisonWorker::Serve(const Request& request) {
  Result result;
  result.request = request.number;
  auto step = [&](std::size_t done, std::size_t total) {
    onProgress_({request.number, done, total});
    return !Stopping();
  };
  switch (request.kind) {
    case Request::Kind::Add:
      onProgress_({request.number, 0, request.paths.size()});
      for (std::size_t i = 0; i < request.paths.size(); ++i) {
        const CommandOutcome outcome = comparison_.Add(request.paths[i], request.settings);
        if (outcome.IsRefused()) result.refusals.push_back(outcome.message);
        if (!step(i + 1, request.paths.size())) break;
      }
      break;
    case Request::Kind::Reanalyse:
      onProgress_({request.number, 0, comparison_.Compared().size()});
      result.refusals = comparison_.Reanalyse(request.settings, step);
      break;
    case Request::Kind::Clear: comparison_.Clear(); break;
  }
  result.comparison = comparison_;
  return result;
}

}  // namespace drainedf
