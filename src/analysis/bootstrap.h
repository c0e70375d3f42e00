// The bootstrap over whole years: the years of a record and the block of
// records of each, the blocks that a replicate draws, the records of the
// replicate, the interval read from the replicates' values, and the run of
// the replicates on several threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/snapshot.h"

namespace drainedf {

// Records first to last - 1 of a file, in file order.
struct RecordRun {
  std::size_t first = 0;
  std::size_t last = 0;
  bool operator==(const RecordRun&) const = default;
};

// The years of a file's records (WaterYearOfRecord), ascending, and the
// block of each year: that year's records in file order, held as the runs
// of consecutive records that they form.
class YearBlocks {
 public:
  YearBlocks(const PlotSnapshot& file, int yearStartMonth,
             const MonthEndTable& MonthEnd = kMonthEnd);

  std::size_t Count() const { return years_.size(); }
  const std::vector<std::int32_t>& Years() const { return years_; }
  std::span<const RecordRun> RunsOf(std::size_t block) const;
  std::int64_t RecordsOf(std::size_t block) const { return records_[block]; }

 private:
  std::vector<std::int32_t> years_;
  std::vector<RecordRun> runs_;        // block by block, each in file order
  std::vector<std::size_t> firstRun_;  // block b's runs: firstRun_[b] to firstRun_[b + 1] - 1
  std::vector<std::int64_t> records_;  // block b's records
};

// The blocks that replicate r draws from n blocks: draw k (k = 0 .. n - 1)
// takes block floor(u(k) * n / 2^64), u(k) being the k-th output of
// SplitMix64 started from the state (seed * 2^32 + r) mod 2^64.
void DrawBlocks(std::uint64_t seed, std::uint64_t replicate, std::size_t n,
                std::vector<std::uint32_t>& draws);
std::vector<std::uint32_t> DrawBlocks(std::uint64_t seed, std::uint64_t replicate, std::size_t n);

// The records of the file that holds the drawn blocks' records, one record
// per line, in draw order: its entry count is its record count, and the
// records keep their days (dated records) and their months found once.
// Written into `replicate`, whose buffers are reused. False, with `replicate` left unspecified,
// when the records are more than a signed 32-bit count holds.
bool BuildReplicate(const PlotSnapshot& file, const YearBlocks& blocks,
                    std::span<const std::uint32_t> draws, PlotSnapshot& replicate);

// The interval of a figure: its lower and upper bound.
struct Interval {
  double lower = 0.0;
  double upper = 0.0;
  bool operator==(const Interval&) const = default;
};

// The rank of the lower bound among R values sorted ascending at a
// confidence of c percent: floor(R * (100 - c) / 200), in double precision.
// The upper bound is the value of rank R - 1 - k.
std::size_t LowerRank(std::size_t R, double confidence);

// The interval of the values at the confidence (at least one value, c from
// 50 to below 100): the values sorted ascending (a NaN after every number),
// the value of rank k and the value of rank R - 1 - k.
Interval IntervalOf(std::vector<double> values, double confidence);

// How a run of replicates goes: the threads it may use (0: the usable
// cores), what it tells about its progress, and what stops it.
struct ReplicateRun {
  unsigned threads = 0;
  // The replicates done and all of them; called on the calling thread only,
  // at most about a thousand times a run.
  std::function<void(std::size_t done, std::size_t total)> progress;
  // Once set, no further replicate begins and the run counts as cancelled.
  const std::atomic<bool>* cancel = nullptr;
};

// The workers that a run of `count` replicates uses: each has a number
// below this that no other worker has at the same time.
unsigned ReplicateWorkers(std::size_t count, unsigned threads);

// Runs replicate(r, worker) for every r below count, each on one worker. The
// results are what the replicates make of them: when each replicate writes
// only its own results, they are the same on any number of threads. False
// when the run was cancelled; an exception from a replicate reaches the
// caller.
bool RunReplicates(std::size_t count, const ReplicateRun& run,
                   const std::function<void(std::size_t r, unsigned worker)>& replicate);

}  // namespace drainedf
