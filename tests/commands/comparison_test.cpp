/*
 * Checks the set of records compared beside a main record, from the settings through the analysis
 * to the table, and the worker that does this in the background. Expected figures mostly come from
 * reading the same file alone on a fresh Workbench, so a compared record must match its own
 * report. Comparison is driven directly first; ComparisonWorker then takes the same requests and
 * answers through callbacks, which Collector stores under a lock. ReadingGate holds a reading so
 * that requests reliably overlap. The reading and thread seams are shared by the whole process, so
 * a test that sets one has to put it back.
 */
#include "commands/comparison.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "analysis/parallel.h"
#include "analysis/read_seam.h"
#include "case_table.h"
#include "commands/comparison_rows.h"
#include "commands/comparison_table.h"
#include "commands/comparison_worker.h"
#include "commands/csv.h"
#include "commands/message_list.h"
#include "commands/record_agreement.h"
#include "commands/result_lines.h"
#include "test_files.h"

namespace drainedf {
namespace {

// Two years of days whose flows follow the seed, every third day dry.
std::string Record(int seed) {
  std::string text;
  for (int d = 0; d < 730; ++d) {
    // The middle of the day as a decimal year. A day is about 0.0027 years, so the six decimals of
    // std::to_string keep neighbouring days apart, and the last date, about 1991.997, stays within
    // 1991.
    const double date = 1990.0 + (d + 0.5) / 365.25;
    // With seed 7, day 1 gives 7 and so a flow of 7 / 40 = 0.175. The remainder keeps flows at 96
    // / 40 = 2.4 or below, and a day outside the three-day pattern can be dry too: day 97 leaves
    // remainder 0 for any seed.
    const int flow = d % 3 == 0 ? 0 : (d * seed) % 97;
    text += std::to_string(date) + " 0 0 0 " + std::to_string(flow / 40.0) + " 0 0 0\r\n";
  }
  return text;
}

// What the report gives for the file alone: the read command on a fresh
// workbench.
RecordResult ReadAlone(const std::string& path, const CompareSettings& s) {
  Workbench w;
  w.Options() = s.options;
  w.Text().lookup = s.lookup;
  // Only the box that the lookup starts from is filled; the other keeps the default of a fresh
  // workbench. The source in the settings is not passed on, so a measured file goes through
  // ReadAloneAs instead.
  if (s.lookup == LookupMode::ValueGivenPOE) {
    w.Text().txtPOE = s.txtPOE;
  } else {
    w.Text().txtProb = s.txtProb;
  }
  const CommandOutcome r = w.Read(path);
  // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns one.
  EXPECT_TRUE(r.Ran()) << path;
  return r.result;
}

// The P.O.E. stays text, as in the form's box, so that a case can pass input such as " 2.5abc".
CompareSettings AtPoe(const std::string& poe) {
  CompareSettings s;
  s.txtPOE = poe;
  return s;
}

class ComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nine files, one more than a comparison holds. The seeds run from 7 to 39 in steps of 4, so
    // the files share their dates but not their flows, and a mix-up of records can show.
    for (int i = 0; i < 9; ++i)
      files_.push_back(dir_.Write("r" + std::to_string(i) + ".plt", Record(7 + 4 * i)));
  }
  TempDir dir_;
  std::vector<std::string> files_;
};

TEST(CompareSettings, TakeTheLookupAndTheTypedValuesOfTheLastCommand) {
  Workbench main;
  main.Text().lookup = LookupMode::POEGivenValue;
  main.Text().txtProb = "0";
  main.Options().unit = FlowUnit::Millimetres;
  const CommandOutcome read = main.Read(kSixDays);
  ASSERT_TRUE(read.Ran());
  // The settings come from the result of the command, not from the form. They are checked against
  // the boxes as they stand after the read, not against the "0" typed before it.
  const CompareSettings s = SettingsOf(read.result);
  EXPECT_EQ(s.lookup, LookupMode::POEGivenValue);
  EXPECT_EQ(s.txtProb, main.Text().txtProb);  // the flow the lookup used
  EXPECT_EQ(s.txtPOE, main.Text().txtPOE);
  EXPECT_EQ(s.options.unit, FlowUnit::Millimetres);
}

struct SettingsCase {
  const char* name;
  CompareSettings settings;
};
DRAINEDF_PRINTS_CASE_NAME(SettingsCase)

CompareSettings ByFlow(const std::string& flow) {
  CompareSettings s;
  // The mode has to change along with the box: under ValueGivenPOE, ReadAlone would pass on txtPOE
  // and leave this flow out.
  s.lookup = LookupMode::POEGivenValue;
  s.txtProb = flow;
  return s;
}

SettingsCase InMillimetres() {
  SettingsCase c{"Millimetres", AtPoe("5")};
  c.settings.options.unit = FlowUnit::Millimetres;
  return c;
}

