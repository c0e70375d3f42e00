// n-day means, annual maxima and their years, on records made by hand.
#include "analysis/events.h"

#include <gtest/gtest.h>

#include <set>

#include "analysis/calendar.h"
#include "analysis/exact.h"

namespace drainedf {
namespace {

int DaysOfYear(int year) { return year % 4 == 0 ? 366 : 365; }

// Plot records, one a day from day `firstDay` (from 1) of firstYear, dated
// year + (day - 0.25) / days of the year; the flows in order.
PlotSnapshot PlotDays(int firstYear, int firstDay, const std::vector<float>& flows) {
  PlotSnapshot s;
  int year = firstYear, day = firstDay;
  for (float flow : flows) {
    if (day > DaysOfYear(year)) {
      day = 1;
      ++year;
    }
    s.dates.push_back(RoundToSingle(year + (day - 0.25) / DaysOfYear(year)));
    s.flows.push_back(flow);
    ++day;
  }
  s.entryCount = static_cast<std::int32_t>(flows.size());
  return s;
}

// Dated records on the calendar days given, with their flows.
PlotSnapshot DatedDays(const std::vector<CivilDate>& days, const std::vector<float>& flows) {
  PlotSnapshot s;
  for (const CivilDate& d : days) {
    s.days.push_back(DayOfCivil(d));
    s.dates.push_back(0.0f);  // a dated record's calendar day is what counts
  }
  s.flows = flows;
  s.entryCount = static_cast<std::int32_t>(flows.size());
  return s;
}

// The calendar days from `first` on, `count` of them, leaving out `missing`.
std::vector<CivilDate> DaysFrom(CivilDate first, int count, const std::set<int>& missing = {}) {
  std::vector<CivilDate> out;
  for (int i = 0; i < count; ++i)
    if (!missing.count(i)) out.push_back(CivilOfDay(DayOfCivil(first) + i));
  return out;
}

EventOptions Durations(std::vector<int> days) {
  EventOptions o;
  o.durations = std::move(days);
  return o;
}

const DurationEvents& Of(const EventsResult& r, int days) {
  for (const DurationEvents& d : r.durations)
    if (d.days == days) return d;
  throw std::runtime_error("no such duration");
}

// 22 December 2001 to 31 December 2003, no flow but on a few days: 30 and
// 31 December 2001 (4, 2), 10 and 11 March 2002 (2.5 each), 31 December 2002
// and 1 January 2003 (3, 5). 2001 is ten days long.
PlotSnapshot HandMadeRecord() {
  std::vector<float> flows(10 + 365 + 365, 0.0f);
  flows[8] = 4.0f;         // 2001-12-30
  flows[9] = 2.0f;         // 2001-12-31
  flows[10 + 68] = 2.5f;   // 2002-03-10
  flows[10 + 69] = 2.5f;   // 2002-03-11
  flows[10 + 364] = 3.0f;  // 2002-12-31
  flows[10 + 365] = 5.0f;  // 2003-01-01
  return PlotDays(2001, 356, flows);
}

TEST(NDayMeans, AnnualMaximaOfAHandMadeRecord) {
  const EventsResult r = EventsOfFile(HandMadeRecord(), {}, Durations({1, 2, 3}));
  ASSERT_EQ(r.durations.size(), 3u);

  // The ten days of 2001 hold far fewer than 90 % of a full year's windows.
  const DurationEvents& one = Of(r, 1);
  EXPECT_EQ(one.years, (std::vector<std::int32_t>{2002, 2003}));
  EXPECT_EQ(one.yearsLeftOut, (std::vector<std::int32_t>{2001}));
  EXPECT_EQ(one.annualMaxima, (std::vector<double>{3.0, 5.0}));

  // The 2-day window ending on 1 January 2003 crosses the year's end and
  // belongs to 2003: (3 + 5) / 2.
  const DurationEvents& two = Of(r, 2);
  EXPECT_EQ(two.years, (std::vector<std::int32_t>{2002, 2003}));
  EXPECT_EQ(two.annualMaxima, (std::vector<double>{2.5, 4.0}));

  // 2002's largest 3-day mean is the window ending on 1 January 2002, which
  // begins in 2001: (4 + 2 + 0) / 3 = 2, above (2.5 + 2.5 + 0) / 3.
  const DurationEvents& three = Of(r, 3);
  EXPECT_EQ(three.annualMaxima, (std::vector<double>{2.0, 8.0 / 3.0}));
}

TEST(NDayMeans, AreSummedInDoubleInRecordOrder) {
  // Each window's flows added afresh in order: a running sum, adding the
  // new flow and taking off the one that leaves, would carry the rounding of
  // -2^24 + 1 + 1 + 1e-8 into the largest mean, (1 + 1 + 1e-8) / 3.
  const float e = 1e-8f;
  const std::vector<float> flows = {-16777216.0f, 1.0f, 1.0f, e, 1.0f, -1073741824.0f};
  const EventsResult r = EventsOfFile(PlotDays(2001, 1, flows), {}, Durations({3}));
  const DurationEvents& three = Of(r, 3);
  const double largest = std::max(((1.0 + 1.0) + e) / 3.0, ((1.0 + e) + 1.0) / 3.0);
  EXPECT_EQ(three.annualMaxima, (std::vector<double>{largest}));
}

TEST(NDayMeans, DatedWindowsSpanConsecutiveDaysOnly) {
  // 1 to 10 June 2010 with 5 June missing: the 2-day windows ending on 5 and
  // 6 June do not exist; the flows of 4 and 6 June (9 and 7) never pair.
  const std::vector<CivilDate> days = DaysFrom({2010, 6, 1}, 10, {4});
  const std::vector<float> flows = {1, 1, 1, 9, 7, 1, 1, 1, 1};
  const EventsResult r = EventsOfFile(DatedDays(days, flows), {}, Durations({1, 2, 5}));
  EXPECT_EQ(Of(r, 1).annualMaxima, (std::vector<double>{9.0}));
  EXPECT_EQ(Of(r, 2).annualMaxima, (std::vector<double>{5.0}));  // (9 + 1) / 2
  // The only 5 consecutive days are 6 to 10 June.
  EXPECT_EQ(Of(r, 5).annualMaxima, (std::vector<double>{11.0 / 5.0}));
}

TEST(NDayMeans, AYearBelowNinetyPercentOfTheFullestIsLeftOut) {
  // Dated: 2011 whole, 2012 with 38 days missing (328 windows, 89.9 % of
  // 2011's 365), 2013 with 36 missing (329, 90.1 %).
  std::set<int> missing;
  for (int i = 0; i < 38; ++i) missing.insert(365 + 100 + i);
  for (int i = 0; i < 36; ++i) missing.insert(365 + 366 + 200 + i);
  const std::vector<CivilDate> days = DaysFrom({2011, 1, 1}, 365 + 366 + 365, missing);
  const std::vector<float> flows(days.size(), 0.5f);
  const EventsResult r = EventsOfFile(DatedDays(days, flows), {}, Durations({1}));
  EXPECT_EQ(Of(r, 1).years, (std::vector<std::int32_t>{2011, 2013}));
  EXPECT_EQ(Of(r, 1).yearsLeftOut, (std::vector<std::int32_t>{2012}));
  EXPECT_EQ(EventNotes(r), (std::vector<std::string>{
                               "The annual maxima of 1 day leave out 2012: that year holds fewer "
                               "than 90 % of the windows of the fullest year.",
                               "The annual maxima of 1 day span 2 years: the GEV fit needs at "
                               "least 3."}));
}

// 29 September to 2 October 2019, flows 1, 2, 3, 4: with years from October,
// 30 September ends the year 2019 and 1 October begins the year 2020.
class WaterYearEdge : public testing::TestWithParam<bool> {};

TEST_P(WaterYearEdge, SeptemberThirtiethAndOctoberFirst) {
  const std::vector<float> flows = {1, 2, 3, 4};
  // Plot dates: 29 September is day 272 of 2019.
  const PlotSnapshot s =
      GetParam() ? DatedDays(DaysFrom({2019, 9, 29}, 4), flows) : PlotDays(2019, 272, flows);
  AnalysisOptions water;
  water.yearStartMonth = 10;
  EXPECT_EQ(YearsOfRecords(s, 10), (std::vector<std::int32_t>{2019, 2019, 2020, 2020}));
  const EventsResult r = EventsOfFile(s, water, Durations({1, 2}));
  EXPECT_EQ(r.yearStartMonth, 10);
  EXPECT_EQ(Of(r, 1).years, (std::vector<std::int32_t>{2019, 2020}));
  EXPECT_EQ(Of(r, 1).annualMaxima, (std::vector<double>{2.0, 4.0}));
  // The 2-day window ending on 1 October, (2 + 3) / 2, belongs to 2020; so
  // 2019 holds one window, 2020 two, and 2019 is left out.
  EXPECT_EQ(Of(r, 2).years, (std::vector<std::int32_t>{2020}));
  EXPECT_EQ(Of(r, 2).annualMaxima, (std::vector<double>{3.5}));
  EXPECT_EQ(Of(r, 2).yearsLeftOut, (std::vector<std::int32_t>{2019}));

  // Calendar years: all four days are 2019.
  const EventsResult calendar = EventsOfFile(s, {}, Durations({1}));
  EXPECT_EQ(Of(calendar, 1).years, (std::vector<std::int32_t>{2019}));
  EXPECT_EQ(Of(calendar, 1).annualMaxima, (std::vector<double>{4.0}));
}

INSTANTIATE_TEST_SUITE_P(PlotAndDated, WaterYearEdge, testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Dated" : "Plot"; });

TEST(NDayMeans, CountOnlyTheWindowsThatEndInTheSeason) {
  // 1 November 2001 to 31 March 2003, no flow but on 30 and 31 December
  // 2001 (4, 2), 10 and 11 March 2002 (2.5 each), 15 June 2002 (1.5),
  // 31 October 2002 (10), 31 December 2002 and 1 January 2003 (3, 5).
  std::vector<float> flows(61 + 365 + 90, 0.0f);
  const auto on2002 = [](int day) { return 61 + day - 1; };
  flows[59] = 4.0f;
  flows[60] = 2.0f;
  flows[on2002(69)] = 2.5f;
  flows[on2002(70)] = 2.5f;
  flows[on2002(166)] = 1.5f;
  flows[on2002(304)] = 10.0f;
  flows[on2002(365)] = 3.0f;
  flows[on2002(366)] = 5.0f;
  const PlotSnapshot s = PlotDays(2001, 305, flows);

  // Winters, in years from November: November 2001 to October 2002 is 2002.
  AnalysisOptions winter;
  winter.season = {11, 3};
  winter.yearStartMonth = 11;
  const EventsResult r = EventsOfFile(s, winter, Durations({1, 2}));
  EXPECT_EQ(r.season, winter.season);
  EXPECT_EQ(Of(r, 1).years, (std::vector<std::int32_t>{2002, 2003}));
  // The 10 of 31 October lies outside; the 2-day window ending on
  // 1 November, (10 + 0) / 2, ends in the season and counts.
  EXPECT_EQ(Of(r, 1).annualMaxima, (std::vector<double>{4.0, 5.0}));
  EXPECT_EQ(Of(r, 2).annualMaxima, (std::vector<double>{3.0, 5.0}));
  EXPECT_TRUE(Of(r, 2).yearsLeftOut.empty());

  // June alone, calendar years: 2001 and 2003 hold no June, no window.
  AnalysisOptions june;
  june.season = {6, 6};
  const EventsResult j = EventsOfFile(s, june, Durations({1}));
  EXPECT_EQ(Of(j, 1).years, (std::vector<std::int32_t>{2002}));
  EXPECT_EQ(Of(j, 1).annualMaxima, (std::vector<double>{1.5}));
  EXPECT_EQ(Of(j, 1).yearsLeftOut, (std::vector<std::int32_t>{2001, 2003}));
}

TEST(NDayMeans, AYearDrawnTwiceIsTwoYears) {
  // A replicate of three draws: the year 2002 of the hand-made record, then
  // 2003, then 2002 again.
  const PlotSnapshot file = HandMadeRecord();
  PlotSnapshot replicate;
  std::vector<std::size_t> blocks;
  for (const auto& [first, count] :
       {std::pair<std::size_t, std::size_t>{10, 365}, {375, 365}, {10, 365}}) {
    for (std::size_t i = first; i < first + count; ++i) {
      replicate.dates.push_back(file.dates[i]);
      replicate.flows.push_back(file.flows[i]);
    }
    blocks.push_back(count);
  }
  replicate.entryCount = static_cast<std::int32_t>(replicate.dates.size());
  const std::vector<std::int32_t> years = YearsOfDraws(blocks);
  ASSERT_EQ(years.size(), replicate.dates.size());
  EXPECT_EQ(years.front(), 0);
  EXPECT_EQ(years.back(), 2);

  const EventsResult r = EventsOfRecords(replicate, years, {}, Durations({1, 2}));
  EXPECT_EQ(Of(r, 1).years, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_EQ(Of(r, 1).annualMaxima, (std::vector<double>{3.0, 5.0, 3.0}));
  // The windows run on over the draws in order: the third draw's first
  // 2-day window pairs 31 December 2003 (0) with 1 January 2002 (0), and
  // the first 2-day window of the record is the first draw's.
  EXPECT_EQ(Of(r, 2).annualMaxima, (std::vector<double>{2.5, 4.0, 2.5}));
  // The first draw holds one window fewer than the others: still 90 %.
  EXPECT_TRUE(Of(r, 2).yearsLeftOut.empty());

  // By their dates the same records are two years, 2002 of twice the days,
  // which leaves 2003 out.
  const EventsResult byDate = EventsOfFile(replicate, {}, Durations({1}));
  EXPECT_EQ(Of(byDate, 1).years, (std::vector<std::int32_t>{2002}));
  EXPECT_EQ(Of(byDate, 1).yearsLeftOut, (std::vector<std::int32_t>{2003}));
}

TEST(NDayMeans, TooFewYearsSaySoInNotes) {
  // December 2002 and January 2003: two years for the 1-day maxima; the
  // 30-day windows of December are two, of January 31, so December's year
  // is left out.
  std::vector<float> flows(62, 0.0f);
  flows[3] = 1.0f;
  flows[40] = 2.0f;
  const EventsResult r = EventsOfFile(PlotDays(2002, 335, flows), {}, Durations({1, 30}));
  const DurationEvents& one = Of(r, 1);
  ASSERT_EQ(one.years.size(), 2u);
  EXPECT_TRUE(one.gumbel);
  EXPECT_FALSE(one.gev);
  const DurationEvents& month = Of(r, 30);
  EXPECT_EQ(month.years, (std::vector<std::int32_t>{2003}));
  EXPECT_EQ(month.yearsLeftOut, (std::vector<std::int32_t>{2002}));
  EXPECT_FALSE(month.gumbel);
  for (const auto& level : month.returnLevels.empirical) EXPECT_FALSE(level);
  for (const auto& level : month.returnLevels.gumbel) EXPECT_FALSE(level);
  EXPECT_EQ(EventNotes(r),
            (std::vector<std::string>{
                "The annual maxima of 30 days leave out 2002: that year holds fewer than 90 % "
                "of the windows of the fullest year.",
                "The annual maxima of 30 days span fewer than 2 years: return levels need at "
                "least 2.",
                "The annual maxima of 1 day span 2 years: the GEV fit needs at least 3."}));
}

TEST(NDayMeans, TheSameOnAnyNumberOfThreads) {
  // A thousand years of dated days, with gaps, mixed flows and a wrapping
  // season: blocks of records on threads meet inside years and windows.
  std::vector<CivilDate> days;
  std::vector<float> flows;
  std::uint64_t state = 12345;
  for (std::int32_t day = DayOfCivil({1001, 1, 1}); day < DayOfCivil({2001, 1, 1}); ++day) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    if ((state >> 56) == 0) continue;  // a day in 256 is missing
    days.push_back(CivilOfDay(day));
    flows.push_back(static_cast<float>((state >> 40) % 1000) / 7.0f - 3.0f);
  }
  const PlotSnapshot s = DatedDays(days, flows);
  AnalysisOptions o;
  o.season = {10, 4};
  o.yearStartMonth = 7;
  const EventOptions e = Durations({1, 2, 7, 30});
  const EventsResult one = EventsOfFile(s, o, e, kMonthEnd, 1);
  ASSERT_EQ(Of(one, 30).years.size() + Of(one, 30).yearsLeftOut.size(), 1001u);
  for (unsigned threads : {2u, 3u, 5u, 16u})
    EXPECT_EQ(EventsOfFile(s, o, e, kMonthEnd, threads), one) << threads << " threads";
}

TEST(EventOptions, BadValuesAreRefusedInOurWords) {
  const auto with = [](auto change) {
    EventOptions o;
    change(o);
    return o;
  };
  const struct {
    EventOptions options;
    const char* message;
  } cases[] = {
      {with([](EventOptions& o) { o.durations = {}; }), "Give at least one duration, in days."},
      {with([](EventOptions& o) { o.durations = {0}; }),
       "A duration is a whole number of days from 1 to 30; 0 is not."},
      {with([](EventOptions& o) {
         o.durations = {1, 31};
       }),
       "A duration is a whole number of days from 1 to 30; 31 is not."},
      {with([](EventOptions& o) {
         o.durations = {2, 3, 2};
       }),
       "The duration 2 is given twice."},
      {with([](EventOptions& o) { o.returnPeriods = {}; }),
       "Give at least one return period, in years."},
      {with([](EventOptions& o) {
         o.returnPeriods = {2, 1};
       }),
       "A return period is a number of years above 1; 1 is not."},
      {with([](EventOptions& o) { o.returnPeriods = {0.5}; }),
       "A return period is a number of years above 1; 0.5 is not."},
      {with([](EventOptions& o) { o.returnPeriods = {-3}; }),
       "A return period is a number of years above 1; -3 is not."},
      {with([](EventOptions& o) {
         o.returnPeriods = {10, 2.5, 10};
       }),
       "The return period 10 is given twice."},
      {with([](EventOptions& o) { o.plottingPosition = static_cast<PlottingPosition>(7); }),
       "The plotting position is one of weibull, gringorten, cunnane and hazen."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EventOptionsError(c.options).value_or(""), c.message);
    // Options refused give no events at all.
    EXPECT_TRUE(EventsOfFile(HandMadeRecord(), {}, c.options).durations.empty()) << c.message;
  }

  EXPECT_EQ(EventOptionsError(EventOptions{}), std::nullopt);
  EXPECT_EQ(EventOptionsError(with([](EventOptions& o) {
              o.durations = {30, 1};
              o.returnPeriods = {1.0001, 1000};
              o.plottingPosition = PlottingPosition::Hazen;
            })),
            std::nullopt);
}

TEST(EventOptions, PlottingPositionsByName) {
  for (PlottingPosition p : kPlottingPositions)
    EXPECT_EQ(PlottingPositionNamed(PlottingPositionName(p)), p);
  EXPECT_EQ(PlottingPositionNamed("Weibull"), std::nullopt);
  EXPECT_EQ(PlottingPositionNamed(""), std::nullopt);
}

}  // namespace
}  // namespace drainedf
