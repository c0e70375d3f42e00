#include "analysis/agreement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/calendar.h"
#include "analysis/exact.h"

namespace drainedf {
namespace {

std::int32_t Day(std::int32_t y, int m, int d) { return DayOfCivil({y, m, d}); }

// A plot file's records: dates year + (day of the year - offset) / D, D as
// the plot file counts the days of a year (366 in every fourth).
PlotSnapshot PlotRecords(std::int32_t year, int firstDay, const std::vector<float>& flows,
                         double offset) {
  PlotSnapshot s;
  const int D = year % 4 == 0 ? 366 : 365;
  for (std::size_t i = 0; i < flows.size(); ++i) {
    s.dates.push_back(RoundToSingle(year + (firstDay + static_cast<int>(i) - offset) / D));
    s.flows.push_back(flows[i]);
  }
  s.entryCount = static_cast<std::int32_t>(flows.size());
  return s;
}

PlotSnapshot DatedRecords(const std::vector<std::int32_t>& days, const std::vector<float>& flows) {
  PlotSnapshot s;
  s.days = days;
  s.flows = flows;
  for (std::int32_t d : days) s.dates.push_back(static_cast<float>(CivilOfDay(d).year));
  s.entryCount = static_cast<std::int32_t>(days.size());
  return s;
}

TEST(CalendarDays, APlotRecordsDayByTheFormOfItsDates) {
  // (day - 0.25) / D: day number d is the calendar day.
  EXPECT_EQ(CalendarDaysOf(PlotRecords(2019, 1, {0, 0, 0}, 0.25)),
            (std::vector<std::int32_t>{Day(2019, 1, 1), Day(2019, 1, 2), Day(2019, 1, 3)}));
  // (day - 1) / D: the year's first record has d = 0, so day d is d + 1.
  EXPECT_EQ(CalendarDaysOf(PlotRecords(2019, 1, {0, 0, 0}, 1.0)),
            (std::vector<std::int32_t>{Day(2019, 1, 1), Day(2019, 1, 2), Day(2019, 1, 3)}));
  // A year begun on its 60th day in the (day - 1) form: d = 59 first, so the
  // days are not shifted and fall a day early (the rule's one blind spot).
  EXPECT_EQ(CalendarDaysOf(PlotRecords(2019, 60, {0}, 1.0)),
            (std::vector<std::int32_t>{Day(2019, 2, 28)}));
  // Across a year's end, each year by its own first record.
  PlotSnapshot across = PlotRecords(2019, 1, std::vector<float>(365, 0.0f), 1.0);
  const PlotSnapshot next = PlotRecords(2020, 1, {0}, 1.0);
  across.dates.push_back(next.dates[0]);
  across.flows.push_back(0);
  const auto acrossDays = CalendarDaysOf(across);
  EXPECT_EQ(acrossDays[364], Day(2019, 12, 31));
  EXPECT_EQ(acrossDays[365], Day(2020, 1, 1));
  // No calendar day: day 366 of a common year, a year beyond 9999.
  PlotSnapshot none;
  none.dates = {RoundToSingle(2100 + 365.75 / 366), 12000.5f, 2019.5f};
  none.flows = {0, 0, 0};
  const auto days = CalendarDaysOf(none);
  EXPECT_EQ(days[0], kNoCalendarDay);  // 2100 has 365 days, the plot file 366
  EXPECT_EQ(days[1], kNoCalendarDay);
  EXPECT_NE(days[2], kNoCalendarDay);
  // A dated record carries its days.
  EXPECT_EQ(CalendarDaysOf(DatedRecords({5, 9}, {0, 0})), (std::vector<std::int32_t>{5, 9}));
}

TEST(CalendarDays, MidDayDatesAreCountedAndNoted) {
  std::int64_t near = -1;
  CalendarDaysOf(PlotRecords(2019, 1, std::vector<float>(30, 0.0f), 0.25), &near);
  EXPECT_EQ(near, 0);
  const PlotSnapshot midDay = PlotRecords(2019, 1, std::vector<float>(30, 1.0f), 0.5);
  CalendarDaysOf(midDay, &near);
  EXPECT_EQ(near, 30);
  std::vector<std::int32_t> days;
  for (int i = 0; i < 30; ++i) days.push_back(Day(2019, 1, 1) + i);
  const Agreement a = AgreementOf(midDay, DatedRecords(days, std::vector<float>(30, 1.0f)), 0, 0);
  ASSERT_FALSE(a.notes.empty());
  EXPECT_EQ(a.notes.front(),
            "30 of the record's dates lie near mid-day, on the edge between two day numbers: such "
            "a day may be paired a day late.");
}

// The statistics the plain way, over the pairs in order.
struct Plain {
  double nse, kge, pbias;
};
Plain PlainStatistics(const std::vector<double>& s, const std::vector<double>& o) {
  const double n = static_cast<double>(s.size());
  double ss = 0, so = 0;
  for (std::size_t i = 0; i < s.size(); ++i) ss += s[i], so += o[i];
  const double ms = ss / n, mo = so / n;
  double e2 = 0, vo = 0, vs = 0, c = 0, d = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    e2 += (s[i] - o[i]) * (s[i] - o[i]);
    vo += (o[i] - mo) * (o[i] - mo);
    vs += (s[i] - ms) * (s[i] - ms);
    c += (s[i] - ms) * (o[i] - mo);
  }
  for (std::size_t i = 0; i < s.size(); ++i) d += s[i] - o[i];
  const double r = c / std::sqrt(vs * vo);
  const double alpha = std::sqrt(vs / n) / std::sqrt(vo / n);
  const double beta = ms / mo;
  return {1 - e2 / vo,
          1 - std::sqrt((r - 1) * (r - 1) + (alpha - 1) * (alpha - 1) + (beta - 1) * (beta - 1)),
          100 * d / so};
}

TEST(Agreement, MatchesTheStraightforwardComputationOnTheDaysBothHold) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> flow(0.0f, 2.0f);
  // The record: every day of 2019 and 2020 but a few; the measured record:
  // from March 2019 to June 2021 with gaps.
  std::vector<float> simulated;
  for (int i = 0; i < 731; ++i) simulated.push_back(flow(random));
  PlotSnapshot record = PlotRecords(2019, 1, {simulated.begin(), simulated.begin() + 365}, 0.25);
  const PlotSnapshot second =
      PlotRecords(2020, 1, {simulated.begin() + 365, simulated.end()}, 0.25);
  record.dates.insert(record.dates.end(), second.dates.begin(), second.dates.end());
  record.flows.insert(record.flows.end(), second.flows.begin(), second.flows.end());
  std::vector<std::int32_t> days;
  std::vector<float> observed;
  for (std::int32_t d = Day(2019, 3, 1); d <= Day(2021, 6, 30); ++d) {
    if (d % 7 == 3 || (d >= Day(2020, 5, 1) && d < Day(2020, 6, 1))) continue;
    days.push_back(d);
    observed.push_back(flow(random));
  }
  const PlotSnapshot measured = DatedRecords(days, observed);