SettingsCase OverAPeriod() {
  SettingsCase c{"Period", AtPoe("20")};
  // The records cover 1990 and 1991, so an open period from 1991 leaves about half of them.
  c.settings.options.period.first = 1991;
  return c;
}

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class EachRecord : public ComparisonTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(EachRecord, HasTheFiguresOfItsOwnReport) {
  const CompareSettings& settings = GetParam().settings;
  Comparison comparison;
  // Compared() keeps the order of adding, which the checks by index below rely on.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(comparison.Add(files_[i], settings).Ran());
  ASSERT_EQ(comparison.Compared().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const CommandOutcome& r = comparison.Compared()[i];
    EXPECT_EQ(r.result, ReadAlone(files_[i], settings));
    EXPECT_EQ(r.result.file, files_[i]);
    EXPECT_EQ(r.result.options, settings.options);
    // Comparing result does not cover these three parts of the outcome, so their presence is
    // checked separately.
    ASSERT_TRUE(r.exceedance);
    ASSERT_TRUE(r.monthly);
    ASSERT_TRUE(r.designPoint);
  }
}

// TypedPoeAsTyped carries a leading blank and trailing letters: the comparison must hand them on
// untouched and arrive at the same figures as the form does.
INSTANTIATE_TEST_SUITE_P(Settings, EachRecord,
                         ::testing::Values(SettingsCase{"Poe10", AtPoe("10")},
                                           SettingsCase{"TypedPoeAsTyped", AtPoe(" 2.5abc")},
                                           SettingsCase{"FlowGiven", ByFlow("0.9")},
                                           InMillimetres(), OverAPeriod()),
                         CaseName());

TEST_F(ComparisonTest, AFileThatCannotBeAnalysedChangesNothing) {
  Comparison comparison;
  ASSERT_TRUE(comparison.Add(files_[0], AtPoe("10")).Ran());
  const std::vector<RecordResult> before = comparison.Results();
  const std::string empty = dir_.Write("empty.plt", "");
  // Three ways to fail: no file, a file without content, and a directory. The results are checked
  // after each one, so a failure cannot hide behind a later one.
  for (const std::string& path : {dir_.Path("missing.plt"), empty, dir_.path()}) {
    Workbench alone;
    const std::string message = alone.Read(path).message;
    const CommandOutcome r = comparison.Add(path, AtPoe("10"));
    EXPECT_EQ(r.Refusal().value_or(""), message);
    EXPECT_NE(message.find(path), std::string::npos) << message;  // it names the file
    EXPECT_EQ(comparison.Results(), before);
  }
}

TEST_F(ComparisonTest, HoldsEightComparedRecordsAtMost) {
  Comparison comparison;
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(comparison.Add(files_[i], AtPoe("10")).Ran()) << i;
  const std::vector<RecordResult> before = comparison.Results();
  // The ninth file is as readable as the others, so the refusal can only come from the limit.
  const CommandOutcome r = comparison.Add(files_[8], AtPoe("10"));
  EXPECT_EQ(r.Refusal().value_or(""),
            "A comparison holds at most eight records besides the main record; " + files_[8]
                + " was not added.");
  EXPECT_EQ(comparison.Results(), before);
  EXPECT_EQ(before.size(), 8u);
}

TEST_F(ComparisonTest, ReanalysesEveryRecordAndDropsOneThatIsGone) {
  Comparison comparison;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(comparison.Add(files_[i], AtPoe("10")).Ran());
  const CompareSettings byFlow = ByFlow("1.2");
  // Reanalyse returns the messages of the records it had to drop; an empty list means that all of
  // them were analysed again.
  const std::vector<std::string> none = comparison.Reanalyse(byFlow);
  EXPECT_TRUE(none.empty());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(comparison.Compared()[i].result, ReadAlone(files_[i], byFlow)) << i;

  // A file changed on disk is read afresh, like the report reads it.
  dir_.Write("r2.plt", Record(99));
  std::filesystem::remove(files_[1]);
  Workbench gone;
  // Read after the file was removed, so that this is the message the comparison should report for
  // it.
  const std::string message = gone.Read(files_[1]).message;
  EXPECT_EQ(comparison.Reanalyse(AtPoe("30")), std::vector<std::string>{message});
  // The list closes up: files_[2] moves from index 2 to index 1, and RecordsRead() has to move in
  // step with it.
  ASSERT_EQ(comparison.Compared().size(), 2u);
  EXPECT_EQ(comparison.Compared()[0].result, ReadAlone(files_[0], AtPoe("30")));
  EXPECT_EQ(comparison.Compared()[1].result.file, files_[2]);
  EXPECT_EQ(comparison.Compared()[1].result, ReadAlone(files_[2], AtPoe("30")));
  // What each record read stays beside it: the records of its own file.
  ASSERT_EQ(comparison.RecordsRead().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    Workbench alone;
    ASSERT_TRUE(alone.Read(comparison.Compared()[i].result.file).Ran());
    ASSERT_TRUE(comparison.RecordsRead()[i]);
    EXPECT_EQ(comparison.RecordsRead()[i]->dates, alone.RecordsRead()->dates) << i;
  }

  comparison.Clear();
  EXPECT_TRUE(comparison.Empty());
  EXPECT_TRUE(comparison.Results().empty());
}

