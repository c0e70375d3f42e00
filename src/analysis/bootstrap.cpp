/*
 * Resamples a record by whole years and reads an interval from the figures of many resamples. The
 * records are cut into one block a year, block numbers are drawn with replacement, and the drawn
 * blocks are copied end to end into a new snapshot. Each replicate runs on whichever worker takes
 * it, and sorting the values of a figure gives its two bounds. A draw depends on the seed, the
 * replicate number and the block count alone, so thread scheduling cannot alter it.
 */
#include "analysis/bootstrap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/exact.h"
#include "analysis/parallel.h"
#include "analysis/splitmix64.h"

namespace drainedf {

YearBlocks::YearBlocks(const PlotSnapshot& file, int yearStartMonth,
                       const MonthEndTable& MonthEnd) {
  // The runs of consecutive records of one year, in file order; a record
  // whose years go up as it goes has one run a year.
  struct YearRun {
    std::int32_t year;
    RecordRun run;
  };
  std::vector<YearRun> found;
  const auto count = static_cast<std::size_t>(file.RecordCount());
  for (std::size_t i = 0; i < count;) {
    const std::int32_t year = WaterYearOfRecord(file, i, yearStartMonth, MonthEnd);
    std::size_t next = i + 1;
    while (next < count && WaterYearOfRecord(file, next, yearStartMonth, MonthEnd) == year) ++next;
    // Records of the years 2001, 2001, 2002, 2001 give the runs 0-2, 2-3 and 3-4 (end excluded).
    // Sorted and grouped below, they make years_ {2001, 2002}, firstRun_ {0, 2, 3} and records_
    // {3, 1}.
    found.push_back({year, {i, next}});
    i = next;
  }
  // Year by year, each year's runs staying in file order.
  std::stable_sort(found.begin(), found.end(),
                   [](const YearRun& a, const YearRun& b) { return a.year < b.year; });
  runs_.reserve(found.size());
  for (const YearRun& f : found) {
    if (years_.empty() || years_.back() != f.year) {
      years_.push_back(f.year);
      firstRun_.push_back(runs_.size());
      records_.push_back(0);
    }
    runs_.push_back(f.run);
    records_.back() += static_cast<std::int64_t>(f.run.last - f.run.first);
  }
  // The closing entry gives the last block an end too, so RunsOf needs no special case for it.
  firstRun_.push_back(runs_.size());
}

std::span<const RecordRun> YearBlocks::RunsOf(std::size_t block) const {
  return std::span<const RecordRun>(runs_).subspan(firstRun_[block],
                                                   firstRun_[block + 1] - firstRun_[block]);
}

void DrawBlocks(std::uint64_t seed, std::uint64_t replicate, std::size_t n,
                std::vector<std::uint32_t>& draws) {
  SplitMix64 generator((seed << 32) + replicate);
  draws.resize(n);
  for (std::uint32_t& d : draws) d = static_cast<std::uint32_t>(generator.Below(n));
}

std::vector<std::uint32_t> DrawBlocks(std::uint64_t seed, std::uint64_t replicate, std::size_t n) {
  std::vector<std::uint32_t> draws;
  DrawBlocks(seed, replicate, n, draws);
  return draws;
}

bool BuildReplicate(const PlotSnapshot& file, const YearBlocks& blocks,
                    std::span<const std::uint32_t> draws, PlotSnapshot& replicate) {
  std::int64_t records = 0;
  for (const std::uint32_t b : draws) records += blocks.RecordsOf(b);
  // Summed in 64 bits and checked before a column is resized, since entryCount takes the total as
  // a signed 32-bit number.
  if (records > std::numeric_limits<std::int32_t>::max()) return false;
  const auto size = static_cast<std::size_t>(records);
  const bool dated = !file.days.empty();
  const bool months = !file.months.empty();
  replicate.dates.resize(size);
  replicate.flows.resize(size);
  // Columns that the file lacks are emptied, or a reused replicate would keep those of an earlier
  // file.
  replicate.days.resize(dated ? size : 0);
  replicate.months.resize(months ? size : 0);
  replicate.monthsFoundWith = file.monthsFoundWith;
  std::size_t at = 0;
  for (const std::uint32_t b : draws) {
    for (const RecordRun& run : blocks.RunsOf(b)) {
      std::copy(file.dates.begin() + run.first, file.dates.begin() + run.last,
                replicate.dates.begin() + at);
      std::copy(file.flows.begin() + run.first, file.flows.begin() + run.last,
                replicate.flows.begin() + at);
      if (dated)
        std::copy(file.days.begin() + run.first, file.days.begin() + run.last,
                  replicate.days.begin() + at);
      if (months)
        std::copy(file.months.begin() + run.first, file.months.begin() + run.last,
                  replicate.months.begin() + at);
      at += run.last - run.first;
    }
  }
  replicate.entryCount = static_cast<std::int32_t>(records);
  // Read from the replicate's own records, so the columns must be filled first. Draw order
  // decides: firstYear may be later than lastYear.
  replicate.firstYear = size > 0 ? YearOfRecord(replicate, 0) : 0;
  replicate.lastYear = size > 0 ? YearOfRecord(replicate, size - 1) : 0;
  replicate.identity.reset();
  return true;
}

std::size_t LowerRank(std::size_t R, double confidence) {
  // 1000 values at 95 percent give 1000 * 5 / 200 = 25, so the bounds are the values of ranks 25
  // and 974.
  const double k = Int(static_cast<double>(R) * (100.0 - confidence) / 200.0);
  // Confidences outside 50 to 100 are refused before; held inside here.
  const auto most = static_cast<double>(R > 0 ? (R - 1) / 2 : 0);
  // Written so that a NaN also ends here; converting it or a negative number to an unsigned rank
  // would be undefined.
  if (!(k > 0.0)) return 0;
  return static_cast<std::size_t>(std::min(k, most));
}

Interval IntervalOf(std::vector<double> values, double confidence) {
  // A plain a < b is no valid ordering for std::sort once a NaN is present. Here NaNs equal each
  // other and follow the numbers, so enough of them turn the upper bound into NaN.
  std::sort(values.begin(), values.end(),
            [](double a, double b) { return std::isnan(b) ? !std::isnan(a) : a < b; });
  const std::size_t k = LowerRank(values.size(), confidence);
  return {values[k], values[values.size() - 1 - k]};
}

unsigned ReplicateWorkers(std::size_t count, unsigned threads) {
  return static_cast<unsigned>(std::clamp<std::size_t>(count, 1, ThreadsOf(threads)));
}

bool RunReplicates(std::size_t count, const ReplicateRun& run,
                   const std::function<void(std::size_t r, unsigned worker)>& replicate) {
  const auto cancelled = [&run] {
    return run.cancel != nullptr && run.cancel->load(std::memory_order_relaxed);
  };
  std::atomic<std::size_t> done{0};
  // Worker 0 is the calling thread: it alone tells the progress.
  const std::size_t step = std::max<std::size_t>(1, count / 1000);
  std::size_t told = 0;
  ParallelForWorkers(count, ReplicateWorkers(count, run.threads),
                     [&](std::size_t r, unsigned worker) {
                       // After a cancel the remaining numbers are still handed out but return at
                       // once; replicates already running finish.
                       if (cancelled()) return;
                       replicate(r, worker);
                       const std::size_t now = done.fetch_add(1, std::memory_order_relaxed) + 1;
                       // The count covers all workers, but only worker 0 touches `told`, which
                       // therefore needs no lock. With 5000 replicates the step is 5, and a report
                       // may skip several steps when other workers were faster.
                       if (worker == 0 && run.progress && now >= told + step) {
                         told = now;
                         run.progress(now, count);
                       }
                     });
  if (cancelled()) return false;
  // The last replicate may end on another worker, so the full count is told here unless worker 0
  // has told it.
  if (run.progress && told < count) run.progress(count, count);
  return true;
}

}  // namespace drainedf
