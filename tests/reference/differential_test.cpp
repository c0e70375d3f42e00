// The optimised commands against the plain path, on random records with
// ties, zeros, negative flows, short files and every separator; the scan in
// chunks on several threads against the scan on one, on files whose chunk
// seams fall everywhere.
#include <gtest/gtest.h>

#include <random>

#include "case_table.h"
#include "commands/workbench.h"
#include "reference_path.h"
#include "test_files.h"

namespace drainedf {
namespace {

// Draws with % from a seeded std::mt19937, so a seed repeats the same files and texts. A draw
// advances the one generator: adding, removing or reordering draws changes the rounds that follow.
class RandomRecords {
 public:
  explicit RandomRecords(unsigned seed) : random_(seed) {}

  std::string File() {
    const int shape = Below(10);
    // One file in ten has 0 to 3 lines, seven in ten up to 399 and two in ten 2000 to 4999, so
    // that empty files and files of several years both occur.
    const int lines = shape == 0 ? Below(4) : shape < 8 ? Below(400) : 2000 + Below(3000);
    std::string text;
    int year = 1895 + Below(200);
    int day = 1 + Below(300);
    const char* flows[] = {"0",    "0",    "0",    "-0",     "0.1",  "0.254",
                           "2.54", "1.27", "-0.5", "0.0001", "12.7", "5.08"};
    for (int i = 0; i < lines; ++i) {
      const int days = year % 4 == 0 ? 366 : 365;
      // The date is the year plus the day's share of it, taken three quarters into the day: day 1
      // of 365 adds 0.75 / 365, about 0.0021.
      const std::string date = std::to_string(year + (day - 0.25) / days);
      // Two flows in three come from the 12 above, for many ties; the others run from -2.00 to
      // 17.99 in hundredths.
      const std::string flow =
          Below(3) ? flows[Below(12)] : std::to_string(Below(2000) / 100.0 - 2);
      const char* sep = Below(20) == 0 ? "\t" : Below(20) == 0 ? "  " : " ";
      text += " " + date + sep + "0.5 0.1 0.2" + sep + flow + " 0 17.25 100";
      const int end = Below(40);
      // After a comma the next record continues the same line; a comma, a lone CR and a lone LF
      // each end one line in 40 on average.
      text += end == 0 ? "\r" : end == 1 ? "\n" : end == 2 ? "," : "\r\n";
      if (++day > days) {
        day = 1;
        ++year;
      }
    }
    const int tail = Below(6);
    if (tail == 0) text += "\r\n\r\n";
    if (tail == 1) text += " 2001.5 0 0 0 ";                         // a record cut short
    // Takes off the CR LF; after a one-character line end it also takes the last digit, so 100
    // becomes 10.
    if (tail == 2 && text.size() > 2) text.resize(text.size() - 2);  // no final line end
    return text;
  }

  std::string Percent() {
    const char* typed[] = {"10",  "1", "50", "100", "0",  "33.3",
                           "abc", "",  "70", "2.5", " 5", "99.9"};
    return typed[Below(12)];
  }
  std::string Flow() {
    const char* typed[] = {"", "0.125", "0.5", "0", "-1", "3", "0.04", "1e9", "x", "0.001"};
    return typed[Below(10)];
  }
  LookupMode Mode() { return Below(2) ? LookupMode::ValueGivenPOE : LookupMode::POEGivenValue; }
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