TEST(MessageList, ListsEightMessagesAndCountsTheRest) {
  // Builds the messages "m1" to "mn".
  const auto messages = [](int n) {
    std::vector<std::string> m;
    for (int i = 1; i <= n; ++i) m.push_back("m" + std::to_string(i));
    return m;
  };
  EXPECT_EQ(MessageList({}), "");
  EXPECT_EQ(MessageList(messages(1)), "m1");
  EXPECT_EQ(MessageList(messages(2)), "m1\n\nm2");
  EXPECT_EQ(MessageList(messages(8)), "m1\n\nm2\n\nm3\n\nm4\n\nm5\n\nm6\n\nm7\n\nm8");
  // Eight messages stand without a tail; the ninth brings it in. With 92 messages the tail counts
  // 92 - 8 = 84.
  EXPECT_EQ(MessageList(messages(9)), MessageList(messages(8)) + "\n\n...and 1 more");
  EXPECT_EQ(MessageList(messages(92)), MessageList(messages(8)) + "\n\n...and 84 more");
}

TEST(CsvLine, JoinsTheFieldsAndEndsInCrLf) {
  // Quotes go only around the field that needs them, and the empty last field still leaves its
  // comma before the line end.
  EXPECT_EQ(CsvLine({"a", "b,c", ""}), "a,\"b,c\",\r\n");
  EXPECT_EQ(CsvLine({}), "\r\n");
  // A single empty field has no separator to show it, so its line equals that of no fields at all.
  EXPECT_EQ(CsvLine({""}), "\r\n");
}

TEST_F(ComparisonTest, TheTableHasTheResultsOfEachRecordUnderOneHeader) {
  const std::vector<std::string> header = ComparisonHeader({});
  // The file, seven results, twelve months and the notes: 1 + 7 + 12 + 1 = 21. The checks by index
  // below rest on this order.
  ASSERT_EQ(header.size(), 21u);
  EXPECT_EQ(header.front(), "File");
  EXPECT_EQ(header[1], "Number of Days");
  EXPECT_EQ(header[5], "Mean Annual Flow (in)");
  EXPECT_EQ(header[6], "P.O.E. (%)");
  EXPECT_EQ(header[7], "Annual Design Flow (in/day)");
  EXPECT_EQ(header[8], "January");
  EXPECT_EQ(header[19], "December");
  EXPECT_EQ(header.back(), "Notes");

  // A name with a comma, a quote and a tab; two notes.
  const std::string odd = dir_.Write("a,\"b\"\tc.plt", Record(5));
  RecordResult row = ReadAlone(odd, AtPoe("10"));
  const FormText& alone = row.text;
  row.notes = {"first note", "second, with a comma"};
  const std::vector<std::string> cells = ComparisonCells(row);
  ASSERT_EQ(cells.size(), header.size());
  // The tab is shown as \x09, while the comma and the quotes stay as they are; quoting is left to
  // the CSV.
  const std::string shownPath = dir_.path() + "/a,\"b\"\\x09c.plt";
  EXPECT_EQ(cells[0], shownPath);
  const std::vector<ResultLine> lines = ResultLines(row);
  // Cells and result lines share their index, so a cell that slips by one column fails here. The
  // file at 0 and the notes at 20 are checked on their own.
  for (std::size_t i = 1; i < 20; ++i) EXPECT_EQ(cells[i], lines[i].value) << header[i];
  EXPECT_EQ(cells[1], ShownValue(alone.txtNoOfPoints));
  EXPECT_EQ(cells[20], "first note; second, with a comma");

  // Copied and saved: the table of results, with the column "Error" after
  // the notes (empty for a record that was analysed).
  std::string tabs, csv;
  for (std::size_t i = 0; i < header.size(); ++i) {
    tabs += (i ? "\t" : "") + header[i];
    csv += (i ? "," : "") + header[i];
  }
  tabs += "\tError\n";
  csv += ",Error\r\n";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Copied cells go in without quotes: the tab in the file name is already written as \x09 and
    // cannot split a column.
    tabs += (i ? "\t" : "") + cells[i];
    // In the CSV just two cells need quotes: the path, whose own quotes are doubled, and the
    // notes, which contain a comma.
    csv += (i ? "," : "")
           + (i == 0    ? "\"" + dir_.path() + "/a,\"\"b\"\"\\x09c.plt\""
              : i == 20 ? "\"" + cells[i] + "\""
                        : cells[i]);
  }
  // The empty Error cell leaves a separator right before the line end, which is LF when copied and
  // CR LF when saved.
  tabs += "\t\n";
  csv += ",\r\n";
  EXPECT_EQ(ComparisonTabSeparated({row}), tabs);
  EXPECT_EQ(ComparisonCsv({row}), csv);
}

