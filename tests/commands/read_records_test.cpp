/*
 * Checks that records already in memory give a workbench the same boxes and state as reading them
 * from their file. One workbench reads the file, and the records it then holds are handed to
 * others with the same settings that have read nothing. A refused call has to leave the workbench
 * as it was.
 */
#include <gtest/gtest.h>

#include "commands/workbench.h"
#include "test_files.h"

namespace drainedf {
namespace {

std::string Line(const char* date, const char* flow) {
  return std::string(date) + " 0 0 0 " + flow + " 0 0 0\r\n";
}

TEST(WorkbenchReadRecords, GivesTheBoxesOfTheReadCommandOnTheRecordsHeld) {
  std::string text;
  for (const char* date : {"1989.5", "1990.1", "1990.3", "1990.6", "1991.2", "1991.9", "1992.4"})
    for (const char* flow : {"0", "2.54", "1.27", "7.62"}) text += Line(date, flow);
  const TempDir dir;
  const std::string path = dir.Write("records.plt", text);
  for (const LookupMode lookup : {LookupMode::ValueGivenPOE, LookupMode::POEGivenValue}) {
    Workbench read;
    EXPECT_FALSE(read.Records());
    read.Text().lookup = lookup;
    // Both boxes are filled, so either lookup finds its input.
    read.Text().txtPOE = "30";
    read.Text().txtProb = "0.7";
    read.Options().period = {1990, 1991};
    // Copied before the read, because Read writes its results into the boxes and the later
    // workbenches must start without them.
    const Workbench before = read;
    ASSERT_TRUE(read.Read(path).Ran());
    // The records held are those of the period, as loaded.
    ASSERT_TRUE(read.Records());
    // Five of the seven dates fall in 1990 and 1991, with four flows each: 20 of the 28 records.
    EXPECT_EQ(read.Records()->entryCount, 20);

    Workbench inMemory = before;
    const CommandOutcome built = inMemory.ReadRecords(path, read.Records());
    ASSERT_TRUE(built.Ran());
    EXPECT_EQ(inMemory.Text(), read.Text());
    EXPECT_EQ(inMemory.State().FlowSample, read.State().FlowSample);
    EXPECT_EQ(inMemory.State().YearCount, read.State().YearCount);
    EXPECT_EQ(inMemory.Records(), read.Records());
    EXPECT_TRUE(built.exceedance && built.monthly);

    Workbench figuresOnly = before;
    // Skipping the charts may drop only the two chart results; the boxes and the design point stay
    // the same.
    const CommandOutcome skipped =
        figuresOnly.ReadRecords(path, read.Records(), Workbench::Charts::Skip);
    ASSERT_TRUE(skipped.Ran());
    EXPECT_EQ(figuresOnly.Text(), read.Text());
    EXPECT_EQ(skipped.designPoint, built.designPoint);
    EXPECT_FALSE(skipped.exceedance || skipped.monthly);
  }
}

TEST(WorkbenchReadRecords, RefusesAProbabilityOutOfRangeAndChangesNothing) {
  const TempDir dir;
  Workbench read;
  ASSERT_TRUE(read.Read(dir.Write("r.plt", Line("1990.1", "2.54") + Line("1990.2", "0"))).Ran());
  Workbench w;
  w.Text().txtPOE = "101";
  const FormText before = w.Text();
  // The records come from a read that ran, so the 101 is what gets refused.
  const CommandOutcome out = w.ReadRecords("r.plt", read.Records());
  EXPECT_TRUE(out.IsRefused());
  EXPECT_EQ(out.message, kProbabilityRangeMessage);
  EXPECT_EQ(w.Text(), before);
  EXPECT_FALSE(w.Records());
}

}  // namespace
}  // namespace drainedf