  std::vector<double> s, o;
  for (std::size_t i = 0; i < record.flows.size(); ++i) {
    const std::int32_t d =
        Day(i < 365 ? 2019 : 2020, 1, 1) + static_cast<int>(i < 365 ? i : i - 365);
    const auto at = std::find(days.begin(), days.end(), d);
    if (at == days.end()) continue;
    s.push_back(record.flows[i]);
    o.push_back(observed[static_cast<std::size_t>(at - days.begin())]);
  }
  ASSERT_GT(s.size(), 500u);
  const Plain plain = PlainStatistics(s, o);
  const Agreement a = AgreementOf(record, measured, 1.25, 1.5);
  EXPECT_EQ(a.pairedDays, static_cast<std::int64_t>(s.size()));
  EXPECT_EQ(a.nse, plain.nse);
  EXPECT_EQ(a.kge, plain.kge);
  EXPECT_EQ(a.pbiasPercent, plain.pbias);
  EXPECT_EQ(a.annualDesignFlowDifference, -0.25);
  EXPECT_TRUE(a.notes.empty());
}

TEST(Agreement, KnownValuesAndFiguresThatAreNotDefined) {
  const std::vector<std::int32_t> days{Day(2019, 1, 1), Day(2019, 1, 2), Day(2019, 1, 3),
                                       Day(2019, 1, 4)};
  const PlotSnapshot observed = DatedRecords(days, {1, 2, 3, 6});
  const Agreement same = AgreementOf(observed, observed, 2, 2);
  EXPECT_EQ(same.pairedDays, 4);
  EXPECT_EQ(same.nse, 1.0);
  EXPECT_EQ(same.kge, 1.0);
  EXPECT_EQ(same.pbiasPercent, 0.0);
  EXPECT_EQ(same.annualDesignFlowDifference, 0.0);

  // Twice the flows: 100 % too much, every spread twice, r of 1.
  const Agreement twice = AgreementOf(DatedRecords(days, {2, 4, 6, 12}), observed, 0, 0);
  EXPECT_EQ(twice.pbiasPercent, 100.0);
  EXPECT_EQ(twice.nse, 1.0 - (1.0 + 4.0 + 9.0 + 36.0) / (2.0 * 2.0 + 1.0 + 0.0 + 9.0));
  EXPECT_EQ(twice.kge, 1.0 - std::sqrt(2.0));

  // Nothing in common: no pairs, no figures.
  const Agreement apart = AgreementOf(DatedRecords({Day(2018, 1, 1)}, {1}), observed, 0.5, 0.25);
  EXPECT_EQ(apart.pairedDays, 0);
  EXPECT_FALSE(apart.nse || apart.kge || apart.pbiasPercent);
  EXPECT_EQ(apart.annualDesignFlowDifference, 0.25);

  // Measured flows without spread: no NSE, no KGE; adding up to 0: no PBIAS.
  const PlotSnapshot flat = DatedRecords(days, {0, 0, 0, 0});
  const Agreement onFlat = AgreementOf(observed, flat, 0, 0);
  EXPECT_EQ(onFlat.pairedDays, 4);
  EXPECT_FALSE(onFlat.nse || onFlat.kge || onFlat.pbiasPercent);
  // Simulated flows without spread: NSE and PBIAS, no KGE.
  const Agreement ofFlat = AgreementOf(DatedRecords(days, {3, 3, 3, 3}), observed, 0, 0);
  EXPECT_EQ(ofFlat.nse, 1.0 - (4.0 + 1.0 + 0.0 + 9.0) / 14.0);
  EXPECT_FALSE(ofFlat.kge);
  EXPECT_EQ(ofFlat.pbiasPercent, 0.0);
}

TEST(Agreement, ADayPairsTheFirstOfTheRecordsOnIt) {
  const std::vector<std::int32_t> days{Day(2019, 1, 1), Day(2019, 1, 1), Day(2019, 1, 2)};
  const PlotSnapshot record = DatedRecords(days, {1, 5, 2});
  const PlotSnapshot observed = DatedRecords({Day(2019, 1, 1), Day(2019, 1, 2)}, {1, 2});
  const Agreement a = AgreementOf(record, observed, 0, 0);
  EXPECT_EQ(a.pairedDays, 2);
  EXPECT_EQ(a.nse, 1.0);
  EXPECT_EQ(a.notes, (std::vector<std::string>{
                         "1 of the record's records fall on a day that an earlier record holds: "
                         "each day is paired with its first record only."}));
}

}  // namespace
}  // namespace drainedf