TEST_F(ComparisonTest, TheTableNamesTheUnitAndThePeriodOfTheAnalysis) {
  CompareSettings s = AtPoe("10");
  s.options.unit = FlowUnit::Millimetres;
  s.options.period.first = 1991;
  Comparison comparison;
  ASSERT_TRUE(comparison.Add(files_[1], s).Ran());
  // One row is read alone and one comes through a comparison, so both ways have to carry the unit
  // and the period into the table.
  const std::vector<RecordResult> rows = {ReadAlone(files_[0], s), comparison.Results()[0]};
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].options, s.options);
  const std::vector<std::string> header = ComparisonHeader(s.options);
  // The period adds a column at index 1 and moves the rest up by one: the design flow goes from 7
  // to 8.
  ASSERT_EQ(header.size(), 22u);
  EXPECT_EQ(header[1], "Period");
  EXPECT_EQ(header[4], "Maximum Daily flow (mm)");
  EXPECT_EQ(header[8], "Annual Design Flow (mm/day)");
  // Each row: the same lines as its copied results.
  for (const RecordResult& row : rows) {
    const std::vector<std::string> cells = ComparisonCells(row);
    const std::vector<ResultLine> lines = ResultLines(row);
    // The one cell beyond the result lines holds the notes.
    ASSERT_EQ(cells.size(), lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(cells[i], lines[i].value) << i;
    EXPECT_EQ(cells[1], "1991 to the last record");
  }
  // Saved, the period takes two columns, as in the report's CSV.
  const std::string csv = ComparisonCsv(rows);
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "File,Period From,Period To,Number of Days,Number of Flow Days,"
            "Maximum Daily flow (mm),Average Daily Flow (mm),Mean Annual Flow (mm),P.O.E. (%),"
            "Annual Design Flow (mm/day),January,February,March,April,May,June,July,August,"
            "September,October,November,December,Notes,Error");
  const std::string firstRow = csv.substr(csv.find("\r\n") + 2);
  // Cuts one character past the second comma. For "r0.plt,1991,,730" this keeps "r0.plt,1991,,",
  // whose last comma shows that Period To is empty for an open end. It relies on a path without
  // commas.
  EXPECT_EQ(firstRow.substr(0, firstRow.find(",", firstRow.find(",") + 1) + 2),
            files_[0] + ",1991,,");
}

