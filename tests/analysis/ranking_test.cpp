/*
 * Checks the descending sort and the quantile pick that reads its result, on arrays whose values
 * sit in slots 1 to n with a spare slot at each end. The Shell sort is held against hand-written
 * results, a slow reference and std::sort. The threaded sort is held against its own one-thread
 * result. The last test joins the two halves: picking from unsorted values must equal sorting a
 * sample first and then picking.
 */
#include "analysis/ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "reference_shell_sort.h"

namespace drainedf {
namespace {

// A sample array: slot 0, the values, then one slot past them, as given.
std::vector<float> Slots(std::vector<float> values, float before = 0.0f, float after = 0.0f) {
  // Inserting at the front moves the values up one, so {3, 1, 2} becomes five slots with 3 in slot
  // 1.
  values.insert(values.begin(), before);
  values.push_back(after);
  return values;
}

TEST(Shelsort, SortsSlotsOneToNLargestFirstAndNothingElse) {
  const struct {
    std::vector<float> in, out;
  } cases[] = {
      {{3, 1, 2}, {3, 2, 1}},
      {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}},
      {{1, 2}, {2, 1}},
      {{2, 2, -1, 0, 7}, {7, 2, 2, 0, -1}},
      {{5}, {5}},
  };
  for (const auto& c : cases) {
    std::vector<float> v = Slots(c.in, 99.0f, -99.0f);
    shelsort(v, static_cast<std::int64_t>(c.in.size()));
    EXPECT_EQ(v, Slots(c.out, 99.0f, -99.0f));
  }
}

TEST(Shelsort, LeavesTheArrayForNOfOneOrLess) {
  // Slots 1 to 3 hold 1, 2, 3, which is not largest first, so a sort that ran in spite of n would
  // change them.
  for (std::int64_t n : {1, 0, -1, -5}) {
    std::vector<float> v = {9, 1, 2, 3};
    shelsort(v, n);
    EXPECT_EQ(v, (std::vector<float>{9, 1, 2, 3})) << n;
  }
}

TEST(Shelsort, AgreesWithTheStepByStepShellSort) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    // n runs from 0 to 399, so empty and one-value samples come up too. The fixed seed gives the
    // same rounds on each run.
    const std::int64_t n = random() % 400;
    std::vector<float> v(static_cast<std::size_t>(n) + 2, 0.0f);
    v[0] = 42.0f;
    v[static_cast<std::size_t>(n) + 1] = -42.0f;
    // The draws give only seven values, -0.5 to 1 in steps of 0.25, so longer samples are full of
    // ties.
    for (std::int64_t i = 1; i <= n; ++i)
      v[i] =
          static_cast<float>(static_cast<int>(random() % 7) - 2) * 0.25f;  // ties, zeros, negatives
    // Copied before either sort runs, so that both start from the same order.
    std::vector<float> expected = v;
    reference::ShellSortLargestFirst(expected, n);
    shelsort(v, n);
    ASSERT_EQ(v, expected) << "n = " << n;
  }
}

TEST(Shelsort, LongSamplesSortAsTheShortOnes) {
  std::mt19937 random(3);
  for (std::int64_t n : {2047, 2048, 5000, 100000}) {
    std::vector<float> v(static_cast<std::size_t>(n) + 2, 0.0f);
    v[0] = 7.0f;
    v[static_cast<std::size_t>(n) + 1] = -7.0f;
    std::uniform_real_distribution<float> flow(-1.0f, 4.0f);
    for (std::int64_t i = 1; i <= n; ++i) {
      const unsigned pick = random() % 10;
      // About half of the draws are extremes: both zeros, magnitudes near the end of the single
      // range and a subnormal, 1e-42.
      v[i] = pick == 0   ? 0.0f
             : pick == 1 ? -0.0f
             : pick == 2 ? 1e30f
             : pick == 3 ? -3e38f
             : pick == 4 ? 1e-42f
                         : flow(random);
    }
    std::vector<float> expected = v;
    // The range starts at slot 1 and stops after slot n, which leaves the two end slots as they
    // were.
    std::sort(expected.begin() + 1, expected.begin() + 1 + n, std::greater<float>());
    shelsort(v, n);
    ASSERT_EQ(v, expected) << n;  // +0 and -0 compare equal
  }
}

