// The events of the records that the last command read.
#include <gtest/gtest.h>

#include "analysis/plot_file.h"
#include "commands/workbench.h"
#include "cut_records.h"
#include "test_files.h"

namespace drainedf {
namespace {

TEST(WorkbenchEvents, AreThoseOfThePeriodsRecordsWithTheCommandsSeason) {
  TempDir dir;
  const std::string path =
      dir.Write("six.plt", JoinIf(Records(1999, 68, 2310), [](const Record&) { return true; }));
  Workbench w;
  EXPECT_FALSE(w.Events());

  AnalysisOptions o;
  o.period = {2000, 2004};
  o.season = {11, 3};
  o.yearStartMonth = 11;
  o.unit = FlowUnit::Millimetres;
  w.Options() = o;
  ASSERT_TRUE(w.Read(path).Ran());
  // Every month of the period runs through the windows, not only the
  // season's records that the boxes show.
  const SnapshotResult loaded = LoadPlotSnapshot(path, 0, o);
  ASSERT_TRUE(loaded.snapshot);
  EventOptions e;
  e.durations = {1, 3, 30};
  const std::optional<EventsResult> events = w.Events(e);
  ASSERT_TRUE(events);
  EXPECT_EQ(*events, EventsOfFile(*loaded.snapshot, o, e));
  EXPECT_EQ(events->season, o.season);
  EXPECT_EQ(events->yearStartMonth, 11);
  // Water years from November: 2000 begins in November 1999, before the
  // period; 2005 is November and December 2004 alone.
  EXPECT_EQ(events->durations[0].years, (std::vector<std::int32_t>{2001, 2002, 2003, 2004}));
  EXPECT_EQ(events->durations[0].yearsLeftOut, (std::vector<std::int32_t>{2000, 2005}));

  // Options changed after the command do not reach its records' events.
  w.Options().season = {};
  EXPECT_EQ(*w.Events(e), *events);
}

}  // namespace
}  // namespace drainedf