// The results of a worker as they come, on the test's thread.
class Collector {
 public:
  // Called by the worker, normally on its own thread, hence the lock.
  void Take(ComparisonWorker::Result r) {
    const std::lock_guard lock(mutex_);
    results_.push_back(std::move(r));
    arrived_.notify_all();
  }
  // Does not wake anyone, because WaitFor looks at results alone.
  void Step(ComparisonWorker::Progress p) {
    const std::lock_guard lock(mutex_);
    progress_.push_back(p);
  }
  // Waits until the result of request arrived.
  bool WaitFor(std::uint64_t request) {
    std::unique_lock lock(mutex_);
    // Request numbers rise, and one answer can cover several requests under the last number, so a
    // later number counts as well. After 60 seconds this gives up with false, and a worker that
    // hangs fails the test instead of blocking it.
    return arrived_.wait_for(lock, std::chrono::seconds(60), [&] {
      return !results_.empty() && results_.back().request >= request;
    });
  }
  std::vector<ComparisonWorker::Result> Results() {
    // Returns a copy made under the lock, so a test can go through it while the worker is still
    // adding results.
    const std::lock_guard lock(mutex_);
    return results_;
  }
  std::vector<ComparisonWorker::Progress> ProgressOf(std::uint64_t request) {
    const std::lock_guard lock(mutex_);
    std::vector<ComparisonWorker::Progress> of;
    for (const auto& p : progress_)
      if (p.request == request) of.push_back(p);
    return of;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<ComparisonWorker::Result> results_;
  std::vector<ComparisonWorker::Progress> progress_;
};

// Holds the first reading of a file that ends while it is installed at the
// end of that reading, until Open; counts the readings.
class ReadingGate {
 public:
  ReadingGate() {
    // The hook runs on the thread that reads the file, so waiting in it holds the worker in the
    // middle of its work.
    ReadTestSeam::SetAfterPass([this](ReadTestSeam::Pass pass) {
      if (pass != ReadTestSeam::Pass::FileRead) return;
      std::unique_lock lock(mutex_);
      // Later readings are counted but pass straight through, even while the first is still held.
      if (++readings_ > 1) return;
      changed_.notify_all();
      // The wait gives up the mutex, which leaves Open and Readings free to take it in the
      // meantime.
      changed_.wait(lock, [this] { return open_; });
    });
  }
  ~ReadingGate() {
    // Opened before the hook is taken away, so that a reading still held when a test leaves early
    // can finish waiting on members that still exist.
    Open();
    ReadTestSeam::Reset();
  }
  // Waits until a reading is held.
  bool WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    // Stays true once the first reading has arrived, so it makes no difference whether the reading
    // or this call comes first.
    return changed_.wait_for(lock, std::chrono::seconds(60), [this] { return readings_ > 0; });
  }
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int Readings() {
    const std::lock_guard lock(mutex_);
    return readings_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int readings_ = 0;
  // Does not go back to false: a gate holds one reading, and a test that needs another makes a new
  // gate.
  bool open_ = false;
};

TEST_F(ComparisonTest, RequestsWhileOneRunsAreAnsweredOnceWithEverythingAsked) {
  // Declared before the worker, so that it is destroyed after it and the callbacks have somewhere
  // to write to the end.
  Collector got;
  ComparisonWorker worker([&](ComparisonWorker::Result r) { got.Take(std::move(r)); },
                          [&](ComparisonWorker::Progress p) { got.Step(p); });
  std::uint64_t more = 0;
  {
    ReadingGate gate;
    worker.Add({files_[0], dir_.Path("missing.plt"), files_[1]}, AtPoe("10"));
    ASSERT_TRUE(gate.WaitUntilHeld());  // the first file is being read
    // Analysing again stops it; the files go on to be added, at 50 %.
    worker.Reanalyse(AtPoe("50"));
    // The last number asked for; the one answer to all three requests carries it.
    more = worker.Add({files_[2]}, AtPoe("50"));
    gate.Open();
    // Four readings are expected: files_[0] stopped, then files_[0], files_[1] and files_[2] in
    // full. missing.plt adds none, since there is nothing to read to its end.
    ASSERT_TRUE(got.WaitFor(more));
    // The file stopped, then each file once: no reading is queued up.
    EXPECT_EQ(gate.Readings(), 4);
  }
  const auto results = got.Results();
  // Three requests, one result: the answers to the first two are not sent separately.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].request, more);
  ASSERT_EQ(results[0].comparison.Compared().size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(results[0].comparison.Compared()[i].result, ReadAlone(files_[i], AtPoe("50")));
  ASSERT_EQ(results[0].refusals.size(), 1u);
  EXPECT_NE(results[0].refusals[0].find("missing.plt"), std::string::npos);

  // Progress: once before the first file and after each, of the work that
  // the last request answers: the four files, the stopped one first.
  const auto steps = got.ProgressOf(more);
  // Steps 0 to 4 of 4. The missing file counts as a step although it is refused, so the progress
  // still reaches its total.
  ASSERT_EQ(steps.size(), 5u);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].done, i);
    EXPECT_EQ(steps[i].total, 4u);
  }

  // Clearing is a numbered request like the others and is answered with an empty comparison.
  const std::uint64_t clear = worker.Clear();
  ASSERT_TRUE(got.WaitFor(clear));
  EXPECT_TRUE(got.Results().back().comparison.Empty());
}

TEST_F(ComparisonTest, UpdatePressedThirtyTimesAnalysesTheRecordsOnceMore) {
  Collector got;
  ComparisonWorker worker([&](ComparisonWorker::Result r) { got.Take(std::move(r)); },
                          [&](ComparisonWorker::Progress p) { got.Step(p); });
  const std::uint64_t added = worker.Add({files_[0], files_[1]}, AtPoe("10"));
  ASSERT_TRUE(got.WaitFor(added));
  std::uint64_t last = 0;
  {
    ReadingGate gate;
    worker.Reanalyse(AtPoe("11"));
    ASSERT_TRUE(gate.WaitUntilHeld());
    // The numbers 12 to 40 make 29 requests, and the one at 11 held by the gate makes thirty.
    for (int i = 12; i <= 40; ++i) last = worker.Reanalyse(AtPoe(std::to_string(i)));
    gate.Open();
    ASSERT_TRUE(got.WaitFor(last));
    EXPECT_EQ(gate.Readings(), 3);  // the one stopped, then each record once
  }
  const auto results = got.Results();
  // One result for the files added and one for all thirty updates, which must show the last P.O.E.
  // asked for, 40.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].request, last);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(results[1].comparison.Compared()[i].result, ReadAlone(files_[i], AtPoe("40")));
}

