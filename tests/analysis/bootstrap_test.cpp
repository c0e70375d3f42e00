/*
 * Checks the resampling of a record by whole years, from the random numbers up to the interval
 * bounds. Block numbers drawn for a seed and a replicate pick the year blocks that BuildReplicate
 * copies out of a snapshot, and IntervalOf takes its bounds by rank from a list of values.
 * RunReplicates is tested apart from these, with small jobs that show thread independence,
 * progress and cancelling. Records makes small snapshots whose flows are the record indices, so an
 * expected flow tells which record was copied.
 */
#include "analysis/bootstrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <random>
#include <thread>

#include "analysis/calendar.h"
#include "analysis/month.h"
#include "analysis/monthly.h"
#include "analysis/splitmix64.h"

namespace drainedf {
namespace {

TEST(SplitMix64, GivesThePublishedOutputs) {
  const struct {
    std::uint64_t seed;
    std::uint64_t outputs[5];
  } cases[] = {
      {0,
       {0xE220A8397B1DCDAFu, 0x6E789E6AA1B965F4u, 0x06C45D188009454Fu, 0xF88BB8A8724C81ECu,
        0x1B39896A51A8749Bu}},
      {1234567,
       {6457827717110365317u, 3203168211198807973u, 9817491932198370423u, 4593380528125082431u,
        16408922859458223821u}},
      // The state wraps at 2^64.
      {0xFFFFFFFFFFFFFFFFu,
       {0xE4D971771B652C20u, 0xE99FF867DBF682C9u, 0x382FF84CB27281E9u, 0x6D1DB36CCBA982D2u,
        0xB4A0472E578069AEu}},
  };
  for (const auto& c : cases) {
    SplitMix64 g(c.seed);
    // Next moves the state on, so one generator must give the five outputs in this order.
    for (const std::uint64_t expected : c.outputs) EXPECT_EQ(g.Next(), expected) << c.seed;
  }
}

// Below(n) is the high 64 bits of the 128-bit product of the output and n, which lies in 0 to n -
// 1. For n = 2^64 - 1 the product is x * 2^64 - x, so its high half is x - 1: the last digits go
// from AF to AE.
TEST(SplitMix64, BelowTakesTheHighHalfOfTheProduct) {
  // The first output from state 0 is 0xE220A8397B1DCDAF.
  const struct {
    std::uint64_t n;
    std::uint64_t expected;
  } cases[] = {
      {1, 0},
      {3, 2},                                 // 0.883... of 3
      {std::uint64_t{1} << 32, 0xE220A839u},  // its high 32 bits
      {0xFFFFFFFFFFFFFFFFu, 0xE220A8397B1DCDAEu},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitMix64(0).Below(c.n), c.expected) << c.n;
}

TEST(DrawBlocks, StartsFromTheSeedTimesTwoToThe32PlusTheReplicate) {
  // Seed 1, replicates 0 to 4, three blocks; the largest seed wraps: its
  // replicate 5 starts from 0xFFFFFFFF00000005.
  const struct {
    std::uint64_t seed, replicate;
    std::vector<std::uint32_t> draws;
  } cases[] = {
      {1, 0, {2, 0, 2}}, {1, 1, {0, 0, 2}}, {1, 2, {2, 2, 1}},
      {1, 3, {1, 2, 0}}, {1, 4, {1, 1, 0}}, {4294967295, 5, {1, 2, 2}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DrawBlocks(c.seed, c.replicate, 3), c.draws) << c.seed << " " << c.replicate;
  std::vector<std::uint32_t> reused(7, 9);
  // The buffer goes in with seven nines, so a length or a value left over from earlier use would
  // show.
  DrawBlocks(1, 0, 3, reused);
  EXPECT_EQ(reused, (std::vector<std::uint32_t>{2, 0, 2}));
}

PlotSnapshot Records(const std::vector<float>& dates) {
  PlotSnapshot s;
  s.dates = dates;
  for (std::size_t i = 0; i < dates.size(); ++i) s.flows.push_back(static_cast<float>(i));
  s.entryCount = static_cast<std::int32_t>(dates.size());
  return s;
}

TEST(YearBlocks, HoldEachYearsRecordsInFileOrder) {
  // Years out of order: 1991, 1990, 1991, 1991, 1992, 1990.
  const PlotSnapshot file = Records({1991.2f, 1990.5f, 1991.3f, 1991.4f, 1992.1f, 1990.9f});
  const YearBlocks blocks(file, 1);
  ASSERT_EQ(blocks.Count(), 3u);
  EXPECT_EQ(blocks.Years(), (std::vector<std::int32_t>{1990, 1991, 1992}));
  const auto runs = [&](std::size_t b) {
    const auto r = blocks.RunsOf(b);
    return std::vector<RecordRun>(r.begin(), r.end());
  };
  // A run is a half-open range of record indices, and neighbouring records of one year share a
  // run. 1991 holds records 0, 2 and 3: the runs are 0 to 1 and 2 to 4.
  EXPECT_EQ(runs(0), (std::vector<RecordRun>{{1, 2}, {5, 6}}));
  EXPECT_EQ(runs(1), (std::vector<RecordRun>{{0, 1}, {2, 4}}));
  EXPECT_EQ(runs(2), (std::vector<RecordRun>{{4, 5}}));
  EXPECT_EQ(blocks.RecordsOf(0), 2);
  EXPECT_EQ(blocks.RecordsOf(1), 3);
  EXPECT_EQ(blocks.RecordsOf(2), 1);
}

TEST(YearBlocks, FollowTheWaterYearAndTheCalendarOfDatedRecords) {
  // Mid-September and mid-October of 1990 and 1991 (d = 258 and 288).
  const PlotSnapshot file = Records({1990.707f, 1990.789f, 1991.707f, 1991.789f});
  EXPECT_EQ(YearBlocks(file, 1).Years(), (std::vector<std::int32_t>{1990, 1991}));
  // A water year from October: October 1990 belongs to 1991.
  const YearBlocks water(file, 10);
  // September 1990 stays in 1990, October 1990 and September 1991 make 1991, and October 1991
  // opens 1992. Block 1 therefore holds two records.
  EXPECT_EQ(water.Years(), (std::vector<std::int32_t>{1990, 1991, 1992}));
  EXPECT_EQ(water.RecordsOf(1), 2);

  // Dated records: their calendar days decide, whatever their dates say.
  PlotSnapshot dated = Records({2000.0f, 2000.0f, 2000.0f});
  dated.days = {DayOfCivil({1999, 12, 31}), DayOfCivil({2000, 1, 1}), DayOfCivil({2000, 10, 1})};
  EXPECT_EQ(YearBlocks(dated, 1).Years(), (std::vector<std::int32_t>{1999, 2000}));
  // December 1999 and January 2000 make the water year 2000.
  const YearBlocks waterDated(dated, 10);
  // 1 October 2000 opens the water year 2001, which leaves the two earlier days in block 0.
  EXPECT_EQ(waterDated.Years(), (std::vector<std::int32_t>{2000, 2001}));
  EXPECT_EQ(waterDated.RecordsOf(0), 2);
}

TEST(BuildReplicate, HoldsTheDrawnBlocksRecordsInDrawOrder) {
  PlotSnapshot file = Records({1991.2f, 1990.5f, 1991.3f, 1992.1f, 1990.9f});
  file.identity = FileIdentity{1, 2, 3, 4, 5};
  const YearBlocks blocks(file, 1);
  // Block 0 is drawn twice and must be copied twice: 1 + 2 + 2 + 2 records make the 7 expected
  // below.
  const std::vector<std::uint32_t> draws = {2, 0, 1, 0};
  PlotSnapshot replicate;
  ASSERT_TRUE(BuildReplicate(file, blocks, draws, replicate));
  // 1992: record 3; 1990: records 1 and 4; 1991: records 0 and 2.
  EXPECT_EQ(replicate.dates,
            (std::vector<float>{1992.1f, 1990.5f, 1990.9f, 1991.2f, 1991.3f, 1990.5f, 1990.9f}));
  EXPECT_EQ(replicate.flows, (std::vector<float>{3, 1, 4, 0, 2, 1, 4}));
  EXPECT_TRUE(replicate.days.empty());
  EXPECT_EQ(replicate.entryCount, 7);
  // The years come from the two ends of the draw order, not from the smallest and largest year, so
  // the first may exceed the last.
  EXPECT_EQ(replicate.firstYear, 1992);
  EXPECT_EQ(replicate.lastYear, 1990);
  // A replicate does not stand for the file it was drawn from, so the file's identity must not
  // come along.
  EXPECT_FALSE(replicate.identity);

  // Dated records keep their days.
  file.days = {10, 11, 12, 13, 14};
  ASSERT_TRUE(BuildReplicate(file, blocks, draws, replicate));
  EXPECT_EQ(replicate.days, (std::vector<std::int32_t>{13, 11, 14, 10, 12, 11, 14}));

  // The buffers are used again: a shorter replicate holds only its records.
  file.days.clear();
  // The replicate still holds seven records with days from the call before: the lengths must
  // shrink and the days must go.
  ASSERT_TRUE(BuildReplicate(file, blocks, std::vector<std::uint32_t>{2}, replicate));
  EXPECT_EQ(replicate.dates, (std::vector<float>{1992.1f}));
  EXPECT_EQ(replicate.flows, (std::vector<float>{3}));
  EXPECT_TRUE(replicate.days.empty());
  EXPECT_EQ(replicate.entryCount, 1);
}

TEST(FoundMonths, AreTheMonthsOfTheRecordsWhereverTheyGo) {
  PlotSnapshot file;
  for (int d = 0; d < 800; ++d) {
    // 800 days at 365 to the year reach into a third year, so each month occurs at least twice.
    file.dates.push_back(RoundToSingle(1990 + d / 365.0));
    file.flows.push_back(static_cast<float>(d % 37) / 10.0f);
  }
  file.entryCount = 800;
  PlotSnapshot found = file;
  FindMonthsOnce(found);
  ASSERT_TRUE(HasMonthsFoundWith(found, kMonthEnd));
  for (std::size_t i = 0; i < 800; ++i)
    ASSERT_EQ(MonthOfRecord(found, i), FindMonth(file.dates[i])) << i;
  // Months found beforehand only save work: the design flows must equal those of the plain file,
  // which has none stored.
  EXPECT_EQ(MonthlyDesignFlows(found, 800, 0.1f), MonthlyDesignFlows(file, 800, 0.1f));

  // Other month ends find the months afresh.
  MonthEndTable shifted = kMonthEnd;
  shifted[1] = 40;
  EXPECT_FALSE(HasMonthsFoundWith(found, shifted));
  // Record 35 lies 35 days into 1990, which is February by the usual month ends. With January's
  // end moved to 40 it falls in January, so the stored month must not be used here.
  EXPECT_EQ(MonthOfRecord(found, 35, shifted), 1);
  EXPECT_EQ(MonthOfRecord(found, 35), 2);

  // Records kept and replicates built keep their months in step.
  const auto even = [](std::size_t i) { return i % 2 == 0; };
  PlotSnapshot kept = found;
  // Months lie in a vector parallel to the dates. If KeepRecords thinned only the dates, record i
  // would answer with the month of another record.
  KeepRecords(kept, even);
  PlotSnapshot keptPlain = file;
  KeepRecords(keptPlain, even);
  ASSERT_EQ(kept.months.size(), kept.dates.size());
  for (std::size_t i = 0; i < kept.dates.size(); ++i)
    ASSERT_EQ(MonthOfRecord(kept, i), MonthOfRecord(keptPlain, i)) << i;
  const YearBlocks blocks(found, 1);
  PlotSnapshot replicate;
  ASSERT_TRUE(BuildReplicate(found, blocks, std::vector<std::uint32_t>{2, 0, 1, 0}, replicate));
  ASSERT_EQ(replicate.months.size(), replicate.dates.size());
  // Reads the months vector itself, not MonthOfRecord, so that it tests the copied months and not
  // a fresh search.
  for (std::size_t i = 0; i < replicate.dates.size(); ++i)
    ASSERT_EQ(replicate.months[i], FindMonth(replicate.dates[i])) << i;
}

// The lower rank is R * (100 - confidence) / 200 rounded down, and the upper one mirrors it from
// the top. For 101 values at 90 % that is 5.05, so rank 5, and 101 - 1 - 5 = 95.
TEST(IntervalRule, TakesRankKAndRMinus1MinusKAtTheEdges) {
  const struct {
    std::size_t R;
    double confidence;
    std::size_t k;
  } cases[] = {
      {100, 50, 25},                                      // 100 * 50 / 200
      {100, 99.9, 0},                                     // 0.05: the smallest and the largest
      {100, 90, 5},        {1000, 90, 50}, {101, 90, 5},  // 5.05
      {100000, 99.9, 49},  // 100 - 99.9 is 0.0999999999999943 in double: 49.99...
      {100000, 50, 25000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LowerRank(c.R, c.confidence), c.k) << c.R << " " << c.confidence;
    // The values 0 to R - 1 in any order: the bounds are their ranks.
    std::vector<double> values(c.R);
    std::iota(values.begin(), values.end(), 0.0);
    // The shuffle shows that IntervalOf does not need sorted input; the fixed seed gives the same
    // order at each run.
    std::shuffle(values.begin(), values.end(), std::mt19937(7));
    const Interval bounds = IntervalOf(values, c.confidence);
    EXPECT_EQ(bounds.lower, static_cast<double>(c.k));
    EXPECT_EQ(bounds.upper, static_cast<double>(c.R - 1 - c.k));
  }
}

TEST(IntervalRule, CountsEqualValuesByTheirRanks) {
  // Five 1s, ten 2s, then 3s: rank 5 is the first 2, rank 94 a 3.
  std::vector<double> values(100, 3.0);
  // The second fill overwrites the first five of these fifteen, which leaves five 1s, ten 2s and
  // 85 3s; the reversal then puts them in descending order.
  std::fill(values.begin(), values.begin() + 15, 2.0);
  std::fill(values.begin(), values.begin() + 5, 1.0);
  std::reverse(values.begin(), values.end());
  EXPECT_EQ(IntervalOf(values, 90), (Interval{2.0, 3.0}));
  // At 99.9 % the rank is 0.05 rounded down, so the bounds are the smallest and the largest value.
  EXPECT_EQ(IntervalOf(values, 99.9), (Interval{1.0, 3.0}));
}

TEST(RunReplicates, GivesTheSameResultsOnAnyNumberOfThreadsAndTellsItsProgress) {
  const std::size_t count = 2000;
  const auto run = [&](unsigned threads) {
    std::vector<std::uint64_t> out(count);
    std::vector<std::size_t> told;
    const std::thread::id caller = std::this_thread::get_id();
    ReplicateRun how;
    how.threads = threads;
    how.progress = [&](std::size_t done, std::size_t total) {
      // Progress must arrive on the calling thread, which is also why told needs no lock.
      EXPECT_EQ(std::this_thread::get_id(), caller);
      EXPECT_EQ(total, count);
      told.push_back(done);
    };
    EXPECT_TRUE(RunReplicates(count, how, [&](std::size_t r, unsigned worker) {
      EXPECT_LT(worker, ReplicateWorkers(count, threads));
      // The result depends on the replicate's number alone, not on the worker, and each replicate
      // writes only its own element. That lets the threads share out without a lock and makes the
      // runs comparable.
      out[r] = SplitMix64(r).Next();
    }));
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    // Progress is rationed: 2000 replicates may give at most 1001 calls, and the last must tell
    // the full count.
    EXPECT_LE(told.size(), 1001u);
    EXPECT_EQ(told.back(), count);
    return out;
  };
  EXPECT_EQ(run(1), run(15));
}

TEST(RunReplicates, BeginsNoReplicateOnceCancelled) {
  std::atomic<bool> cancel{false};
  ReplicateRun how;
  how.threads = 1;
  how.cancel = &cancel;
  std::vector<std::size_t> ran;
  EXPECT_FALSE(RunReplicates(100, how, [&](std::size_t r, unsigned) {
    ran.push_back(r);
    if (r == 10) cancel = true;
  }));
  // Replicate 10 sets the flag while it runs and still finishes; 11 is not begun. Replicates 0 to
  // 10 make eleven.
  EXPECT_EQ(ran.size(), 11u);

  // On many threads it stops as well, and says so.
  cancel = false;
  how.threads = 15;
  std::atomic<std::size_t> started{0};
  EXPECT_FALSE(RunReplicates(100000, how, [&](std::size_t, unsigned) {
    // The atomic increment gives the value 50 to exactly one replicate, whichever thread runs it.
    if (++started == 50) cancel = true;
  }));
  // How many replicates start after the flag is set depends on timing, so the test asks only that
  // some were left out.
  EXPECT_LT(started.load(), 100000u);
}

}  // namespace
}  // namespace drainedf
