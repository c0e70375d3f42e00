// Work shared among threads: the cores this process may use, and a loop
// over indices run on several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

namespace drainedf {

// How a command may share its work among threads. The results are the same
// whatever it says: only the time changes.
struct WorkSharing {
  unsigned threads = 0;  // 0: the cores this process may use; 1: one thread
  // The scan's chunks; 0: chosen from the file's size. Each chunk costs a
  // scanner of its own: tests set them small so that seams fall everywhere.
  std::uint64_t chunkBytes = 0;
  bool operator==(const WorkSharing&) const = default;
};

// The cores this process may run on: the machine's, or fewer when its
// affinity is limited (taskset), as they were at the first call.
unsigned UsableCores();

// The threads that a budget allows: 0 stands for the usable cores.
unsigned ThreadsOf(unsigned budget);

// A thread that runs task, or nothing when the system cannot start one
// (too many processes or threads, no memory for its stack).
std::optional<std::thread> StartThread(std::function<void()> task);

// For tests: StartThread starts only the next `allowed` threads and then
// refuses, as the system does at its limit; nothing: no limit.
namespace ThreadTestSeam {
void AllowThreads(std::optional<unsigned> allowed);
}  // namespace ThreadTestSeam

// Runs task(i) once for every i below count on up to `threads` threads, the
// calling thread among them, each taking the next index when it is free.
// The first exception from a task (by index) reaches the caller once every
// task started has ended; the tasks not started by then are left out. When
// no thread can be started the calling thread runs every task itself.
void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

// The same, telling each task the worker that runs it: a number below
// `threads` (and below count) that no other worker has at the same time,
// 0 for the calling thread; a worker's own buffers are prepared for it.
void ParallelForWorkers(std::size_t count, unsigned threads,
                        const std::function<void(std::size_t, unsigned)>& task);

}  // namespace drainedf