TEST_F(ComparisonTest, AWorkerWithoutAThreadAnswersBeforeTheRequestReturns) {
  // The limit has to be in force while the worker is constructed, which is when it would start its
  // thread. It is lifted right after, so that other work gets its threads again.
  ThreadTestSeam::AllowThreads(0);
  Collector got;
  ComparisonWorker worker([&](ComparisonWorker::Result r) { got.Take(std::move(r)); },
                          [&](ComparisonWorker::Progress p) { got.Step(p); });
  ThreadTestSeam::AllowThreads(std::nullopt);
  const std::uint64_t add = worker.Add({files_[0], files_[1]}, AtPoe("10"));
  // No WaitFor here: the callback has already run on this thread by the time Add returns.
  ASSERT_EQ(got.Results().size(), 1u);
  EXPECT_EQ(got.Results()[0].request, add);
  ASSERT_EQ(got.Results()[0].comparison.Compared().size(), 2u);
  const std::uint64_t again = worker.Reanalyse(AtPoe("30"));
  ASSERT_EQ(got.Results().size(), 2u);
  EXPECT_EQ(got.Results()[1].request, again);
  EXPECT_EQ(got.Results()[1].comparison.Compared()[1].result, ReadAlone(files_[1], AtPoe("30")));
  worker.Clear();
  EXPECT_TRUE(got.Results().back().comparison.Empty());
}

TEST_F(ComparisonTest, ClearDropsTheRequestsWaitingBeforeIt) {
  Collector got;
  ComparisonWorker worker([&](ComparisonWorker::Result r) { got.Take(std::move(r)); },
                          [&](ComparisonWorker::Progress p) { got.Step(p); });
  std::vector<std::uint64_t> asked;
  // No gate is used, so how many of these finish before the clear depends on timing. The checks
  // below hold for any number of them: rising request numbers, the clear last, and at most 8 + 1 =
  // 9 results.
  for (int i = 0; i < 8; ++i) asked.push_back(worker.Add({files_[i]}, AtPoe("10")));
  const std::uint64_t clear = worker.Clear();
  ASSERT_TRUE(got.WaitFor(clear));
  const auto results = got.Results();
  // Whatever began before the clear answered in order; the clear came last.
  for (std::size_t i = 1; i < results.size(); ++i)
    EXPECT_LT(results[i - 1].request, results[i].request);
  EXPECT_EQ(results.back().request, clear);
  EXPECT_TRUE(results.back().comparison.Empty());
  EXPECT_LE(results.size(), asked.size() + 1);
}

TEST_F(ComparisonTest, AWorkerThatGoesStopsTheFileInHand) {
  Collector got;
  int readings = 0;
  {
    ReadingGate gate;
    // Held by pointer, so that the test chooses the moment at which the worker is destroyed.
    auto worker = std::make_unique<ComparisonWorker>(
        [&](ComparisonWorker::Result r) { got.Take(std::move(r)); },
        [&](ComparisonWorker::Progress p) { got.Step(p); });
    worker->Add({files_[0], files_[1], files_[2]}, AtPoe("10"));
    ASSERT_TRUE(gate.WaitUntilHeld());
    std::atomic<bool> going = false;
    // The worker is destroyed on a second thread so that this one stays free to open the gate. A
    // destructor that waits for the held reading would otherwise wait forever.
    std::thread ending([&] {
      going = true;
      worker.reset();
    });
    while (!going) std::this_thread::yield();
    // The flag is set just before reset() is called, so the pause gives the destructor time to ask
    // for the stop before the gate opens.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the destructor
    gate.Open();
    ending.join();
    // Taken after the join, when the worker can start no further reading, and before the gate goes
    // out of scope.
    readings = gate.Readings();
  }
  // Gone without answering, and without reading another file.
  EXPECT_TRUE(got.Results().empty());
  EXPECT_EQ(readings, 1);
}

TEST_F(ComparisonTest, AStopLeavesTheRecordsNotAnalysedAsTheyWere) {
  Comparison comparison;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(comparison.Add(files_[i], AtPoe("10")).Ran());
  const std::vector<RecordResult> before = comparison.Results();
  // Asked while the second record is read: it and the third stay as they were.
  std::stop_source stop;
  int readings = 0;
  // The hook counts across files: its second call falls in the second record, with the first
  // already analysed at 50 %.
  ReadTestSeam::SetAfterPass([&](ReadTestSeam::Pass) {
    if (++readings == 2) stop.request_stop();
  });
  // A stopped record is neither dropped nor reported, so the list of messages stays empty.
  EXPECT_TRUE(comparison.Reanalyse(AtPoe("50"), {}, stop.get_token()).empty());
  ASSERT_EQ(comparison.Compared().size(), 3u);
  // The comparison is left mixed: the first record at 50 %, the other two at 10 %.
  EXPECT_EQ(comparison.Compared()[0].result, ReadAlone(files_[0], AtPoe("50")));
  EXPECT_EQ(comparison.Results()[1], before[1]);
  EXPECT_EQ(comparison.Results()[2], before[2]);
  // And a file to add is not added.
  const CommandOutcome r = comparison.Add(files_[3], AtPoe("50"), stop.get_token());
  // The hook refers to stop and readings, which are locals of this test, so it must be gone before
  // they are.
  ReadTestSeam::Reset();
  EXPECT_TRUE(WasStopped(r));
  EXPECT_EQ(comparison.Compared().size(), 3u);
}