// A position n * p that is whole gives the mean of that slot and the next; otherwise the next slot
// up is taken. For 4, 3, 2, 1 and p = 0.5 the position is 2, and slots 2 and 3 give (3 + 2) / 2 =
// 2.5. For five values it is 2.5, which gives slot 3.
TEST(QuantilePick, TakesTheSlotOrTheMeanByTheSinglePrecisionPosition) {
  std::vector<float> big(3652, 0.0f);
  // Each slot holds a different value, 4000 - i, so the result tells which slots were read: 3635
  // can only be slot 365.
  for (std::size_t i = 1; i <= 3650; ++i) big[i] = static_cast<float>(4000 - i);
  std::vector<float> ten = Slots({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  std::vector<float> hundred(102, 0.0f);
  for (std::size_t i = 1; i <= 100; ++i) hundred[i] = static_cast<float>(200 - i);

  const struct {
    const char* name;
    const std::vector<float>* v;
    std::int64_t n;
    float p;
    float expected;
  } cases[] = {
      {"whole position takes the mean", nullptr, 4, 0.5f, 2.5f},
      {"between slots takes the next", nullptr, 5, 0.5f, 3.0f},
      {"n = 0 reads slots 0 and 1", nullptr, 0, 0.5f, 0.0f},
      {"p = 0 halves slot 1", &ten, 10, 0.0f, 5.0f},
      {"p = 1 halves slot n", &ten, 10, 1.0f, 0.5f},
      // 0.1f * 3650 = 365.0000054..., x = 365 = k: mean of 365 and 366.
      {"10 % of 3650", &big, 3650, 0.1f, (3635.0f + 3634.0f) / 2},
      // 0.7f * 10 = 6.99999988..., x = 7 but k = 6: slot 7.
      {"70 % of 10", &ten, 10, 0.7f, 4.0f},
      // 0.3f * 100 = 30.0000012..., x = 30.000002, k = 30: slot 31.
      {"30 % of 100", &hundred, 100, 0.3f, 169.0f},
      // 0.01f * 100 = 0.99999998..., x = 1, k = 0: slot 1.
      {"1 % of 100", &hundred, 100, 0.01f, 199.0f},
  };
  for (const auto& c : cases) {
    // Rows with n of 4, 5 or 0 get their sample here, whatever their v. A row with another n must
    // set v, because it is dereferenced.
    std::vector<float> v = c.n == 4   ? Slots({4, 3, 2, 1})
                           : c.n == 5 ? Slots({5, 4, 3, 2, 1})
                           : c.n == 0 ? Slots({})
                                      : *c.v;
    EXPECT_EQ(QuantilePick(v, c.n, c.p), c.expected) << c.name;
  }
}

TEST(QuantilePick, ReadsPositionsOutsideTheArrayAsZero) {
  const std::vector<float> v = Slots({4, 3, 2, 1});
  // The array has slots 0 to 5, while position 4 * 2 = 8 asks for slots 8 and 9. With p of 1e30
  // the position is even beyond a 64-bit integer.
  EXPECT_EQ(QuantilePick(v, 4, 2.0f), 0.0f);
  EXPECT_EQ(QuantilePick(v, 4, 1.9f), 0.0f);
  EXPECT_EQ(QuantilePick(v, 4, -0.3f), 0.0f);
  EXPECT_EQ(QuantilePick(v, 4, 1e30f), 0.0f);
  EXPECT_EQ(QuantilePick(v, 4, -1e30f), 0.0f);
}

// The result has n + 2 slots whatever the number of values: surplus values are dropped, missing
// ones are 0.
TEST(MakeSample, ClearsSlotZeroAndThePastSlots) {
  EXPECT_EQ(MakeSample({1, 2, 3}, 3), (std::vector<float>{0, 1, 2, 3, 0}));
  EXPECT_EQ(MakeSample({1, 2, 3}, 2), (std::vector<float>{0, 1, 2, 0}));
  EXPECT_EQ(MakeSample({1}, 3), (std::vector<float>{0, 1, 0, 0, 0}));
  EXPECT_EQ(MakeSample({1}, 0), (std::vector<float>{0, 0}));
}

}  // namespace
}  // namespace drainedf

