#include "analysis/ranked_sample.h"

#include <gtest/gtest.h>

#include <random>

#include "analysis/ranking.h"

namespace drainedf {
namespace {

// The plain array: the first `count` values (0 past the end of `values`) in
// slots 1 to count of `size` slots, sorted by shelsort.
std::vector<float> Dense(const std::vector<float>& values, std::int64_t count, std::int64_t size) {
  std::vector<float> v = MakeSample(values, count);
  v.resize(static_cast<std::size_t>(size), 0.0f);
  shelsort(v, count);
  return v;
}

// The lookup's search on a plain array.
std::int64_t FirstSlotNotAbove(const std::vector<float>& v, float q, std::int64_t limit) {
  std::int64_t i = 1;
  while (i < limit && i < static_cast<std::int64_t>(v.size()) && v[static_cast<std::size_t>(i)] > q)
    ++i;
  return i;
}

TEST(RankedSample, ReadsAsThePlainSortedArray) {
  std::mt19937 random(17);
  const float pool[] = {3.0f, 1.5f, 1.5f, 0.25f, 0.0f, -0.0f, -0.5f, -2.0f, 1e30f, -1e-42f};
  for (int round = 0; round < 400; ++round) {
    std::vector<float> values(random() % 30);
    for (float& v : values) v = pool[random() % 10];
    const std::int64_t count = static_cast<std::int64_t>(random() % 40);  // records missing too
    const std::int64_t size = count + 2 + static_cast<std::int64_t>(random() % 2);
    const RankedSample ranked(values, count, size);
    const std::vector<float> dense = Dense(values, count, size);
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(ranked.Slots(), dense);
    EXPECT_EQ(ranked.Count(), count);
    EXPECT_EQ(ranked.Size(), size);
    for (std::int64_t i : {-3L, -1L, size, size + 5}) EXPECT_EQ(ranked[i], 0.0f) << i;

    for (float p : {0.0f, 0.1f, 0.5f, 0.7f, 1.0f, -0.2f, 1.5f})
      for (std::int64_t n : {count, count + 1, count / 2})
        EXPECT_EQ(QuantilePick(ranked, n, p), QuantilePick(dense, n, p)) << p << ' ' << n;
    for (float q : {-3.0f, -1.0f, -0.5f, -1e-43f, 0.0f, 0.25f, 1.5f, 2.0f, 1e31f})
      for (std::int64_t limit : {count + 1, count, size + 3, std::int64_t{1}, std::int64_t{0}})
        EXPECT_EQ(ranked.FirstSlotNotAbove(q, limit), FirstSlotNotAbove(dense, q, limit))
            << q << ' ' << limit;

    // One more value in the same array: the sample of count + 1 values.
    const float more = pool[random() % 10];
    std::vector<float> longer(values.begin(),
                              values.begin() + std::min<std::int64_t>(count, values.size()));
    longer.resize(static_cast<std::size_t>(count), 0.0f);
    longer.push_back(more);
    ASSERT_EQ(ranked.With(more).Slots(), Dense(longer, count + 1, size));
    EXPECT_EQ(ranked.With(more), RankedSample(longer, count + 1, size));

    // The positive values alone, as the flow days are ranked.
    std::vector<float> positive;
    for (std::int64_t i = 0; i < std::min<std::int64_t>(count, values.size()); ++i)
      if (values[static_cast<std::size_t>(i)] > 0.0f)
        positive.push_back(values[static_cast<std::size_t>(i)]);
    const auto p = static_cast<std::int64_t>(positive.size());
    EXPECT_EQ(ranked.PositiveCount(), p);
    EXPECT_EQ(ranked.Positives().Slots(), Dense(positive, p, p + 2));
  }
}

TEST(RankedSample, ZerosOfMissingRecordsSortBetweenPositiveAndNegativeValues) {
  // Three records for a billion slots: nothing is stored for the rest.
  const std::int64_t count = 1'000'000'000;
  const RankedSample ranked({-1.0f, 2.0f, 0.0f}, count, count + 2);
  EXPECT_EQ(ranked[1], 2.0f);
  EXPECT_EQ(ranked[2], 0.0f);
  EXPECT_EQ(ranked[count - 1], 0.0f);
  EXPECT_EQ(ranked[count], -1.0f);
  EXPECT_EQ(ranked[count + 1], 0.0f);
  EXPECT_EQ(ranked.FirstSlotNotAbove(-0.5f, count + 2), count);
  EXPECT_EQ(ranked.FirstSlotNotAbove(-2.0f, count + 2), count + 2);  // the last slot
  EXPECT_EQ(ranked.FirstSlotNotAbove(-2.0f, count), count);
  EXPECT_EQ(QuantilePick(ranked, count, 1.0f), -0.5f);  // slots count and count + 1
  EXPECT_EQ(ranked.Positives().Slots(), (std::vector<float>{0, 2, 0}));
}

TEST(RankedSample, CopiesCompareEqualSlotBySlot) {
  const RankedSample a({1, 2, 0, -1}, 6, 8);
  const RankedSample b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(RankedSample({0.0f, 1.0f}, 3, 5), RankedSample({-0.0f, 1.0f}, 3, 5));  // +0 and -0
  EXPECT_FALSE(a == RankedSample({1, 2, 0, -1}, 6, 9));
  EXPECT_FALSE(a == RankedSample({1, 2, 0, -2}, 6, 8));
  EXPECT_FALSE(a == RankedSample({1, 2, 0, -1}, 5, 8));
  EXPECT_EQ(RankedSample().Slots(), std::vector<float>{});
}

TEST(RankedSample, TheSameOnAnyNumberOfThreads) {
  // Long enough for the blocks of several threads and their sorts: every
  // slot and the counts of each kind of value are the same.
  std::mt19937 random(11);
  const float pool[] = {0.0f, -0.0f, 0.0f, 1.5f, -2.0f, 0.125f, 3e38f, -1e-40f};
  std::vector<float> values(1'300'000);
  for (float& v : values)
    v = random() % 4 ? pool[random() % 8] : static_cast<float>(random() % 5000) / 16.0f;
  const auto count = static_cast<std::int64_t>(values.size()) - 7;  // some values left out
  const RankedSample one(values, count, count + 5, 1);
  for (unsigned threads : {2u, 5u, 0u}) {
    const RankedSample shared(values, count, count + 5, threads);
    EXPECT_EQ(shared, one) << threads;
    EXPECT_EQ(shared.PositiveCount(), one.PositiveCount());
    EXPECT_EQ(shared.Slots(), one.Slots());
  }
}

}  // namespace
}  // namespace drainedf