// A measured record whose header names no unit: it is read only as its
// source says, with the unit (and the area) given.
std::string UnitlessCsv() {
  std::string text = "date,flow\n";
  // February 1990 has 28 days, so all the dates exist. Every fourth day is dry and the others grow
  // with the date: day 1 has 0.125 and day 27 the largest value, 3.375.
  for (int d = 1; d <= 28; ++d) {
    text += "1990-02-" + std::string(d < 10 ? "0" : "") + std::to_string(d) + ","
            + std::to_string(d % 4 == 0 ? 0.0 : d * 0.125) + "\n";
  }
  return text;
}

// The area is needed to turn a volume per second into a depth; a unit that already is a depth
// leaves it out.
RecordSource MeasuredIn(MeasuredUnit unit, std::optional<DrainedArea> area = std::nullopt) {
  RecordSource source{RecordSource::Reader::Measured, {}};
  source.measured.unit = unit;
  source.measured.area = area;
  return source;
}

CompareSettings ReadAs(const RecordSource& source) {
  CompareSettings s = AtPoe("10");
  s.source = source;
  return s;
}

// Leaves the lookup and the P.O.E. at the defaults of a fresh workbench. Its results are compared
// with those of ReadAs, which asks for 10 %, so the two match only while that is the default.
RecordResult ReadAloneAs(const std::string& path, const RecordSource& source) {
  Workbench w;
  w.Source() = source;
  const CommandOutcome r = w.Read(path);
  EXPECT_TRUE(r.Ran()) << r.message;
  return r.result;
}

TEST_F(ComparisonTest, AComparedRecordIsReadAndAnalysedAgainAsItsSourceSays) {
  const std::string csv = dir_.Write("site.csv", UnitlessCsv());
  Comparison comparison;
  // By its name alone the file is refused: its header names no unit.
  EXPECT_TRUE(comparison.Add(csv, AtPoe("10")).IsRefused());
  const RecordSource litres = MeasuredIn(MeasuredUnit::LitresPerSecond, DrainedArea{16.0});
  ASSERT_TRUE(comparison.Add(csv, ReadAs(litres)).Ran());
  EXPECT_EQ(comparison.Compared()[0].result, ReadAloneAs(csv, litres));
  EXPECT_EQ(comparison.SourceOf(0), litres);
  // Analysed again at another P.O.E., with settings whose source says
  // nothing: still read in L/s over 16 ha.
  EXPECT_TRUE(comparison.Reanalyse(AtPoe("30")).empty());
  // Spelled out here because ReadAloneAs has no way to set another P.O.E.
  Workbench alone;
  alone.Source() = litres;
  alone.Text().txtPOE = "30";
  EXPECT_EQ(comparison.Compared()[0].result, alone.Read(csv).result);
  EXPECT_EQ(comparison.SourceOf(0), litres);
}

TEST_F(ComparisonTest, FilesAskedForTogetherAreEachReadAsTheirOwnRequestSays) {
  // Both files have the same text, so a difference between their results can only come from how
  // they are read.
  const std::string a = dir_.Write("a.csv", UnitlessCsv());
  const std::string b = dir_.Write("b.csv", UnitlessCsv());
  const RecordSource litres = MeasuredIn(MeasuredUnit::LitresPerSecond, DrainedArea{16.0});
  const RecordSource depth = MeasuredIn(MeasuredUnit::MillimetresPerDay);
  Collector got;
  ComparisonWorker worker([&](ComparisonWorker::Result r) { got.Take(std::move(r)); },
                          [&](ComparisonWorker::Progress p) { got.Step(p); });
  std::uint64_t last = 0;
  {
    // The requests join while the first file is being read.
    ReadingGate gate;
    worker.Add({files_[0]}, AtPoe("10"));
    ASSERT_TRUE(gate.WaitUntilHeld());
    // Joined with the request in hand, yet each file must keep the source of its own request; the
    // settings of the last one must not spread to the others.
    worker.Add({a}, ReadAs(litres));
    last = worker.Add({b}, ReadAs(depth));
    gate.Open();
    ASSERT_TRUE(got.WaitFor(last));
  }
  const auto results = got.Results();
  const Comparison& c = results.back().comparison;
  ASSERT_EQ(c.Compared().size(), 3u);
  EXPECT_EQ(c.Compared()[1].result, ReadAloneAs(a, litres));
  EXPECT_EQ(c.Compared()[2].result, ReadAloneAs(b, depth));
  // The largest value, 3.375, is a depth in mm/day for one file and a flow in L/s for the other. 1
  // L/s over 16 ha is 0.54 mm a day, so the maxima have to differ.
  EXPECT_NE(c.Compared()[1].result.text.txtMax, c.Compared()[2].result.text.txtMax);
}

