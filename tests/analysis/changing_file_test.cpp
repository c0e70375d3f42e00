// A file that changes while it is read: each pass of a reading may see other
// bytes than the one before. The reading never stitches parts that do not
// fit; it reads the file again once, and refuses a file that changed again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "analysis/chunked_scan.h"
#include "analysis/plot_file.h"
#include "analysis/read_seam.h"
#include "changing_file.h"
#include "test_files.h"

namespace drainedf {
namespace {

// Lines of eight numbers: every chunk starts a record.
std::string WholeRecords(int lines, const char* flow) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += "19" + std::to_string(10 + i % 80) + "." + std::to_string(100 + i % 900) + " 0 0 0 "
            + flow + " 0 0 0\n";
  return text;
}

struct Case {
  const char* name;
  Pass at;
  How how;
  bool nineToALine;
  unsigned threads;  // 1: read on one thread
};

const Case kCases[] = {
    {"shortened inside a line between the chunks' scans", Pass::ChunksScanned, How::ShortenMidLine,
     true, 4},
    {"rewritten in place between the chunks' scans", Pass::ChunksScanned, How::RewriteInPlace, true,
     4},
    {"replaced between the chunks' scans", Pass::ChunksScanned, How::Replace, true, 4},
    {"shortened after the seams were found", Pass::ChunksCut, How::ShortenMidLine, false, 4},
    {"rewritten in place after the seams were found", Pass::ChunksCut, How::RewriteInPlace, false,
     4},
    {"shortened after the chunks scanned again", Pass::ChunksScannedAgain, How::ShortenMidLine,
     true, 4},
    {"grown after the chunks were read", Pass::FileRead, How::Grow, false, 4},
    {"rewritten in place after a reading on one thread", Pass::FileRead, How::RewriteInPlace, false,
     1},
    {"shortened after a reading on one thread", Pass::FileRead, How::ShortenMidLine, true, 1},
};

class ChangingFile : public testing::TestWithParam<Case> {};

std::string TextOf(const Case& c, const char* flow) {
  return c.nineToALine ? NineToALine(3000, flow) : WholeRecords(3000, flow);
}

void ExpectSnapshotOf(const SnapshotResult& r, const std::string& text) {
  ASSERT_TRUE(r.snapshot) << r.error->Message();
  const SnapshotResult fresh = ScanPlotText(text, "fresh");
  ASSERT_TRUE(fresh.snapshot);
  EXPECT_EQ(r.snapshot->entryCount, fresh.snapshot->entryCount);
  EXPECT_EQ(r.snapshot->dates, fresh.snapshot->dates);
  EXPECT_EQ(r.snapshot->flows, fresh.snapshot->flows);
}

TEST_P(ChangingFile, ChangedOnceIsReadAgainAsItStandsNow) {
  const Case& c = GetParam();
  const TempDir dir;
  const std::string first = TextOf(c, "2.54"), other = TextOf(c, "7.62");
  const std::string path = dir.Write("f.plt", first);
  WaitPastLastChange(path);  // a change while it is read gets another time
  const ChangeWhileRead change(path, c.at, c.how, first, other, false);
  const SnapshotResult r = LoadPlotSnapshot(path, 0, {}, {c.threads, 4096});
  EXPECT_EQ(change.Changes(), 1);
  ExpectSnapshotOf(r, change.Now());
}

TEST_P(ChangingFile, ChangedAtEveryReadingIsRefused) {
  const Case& c = GetParam();
  const TempDir dir;
  const std::string first = TextOf(c, "2.54"), other = TextOf(c, "7.62");
  const std::string path = dir.Write("f.plt", first);
  WaitPastLastChange(path);  // a change while it is read gets another time
  const ChangeWhileRead change(path, c.at, c.how, first, other, true);
  const SnapshotResult r = LoadPlotSnapshot(path, 0, {}, {c.threads, 4096});
  EXPECT_EQ(change.Changes(), 2);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->kind, PlotFileError::Kind::Changed);
  EXPECT_EQ(r.error->Message(), "The file changed while it was read: " + path);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangingFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& test) {
                           std::string name;
                           for (const char* p = test.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST(ChangingFile, ChunksThatDoNotFitAreNeverStitched) {
  // The scan in chunks alone, without the look at the file's identity:
  // bytes that change between its passes make it `changed`, never a crash
  // or records stitched from two files.
  const std::string first = NineToALine(3000, "2.54");
  for (const Pass at : {Pass::ChunksCut, Pass::ChunksScanned}) {
    for (const How how : {How::ShortenMidLine, How::RewriteInPlace, How::Replace}) {
      SCOPED_TRACE(static_cast<int>(at) * 10 + static_cast<int>(how));
      const TempDir dir;
      // The other text's lines hold ten numbers: other phases, other counts.
      std::string other;
      while (other.size() < first.size()) other += "1991.5 0 0 0 7.62 0 0 0 1 2\n";
      other.resize(first.size());
      const std::string path = dir.Write("f.plt", first);
      const ChangeWhileRead change(path, at, how, first, other, false);
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      const ChunkedScan scan = ScanInChunks(fd, first.size(), FlowUnit::Inches, 4, 4096);
      ::close(fd);
      EXPECT_EQ(change.Changes(), 1);
      EXPECT_EQ(scan.readError, 0);
      EXPECT_TRUE(scan.changed);
      EXPECT_TRUE(scan.text.dates.empty());
      EXPECT_EQ(scan.text.entries, 0);
    }
  }
}

TEST(ChangingFile, AStopEndsTheReadingBeforeTheNextPiece) {
  const TempDir dir;
  const std::string path = dir.Write("f.plt", NineToALine(3000, "2.54"));
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    std::stop_source stop;
    stop.request_stop();
    const SnapshotResult r = LoadPlotSnapshot(path, 0, {}, {threads, 4096}, stop.get_token());
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->kind, PlotFileError::Kind::Stopped);
    // Asked after the first pass: the chunks are not scanned; a reading on
    // one thread has read the whole file by then.
    std::stop_source later;
    int passes = 0;
    ReadTestSeam::SetAfterPass([&](Pass) {
      ++passes;
      later.request_stop();
    });
    const SnapshotResult s = LoadPlotSnapshot(path, 0, {}, {threads, 4096}, later.get_token());
    ReadTestSeam::Reset();
    EXPECT_EQ(passes, 1);
    if (threads == 1) {
      EXPECT_TRUE(s.snapshot);
      continue;
    }
    ASSERT_TRUE(s.error);
    EXPECT_EQ(s.error->kind, PlotFileError::Kind::Stopped);
  }
}

}  // namespace
}  // namespace drainedf
