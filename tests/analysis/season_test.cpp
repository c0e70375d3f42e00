// Seasons: which months they hold, the records they keep, and the values
// that cannot be one.
#include "analysis/season.h"

#include <gtest/gtest.h>

#include "analysis/calendar.h"

namespace drainedf {
namespace {

AnalysisOptions Options(Season season, Period period = {}) {
  AnalysisOptions o;
  o.season = season;
  o.period = period;
  return o;
}

// Asks for each month from January on, so a season over the year's end lists its early months
// first: 11-3 gives 1, 2, 3, 11, 12.
std::vector<int> MonthsOf(const Season& s) {
  std::vector<int> months;
  for (int m = 1; m <= 12; ++m)
    if (s.Contains(m)) months.push_back(m);
  return months;
}

TEST(Season, HoldsItsRunOfMonthsWrappingOverTheYearsEnd) {
  EXPECT_EQ(MonthsOf({4, 10}), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(MonthsOf({11, 3}), (std::vector<int>{1, 2, 3, 11, 12}));
  EXPECT_EQ(MonthsOf({6, 6}), (std::vector<int>{6}));
  EXPECT_EQ(MonthsOf({12, 1}), (std::vector<int>{1, 12}));
  EXPECT_EQ(MonthsOf({}).size(), 12u);
  // Twelve months from any start are the whole year, the default.
  EXPECT_TRUE((Season{1, 12}).IsWholeYear());
  // The last month is the one just before the first, so the run goes right round: April to
  // December, then January to March.
  EXPECT_TRUE((Season{4, 3}).IsWholeYear());
  EXPECT_FALSE((Season{4, 2}).IsWholeYear());
  // Whole-year seasons compare equal whatever month they start in.
  EXPECT_EQ((Season{4, 3}), Season{});
  EXPECT_NE((Season{4, 10}), (Season{4, 9}));
  EXPECT_EQ(SeasonText({11, 3}), "November to March");
  EXPECT_EQ(SeasonText({6, 6}), "June");
}

TEST(Season, BadMonthsAreRefusedInOurWords) {
  // A Season must carry bad months unchanged as far as AnalysisOptionsError, because the message
  // quotes them.
  const auto with = [](Season s, int yearStart) {
    AnalysisOptions o;
    o.season = s;
    o.yearStartMonth = yearStart;
    return AnalysisOptionsError(o);
  };
  const std::string season =
      "A season runs from a month to a month, each from 1 to 12 (11-3 is November to March); ";
  EXPECT_EQ(with({0, 5}, 1), season + "0-5 is not.");
  EXPECT_EQ(with({11, 13}, 1), season + "11-13 is not.");
  EXPECT_EQ(with({-1, 3}, 1), season + "-1-3 is not.");
  // The season is valid here, so the refusal can only come from the start of the year.
  EXPECT_EQ(with({1, 12}, 0), "The year starts in a month from 1 to 12; 0 is not.");
  EXPECT_EQ(with({1, 12}, 13), "The year starts in a month from 1 to 12; 13 is not.");
  EXPECT_EQ(with({11, 3}, 10), std::nullopt);
  EXPECT_EQ(with({12, 12}, 12), std::nullopt);
}

TEST(Season, KeepsTheRecordsOfItsMonthsInFileOrder) {
  // Dated records by their calendar month, one entry each; the years to
  // choose from and the identity stay.
  PlotSnapshot dated;
  // The dates lie on both sides of the season's two edges: 31 October and 1 November, 31 March and
  // 1 April.
  for (const CivilDate& d :
       {CivilDate{2001, 10, 31}, CivilDate{2001, 11, 1}, CivilDate{2002, 3, 31},
        CivilDate{2002, 4, 1}, CivilDate{2002, 12, 5}}) {
    dated.days.push_back(DayOfCivil(d));
    // All the dates are the same, so the months can only come from the days. The flow is the
    // month's number, which shows the records that were kept.
    dated.dates.push_back(0.0f);
    dated.flows.push_back(static_cast<float>(d.month));
  }
  dated.entryCount = 7;  // more entries than records: the cut has one each
  dated.firstYear = 2001;
  dated.lastYear = 2002;
  dated.identity = FileIdentity{1, 2, 3, 4, 5};
  const SnapshotResult cut = CutToSeason(dated, "f.csv", Options({11, 3}));
  // Ends the test here if the cut failed, since the lines below dereference the snapshot.
  ASSERT_TRUE(cut.snapshot);
  // November, March, December: the order of the file, not of the calendar.
  EXPECT_EQ(cut.snapshot->flows, (std::vector<float>{11, 3, 12}));
  EXPECT_EQ(cut.snapshot->days,
            (std::vector<std::int32_t>{dated.days[1], dated.days[2], dated.days[4]}));
  EXPECT_EQ(cut.snapshot->entryCount, 3);
  EXPECT_EQ(cut.snapshot->firstYear, 2001);
  EXPECT_EQ(cut.snapshot->lastYear, 2002);
  EXPECT_EQ(cut.snapshot->identity, dated.identity);

  // Plot records by the month of their date.
  PlotSnapshot plot;
  // These records have no days, so the month comes from the fraction of the year: .05 is about 18
  // days in, .5 about 182 and .95 about 347.
  plot.dates = {1990.05f, 1990.5f, 1990.95f};  // January, July, December
  plot.flows = {1, 7, 12};
  plot.entryCount = 3;
  const SnapshotResult summer = CutToSeason(plot, "f.plt", Options({4, 10}));
  ASSERT_TRUE(summer.snapshot);
  EXPECT_EQ(summer.snapshot->flows, (std::vector<float>{7}));
  EXPECT_EQ(summer.snapshot->dates, (std::vector<float>{1990.5f}));
  EXPECT_TRUE(summer.snapshot->days.empty());
}

TEST(Season, WithoutRecordsIsRefusedNamingTheFileTheSeasonAndThePeriod) {
  PlotSnapshot plot;
  plot.dates = {1990.05f, 1990.1f};  // January, February
  plot.flows = {1, 2};
  plot.entryCount = 2;
  const SnapshotResult summer = CutToSeason(plot, "dir/f.plt", Options({6, 8}));
  ASSERT_TRUE(summer.error);
  EXPECT_EQ(summer.error->kind, PlotFileError::Kind::NoRecordsInSeason);
  // The path is quoted in full, folder included. The default period adds nothing to the sentence,
  // while the one set below adds "from 1990 to 1991".
  EXPECT_EQ(summer.error->Message(),
            "The file \"dir/f.plt\" holds no daily records in the season June to August.");
  const SnapshotResult july = CutToSeason(plot, "f.plt", Options({7, 7}, {1990, 1991}));
  ASSERT_TRUE(july.error);
  EXPECT_EQ(july.error->Message(),
            "The file \"f.plt\" holds no daily records in the season July from 1990 to 1991.");
}

}  // namespace
}  // namespace drainedf
