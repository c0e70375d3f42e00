// Work on several threads, results taken in order.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "analysis/parallel.h"

namespace drainedf {

// Runs produce(i) for every i below count on up to `threads` threads, and
// hands each result to consume on the calling thread in the order of i, as
// soon as it and all before it are done. At most 32 results per thread
// wait to be taken: enough slack that a worker held up for a while (the
// machine busy with other work) does not stall the others. consume returns false to stop: no
// further i is started. An exception from produce reaches the caller in its place in the order.
// Where fewer threads can be started, those do the work; where none can,
// the calling thread does it alone.
template <class Result>
void InOrder(std::size_t count, unsigned threads, const std::function<Result(std::size_t)>& produce,
             const std::function<bool(Result&&)>& consume) {
  const auto oneByOne = [&] {
    for (std::size_t i = 0; i < count; ++i)
      if (!consume(produce(i))) return;
  };
  threads = static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1u), count));
  if (threads <= 1) {
    oneByOne();
    return;
  }
  const std::size_t ahead = 32 * std::size_t{threads};
  struct Slot {
    std::optional<Result> result;
    std::exception_ptr failure;
    bool done = false;
  };
  std::vector<Slot> slots(count);
  std::mutex mutex;
  std::condition_variable ready, room;
  std::size_t next = 0, taken = 0, waiting = 0;
  bool stop = false;

  // Wake-ups are few: a worker wakes the consumer only for the result it
  // waits for, and the consumer wakes workers only when one waits for room.
  auto work = [&] {
    for (;;) {
      std::size_t i;
      {
        std::unique_lock lock(mutex);
        ++waiting;
        room.wait(lock, [&] { return stop || next >= count || next < taken + ahead; });
        --waiting;
        if (stop || next >= count) return;
        i = next++;
      }
      Slot done;
      try {
        done.result.emplace(produce(i));
      } catch (...) {
        done.failure = std::current_exception();
      }
      done.done = true;
      bool awaited;
      {
        std::lock_guard lock(mutex);
        slots[i] = std::move(done);
        awaited = i == taken;
      }
      if (awaited) ready.notify_one();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) {
    std::optional<std::thread> started = StartThread(work);
    if (!started) break;
    pool.push_back(std::move(*started));
  }
  if (pool.empty()) {
    oneByOne();
    return;
  }

  auto finish = [&] {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    room.notify_all();
    for (auto& t : pool) t.join();
  };
  try {
    for (; taken < count;) {
      Slot slot;
      bool workersWait;
      {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return slots[taken].done; });
        slot = std::move(slots[taken]);
        slots[taken] = Slot{};
        ++taken;
        workersWait = waiting > 0;
      }
      if (workersWait) room.notify_all();
      if (slot.failure) std::rethrow_exception(slot.failure);
      if (!consume(std::move(*slot.result))) break;
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace drainedf
