#include "analysis/plot_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "analysis/plot_scanner.h"
#include "test_files.h"

namespace drainedf {
namespace {

std::int64_t CountOf(const std::string& text) {
  PlotScanner s;
  s.Feed(text.data(), text.size());
  s.Finish();
  return s.Entries();
}

TEST(PlotScanner, CountsEntriesByLinesAndCommas) {
  const struct {
    const char* text;
    std::int64_t entries;
  } cases[] = {
      {"", 0},
      {"a\r\n", 1},
      {"a\r\nb\r\n", 2},
      {"a\r\nb", 2},            // no final line end
      {"a\r\n\r\n", 2},         // a trailing empty line counts
      {"a\r\n\r\n\r\n", 3},
      {"a,b\r\n", 2},           // a comma ends an entry
      {"a,\r\n", 2},
      {",,,,\r\n", 5},
      {"a\nb\n", 2},            // LF alone
      {"a\rb\r", 2},            // CR alone
      {"a\r\r\n", 2},           // CR, then CR LF
      {"\n\r", 2},
      {"   ", 1},               // blanks without a line end are an entry
      {"\r\n", 1},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\r\n", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CountOf(c.text), c.entries) << '"' << c.text << '"';
}

TEST(PlotScanner, GivesTheSameResultWhateverTheChunks) {
  std::mt19937 random(7);
  const std::string alphabet = "0123456789.-+eE ,\t\r\n\r\nx";
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    PlotScanner whole;
    whole.Feed(text.data(), text.size());
    whole.Finish();
    PlotScanner bytes;
    for (char c : text) bytes.Feed(&c, 1);
    bytes.Finish();
    ASSERT_EQ(whole.Entries(), bytes.Entries()) << text;
    ASSERT_EQ(whole.NumbersRead(), bytes.NumbersRead()) << text;
    ASSERT_EQ(whole.Dates(), bytes.Dates()) << text;
    ASSERT_EQ(whole.FlowsInInches(), bytes.FlowsInInches()) << text;
  }
}

TEST(PlotSnapshot, ReadsEightNumbersARecordWhereverTheLinesBreak) {
  const struct {
    const char* name;
    const char* text;
    std::vector<float> dates;
    std::vector<float> flows;
  } cases[] = {
      {"one a line", "1990.1 0 0 0 2.54 0 0 0\r\n1990.2 0 0 0 7.62 0 0 0\r\n",
       {1990.1f, 1990.2f}, {1.0f, 3.0f}},
      {"split over lines", "1990.1 0 0 0\r\n2.54 0 0 0\r\n", {1990.1f}, {1.0f}},
      {"two on a line", "1 0 0 0 2.54 0 0 0 2 0 0 0 5.08 0 0 0\r\n",
       {1.0f, 2.0f}, {1.0f, 2.0f}},
      {"tabs and blanks", "\t 1\t0  0\t0 2.54 0 0 0 \t\r\n", {1.0f}, {1.0f}},
      {"lone line feeds", "1 0 0 0 2.54 0 0 0\n2 0 0 0 0 0 0 0\n",
       {1.0f, 2.0f}, {1.0f, 0.0f}},
      {"empty items between commas", "1,,0,0,2.54,0,0,0\r\n", {1.0f}, {1.0f}},
      {"items that are no numbers", "x 0 0 0 2.54abc 0 0 0\r\n", {0.0f}, {1.0f}},
      {"incomplete last record", "1 0 0 0 2.54 0 0 0\r\n2 0 0 0 2.54\r\n",
       {1.0f}, {1.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SnapshotResult r = ScanPlotText(c.text, "t.plt", 10);
    ASSERT_TRUE(r.snapshot);
    EXPECT_EQ(r.snapshot->dates, c.dates);
    EXPECT_EQ(r.snapshot->flowsInInches, c.flows);
  }
}

TEST(PlotSnapshot, KeepsNoMoreRecordsThanAReaderAsksFor) {
  // Sixteen numbers on one line: one entry, two records, one of them read.
  const std::string text = "1 0 0 0 2.54 0 0 0 2 0 0 0 5.08 0 0 0\r\n";
  EXPECT_EQ(ScanPlotText(text, "t", 0).snapshot->RecordCount(), 1);
  EXPECT_EQ(ScanPlotText(text, "t", 2).snapshot->RecordCount(), 2);
  EXPECT_EQ(ScanPlotText(text, "t", 0).snapshot->entryCount, 1);
}

TEST(PlotSnapshot, RefusesNumbersBeyondSingleRangeInTheRecordsRead) {
  const SnapshotResult r = ScanPlotText(
      "1 2 3 4 5 6 7 8\r\n1 2 3 4 1e39 6 7 8\r\n", "flows.plt");
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->kind, PlotFileError::Kind::OutOfRange);
  EXPECT_EQ(r.error->line, 2);
  EXPECT_EQ(r.error->item, 5);
  EXPECT_EQ(r.error->Message(),
            "Cannot analyse the file \"flows.plt\":\nline 2, item 5 (\"1e39\") "
            "is beyond the range of single-precision numbers.");

  // A second record on the only line is never read.
  const std::string beyond = "1 2 3 4 5 6 7 8 1 2 3 4 -1e39 6 7 8\r\n";
  EXPECT_TRUE(ScanPlotText(beyond, "t", 0).snapshot);
  EXPECT_TRUE(ScanPlotText(beyond, "t", 2).error);

  // The numbers of an incomplete last record are read too.
  EXPECT_TRUE(ScanPlotText("1 2 3 4 5 6 7 8\r\n1e39\r\n", "t").error);
  // Very small numbers are simply 0.
  EXPECT_TRUE(ScanPlotText("1 2 3 4 1e-50 6 7 8\r\n", "t").snapshot);
}

TEST(PlotSnapshot, RefusesAFileWithoutCompleteRecords) {
  for (const char* text : {"", "\r\n\r\n", "1 2 3\r\n", ",,,,\r\n", "   "}) {
    const SnapshotResult r = ScanPlotText(text, "/data/empty.plt");
    ASSERT_TRUE(r.error) << text;
    EXPECT_EQ(r.error->Message(), "The file holds no daily records: /data/empty.plt");
  }
}

TEST(PlotSnapshot, ReportsWhyAFileCannotBeRead) {
  const TempDir dir;
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir.Path("missing.plt"), "No such file or directory"},
      {dir.path(), "Is a directory"},
      {"/dev/null", "Not a regular file (a character device)"},
  };
  for (const auto& c : cases) {
    const SnapshotResult r = LoadPlotSnapshot(c.path);
    ASSERT_TRUE(r.error) << c.path;
    EXPECT_EQ(r.error->kind, PlotFileError::Kind::CannotOpen);
    EXPECT_EQ(r.error->Message(),
              "Cannot open the file \"" + c.path + "\":\n" + c.reason + ".");
  }
}

TEST(PlotSnapshot, CountsTheLinesOfAFileAndItsYears) {
  const TempDir dir;
  std::string text;
  for (int i = 0; i < 3653; ++i) text += "1990.5 0 0 0 0.1 0 0 0\r\n";
  const std::string path = dir.Write("ten.plt", text);
  SnapshotResult r = LoadPlotSnapshot(path);
  ASSERT_TRUE(r.snapshot);
  EXPECT_EQ(r.snapshot->entryCount, 3653);
  EXPECT_EQ(r.snapshot->RecordCount(), 3653);
  EXPECT_EQ(YearCountOf(3653), static_cast<float>(3653 / 365.25));
  EXPECT_FLOAT_EQ(YearCountOf(3653), 10.00137f);

  dir.Write("ten.plt", text + "\r\n");
  EXPECT_EQ(LoadPlotSnapshot(path).snapshot->entryCount, 3654);
  EXPECT_EQ(YearCountOf(0), 0.0f);
}

}  // namespace
}  // namespace drainedf