namespace drainedf {
namespace {

// Samples with ties, both zeros and negative values, long enough for the
// threads.
std::vector<float> TiedValues(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  // Three of the 11 entries are zeros, one of them negative. The index below is drawn modulo 11,
  // so it must change with the length of the pool.
  const float pool[] = {0.0f, -0.0f, 0.0f, 1.5f, 2.25f, -1.0f, 0.125f, 7.0f, 1e-40f, -3e38f, 3e38f};
  std::vector<float> v(n);
  for (float& x : v)
    x = random() % 3 ? pool[random() % 11] : static_cast<float>(random() % 100000) / 64.0f;
  return v;
}

TEST(SortLargestFirst, TheSameOnAnyNumberOfThreads) {
  for (std::size_t n : {std::size_t{3000}, std::size_t{70000}, std::size_t{300001}}) {
    const std::vector<float> values = TiedValues(n, static_cast<unsigned>(n));
    std::vector<float> one = values;
    SortLargestFirst(one.data(), n, 1);
    // This check takes +0 and -0 as equal, so it says nothing of their order; the byte comparison
    // below does.
    ASSERT_TRUE(std::is_sorted(one.begin(), one.end(), std::greater<float>()));
    for (unsigned threads : {2u, 3u, 8u}) {
      std::vector<float> shared = values;
      SortLargestFirst(shared.data(), n, threads);
      // Bit for bit: the zeros in the same order too.
      ASSERT_EQ(0, std::memcmp(shared.data(), one.data(), n * sizeof(float)))
          << n << ' ' << threads;
    }
  }
}

TEST(QuantilePick, SelectingGivesThePickOfTheSortedSample) {
  for (std::size_t n : {0, 1, 2, 3, 10, 101, 5000}) {
    const std::vector<float> values = TiedValues(n, 7 + static_cast<unsigned>(n));
    std::vector<float> sorted = MakeSample(values, static_cast<std::int64_t>(n));
    shelsort(sorted, static_cast<std::int64_t>(n));
    const auto count = static_cast<std::int64_t>(n);
    // The position is worked out from `at`, not from the number of values, so the two may differ.
    // With p of 1 and `at` of count + 1 it lies past the last value.
    for (float p : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f, -0.5f, 1.5f, 1e30f})
      for (std::int64_t at : {count, count + 1, count / 2}) {
        // A fresh copy for each pick, so that no earlier pick can have changed the order it starts
        // from.
        std::vector<float> unsorted = values;
        EXPECT_EQ(QuantilePickSelecting(unsorted.data(), count, at, p), QuantilePick(sorted, at, p))
            << n << ' ' << p << ' ' << at;
        // Held as the values that are not 0 and the number of zeros.
        std::vector<float> nonZero;
        std::int64_t positives = 0, zeros = 0;
        for (const float v : values) {
          // True for -0 as well, so both zeros are counted and neither is stored.
          if (v == 0.0f) {
            ++zeros;
          } else {
            nonZero.push_back(v);
            positives += v > 0.0f;
          }
        }
        // The counts are positives, zeros, negatives: 1.5, 0, -1, -0 gives the values 1.5, -1 and
        // the counts 1, 2, 1. The values stay in their drawn order, and the run points into
        // nonZero, which must outlive it.
        const NonZeroRun run{nonZero.data(), positives, zeros,
                             static_cast<std::int64_t>(nonZero.size()) - positives};
        EXPECT_EQ(QuantilePickSelecting(run, at, p), QuantilePick(sorted, at, p))
            << n << ' ' << p << ' ' << at;
      }
  }
}

}  // namespace
}  // namespace drainedf
