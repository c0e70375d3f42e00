// A measured record through the commands: analysed exactly as the plot file
// that holds one line per present day, its missing days never days without
// flow, read by the reader that its source gives it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "analysis/calendar.h"
#include "analysis/exact.h"
#include "commands/record_agreement.h"
#include "commands/workbench.h"
#include "test_files.h"

namespace drainedf {
namespace {

// A daily record in centimetres whose flows are exact in single precision
// (multiples of 1/1024), with days missing in every way a CSV marks them.
struct TwoFiles {
  std::string csv;   // every day from the first to the last, gaps marked or absent
  std::string plot;  // one line per present day
  std::int32_t presentDays = 0;
};

TwoFiles DailyRecord(std::int32_t firstYear, int years, std::uint32_t seed) {
  std::mt19937 random(seed);
  TwoFiles f;
  f.csv = "Date,Drain flow (cm/day)\r\n";
  const std::int32_t first = DayOfCivil({firstYear, 1, 1});
  const std::int32_t last = DayOfCivil({firstYear + years - 1, 12, 31});
  char line[128];
  for (std::int32_t day = first; day <= last; ++day) {
    const CivilDate date = CivilOfDay(day);
    std::snprintf(line, sizeof line, "%04d-%02d-%02d", static_cast<int>(date.year), date.month,
                  date.day);
    const std::string iso = line;
    const std::uint32_t r = random() % 100;
    if (r < 2) continue;  // no row at all
    if (r < 4) {
      f.csv += iso + "," + (r == 2 ? "NA" : "-9999") + "\r\n";
      continue;
    }
    if (date.year == firstYear + 1 && date.month == 3 && date.day < 20) {
      f.csv += iso + ",\r\n";  // three weeks of empty cells
      continue;
    }
    // Dry spells: most days of summer have no flow.
    const bool dry = date.month >= 6 && date.month <= 9 && r < 70;
    const double cm = dry ? 0.0 : static_cast<double>(random() % 4096) / 1024.0;
    std::snprintf(line, sizeof line, "%.17g", cm);
    f.csv += iso + "," + line + "\r\n";
    const std::int32_t dayOfYear = day - DayOfCivil({date.year, 1, 1}) + 1;
    const float plotDate = RoundToSingle(
        date.year + (dayOfYear - 0.25) / (IsGregorianLeapYear(date.year) ? 366 : 365));
    char plotLine[160];
    std::snprintf(plotLine, sizeof plotLine, "%.9g 0 0 0 %s 0 0 0\r\n", plotDate, line);
    f.plot += plotLine;
    ++f.presentDays;
  }
  return f;
}

// The notes of a command without those that only a measured record gives.
std::vector<std::string> CommonNotes(const CommandOutcome& out) {
  std::vector<std::string> notes = out.result.notes;
  if (out.result.measured)
    for (const std::string& n : out.result.measured->notes) std::erase(notes, n);
  return notes;
}

void ExpectSameFigures(const Workbench& a, const CommandOutcome& ra, const Workbench& b,
                       const CommandOutcome& rb) {
  EXPECT_EQ(a.Text(), b.Text());
  EXPECT_EQ(a.State().LineCount, b.State().LineCount);
  EXPECT_EQ(a.State().YearCount, b.State().YearCount);
  EXPECT_EQ(a.State().FlowSample, b.State().FlowSample);
  EXPECT_EQ(CommonNotes(ra), CommonNotes(rb));
  ASSERT_TRUE(ra.exceedance && rb.exceedance);
  ASSERT_EQ(ra.exceedance->rows.size(), rb.exceedance->rows.size());
  for (std::size_t k = 0; k < ra.exceedance->rows.size(); ++k) {
    EXPECT_EQ(ra.exceedance->rows[k].flow, rb.exceedance->rows[k].flow) << k;
    EXPECT_EQ(ra.exceedance->rows[k].poe, rb.exceedance->rows[k].poe) << k;
  }
  ASSERT_TRUE(ra.monthly && rb.monthly);
  EXPECT_EQ(ra.monthly->monthly, rb.monthly->monthly);
  EXPECT_EQ(ra.monthly->annual, rb.monthly->annual);
}

struct Setting {
  const char* name;
  FlowUnit unit;
  LookupMode lookup;
  const char* typed;
  Period period;
};

class MeasuredAsPlotFile : public ::testing::TestWithParam<Setting> {};

TEST_P(MeasuredAsPlotFile, GivesTheFiguresOfThePlotFileOfItsPresentDays) {
  const Setting& s = GetParam();
  const TempDir dir;
  const TwoFiles files = DailyRecord(1991, 6, 22);
  const std::string csv = dir.Write("measured.csv", files.csv);
  const std::string plot = dir.Write("present.plt", files.plot);
  Workbench measured, plotted;
  for (Workbench* w : {&measured, &plotted}) {
    w->Options().unit = s.unit;
    w->Options().period = s.period;
    w->Text().lookup = s.lookup;
    (s.lookup == LookupMode::ValueGivenPOE ? w->Text().txtPOE : w->Text().txtProb) = s.typed;
  }
  const CommandOutcome rm = measured.Read(csv);
  const CommandOutcome rp = plotted.Read(plot);
  ASSERT_FALSE(rm.IsRefused()) << rm.message;
  ASSERT_FALSE(rp.IsRefused()) << rp.message;
  ASSERT_TRUE(rm.result.measured);
  EXPECT_FALSE(rp.result.measured);
  if (s.period.IsWholeRecord()) {
    EXPECT_EQ(measured.State().LineCount, files.presentDays);
  }
  ExpectSameFigures(measured, rm, plotted, rp);

  // Again after a recalculation at another probability or flow, and the chart.
  for (Workbench* w : {&measured, &plotted})
    (s.lookup == LookupMode::ValueGivenPOE ? w->Text().txtPOE : w->Text().txtProb) = "2.5";
  const CommandOutcome am = measured.Recalculate();
  const CommandOutcome ap = plotted.Recalculate();
  ASSERT_TRUE(am.Ran() && ap.Ran());
  ExpectSameFigures(measured, am, plotted, ap);
  EXPECT_EQ(measured.PlotPOE().exceedance->rows.size(), plotted.PlotPOE().exceedance->rows.size());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, MeasuredAsPlotFile,
    ::testing::Values(
        Setting{"inches", FlowUnit::Inches, LookupMode::ValueGivenPOE, "10", {}},
        Setting{"millimetres", FlowUnit::Millimetres, LookupMode::ValueGivenPOE, "10", {}},
        Setting{"flow_given", FlowUnit::Inches, LookupMode::POEGivenValue, "0.4", {}},
        Setting{"period", FlowUnit::Millimetres, LookupMode::ValueGivenPOE, "5", {1992, 1995}},
        Setting{"open_period",
                FlowUnit::Inches,
                LookupMode::ValueGivenPOE,
                "50",
                {std::nullopt, 1993}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MeasuredRecord, MissingDaysNeverCountAsDaysWithoutFlow) {
  const TempDir dir;
  // Ten days, four of them missing (an empty cell, NA, -9999, no row).
  const std::string csv =
      dir.Write("ten.csv",
                "date,flow (cm/day)\n2019-01-01,2.5\n2019-01-02,\n2019-01-03,5\n2019-01-04,NA\n"
                "2019-01-05,7.5\n2019-01-06,-9999\n2019-01-08,0\n2019-01-09,10\n2019-01-10,1.25\n");
  auto line = [](const char* date, const char* cm) {
    return std::string(date) + " 0 0 0 " + cm + " 0 0 0\n";
  };
  const std::string present = line("2019.002", "2.5") + line("2019.007", "5")
                              + line("2019.012", "7.5") + line("2019.02", "0")
                              + line("2019.023", "10") + line("2019.026", "1.25");
  const std::string zeroFilled =
      line("2019.002", "2.5") + line("2019.004", "0") + line("2019.007", "5") + line("2019.01", "0")
      + line("2019.012", "7.5") + line("2019.015", "0") + line("2019.018", "0")
      + line("2019.02", "0") + line("2019.023", "10") + line("2019.026", "1.25");
  Workbench measured, sixDays, tenDays;
  for (Workbench* w : {&measured, &sixDays, &tenDays}) w->Text().txtPOE = "50";
  ASSERT_TRUE(measured.Read(csv).Ran());
  ASSERT_TRUE(sixDays.Read(dir.Write("six.plt", present)).Ran());
  ASSERT_TRUE(tenDays.Read(dir.Write("ten.plt", zeroFilled)).Ran());
  EXPECT_EQ(measured.Text().txtNoOfPoints, " 6");
  EXPECT_EQ(measured.State().YearCount, YearCountOf(6));
  for (const auto box : {&FormText::txtNoOfPoints, &FormText::txtFlowDays, &FormText::txtMax,
                         &FormText::txtAvg, &FormText::txtStDev, &FormText::txtProb}) {
    EXPECT_EQ(measured.Text().*box, sixDays.Text().*box);
  }
  // Taken as days without flow, the gaps would lower the mean annual flow
  // and the design flow.
  EXPECT_NE(measured.Text().txtStDev, tenDays.Text().txtStDev);
  EXPECT_NE(measured.Text().txtProb, tenDays.Text().txtProb);
  // 2.5, 5, 7.5, 0 and 10 cm (the last day left out, as always) in inches, 6
  // days: the mean of the third and fourth largest.
  EXPECT_EQ(measured.Text().txtProb, " 1.476");
}

TEST(MeasuredRecord, TheSourceChoosesTheReaderAndDecidesWhetherTheFileReadMayServe) {
  const TempDir dir;
  const std::string text =
      "date,q (in/day)\n2019-01-01,1\n2019-01-02,0\n2019-01-03,2\n2019-01-04,3\n";
  const std::string csv = dir.WriteSettled("q.CSV", text);

  // By its name, a .csv file is a measured record; read as a plot file the
  // same bytes are other records.
  Workbench w;
  ASSERT_TRUE(w.Read(csv).Ran());
  EXPECT_EQ(w.Text().txtNoOfPoints, " 4");
  Workbench plot;
  plot.Source().reader = RecordSource::Reader::PlotFile;
  ASSERT_TRUE(plot.Read(csv).Ran());
  EXPECT_NE(plot.Text().txtNoOfPoints, " 4");
  Workbench named;
  named.Source().reader = RecordSource::Reader::Measured;
  ASSERT_TRUE(named.Read(dir.Write("q.txt", text)).Ran());
  EXPECT_EQ(named.Text().txtNoOfPoints, " 4");

  // The file unchanged and read with the same source serves the chart...
  EXPECT_EQ(w.PlotPOE().exceedance->n, 4);
  // ...but not once the source reads it otherwise: a 0 is a missing value now.
  w.Source().measured.missing = "0";
  EXPECT_EQ(w.PlotPOE().exceedance->n, 3);
  const CommandOutcome again = w.Recalculate();
  ASSERT_TRUE(again.Ran());
  ASSERT_TRUE(again.result.measured);
  EXPECT_EQ(again.result.measured->daysMissing, 1);
}

TEST(MeasuredRecord, EventsRunOnlyOverConsecutivePresentDays) {
  const TempDir dir;
  // 4 and 6 January hold the largest flows; 5 January is missing between them.
  const std::string csv = dir.Write(
      "events.csv",
      "date,q (in/day)\n2019-01-01,1\n2019-01-02,1\n2019-01-03,1\n2019-01-04,10\n2019-01-05,NA\n"
      "2019-01-06,10\n2019-01-07,1\n2019-01-08,1\n");
  Workbench w;
  ASSERT_TRUE(w.Read(csv).Ran());
  EventOptions options;
  options.durations = {1, 2};
  const std::optional<EventsResult> events = w.Events(options);
  ASSERT_TRUE(events);
  ASSERT_EQ(events->durations.size(), 2u);
  EXPECT_EQ(events->durations[0].annualMaxima, (std::vector<double>{10.0}));
  // Not (10 + 10) / 2 over the gap: a window of 4 and 6 January is no window.
  EXPECT_EQ(events->durations[1].annualMaxima, (std::vector<double>{5.5}));
}

TEST(MeasuredRecord, TheAgreementOfTwoRecordsThatWorkbenchesRead) {
  const TempDir dir;
  const TwoFiles files = DailyRecord(1991, 3, 5);
  Workbench simulated, measured;
  EXPECT_FALSE(AgreementOfRecords(simulated, measured));
  ASSERT_TRUE(simulated.Read(dir.Write("sim.plt", files.plot)).Ran());
  ASSERT_TRUE(measured.Read(dir.Write("obs.csv", files.csv)).Ran());
  const std::optional<Agreement> a = AgreementOfRecords(simulated, measured);
  ASSERT_TRUE(a);
  // The same days and flows: perfect agreement, the same design flow.
  EXPECT_EQ(a->pairedDays, files.presentDays);
  EXPECT_EQ(a->nse, 1.0);
  EXPECT_EQ(a->kge, 1.0);
  EXPECT_EQ(a->pbiasPercent, 0.0);
  EXPECT_EQ(a->annualDesignFlowDifference, 0.0);
  EXPECT_TRUE(a->notes.empty());
}

}  // namespace
}  // namespace drainedf
