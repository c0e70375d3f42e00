/*
 * Tests how the text of a plot file becomes dates, flows and an entry count, and how unusable
 * files are refused. PlotScanner is fed text in pieces, finished and then read; the helpers scan
 * one text in several ways, and the results must agree however it was cut. The snapshot tests
 * build on that through ScanPlotText, ScanPlotPieces and LoadPlotSnapshot, which give either a
 * snapshot or an error. Eight numbers make a record wherever lines break, while entries are
 * counted by line ends and commas, so the two counts can differ.
 */
#include "analysis/plot_file.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "analysis/plot_scanner.h"
#include "case_table.h"
#include "test_files.h"

namespace drainedf {
namespace {

// Finish comes before Entries because only the end of the input settles a last entry that has no
// line end, as in "a\r\nb", which gives 2.
std::int64_t CountOf(const std::string& text) {
  PlotScanner s;
  s.Feed(text.data(), text.size());
  s.Finish();
  return s.Entries();
}

// Each comma and each line end closes one entry, even an empty one: ",,,,\r\n" has four commas and
// a line end, so 5. CR LF is a single end only in that order, which is why "\n\r" gives 2.
TEST(PlotScanner, CountsEntriesByLinesAndCommas) {
  const struct {
    const char* text;
    std::int64_t entries;
  } cases[] = {
      {"", 0},
      {"a\r\n", 1},
      {"a\r\nb\r\n", 2},
      {"a\r\nb", 2},     // no final line end
      {"a\r\n\r\n", 2},  // a trailing empty line counts
      {"a\r\n\r\n\r\n", 3},
      {"a,b\r\n", 2},  // a comma ends an entry
      {"a,\r\n", 2},
      {",,,,\r\n", 5},
      {"a\nb\n", 2},   // LF alone
      {"a\rb\r", 2},   // CR alone
      {"a\r\r\n", 2},  // CR, then CR LF
      {"\n\r", 2},
      {"   ", 1},  // blanks without a line end are an entry
      {"\r\n", 1},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\r\n", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CountOf(c.text), c.entries) << '"' << c.text << '"';
}

TEST(PlotScanner, GivesTheSameResultWhateverTheChunks) {
  std::mt19937 random(7);
  // CR LF stands in here twice so that line ends come up often, and the x spoils some numbers. The
  // fixed seed repeats the same 200 texts on each run.
  const std::string alphabet = "0123456789.-+eE ,\t\r\n\r\nx";
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 200);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    PlotScanner whole;
    whole.Feed(text.data(), text.size());
    whole.Finish();
    PlotScanner bytes;
    // One byte per call puts a boundary inside every number and between each CR and its LF, so the
    // scanner has to carry its state from one Feed to the next.
    for (char c : text) bytes.Feed(&c, 1);
    bytes.Finish();
    ASSERT_EQ(whole.Entries(), bytes.Entries()) << text;
    ASSERT_EQ(whole.NumbersRead(), bytes.NumbersRead()) << text;
    ASSERT_EQ(whole.Dates(), bytes.Dates()) << text;
    ASSERT_EQ(whole.FlowsInInches(), bytes.FlowsInInches()) << text;
  }
}

// Everything that a scan yields, for comparing two scans.
struct Scanned {
  std::int64_t entries;
  std::int64_t numbers;
  std::vector<float> dates;
  std::vector<float> flows;
  std::optional<PlotScanner::OutOfRangeItem> outOfRange;
  // The has_value comparison must come first: once it holds, a set outOfRange on this side means
  // that the other is set too, and both can be dereferenced.
  bool operator==(const Scanned& o) const {
    return entries == o.entries && numbers == o.numbers && dates == o.dates && flows == o.flows
           && outOfRange.has_value() == o.outOfRange.has_value()
           && (!outOfRange
               || (outOfRange->ordinal == o.outOfRange->ordinal
                   && outOfRange->line == o.outOfRange->line
                   && outOfRange->item == o.outOfRange->item
                   && outOfRange->text == o.outOfRange->text));
  }
};

// Finishes the scanner itself, so callers pass one that has had all its text and has not been
// finished yet.
Scanned Scan(PlotScanner& s) {
  s.Finish();
  // The order is that of the fields of Scanned. Entries and numbers have the same type, so
  // swapping them would still compile.
  return {s.Entries(), s.NumbersRead(), s.Dates(), s.FlowsInInches(), s.FirstOutOfRange()};
}

Scanned ScanWhole(const std::string& text) {
  PlotScanner s;
  s.Feed(text.data(), text.size());
  return Scan(s);
}

Scanned ScanBytes(const std::string& text) {
  PlotScanner s;
  for (char c : text) s.Feed(&c, 1);
  return Scan(s);
}

const std::string kBom = "\xEF\xBB\xBF";

TEST(PlotScanner, SkipsAByteOrderMarkAtTheStartOnly) {
  const std::string text = "1990.5 0 0 0 2.54 0 0 0\r\n1990.6 0 0 0 5.08 0 0 0\r\n";
  EXPECT_EQ(ScanWhole(kBom + text), ScanWhole(text));
  EXPECT_EQ(ScanBytes(kBom + text), ScanWhole(text));
  EXPECT_EQ(ScanWhole(kBom + text).dates.front(), 1990.5f);
  // A mark with nothing after it counts like an empty file, while a mark before an empty line
  // leaves that line as one entry.
  EXPECT_EQ(ScanWhole(kBom).entries, 0);
  EXPECT_EQ(ScanBytes(kBom + "\r\n").entries, 1);
  // Anywhere else, or only its start, it is text: the first item is no
  // number then.
  EXPECT_EQ(ScanWhole(kBom + kBom + text).dates.front(), 0.0f);
  EXPECT_EQ(ScanWhole(" " + kBom + text).dates.front(), 0.0f);
  // The first two starts break off within the mark and the third differs in its last byte. Fed
  // byte by byte, the scanner must hold such bytes back and still treat them as text when the mark
  // does not complete.
  for (const std::string start : {"\xEF", "\xEF\xBB", "\xEF\xBB\xBE"}) {
    EXPECT_EQ(ScanWhole(start + text).dates.front(), 0.0f);
    EXPECT_EQ(ScanBytes(start + text), ScanWhole(start + text));
    EXPECT_EQ(ScanBytes(start).entries, 1);
  }
}

TEST(PlotScanner, ReadsAHoleAsTheNulsItStandsFor) {
  const std::string records = "1990.1 0 0 0 2.54 0 0 0\r\n1990.2 0 0";
  // The cuts fall before the text, inside "1990.1", between the CR (offset 23) and the LF (offset
  // 24), at the start of the second line, and after its last 0.
  for (std::size_t cut :
       {std::size_t{0}, std::size_t{3}, std::size_t{24}, std::size_t{25}, records.size()})
    for (std::uint64_t zeros : {1u, 40u, 41u, 1000u}) {
      SCOPED_TRACE(std::to_string(cut) + " " + std::to_string(zeros));
      const std::string head = records.substr(0, cut);
      const std::string tail = records.substr(cut) + " 0 2.54 0 0 0\r\n";
      PlotScanner holes;
      holes.Feed(head.data(), head.size());
      // FeedZeros takes a count in place of bytes, and must leave the scanner as if that many NULs
      // had gone through Feed.
      holes.FeedZeros(zeros);
      holes.Feed(tail.data(), tail.size());
      EXPECT_EQ(Scan(holes), ScanWhole(head + std::string(zeros, '\0') + tail));
    }
  // A terabyte of them: one item that is no number.
  PlotScanner huge;
  huge.FeedZeros(std::uint64_t{1} << 40);
  huge.Feed("\r\n1 2", 5);
  const Scanned s = Scan(huge);
  // The NULs closed by CR LF are the first entry and the unfinished "1 2" the second. The three
  // numbers are the run of NULs, read as one item, then 1 and 2.
  EXPECT_EQ(s.entries, 2);
  EXPECT_EQ(s.numbers, 3);
}

TEST(PlotScanner, ReadsAnItemOfAnyLengthInPieces) {
  // Zeros then a flow, and a run of digits beyond the range, each cut into
  // pieces of 4096 bytes: the values and the item as shown are those of the
  // whole text.
  const std::string zeros(200'000, '0');
  std::string digits;
  while (digits.size() < 200'000) digits += "1234567890";
  const std::string text =
      "1990.1 0 0 0 " + zeros + "2.54 0 0 0\r\n1990.2 0 0 0 " + digits + " 0 0 0\r\n";
  PlotScanner pieces;
  for (std::size_t at = 0; at < text.size(); at += 4096)
    pieces.Feed(text.data() + at, std::min<std::size_t>(4096, text.size() - at));
  const Scanned s = Scan(pieces);
  EXPECT_EQ(s, ScanWhole(text));
  // The leading zeros change nothing: 2.54 in the file is 1 inch.
  EXPECT_EQ(s.flows.front(), 1.0f);
  ASSERT_TRUE(s.outOfRange);
  EXPECT_EQ(s.outOfRange->line, 2);
  EXPECT_EQ(s.outOfRange->item, 5);
  // Only the first 40 characters of an item are kept for showing, however long it is.
  EXPECT_EQ(s.outOfRange->text, digits.substr(0, 40));
}

TEST(PlotSnapshot, RefusesMoreEntriesThanASigned32BitCountHolds) {
  // Empty lines after a few records, in pieces of 1 MiB.
  const std::string records = "1990.1 0 0 0 2.54 0 0 0\n1990.2 0 0 0 2.54 0 0 0\n";
  const std::string lines(1 << 20, '\n');
  // Gives a text of the wanted number of entries, which must be at least 2 for the two records.
  // Every view of empty lines points into the same 1 MiB string, so over two billion entries need
  // only about 2048 views; records and lines must outlive them.
  auto file = [&](std::int64_t entries) {
    std::vector<std::string_view> pieces = {records};
    // The last step takes left below zero, which ends the loop only because the arithmetic is
    // signed.
    for (std::int64_t left = entries - 2; left > 0; left -= static_cast<std::int64_t>(lines.size()))
      pieces.emplace_back(lines.data(),
                          static_cast<std::size_t>(std::min<std::int64_t>(left, lines.size())));
    return pieces;
  };
  const std::int64_t most = 2147483647;
  const SnapshotResult atMost = ScanPlotPieces(file(most), "many.plt");
  ASSERT_TRUE(atMost.snapshot);
  EXPECT_EQ(atMost.snapshot->entryCount, most);
  // Empty lines add entries but no numbers, so the records stay at two.
  EXPECT_EQ(atMost.snapshot->RecordCount(), 2);

  const SnapshotResult beyond = ScanPlotPieces(file(most + 1), "many.plt");
  ASSERT_TRUE(beyond.error);
  EXPECT_EQ(beyond.error->kind, PlotFileError::Kind::TooManyEntries);
  EXPECT_EQ(beyond.error->Message(),
            "Cannot analyse the file \"many.plt\":\nit holds 2147483648 entries, more than the "
            "2147483647 that can be counted.");
  // Cut to a period, the file counts the records of the period.
  AnalysisOptions period;
  period.period.first = 1990;
  // The same text that was just refused passes here, since its two records, both in 1990, are all
  // that is counted.
  const SnapshotResult cut = ScanPlotPieces(file(most + 1), "many.plt", 0, period);
  ASSERT_TRUE(cut.snapshot);
  EXPECT_EQ(cut.snapshot->entryCount, 2);
}

// The flows are the expected values in inches, the text holding 2.54 times as much: 7.62 there is
// 3 here.
struct RecordsCase {
  const char* name;
  const char* text;
  std::vector<float> dates;
  std::vector<float> flows;
};
DRAINEDF_PRINTS_CASE_NAME(RecordsCase)

class EightNumbers : public ::testing::TestWithParam<RecordsCase> {};

TEST_P(EightNumbers, MakeARecordWhereverTheLinesBreak) {
  const RecordsCase& c = GetParam();
  // Asking for 10 records matters for "two on a line": its single entry would otherwise limit the
  // scan to one record.
  const SnapshotResult r = ScanPlotText(c.text, "t.plt", 10);
  ASSERT_TRUE(r.snapshot);
  EXPECT_EQ(r.snapshot->dates, c.dates);
  EXPECT_EQ(r.snapshot->flows, c.flows);
}

// An empty item between commas still takes a place among the eight, and one that is no number
// reads as 0, or as the number it starts with: "2.54abc" gives 2.54, so 1 inch. A last record
// short of eight numbers is dropped.
INSTANTIATE_TEST_SUITE_P(
    Layouts, EightNumbers,
    ::testing::ValuesIn(std::vector<RecordsCase>{
        {"one a line",
         "1990.1 0 0 0 2.54 0 0 0\r\n1990.2 0 0 0 7.62 0 0 0\r\n",
         {1990.1f, 1990.2f},
         {1.0f, 3.0f}},
        {"split over lines", "1990.1 0 0 0\r\n2.54 0 0 0\r\n", {1990.1f}, {1.0f}},
        {"two on a line", "1 0 0 0 2.54 0 0 0 2 0 0 0 5.08 0 0 0\r\n", {1.0f, 2.0f}, {1.0f, 2.0f}},
        {"tabs and blanks", "\t 1\t0  0\t0 2.54 0 0 0 \t\r\n", {1.0f}, {1.0f}},
        {"lone line feeds", "1 0 0 0 2.54 0 0 0\n2 0 0 0 0 0 0 0\n", {1.0f, 2.0f}, {1.0f, 0.0f}},
        {"empty items between commas", "1,,0,0,2.54,0,0,0\r\n", {1.0f}, {1.0f}},
        {"items that are no numbers", "x 0 0 0 2.54abc 0 0 0\r\n", {0.0f}, {1.0f}},
        {"incomplete last record", "1 0 0 0 2.54 0 0 0\r\n2 0 0 0 2.54\r\n", {1.0f}, {1.0f}},
    }),
    CaseName());

TEST(PlotSnapshot, KeepsNoMoreRecordsThanAReaderAsksFor) {
  // Sixteen numbers on one line: one entry, two records, one of them read.
  const std::string text = "1 0 0 0 2.54 0 0 0 2 0 0 0 5.08 0 0 0\r\n";
  EXPECT_EQ(ScanPlotText(text, "t", 0).snapshot->RecordCount(), 1);
  EXPECT_EQ(ScanPlotText(text, "t", 2).snapshot->RecordCount(), 2);
  EXPECT_EQ(ScanPlotText(text, "t", 0).snapshot->entryCount, 1);
}

TEST(PlotSnapshot, RefusesNumbersBeyondSingleRangeInTheRecordsRead) {
  // Single precision ends near 3.4e38, so 1e39 does not fit. Two lines are two entries, which puts
  // the second record among those read.
  const SnapshotResult r = ScanPlotText("1 2 3 4 5 6 7 8\r\n1 2 3 4 1e39 6 7 8\r\n", "flows.plt");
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
  // Asking for two records brings the second one, and its -1e39, into what is read.
  EXPECT_TRUE(ScanPlotText(beyond, "t", 2).error);

  // The numbers of an incomplete last record are read too.
  EXPECT_TRUE(ScanPlotText("1 2 3 4 5 6 7 8\r\n1e39\r\n", "t").error);
  // Very small numbers are simply 0.
  EXPECT_TRUE(ScanPlotText("1 2 3 4 1e-50 6 7 8\r\n", "t").snapshot);
}

TEST(PlotSnapshot, RefusesAFileWithoutCompleteRecords) {
  // None of these reaches eight items, though some have entries: ",,,,\r\n" counts five and still
  // makes no record.
  for (const char* text : {"", "\r\n\r\n", "1 2 3\r\n", ",,,,\r\n", "   "}) {
    const SnapshotResult r = ScanPlotText(text, "/data/empty.plt");
    ASSERT_TRUE(r.error) << text;
    EXPECT_EQ(r.error->Message(), "The file holds no daily records: /data/empty.plt");
  }
}

// A socket bound at path; closed (the path stays) when it goes.
class BoundSocket {
 public:
  explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; address{} has zeroed the rest, so the
    // path ends in a NUL.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding is what creates the name in the file system. If the socket could not be opened, bind
    // fails on the bad descriptor and bound_ is false.
    bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~BoundSocket() { ::close(fd_); }
  bool bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

// A path that names no regular file: made in dir, with the system's reason.
struct UnreadableCase {
  const char* name;
  // Returns the path, or an empty string when the thing could not be made.
  std::function<std::string(const TempDir& dir)> make;
  // The reason without its final full stop, which the test adds.
  const char* reason;
};
DRAINEDF_PRINTS_CASE_NAME(UnreadableCase)

const UnreadableCase kUnreadable[] = {
    {"missing", [](const TempDir& dir) { return dir.Path("missing.plt"); },
     "No such file or directory"},
    {"a folder", [](const TempDir& dir) { return dir.path(); }, "Is a directory"},
    {"the null device", [](const TempDir&) { return std::string("/dev/null"); },
     "Not a regular file (a character device)"},
    {"the zero device", [](const TempDir&) { return std::string("/dev/zero"); },
     "Not a regular file (a character device)"},
    // Nobody writes to it: opening it to read would wait for ever.
    {"a named pipe",
     [](const TempDir& dir) {
       const std::string pipe = dir.Path("pipe");
       return ::mkfifo(pipe.c_str(), 0600) == 0 ? pipe : std::string();
     },
     "Not a regular file (a named pipe)"},
    {"a socket",
     [](const TempDir& dir) {
       const std::string path = dir.Path("socket");
       const BoundSocket socket(path);  // its name stays when it is closed
       return socket.bound() ? path : std::string();
     },
     "Not a regular file (a socket)"},
};

class Unreadable : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(Unreadable, IsRefusedWithTheReason) {
  const TempDir dir;
  const std::string path = GetParam().make(dir);
  // Keeps a failed set-up apart from a wrong answer: an empty path would also fail to open, but
  // for another reason.
  ASSERT_FALSE(path.empty()) << "could not make it";
  const SnapshotResult r = LoadPlotSnapshot(path);
  ASSERT_TRUE(r.error);
  // All these paths share one kind of error; only the reason in the message tells them apart.
  EXPECT_EQ(r.error->kind, PlotFileError::Kind::CannotOpen);
  EXPECT_EQ(r.error->Message(),
            "Cannot open the file \"" + path + "\":\n" + GetParam().reason + ".");
}

INSTANTIATE_TEST_SUITE_P(Paths, Unreadable, ::testing::ValuesIn(kUnreadable), CaseName());

TEST(PlotSnapshot, CountsTheLinesOfAFileAndItsYears) {
  const TempDir dir;
  std::string text;
  // 3653 days are ten years with three leap days: 3653 / 365.25 = 10.00137.
  for (int i = 0; i < 3653; ++i) text += "1990.5 0 0 0 0.1 0 0 0\r\n";
  const std::string path = dir.Write("ten.plt", text);
  SnapshotResult r = LoadPlotSnapshot(path);
  ASSERT_TRUE(r.snapshot);
  EXPECT_EQ(r.snapshot->entryCount, 3653);
  EXPECT_EQ(r.snapshot->RecordCount(), 3653);
  // Exact equality holds only if the division is done in double and narrowed to single once, at
  // the end.
  EXPECT_EQ(YearCountOf(3653), static_cast<float>(3653 / 365.25));
  EXPECT_FLOAT_EQ(YearCountOf(3653), 10.00137f);

  // Writes the same file again with an empty line at its end. That line adds an entry but no
  // record, and the next load must see the new content.
  dir.Write("ten.plt", text + "\r\n");
  EXPECT_EQ(LoadPlotSnapshot(path).snapshot->entryCount, 3654);
  EXPECT_EQ(YearCountOf(0), 0.0f);
}

}  // namespace
}  // namespace drainedf