 private:
  std::mt19937 random_;
};

// Both paths must refuse or accept together; after a refusal nothing else is compared. Flows and
// probabilities are compared with ==, without a tolerance. A failed ASSERT leaves only this
// function, and the caller's round goes on.
void ExpectSame(const Workbench& w, const reference::State& r, const CommandOutcome& out,
                const std::optional<ExceedanceTable>& table) {
  ASSERT_EQ(out.IsRefused(), !table.has_value()) << out.Refusal().value_or("");
  if (!table) return;
  EXPECT_EQ(w.Text(), r.text);
  EXPECT_EQ(w.State().LineCount, r.LineCount);
  EXPECT_EQ(w.State().YearCount, r.YearCount);
  EXPECT_EQ(w.State().FlowSample.Slots(), r.FlowSample);
  ASSERT_TRUE(out.exceedance);
  EXPECT_EQ(out.exceedance->step, table->step);
  EXPECT_EQ(out.exceedance->rowCount, table->rowCount);
  ASSERT_EQ(out.exceedance->rows.size(), table->rows.size());
  for (std::size_t i = 0; i < table->rows.size(); ++i) {
    EXPECT_EQ(out.exceedance->rows[i].flow, table->rows[i].flow) << i;
    EXPECT_EQ(out.exceedance->rows[i].poe, table->rows[i].poe) << i;
  }
}

TEST(Differential, CommandsAgreeWithThePlainPath) {
  const TempDir dir;
  RandomRecords random(2024);
  int compared = 0;
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    const std::string text = random.File();
    const std::string path = dir.Write("r.plt", text);
    Workbench w;
    reference::State r;
    w.Text().lookup = r.text.lookup = random.Mode();
    w.Text().txtPOE = r.text.txtPOE = random.Percent();
    w.Text().txtProb = r.text.txtProb = random.Flow();
    const CommandOutcome read = w.Read(path);
    const auto readTable = reference::Read(r, text);
    ExpectSame(w, r, read, readTable);
    if (!readTable) continue;
    ++compared;

    // Recalculate on other texts, sometimes on a changed file, which is
    // then read again as a whole.
    w.Text().lookup = r.text.lookup = random.Mode();
    w.Text().txtPOE = r.text.txtPOE = random.Percent();
    w.Text().txtProb = r.text.txtProb = random.Flow();
    const bool changed = random.Below(4) == 0;
    const std::string now = changed ? random.File() : text;
    if (changed) dir.Write("r.plt", now);
    const CommandOutcome recalc = w.Recalculate();
    // The plain path is told of a change, while Workbench has to notice it for itself:
    // Recalculate() gets no hint.
    const auto recalcTable = changed ? reference::Read(r, now) : reference::Recalculate(r, now);
    ExpectSame(w, r, recalc, recalcTable);
  }
  EXPECT_GT(compared, 100);  // most files are accepted and compared in full
}

// The scan in chunks of `chunkBytes` on `threads` threads.
WorkSharing Chunked(unsigned threads, std::uint64_t chunkBytes) { return {threads, chunkBytes}; }

// Whatever a command leaves, in full: refusal, boxes, state and chart.
struct Left {
  std::string refusal;
  FormText text;
  std::int32_t lineCount = 0;
  float yearCount = 0.0f;
  std::vector<float> sample;
  std::vector<float> chartFlows;
  std::vector<std::string> notes;
  bool operator==(const Left&) const = default;
};

// Folds a command's outcome and the workbench into one value, so that a single == compares it all;
// without an exceedance table chartFlows stays empty.
Left Leave(const Workbench& w, const CommandOutcome& out) {
  Left l{out.Refusal().value_or(""),   w.Text(), w.State().LineCount, w.State().YearCount,
         w.State().FlowSample.Slots(), {},       out.result.notes};
  if (out.exceedance)
    for (const ExceedancePoint& p : out.exceedance->rows) l.chartFlows.push_back(p.flow);
  return l;
}

// The read command on the file with the options, from a new workbench.
Left ReadWith(const std::string& path, const WorkSharing& sharing) {
  Workbench w;
  w.Sharing() = sharing;
  const CommandOutcome out = w.Read(path);
  return Leave(w, out);
}

TEST(Differential, ChunkedScanAgreesWithThePlainPath) {
  const TempDir dir;
  RandomRecords random(77);
  int compared = 0;
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE(round);
    const std::string text = random.File();
    const std::string path = dir.Write("r.plt", text);
    Workbench w;
    // Every third round has chunks of 1 to 40 bytes, about a record's length at most; the others
    // go up to 3000. Threads run from 2 to 8.
    const auto chunk = static_cast<std::uint64_t>(1 + random.Below(round % 3 == 0 ? 40 : 3000));
    w.Sharing() = Chunked(static_cast<unsigned>(2 + random.Below(7)), chunk);
    reference::State r;
    w.Text().lookup = r.text.lookup = random.Mode();
    w.Text().txtPOE = r.text.txtPOE = random.Percent();
    w.Text().txtProb = r.text.txtProb = random.Flow();
    // Copied after the texts are set and before the read, so that the two differ in Sharing alone.
    Workbench one = w;
    one.Sharing() = Chunked(1, 0);
    const CommandOutcome read = w.Read(path);
    const auto readTable = reference::Read(r, text);
    ExpectSame(w, r, read, readTable);
    // Refusals too, by their words.
    const CommandOutcome alone = one.Read(path);
    EXPECT_EQ(Leave(w, read), Leave(one, alone));
    compared += readTable.has_value();
  }
  EXPECT_GT(compared, 80);
}

// count lines of pattern, D the day's date and F its flow.
std::string Lines(int count, const std::string& pattern) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string line = pattern;
    const std::string day = std::to_string(1990 + i / 365) + "." + std::to_string(100 + i % 365);
    // The pattern must hold a D, or find gives npos and replace throws; F may be absent.
    line.replace(line.find("D"), 1, day);
    const auto flow = line.find("F");
    if (flow != std::string::npos) line.replace(flow, 1, std::to_string((i * 37 % 11) * 0.254));
    text += line;
  }
  return text;
}

struct SeamCase {
  const char* name;
  std::string text;
};
DRAINEDF_PRINTS_CASE_NAME(SeamCase)

// Files whose chunk seams, for chunks of every size from one byte on, fall
// in every place: inside items and records, between a CR and its LF, among
// empty lines, after commas; the chunked scan leaves exactly what the scan
// on one thread leaves, refusals and their messages included.
class ChunkSeams : public ::testing::TestWithParam<SeamCase> {};

