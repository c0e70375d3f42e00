#include "analysis/monthly.h"

#include <gtest/gtest.h>

#include "analysis/exact.h"
#include "analysis/month.h"
#include "analysis/ranking.h"

namespace drainedf {
namespace {

// A date in the middle of month m (1 to 12) of a common year.
float MidMonth(int m, int year = 1990) {
  return RoundToSingle(year + (kMonthEnd[m - 1] + 15) / 365.0);
}

float Percent(double v) { return RoundToSingle(v / 100.0); }

struct Records {
  std::vector<float> dates, flows;
  void Add(float date, float flow) {
    dates.push_back(date);
    flows.push_back(flow);
  }
  std::int64_t Ik() const { return static_cast<std::int64_t>(dates.size()) + 1; }
};

TEST(MonthlyDesignFlows, MonthsWithoutRecordsOrFlowGiveZero) {
  Records r;
  for (int d = 0; d < 10; ++d) r.Add(MidMonth(1), 0.0f);  // January dry
  for (int d = 0; d < 10; ++d) r.Add(MidMonth(2), 0.5f);  // February wet
  const auto flows = MonthlyDesignFlows(r.dates, r.flows, r.Ik(), Percent(10));
  EXPECT_EQ(flows[0], 0.0f);
  EXPECT_EQ(flows[1], 0.5f);  // position 1, whole: mean of two 0.5
  for (int m = 2; m < 12; ++m) EXPECT_EQ(flows[m], 0.0f) << m;
}

TEST(MonthlyDesignFlows, PicksAtTheSinglePrecisionPositionOfTheMonthsCount) {
  const struct {
    const char* name;
    int count;
    double percent;
    std::int64_t slot;  // 0: the mean of slots whole and whole + 1
    std::int64_t whole;
  } cases[] = {
      {"310 records at 10 %: whole position 31", 310, 10, 0, 31},
      {"279 records at 10 %: position 27.9, slot 28", 279, 10, 28, 0},
      {"100 records at 1 %: below 1, slot 1", 100, 1, 1, 0},
      {"100 records at 100 %: whole position 100", 100, 100, 0, 100},
  };
  for (const auto& c : cases) {
    Records r;
    for (int i = 0; i < c.count; ++i) r.Add(MidMonth(1), static_cast<float>(i % 97) + 0.5f);
    std::vector<float> sample = MakeSample(r.flows, c.count);
    shelsort(sample, c.count);
    const float expected =
        c.slot ? sample[c.slot]
               : RoundToSingle((static_cast<double>(sample[c.whole]) + sample[c.whole + 1]) / 2);
    r.Add(MidMonth(1), 1000.0f);  // the last record: never read
    const auto flows = MonthlyDesignFlows(r.dates, r.flows, r.Ik() - 1, Percent(c.percent));
    EXPECT_EQ(flows[0], expected) << c.name;
  }
}

TEST(MonthlyDesignFlows, NeverReadsTheLastRecordAndFloorsAtZero) {
  Records r;
  r.Add(MidMonth(7), -2.0f);
  r.Add(MidMonth(7), -1.0f);
  r.Add(MidMonth(8), 9.0f);  // the last record of Ik = 3
  const auto flows = MonthlyDesignFlows(r.dates, r.flows, 3, Percent(10));
  EXPECT_EQ(flows[6], 0.0f);  // a negative pick shows as 0
  EXPECT_EQ(flows[7], 0.0f);
}

TEST(MonthlyDesignFlows, AgreesWithOnePassPerMonth) {
  // Flows from -1 to 3.9, and a record of days mostly without flow (zeros
  // of both signs) where the picks also fall among the zeros and below them.
  for (const bool dry : {false, true}) {
    Records r;
    unsigned seed = 5;
    for (int day = 0; day < 3 * 365; ++day) {
      seed = seed * 1103515245u + 12345u;
      const unsigned draw = (seed >> 16) % 50;
      float flow = static_cast<float>(draw) / 10.0f - 1.0f;
      if (dry) flow = draw < 30 ? (draw % 2 ? -0.0f : 0.0f) : static_cast<float>(draw) - 40.0f;
      r.Add(RoundToSingle(1990 + day / 365 + (day % 365 + 0.75) / 365.0), flow);
    }
    for (const double percent : {0.0, 10.0, 30.0, 50.0, 75.0, 90.0, 100.0}) {
      const float p = Percent(percent);
      const auto flows = MonthlyDesignFlows(r.dates, r.flows, r.Ik() - 5, p);
      for (int m = 1; m <= 12; ++m) {
        std::vector<float> sample(1, 0.0f);
        for (std::int64_t i = 0; i < r.Ik() - 6; ++i)
          if (FindMonth(r.dates[i]) == m) sample.push_back(r.flows[i]);
        const auto count = static_cast<std::int64_t>(sample.size()) - 1;
        sample.push_back(0.0f);
        shelsort(sample, count);
        EXPECT_EQ(flows[m - 1], std::max(0.0f, QuantilePick(sample, count, p)))
            << dry << ' ' << percent << ' ' << m;
      }
    }
  }
}

}  // namespace
}  // namespace drainedf