// The records behind each compared result: kept only while a measured
// record is there to be paired with, so that plot files alone cost no more
// than their results.
TEST_F(ComparisonTest, RecordsAreKeptOnlyWhileAMeasuredRecordIsThereToPairThem) {
  const std::string csv = dir_.Write("site.csv", UnitlessCsv());
  const RecordSource litres = MeasuredIn(MeasuredUnit::LitresPerSecond, DrainedArea{16.0});
  Comparison comparison;
  ASSERT_TRUE(comparison.Add(files_[0], AtPoe("10")).Ran());
  ASSERT_TRUE(comparison.Add(files_[1], AtPoe("10")).Ran());
  // Two plot files leave nothing to pair, so no reader is kept for either.
  EXPECT_EQ(comparison.ReaderOf(0), nullptr);
  EXPECT_EQ(comparison.ReaderOf(1), nullptr);

  // A measured record joins: the plot files are read again to be paired,
  // with the same results.
  ASSERT_TRUE(comparison.Add(csv, ReadAs(litres)).Ran());
  for (std::size_t i = 0; i < 3; ++i) ASSERT_NE(comparison.ReaderOf(i), nullptr) << i;
  EXPECT_EQ(comparison.Compared()[0].result, ReadAlone(files_[0], AtPoe("10")));
  Workbench main;
  const CommandOutcome mainRead = main.Read(files_[2]);
  ASSERT_TRUE(mainRead.Ran());
  Workbench simulated;
  ASSERT_TRUE(simulated.Read(files_[1]).Ran());
  Workbench measured;
  measured.Source() = litres;
  const CommandOutcome measuredRead = measured.Read(csv);
  ASSERT_TRUE(measuredRead.Ran());
  const std::vector<RecordResult> rows = ComparisonRows(mainRead.result, main, comparison);
  // The main record comes first, then the compared ones in order: rows[0] is files_[2], rows[1]
  // files_[0], rows[2] files_[1] and rows[3] the measured file.
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t r : {0u, 1u, 2u}) ASSERT_TRUE(rows[r].agreement && rows[r].agreement->figures);
  // rows[2] is files_[1], the file that simulated has read, so its figures must equal those of
  // pairing the two files directly.
  EXPECT_EQ(*rows[2].agreement->figures, *AgreementOfRecords(simulated, measured));
  EXPECT_EQ(*rows[0].agreement->figures, *AgreementOfRecords(main, measured));
  // Keeps the equalities above from passing on nothing: the records overlap in February 1990.
  EXPECT_GT(rows[2].agreement->figures->pairedDays, 0);
  // These settings do not say that the main record is measured; the measured file within the
  // comparison is enough to keep the readers.
  EXPECT_TRUE(comparison.Reanalyse(AtPoe("30")).empty());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(comparison.ReaderOf(i), nullptr) << i;

  // A measured main record keeps them too, until it is a plot file again.
  comparison.Clear();
  CompareSettings measuredMain = AtPoe("10");
  // Here the comparison itself has no measured file, so this flag alone decides whether readers
  // are kept.
  measuredMain.mainMeasured = true;
  ASSERT_TRUE(comparison.Add(files_[0], measuredMain).Ran());
  EXPECT_NE(comparison.ReaderOf(0), nullptr);
  // The settings from AtPoe leave mainMeasured unset, and analysing again with them lets the
  // reader go.
  EXPECT_TRUE(comparison.Reanalyse(AtPoe("10")).empty());
  EXPECT_EQ(comparison.ReaderOf(0), nullptr);
  // Without them a row names the measured file but has no figures.
  const std::vector<RecordResult> unpaired =
      ComparisonRows(measuredRead.result, measured, comparison);
  // The measured file is now the main record, so unpaired[1] is the plot file: it has an agreement
  // that names what it would be paired with, but no figures.
  ASSERT_TRUE(unpaired[1].agreement);
  EXPECT_EQ(unpaired[1].agreement->observedFile, csv);
  EXPECT_FALSE(unpaired[1].agreement->figures);
}

}  // namespace
}  // namespace drainedf