// Works in two steps: the scan on one thread is checked against the plain path, then the chunked
// scans against that one, so agreement carries over.
TEST_P(ChunkSeams, FallAnywhere) {
  const SeamCase& c = GetParam();
  const TempDir dir;
  const std::string path = dir.Write("seams.plt", c.text);
  const Left alone = ReadWith(path, Chunked(1, 0));
  reference::State r;
  const bool accepted = reference::Read(r, c.text).has_value();
  EXPECT_EQ(alone.refusal.empty(), accepted);
  if (accepted) {
    EXPECT_EQ(alone.sample, r.FlowSample);
  }
  // A chunk size of k puts a seam at byte k. A plain line with its LF is 42 bytes, so sizes up to
  // 70 reach every place inside the first such line and go on into the next.
  const std::size_t longest = std::min<std::size_t>(c.text.size() + 1, 70);
  for (std::uint64_t chunk = 1; chunk <= longest; ++chunk) {
    for (unsigned threads : {2u, 5u}) {
      SCOPED_TRACE(std::to_string(chunk) + " bytes, " + std::to_string(threads) + " threads");
      // ASSERT ends the test at the first difference, in place of up to 140 failures with one
      // cause.
      ASSERT_EQ(ReadWith(path, Chunked(threads, chunk)), alone);
    }
  }
  // These sizes hold two plain records or more; 4096 exceeds a file of 30 plain lines, 30 * 42 =
  // 1260 bytes, so there the whole file fits in one chunk.
  for (std::uint64_t chunk : {100, 333, 1000, 4096})
    ASSERT_EQ(ReadWith(path, Chunked(3, chunk)), alone) << chunk;
}

// 1e39, 3e40 and -4e38 lie beyond a float's range of about 3.4e38. Where a file holds several such
// values, threads may meet a later one first, yet the refusal must be the one that a scan from the
// start gives. The second byte-order mark stands in the middle of its file, where a chunk may
// begin with it and must not take it for the file's own.
INSTANTIATE_TEST_SUITE_P(
    Files, ChunkSeams,
    ::testing::ValuesIn(std::vector<SeamCase>{
        {"whole records, LF", Lines(30, "D 0.5 0.1 0.2 F 0 17.25 100\n")},
        {"whole records, CR LF", Lines(30, "D 0.5 0.1 0.2 F 0 17.25 100\r\n")},
        {"records of two lines", Lines(30, "D 0.5 0.1 0.2\r\nF 0 17.25 100\r\n")},
        {"seven items to a line", Lines(40, "D 0.5 0.1 F 0 17.25 100\n")},
        {"nine items to a line", Lines(30, "D 0.5 0.1 0.2 F 0 17.25 100 7\r\n")},
        {"empty lines at the seams", Lines(25, "D 0.5 0.1 0.2 F 0 17.25 100\n\n\n")
                                         + Lines(10, "D 0 0 0 F 0 0 0\r\n\r\n\r\n\r\n")},
        {"lone CRs and LF CR",
         Lines(20, "D 0.5 0.1 0.2 F 0 17.25 100\r") + Lines(20, "D 1 2 3 F 5 6 7\n\r")},
        {"commas", Lines(30, "D,0.5,,0.2,F,0,17.25,100\r\n") + ",,,\n"},
        {"long items",
         Lines(20, "D 0.50000000000000000000000000000000000000001 0.1 0.2 F 0 17.25 1e-30\n")},
        {"a byte-order mark, and its bytes later as text",
         "\xEF\xBB\xBF" + Lines(12, "D 0.5 0.1 0.2 F 0 17.25 100\n")
             + "\xEF\xBB\xBF"
               "1990.5 1 2 3 4 5 6 7\n"
             + Lines(12, "D 0.5 0.1 0.2 F 0 17.25 100\n")},
        {"no line end at the end",
         Lines(20, "D 0.5 0.1 0.2 F 0 17.25 100\n") + "1999.5 0 0 0 2.54 0 0"},
        {"out of range after a short line",
         Lines(10, "D 0.5 0.1 0.2 F 0 17.25 100\n") + "1991.5 1 2\n\n"
             + Lines(10, "D 0.5 0.1 0.2 F 0 17.25 100\r\n") + "1992.5 0 0 1e39 0 0 0 0\n"
             + Lines(5, "D 0.5 0.1 0.2 F 0 17.25 3e40\n")},
        {"out of range in a flow after commas",
         Lines(10, "D,0.5,0.1,0.2,F,0,17.25,100\n") + "1991.5 0 0 0 ,,\n"
             + Lines(10, "D 0.5 0.1 0.2 F 0 17.25 100\n") + "1992.5 0 0 0 -4e38 0 0 0\n"},
        {"out of range beyond the records read",
         Lines(20, "D 0.5 0.1 0.2 F 0 17.25 100\n") + "1e39"},
        {"only line ends", std::string(300, '\n')},
    }),
    CaseName());

}  // namespace
}  // namespace drainedf
