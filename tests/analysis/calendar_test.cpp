/*
 * Checks the conversion between civil dates and day numbers, the leap year rule, and the month and
 * year that a record is given. Records with calendar days take these from the days; the others
 * take them from the fraction and whole part of their date.
 */
#include "analysis/calendar.h"

#include <gtest/gtest.h>

#include "analysis/snapshot.h"

namespace drainedf {
namespace {

struct DayCase {
  CivilDate date;
  std::int32_t day;
};

class CalendarDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(CalendarDay, CountsFromTheFirstOfJanuary1970) {
  // Both directions are tested on the same pair, so two errors that cancel out in a round trip
  // would still show.
  EXPECT_EQ(DayOfCivil(GetParam().date), GetParam().day);
  EXPECT_EQ(CivilOfDay(GetParam().day), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, CalendarDay,
    ::testing::Values(DayCase{{1970, 1, 1}, 0}, DayCase{{1969, 12, 31}, -1},
                      DayCase{{2000, 2, 29}, 11016}, DayCase{{2000, 3, 1}, 11017},
                      DayCase{{1900, 3, 1}, -25508}, DayCase{{2019, 9, 30}, 18169},
                      DayCase{{2019, 10, 1}, 18170}, DayCase{{1, 1, 1}, -719162},
                      DayCase{{9999, 12, 31}, 2932896}));

// The Gregorian calendar repeats after 400 years, so this range meets each kind of year and
// century.
TEST(Calendar, EveryDayOfFourHundredYearsGoesThereAndBack) {
  CivilDate expected{1600, 1, 1};
  for (std::int32_t day = DayOfCivil(expected); day < DayOfCivil({2000, 1, 1}); ++day) {
    ASSERT_EQ(CivilOfDay(day), expected) << day;
    // The expected date is stepped by hand, apart from CivilOfDay. The increment inside the
    // condition moves the day on; past the month's end it rolls over into the next month or year.
    if (++expected.day > DaysInMonth(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
}

TEST(Calendar, CenturiesAreLeapYearsOnlyWhenDivisibleBy400) {
  EXPECT_TRUE(IsGregorianLeapYear(2000));
  EXPECT_FALSE(IsGregorianLeapYear(1900));
  EXPECT_TRUE(IsGregorianLeapYear(1996));
  EXPECT_FALSE(IsGregorianLeapYear(1999));
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

TEST(RecordCalendar, DatedRecordsTakeTheCalendarPlotRecordsTheirDate) {
  PlotSnapshot plot;
  plot.dates = {1990.0f, 1990.5f};
  plot.flows = {0.0f, 0.0f};
  EXPECT_EQ(MonthOfRecord(plot, 0), 1);
  // Half of 365 days is 182.5, just past the 181 days of January to June, hence July.
  EXPECT_EQ(MonthOfRecord(plot, 1), 7);
  EXPECT_EQ(YearOfRecord(plot, 1), 1990);

  // A date whose fraction says January, on a calendar day of 31 December.
  PlotSnapshot dated = plot;
  dated.days = {DayOfCivil({1989, 12, 31}), DayOfCivil({1990, 2, 28})};
  EXPECT_EQ(MonthOfRecord(dated, 0), 12);
  EXPECT_EQ(YearOfRecord(dated, 0), 1989);
  EXPECT_EQ(MonthOfRecord(dated, 1), 2);
}

TEST(RecordCalendar, AWaterYearFromOctoberEndsInSeptember) {
  PlotSnapshot dated;
  dated.days = {DayOfCivil({2019, 9, 30}), DayOfCivil({2019, 10, 1}), DayOfCivil({2020, 1, 1})};
  // The dates are all zero, so only the calendar days can give the years expected below.
  dated.dates = {0.0f, 0.0f, 0.0f};
  dated.flows = dated.dates;
  EXPECT_EQ(WaterYearOfRecord(dated, 0, 10), 2019);
  EXPECT_EQ(WaterYearOfRecord(dated, 1, 10), 2020);
  EXPECT_EQ(WaterYearOfRecord(dated, 2, 10), 2020);
  // With January as the first month, the water year is the calendar year.
  EXPECT_EQ(WaterYearOfRecord(dated, 1, 1), 2019);
}

}  // namespace
}  // namespace drainedf
