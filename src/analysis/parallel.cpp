/*
 * Runs numbered tasks on a pool of threads that lives for one call. Workers draw the next index
 * from a shared counter, so uneven tasks balance themselves, and the calling thread works as
 * worker 0. If threads cannot be started, the tasks still get done by those there are. A task's
 * exception stops further draws and is rethrown to the caller after all threads have joined.
 */
#include "analysis/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace drainedf {

unsigned UsableCores() {
  // Asked once: the system reads files to tell, and a process's cores
  // seldom change while it runs.
  static const unsigned usable = [] {
    // hardware_concurrency may return 0 when the count is unknown; the affinity mask then lowers
    // the number to the cores this process may use.
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
      cores = std::min(cores, static_cast<unsigned>(std::max(1, CPU_COUNT(&set))));
    return cores;
  }();
  return usable;
}

unsigned ThreadsOf(unsigned budget) { return budget == 0 ? UsableCores() : budget; }

namespace {
// The threads that StartThread may still start; -1: no limit.
std::atomic<long> threadsAllowed{-1};

bool MayStartAThread() {
  long allowed = threadsAllowed.load();
  while (allowed >= 0) {
    if (allowed == 0) return false;
    // A failed exchange reloads `allowed`, so the loop judges the new count and two threads cannot
    // take the same permit.
    if (threadsAllowed.compare_exchange_weak(allowed, allowed - 1)) return true;
  }
  return true;
}
}  // namespace

std::optional<std::thread> StartThread(std::function<void()> task) {
  if (!MayStartAThread()) return std::nullopt;
  try {
    return std::thread(std::move(task));
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  return std::nullopt;
}

namespace ThreadTestSeam {
void AllowThreads(std::optional<unsigned> allowed) {
  threadsAllowed = allowed ? static_cast<long>(*allowed) : -1;
}
}  // namespace ThreadTestSeam

void ParallelFor(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t)>& task) {
  ParallelForWorkers(count, threads, [&task](std::size_t i, unsigned) { task(i); });
}

void ParallelForWorkers(std::size_t count, unsigned threads,
                        const std::function<void(std::size_t, unsigned)>& task) {
  const auto workers = static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1u), count));
  if (workers <= 1) {
    for (std::size_t i = 0; i < count; ++i) task(i, 0);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  // One slot per task: workers write to different elements and need no lock, and the joins make
  // the writes visible to the caller.
  std::vector<std::exception_ptr> failures(count);
  auto work = [&](unsigned worker) {
    for (;;) {
      if (failed.load(std::memory_order_relaxed)) return;
      const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
      if (i >= count) return;
      try {
        task(i, worker);
      } catch (...) {
        failures[i] = std::current_exception();
        failed = true;
      }
    }
  };
  std::vector<std::thread> pool;
  // Reserved up front so that push_back cannot throw while started threads are still unjoined,
  // which would end the program.
  pool.reserve(workers - 1);
  for (unsigned t = 1; t < workers; ++t) {
    std::optional<std::thread> started = StartThread([&work, t] { work(t); });
    if (!started) break;  // no more threads: those started and this one do the rest
    pool.push_back(std::move(*started));
  }
  work(0);
  for (std::thread& t : pool) t.join();
  // With several failures, the one of the lowest index is rethrown.
  for (const std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
}

}  // namespace drainedf
