/*
 * Checks how a measured flow record, text with a header row, becomes a snapshot of daily flows,
 * and which words refuse it when it cannot. Small helpers build formats and rows of text. Read
 * takes the text through the scanner and hands back the snapshot, while Refusal takes the same
 * path and hands back the error's message, so one input can be tried from either side. The last
 * two tests also go through temporary files, to compare loading with scanning in memory and to see
 * what the preview reports. The tests share constants but no changing state, so they can run in
 * any order.
 */
#include "analysis/measured_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/calendar.h"
#include "analysis/measured_lines.h"
#include "analysis/measured_time.h"
#include "test_files.h"

namespace drainedf {
namespace {

std::int32_t Day(std::int32_t y, int m, int d) { return DayOfCivil({y, m, d}); }

// Leaves the unit unset, so the one in brackets in the flow column's header decides how the area
// is used.
MeasuredFormat WithArea(const char* area) {
  MeasuredFormat f;
  f.area = ParseDrainedArea(area).value;
  return f;
}

// For headers that name no unit in brackets. The area stays unset, which the gpm refusal case
// relies on.
MeasuredFormat InUnit(MeasuredUnit unit) {
  MeasuredFormat f;
  f.unit = unit;
  return f;
}

// An unexpected error is recorded as a test failure with its message, and an empty snapshot is
// returned. ADD_FAILURE does not end the test, so the caller's own expectations still run, against
// that empty snapshot.
PlotSnapshot Read(const std::string& text, const MeasuredFormat& format = {},
                  const AnalysisOptions& options = {}) {
  SnapshotResult r = ScanMeasuredText(text, "m.csv", format, options);
  if (r.error) ADD_FAILURE() << r.error->Message();
  return r.snapshot ? *r.snapshot : PlotSnapshot{};
}

// Text that reads without error gives "(accepted)", so a test expecting a refusal fails with a
// plain word in the comparison instead of reaching into an error that is not there.
std::string Refusal(const std::string& text, const MeasuredFormat& format = {},
                    const AnalysisOptions& options = {}) {
  SnapshotResult r = ScanMeasuredText(text, "m.csv", format, options);
  return r.error ? r.error->Message() : "(accepted)";
}

// The rows of one day at a time step: `values` of them from 00:00, each
// `value`, the others missing ("NA").
std::string DayRows(const char* date, int stepMinutes, int values, const std::string& value) {
  // The missing values stand at the end of the day and still have their rows, so the time step can
  // be seen through the whole day. At 15 minutes there are 1440 / 15 = 96 rows, and row 5 is
  // minute 75, written 01:15.
  std::string rows;
  for (int i = 0; i < 24 * 60 / stepMinutes; ++i) {
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", i * stepMinutes / 60, i * stepMinutes % 60);
    rows += std::string(date) + " " + time + "," + (i < values ? value : "NA") + "\n";
  }
  return rows;
}

// The rows span seven days, 30 December to 5 January. Four are missing for different reasons: NA
// on 31 December, no row on 2 January, -9999 on 3 January and an empty cell on 5 January.
TEST(MeasuredFile, DailyFlowsWithGapsAreThePresentDays) {
  const PlotSnapshot s = Read(
      "date,flow (cm/day)\n"
      "2019-12-30,2.54\n"
      "2019-12-31,NA\n"
      "2020-01-01,5.08\n"
      "2020-01-03,-9999\n"  // 2020-01-02 has no row: missing too
      "2020-01-04,0\n"
      "2020-01-05,\n");
  EXPECT_EQ(s.entryCount, 3);
  EXPECT_EQ(s.days,
            (std::vector<std::int32_t>{Day(2019, 12, 30), Day(2020, 1, 1), Day(2020, 1, 4)}));
  // The file is in centimetres and the default analysis unit is inches: 2.54 cm is 1 in and 5.08
  // cm is 2 in. The 0 of 4 January is a flow, not a gap.
  EXPECT_EQ(s.flows, (std::vector<float>{1.0f, 2.0f, 0.0f}));
  // Dates as the plot file writes them: (day of the year - 0.25) / its days.
  EXPECT_EQ(s.dates, (std::vector<float>{static_cast<float>(2019 + 363.75 / 365),
                                         static_cast<float>(2020 + 0.75 / 366),
                                         static_cast<float>(2020 + 3.75 / 366)}));
  EXPECT_EQ(s.firstYear, 2019);
  EXPECT_EQ(s.lastYear, 2020);
  // Stops the test here if the facts are absent, as the next line dereferences them.
  ASSERT_TRUE(s.measured);
  const MeasuredFacts& m = *s.measured;
  EXPECT_EQ(m.daysPresent, 3);
  EXPECT_EQ(m.daysMissing, 4);
  // Each entry is the year, its days within the record and the days present. 2019 counts from the
  // first row, 30 December, so 1 of 2 days; 2020 counts up to the last row, 5 January, although
  // that row has no value, so 2 of 5.
  EXPECT_EQ(m.completeness, (std::vector<YearCompleteness>{{2019, 2, 1}, {2020, 5, 2}}));
  EXPECT_EQ(m.unit, MeasuredUnit::CentimetresPerDay);
  EXPECT_FALSE(m.area);
  EXPECT_EQ(m.stepSeconds, kSecondsPerDay);
  // Columns are counted from 1, which leaves 0 free to mean that there is no such column.
  EXPECT_EQ(m.dateColumn, 1);
  EXPECT_EQ(m.timeColumn, 0);
  EXPECT_EQ(m.flowColumn, 2);
  EXPECT_EQ(m.flowHeader, "flow (cm/day)");
  EXPECT_EQ(m.notes,
            (std::vector<std::string>{"Years below 90 % complete: 2019 (50.0 %), 2020 (40.0 %)."}));
}

TEST(MeasuredFile, FifteenMinuteRatesAreAveragedOverDaysCoveredTo90Percent) {
  // 96 values a day; 87 cover 90.6 % of it, 86 only 89.6 %.
  const std::string text = "timestamp,q (L/s)\n" + DayRows("2019-06-01", 15, 96, "0.3")
                           + DayRows("2019-06-02", 15, 87, "0.6")
                           + DayRows("2019-06-03", 15, 86, "0.9")
                           + DayRows("2019-06-04", 15, 96, "0.3");
  // The result is in inches: 0.3 L/s for 86400 s is 25920 L, over 160000 m2 that is 0.162 mm, and
  // 0.162 / 25.4 is 0.00638 in. On 2 June the mean is over the 87 values present, so the nine
  // missing ones do not pull 0.6 down.
  const PlotSnapshot s = Read(text, WithArea("16ha"));
  EXPECT_EQ(s.days, (std::vector<std::int32_t>{Day(2019, 6, 1), Day(2019, 6, 2), Day(2019, 6, 4)}));
  // 0.3 L/s over 16 ha: 0.162 mm a day; 0.6 L/s: 0.324 mm.
  EXPECT_EQ(s.flows, (std::vector<float>{0.00637795264f, 0.0127559053f, 0.00637795264f}));
  EXPECT_EQ(s.measured->stepSeconds, 900);
  EXPECT_EQ(s.measured->area, ParseDrainedArea("16ha").value);
  // 3 June lies within the record and counts among the four days, though it is not one of the
  // three present.
  EXPECT_EQ(s.measured->completeness, (std::vector<YearCompleteness>{{2019, 4, 3}}));

  // In millimetres; the rates' mean over the values that are there.
  AnalysisOptions mm;
  mm.unit = FlowUnit::Millimetres;
  // Two values a day, 12 hours apart. On 2 June one of them is NA, which leaves half the day
  // covered and the day missing. The mean of 1 June, 2 m3/h, is 48 m3 in a day, and over 24000 m2
  // that is 2 mm.
  const PlotSnapshot m = Read(
      "t,q (m3/h)\n2019-06-01 00:00,1\n2019-06-01 12:00,3\n"
      "2019-06-02 00:00,NA\n2019-06-02 12:00,2\n",
      WithArea("24000m2"), mm);
  EXPECT_EQ(m.days, (std::vector<std::int32_t>{Day(2019, 6, 1)}));
  EXPECT_EQ(m.flows, (std::vector<float>{2.0f}));  // (1 + 3) / 2 m3/h over 2.4 ha
  EXPECT_EQ(m.measured->stepSeconds, 43200);
}

TEST(MeasuredFile, DepthsPerStepAreSummedAndScaledToTheWholeDay) {
  AnalysisOptions mm;
  mm.unit = FlowUnit::Millimetres;
  // Hourly depths: 24 of 0.25 mm are 6 mm; 22 of them cover 91.7 % of the
  // day and stand for 6 mm too; 21 leave the day missing.
  const std::string text = "date,time,depth (mm)\n";
  // Unlike DayRows, this puts the time in a column of its own and leaves a missing value as an
  // empty cell, so both ways of writing a record are read.
  auto hourly = [](const char* date, int values, const char* value) {
    std::string rows;
    for (int h = 0; h < 24; ++h) {
      char time[8];
      std::snprintf(time, sizeof time, "%02d:00", h);
      rows += std::string(date) + "," + time + "," + (h < values ? value : "") + "\n";
    }
    return rows;
  };
  const PlotSnapshot s =
      Read(text + hourly("2019-06-01", 24, "0.25") + hourly("2019-06-02", 22, "0.25")
               + hourly("2019-06-03", 21, "0.25") + hourly("2019-06-04", 24, "0.5"),
           {}, mm);
  EXPECT_EQ(s.days, (std::vector<std::int32_t>{Day(2019, 6, 1), Day(2019, 6, 2), Day(2019, 6, 4)}));
  // 22 values add up to 5.5 mm and are scaled by 24 / 22 to 6 mm. A plain sum would make 2 June
  // look drier than 1 June because of the two gaps. 21 of 24 is 87.5 %, too little for 3 June.
  EXPECT_EQ(s.flows, (std::vector<float>{6.0f, 6.0f, 12.0f}));
  EXPECT_EQ(s.measured->stepSeconds, 3600);
  EXPECT_EQ(s.measured->timeColumn, 2);
  EXPECT_EQ(s.measured->flowColumn, 3);
}

TEST(MeasuredFile, AValueBelongsToTheDayOfItsStamp) {
  AnalysisOptions mm;
  mm.unit = FlowUnit::Millimetres;
  // Six-hourly: 23:59 is the day's, 24:00 the next day's 00:00.
  const PlotSnapshot s = Read(
      "t,q (mm)\n2019-01-01 06:00,1\n2019-01-01 12:00,1\n2019-01-01 18:00,1\n2019-01-01 "
      "23:59,1\n2019-01-01 24:00,2\n2019-01-02 06:00,2\n2019-01-02 12:00,2\n2019-01-02 18:00,2\n",
      {}, mm);
  EXPECT_EQ(s.days, (std::vector<std::int32_t>{Day(2019, 1, 1), Day(2019, 1, 2)}));
  // Each day gets four six-hour values: 4 x 1 and 4 x 2. Were 24:00 kept on 1 January, that day
  // would hold five values and 2 January three, which cover 75 % and would leave it missing.
  EXPECT_EQ(s.flows, (std::vector<float>{4.0f, 8.0f}));
  // The step stays six hours although 23:59 comes a minute before 24:00, so it is not simply the
  // smallest gap between rows.
  EXPECT_EQ(s.measured->stepSeconds, 21600);
}

TEST(MeasuredFile, TheColumnsAreFoundOrNamed) {
  // The columns have to be told apart by what they hold: "temp" comes before the flows but holds
  // no numbers, so it must be passed over. The header also mixes quotes and square brackets.
  const std::string text =
      "site,\"Date\",Time,temp,\"Flow [mm/day]\",comment\n"
      "A,2019-01-01,00:00,abc,1.5,fine\n"
      "A,2019-01-02,00:00,abc,NA,\n";
  const PlotSnapshot found = Read(text);
  EXPECT_EQ(found.measured->dateColumn, 2);
  EXPECT_EQ(found.measured->timeColumn, 3);
  EXPECT_EQ(found.measured->flowColumn, 5);
  EXPECT_EQ(found.measured->unit, MeasuredUnit::MillimetresPerDay);
  // 1.5 mm / 25.4 is 0.05906 in. The second row is NA, so one flow remains.
  EXPECT_EQ(found.flows, (std::vector<float>{0.0590551198f}));

  MeasuredFormat named;
  // The header reads "Date" and the name given is "date": names match without regard to case.
  named.dateColumn = ColumnChoice::Named("date");
  named.flowColumn = ColumnChoice::Named("flow");  // the header without its unit
  EXPECT_EQ(Read(text, named).flows, found.flows);
  MeasuredFormat numbered;
  numbered.dateColumn = ColumnChoice::Numbered(2);
  numbered.timeColumn = ColumnChoice::Numbered(3);
  // Column 5 is the same flow column that the search found, counted from 1 like the numbers in the
  // facts.
  numbered.flowColumn = ColumnChoice::Numbered(5);
  EXPECT_EQ(Read(text, numbered).days, found.days);

  // Semicolons, decimal commas and a unit named by the user.
  const PlotSnapshot semicolons = Read("Datum;Abfluss\n01.01.2019;1,5\n02.01.2019;2,25\n", [] {
    MeasuredFormat f = InUnit(MeasuredUnit::InchesPerDay);
    // 02.01.2019 could be 2 January or 1 February, so the order has to be given.
    f.dateOrder = DateOrder::DayMonthYear;
    return f;
  }());
  EXPECT_EQ(semicolons.flows, (std::vector<float>{1.5f, 2.25f}));
  EXPECT_EQ(semicolons.measured->delimiter, ';');
  // Tabs; a row of empty cells and blank lines are skipped; CR LF.
  const PlotSnapshot tabs =
      Read("date\tq (in)\r\n2019-01-01\t1\r\n\t\r\n\r\n   \r\n2019-01-02\t2\r\n");
  EXPECT_EQ(tabs.flows, (std::vector<float>{1.0f, 2.0f}));
  EXPECT_EQ(tabs.measured->delimiter, '\t');
  // The first column holding numbers after the dates, though its first rows
  // hold missing values too.
  EXPECT_EQ(
      Read("date,note,a (mm),b (cm)\n2019-01-01,x,NA,1\n2019-01-02,y,2,1\n").measured->flowColumn,
      3);
}

TEST(MeasuredFile, NegativeFlowsAreKeptAndNoted) {
  const PlotSnapshot s =
      Read("date,q (in/day)\n2019-01-01,1\n2019-01-02,-0.5\n2019-01-03,-0.25\n2019-01-04,2\n");
  // A negative number is a flow like any other, and is told apart from codes such as -9999, which
  // mean a missing value.
  EXPECT_EQ(s.flows, (std::vector<float>{1.0f, -0.5f, -0.25f, 2.0f}));
  EXPECT_EQ(s.measured->negativeDays, 2);
  EXPECT_EQ(s.measured->notes,
            (std::vector<std::string>{
                "Days with a negative flow: 2, analysed as they are; the first is 2019-01-02."}));
}

TEST(MeasuredFile, APeriodKeepsTheDaysAndTheCompletenessOfItsYears) {
  // One value on the 15th of each month from 2001 to 2004: 48 days present, with long gaps between
  // them.
  std::string text = "date,q (in/day)\n";
  for (int y = 2001; y <= 2004; ++y)
    for (int m = 1; m <= 12; ++m)
      text += std::to_string(y) + (m < 10 ? "-0" : "-") + std::to_string(m) + "-15,1\n";
  AnalysisOptions options;
  options.period = {2002, 2003};
  const PlotSnapshot s = Read(text, {}, options);
  // Two years of twelve days each; the 24 days of 2001 and 2004 are left out.
  EXPECT_EQ(s.entryCount, 24);
  EXPECT_EQ(s.days.front(), Day(2002, 1, 15));
  EXPECT_EQ(s.days.back(), Day(2003, 12, 15));
  EXPECT_EQ(s.firstYear, 2001);  // the years a period can choose from
  EXPECT_EQ(s.lastYear, 2004);
  // The record goes on before and after the period, so both years count all their 365 days, though
  // the first row of 2002 is 15 January. 12 / 365 is 3.28 %, shown as 3.2.
  EXPECT_EQ(s.measured->completeness,
            (std::vector<YearCompleteness>{{2002, 365, 12}, {2003, 365, 12}}));
  EXPECT_EQ(s.measured->daysPresent, 24);
  EXPECT_EQ(s.measured->daysMissing, 730 - 24);
  EXPECT_EQ(s.measured->notes,
            (std::vector<std::string>{"Years below 90 % complete: 2002 (3.2 %), 2003 (3.2 %)."}));
  // A period without an end runs to the last record. None of the years reaches 2010, and the
  // message says so in words of its own, without the "Cannot analyse" that begins the refusals of
  // bad rows.
  options.period = {2010, std::nullopt};
  EXPECT_EQ(Refusal(text, {}, options),
            "The file \"m.csv\" holds no daily records from 2010 to the last record.");
}

TEST(MeasuredFile, IncompleteYearsAreNamedWithTheirShareRoundedDown) {
  // 328 of 365 days is 89.86 %, shown as 89.8, and 329 is 90.1 %, so 1991 is not named. Rounding
  // down keeps a year just below the limit, such as 89.96 %, from being listed as 90.0 % complete.
  EXPECT_EQ(IncompleteYearsNote({{1990, 365, 328}, {1991, 365, 329}, {1992, 10, 0}}),
            "Years below 90 % complete: 1990 (89.8 %), 1992 (0.0 %).");
  EXPECT_EQ(IncompleteYearsNote({{1990, 1000, 899}}), "Years below 90 % complete: 1990 (89.9 %).");
  // Exactly 90 % is not below 90 %, and with no year to name the note is empty.
  EXPECT_EQ(IncompleteYearsNote({{1990, 1000, 900}}), "");
}

struct RefusalCase {
  // Also becomes the name of the test, so two cases must still differ once their spaces and
  // punctuation are turned into underscores.
  const char* name;
  // A std::string and not a C string, because two of the cases hold a NUL byte.
  std::string text;
  MeasuredFormat format;
  std::string message;  // after "Cannot analyse the file "m.csv":\n"
};

// GoogleTest finds this by the type's namespace and prints a case by its name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class MeasuredRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MeasuredRefusal, NamesTheLineAndWhatIsWrong) {
  const RefusalCase& c = GetParam();
  // The whole message is compared, so a changed line number, column or quoted cell fails the case
  // as surely as changed wording.
  EXPECT_EQ(Refusal(c.text, c.format), "Cannot analyse the file \"m.csv\":\n" + c.message);
}

const std::string kHead = "date,q (mm/day)\n";

// The case of only missing values gives the code X for a cell "x", beside NA and -999. It is
// refused for having no day present, not for a cell that is no number: the code matches in either
// case and adds to the usual ones instead of replacing them.
MeasuredFormat Missing(const char* code) {
  MeasuredFormat f;
  f.missing = code;
  return f;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeasuredRefusal,
    ::testing::Values(
        RefusalCase{"a duplicated date",
                    kHead + "2019-01-01,1\n2019-01-02,1\n2019-01-02,2\n",
                    {},
                    "line 4, column 1 (\"2019-01-02\"): the same date as on line 3: a date may "
                    "stand only once."},
        RefusalCase{"a duplicated time",
                    kHead + "2019-01-01 10:00,1\n2019-01-01T10:00,1\n",
                    {},
                    "line 3, column 1 (\"2019-01-01T10:00\"): the same time as on line 2: a time "
                    "may stand only once."},
        RefusalCase{"dates out of order",
                    kHead + "2019-01-02,1\n\n2019-01-01,1\n",
                    {},
                    "line 4, column 1 (\"2019-01-01\"): earlier than the date on line 2: the rows "
                    "must be in date order."},
        RefusalCase{"times out of order",
                    "d,t,q (mm)\n2019-01-01,10:00,1\n2019-01-01,09:45,1\n",
                    {},
                    "line 3, column 1 (\"2019-01-01 09:45\"): earlier than the time on line 2: "
                    "the rows must be in time order."},
        RefusalCase{"an unparseable date",
                    kHead + "2019-01-01,1\n2019-02-30,1\n",
                    {},
                    "line 3, column 1 (\"2019-02-30\"): not a date of the form YYYY-MM-DD or "
                    "YYYY-MM-DD HH:MM[:SS]."},
        RefusalCase{"an unparseable time",
                    "d,t,q (mm)\n2019-01-01,10:00,1\n2019-01-01,10.15,1\n",
                    {},
                    "line 3, column 2 (\"10.15\"): not a time of the form HH:MM or HH:MM:SS."},
        RefusalCase{"a time beside a time column",
                    "d,t,q (mm)\n2019-01-01,10:00,1\n2019-01-01 10:15,10:15,1\n",
                    {},
                    "line 3, column 1 (\"2019-01-01 10:15\"): a date alone is expected here, as "
                    "the times are in column 2."},
        RefusalCase{"a date beyond 9999",
                    kHead + "9999-12-31,1\n10000-01-01,1\n",
                    {},
                    "line 3, column 1 (\"10000-01-01\"): a date beyond the year 9999."},
        RefusalCase{"a row without a date",
                    kHead + "2019-01-01,1\n,3\n",
                    {},
                    "line 3: no date in column 1."},
        RefusalCase{"a short row",
                    "d,x,q (mm)\n2019-01-01,a,1\n2019-01-02,b\n",
                    {},
                    "line 3: it holds 2 columns; the flows are in column 3."},
        RefusalCase{"a flow that is no number",
                    kHead + "2019-01-01,1\n2019-01-02,1.5.2\n",
                    {},
                    "line 3, column 2 (\"1.5.2\"): not a number or a missing-value code."},
        RefusalCase{"a decimal comma with commas",
                    kHead + "2019-01-01,1\n2019-01-02,\"1,5\"\n",
                    {},
                    "line 3, column 2 (\"1,5\"): not a number or a missing-value code."},
        RefusalCase{"a flow beyond the double range",
                    kHead + "2019-01-01,1e999\n",
                    {},
                    "line 2, column 2 (\"1e999\"): a number beyond the range of double-precision "
                    "numbers."},
        RefusalCase{"a day's flow beyond the single range",
                    kHead + "2019-01-01,1e300\n",
                    {},
                    "the flow of 2019-01-01 in in/day is beyond the range of single-precision "
                    "numbers."},
        RefusalCase{"a quoted field not closed",
                    kHead + "2019-01-01,\"1\n",
                    {},
                    "line 2: the quoted field in column 2 is not closed on its line."},
        RefusalCase{"a rate without an area",
                    "date,q (L/s)\n2019-01-01,1\n",
                    {},
                    "the flows are a discharge in L/s, which needs the drained area (such as "
                    "16ha)."},
        RefusalCase{"a gpm rate without an area", "date,q\n2019-01-01,1\n",
                    InUnit(MeasuredUnit::GallonsPerMinute),
                    "the flows are a discharge in gpm, which needs the drained area (such as "
                    "16ha)."},
        RefusalCase{"an unknown unit in the header",
                    "date,q (cfs)\n2019-01-01,1\n",
                    {},
                    "line 1, column 2 (\"q (cfs)\"): the header names the unit \"cfs\", which is "
                    "not one of mm/day, cm/day, in/day, mm, cm, in, L/s, m3/h, m3/s, gpm."},
        RefusalCase{"no unit at all",
                    "date,q\n2019-01-01,1\n",
                    {},
                    "line 1, column 2 (\"q\"): the header names no unit of the flows in brackets, "
                    "such as \"flow (L/s)\", and none is given: one of mm/day, cm/day, in/day, mm, "
                    "cm, in, L/s, m3/h, m3/s, gpm."},
        RefusalCase{"a column name that does not exist", kHead + "2019-01-01,1\n",
                    [] {
                      MeasuredFormat f;
                      // Column 2 would do for the flows, but a name that matches no header is
                      // refused and does not fall back to the search.
                      f.flowColumn = ColumnChoice::Named("Flow");
                      return f;
                    }(),
                    "line 1: no column is named \"Flow\" for the flows; the columns are \"date\", "
                    "\"q (mm/day)\"."},
        RefusalCase{"a column number that does not exist", kHead + "2019-01-01,1\n",
                    [] {
                      MeasuredFormat f;
                      // One past the last of the two columns.
                      f.dateColumn = ColumnChoice::Numbered(3);
                      return f;
                    }(),
                    "line 1: no column 3 for the dates; the header holds 2 columns."},
        RefusalCase{"a time column that does not exist", kHead + "2019-01-01,1\n",
                    [] {
                      MeasuredFormat f;
                      // A file may do without a time column, as the first test shows, but not once
                      // the format names one.
                      f.timeColumn = ColumnChoice::Named("time");
                      return f;
                    }(),
                    "line 1: no column is named \"time\" for the times; the columns are \"date\", "
                    "\"q (mm/day)\"."},
        RefusalCase{"no column of dates",
                    "a,b (mm)\nx,1\ny,2\n",
                    {},
                    "line 2: no column holds a date of the form YYYY-MM-DD."},
        RefusalCase{"dates in another order than named",
                    kHead + "31/01/2019,1\n",
                    {},
                    "line 2: no column holds a date of the form YYYY-MM-DD."},
        RefusalCase{"no column of flows",
                    "date,note\n2019-01-01,x\n",
                    {},
                    "line 2: no column after the dates of line 2 holds numbers for the flows."},
        RefusalCase{"no rows below the header",
                    kHead + "\n\n",
                    {},
                    "line 1: the header is followed by no rows: the file holds no dates."},
        RefusalCase{"no header row", "2019-01-01,1\n2019-01-02,2\n",
                    InUnit(MeasuredUnit::Millimetres),
                    "line 1: it holds a date: the first line must be a header naming the columns."},
        RefusalCase{"no day present",
                    "t,q (mm)\n2019-01-01 00:00,1\n2019-01-01 01:00,1\n",
                    {},
                    "none of its days holds values for 90 % of the day: no day is present."},
        RefusalCase{"only missing values", kHead + "2019-01-01,NA\n2019-01-02,-999\n2019-01-03,x\n",
                    Missing("X"),
                    "none of its days holds values for 90 % of the day: no day is present."},
        RefusalCase{"binary data",
                    std::string("date,q (mm)\n2019-01-01,1\n\x01\x02\0\x7f", 29),
                    {},
                    "line 3: binary data (the byte 0x01): a measured record is text."},
        RefusalCase{"a NUL in the header",
                    std::string("da\0te,q (mm)\n", 13),
                    {},
                    "line 1: binary data (the byte 0x00): a measured record is text."},
        RefusalCase{"a line too long",
                    kHead + "2019-01-01,1\n2019-01-02," + std::string(kLongestLine, '1') + "\n",
                    {},
                    "line 3: longer than 262144 bytes, too long for a row of a measured record."}),
    [](const auto& test) {
      // GoogleTest allows letters, digits and underscores in a test name, so "a day's flow"
      // becomes "a_day_s_flow". The cast to unsigned char is needed because isalnum is undefined
      // for negative values.
      std::string name = test.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(MeasuredFile, AFileOfNothingButBlanksHoldsNoRecords) {
  for (const char* text : {"", "\n\n", "   \r\n", "\xEF\xBB\xBF"})
    EXPECT_EQ(Refusal(text), "The file holds no daily records: m.csv") << text;
}

TEST(MeasuredFile, TheSameInPiecesOfAnySizeAndFromAFile) {
  // Holds what a cut between pieces could spoil: a byte order mark, a quoted comma, a CR LF, and a
  // last row without a line end.
  const std::string text =
      "\xEF\xBB\xBF"
      "timestamp,\"q, measured (L/s)\"\r\n"
      + DayRows("2019-06-01", 15, 96, "0.3") + DayRows("2019-06-02", 15, 90, "1")
      + DayRows("2019-06-03", 15, 10, "2") + "2019-06-04 00:00,0.5";
  const MeasuredFormat format = WithArea("2.5 acre");
  const PlotSnapshot whole = Read(text, format);
  // 1 June is whole and 2 June has 90 of 96 values, 93.75 %. The 10 values of 3 June and the
  // single one of 4 June are too few.
  ASSERT_EQ(whole.entryCount, 2);
  // Pieces of one byte cut at each possible place, so the byte order mark, the CR LF and the dates
  // all arrive split.
  for (std::size_t piece : {1u, 2u, 3u, 7u, 64u, 1000u}) {
    std::vector<std::string_view> pieces;
    // The pieces are views into `text`, not copies, so it has to outlive the scan. The last one is
    // cut short at the end of the text.
    for (std::size_t at = 0; at < text.size(); at += piece)
      pieces.push_back(std::string_view(text).substr(at, piece));
    const SnapshotResult r = ScanMeasuredPieces(pieces, "m.csv", format);
    ASSERT_TRUE(r.snapshot) << piece;
    EXPECT_EQ(r.snapshot->days, whole.days);
    EXPECT_EQ(r.snapshot->flows, whole.flows);
    // Compares the facts as a whole, so the step, the columns, the completeness and the notes must
    // not depend on the cuts either.
    EXPECT_EQ(*r.snapshot->measured, *whole.measured);
  }
  const TempDir dir;
  const SnapshotResult fromFile = LoadMeasuredSnapshot(dir.Write("m.csv", text), format);
  ASSERT_TRUE(fromFile.snapshot);
  EXPECT_EQ(fromFile.snapshot->flows, whole.flows);
  EXPECT_EQ(*fromFile.snapshot->measured, *whole.measured);
  // A directory is given in place of a file, and the message carries the system's own reason.
  EXPECT_EQ(LoadMeasuredSnapshot(dir.path(), format).error->Message(),
            "Cannot open the file \"" + dir.path() + "\":\nIs a directory.");
}

TEST(MeasuredPreview, TheHeadAsTheFormatReadsItForTheImport) {
  const TempDir dir;
  // 15-minute rates for 200 days, and a bad row far below the head.
  std::string text = "site;timestamp;flow (L/s)\n";
  for (int d = 1; d <= 200; ++d) {
    char date[16];
    // Months of 28 days keep the dates valid and in order without a calendar: day 28 is
    // 2019-01-28, day 29 is 2019-02-01 and day 200 is 2019-08-04.
    std::snprintf(date, sizeof date, "2019-%02d-%02d", 1 + (d - 1) / 28, 1 + (d - 1) % 28);
    // Splits the day into its rows, to put the site before each one and semicolons between the
    // cells. The row is cut at its first comma, the one after the time, because "0,25" holds
    // another that must stay.
    for (const std::string& row : [&] {
           std::vector<std::string> rows;
           std::string day = DayRows(date, 15, 96, "0,25");
           for (std::size_t at = 0; at < day.size();) {
             const std::size_t end = day.find('\n', at);
             rows.push_back(day.substr(at, end - at));
             at = end + 1;
           }
           return rows;
         }())
      text += "A;" + row.substr(0, row.find(',')) + ";" + row.substr(row.find(',') + 1) + "\n";
  }
  text += "A;not a date;1\n";
  const std::string path = dir.Write("site.csv", text);

  MeasuredPreview p = PreviewMeasuredFile(path, {});
  EXPECT_EQ(p.header, (std::vector<std::string>{"site", "timestamp", "flow (L/s)"}));
  // The preview shows the first 20 rows of the 19201 below the header.
  ASSERT_EQ(p.rows.size(), 20u);
  EXPECT_EQ(p.rows[1], (std::vector<std::string>{"A", "2019-01-01 00:15", "0,25"}));
  EXPECT_EQ(p.delimiter, ';');
  EXPECT_EQ(p.dateColumn, 2);
  EXPECT_EQ(p.timeColumn, 0);
  EXPECT_EQ(p.flowColumn, 3);
  EXPECT_EQ(p.unit, MeasuredUnit::LitresPerSecond);
  // The error comes along with the header, rows, columns and unit found so far, so a caller can
  // show these while asking for what is still needed.
  ASSERT_TRUE(p.error);  // the area is still to be given
  EXPECT_EQ(p.error->Message(), "Cannot analyse the file \"" + path
                                    + "\":\nthe flows are a discharge in L/s, which needs the "
                                      "drained area (such as 16ha).");

  // With the area, the head reads; the bad row stands far below it.
  p = PreviewMeasuredFile(path, WithArea("16ha"));
  EXPECT_FALSE(p.error);
  EXPECT_EQ(p.unit, MeasuredUnit::LitresPerSecond);
  EXPECT_EQ(LoadMeasuredSnapshot(path, WithArea("16ha")).error->line, 19202);

  // A column named that is not there: the dates are found all the same.
  MeasuredFormat named = WithArea("16ha");
  named.flowColumn = ColumnChoice::Named("Q");
  p = PreviewMeasuredFile(path, named);
  EXPECT_EQ(p.dateColumn, 2);
  EXPECT_EQ(p.flowColumn, 0);
  // The unit comes from the header of the flow column, so without that column there is none to
  // report.
  EXPECT_FALSE(p.unit);
  ASSERT_TRUE(p.error);
  EXPECT_EQ(p.error->line, 1);
  // This file was never written. A path that cannot be opened and a file of blank lines give
  // different kinds of error, so a caller can tell them apart without reading the message.
  EXPECT_EQ(PreviewMeasuredFile(dir.Path("gone.csv"), {}).error->kind,
            PlotFileError::Kind::CannotOpen);
  EXPECT_EQ(PreviewMeasuredFile(dir.Write("blank.csv", "\n\n"), {}).error->kind,
            PlotFileError::Kind::NoRecords);
}

}  // namespace
}  // namespace drainedf
