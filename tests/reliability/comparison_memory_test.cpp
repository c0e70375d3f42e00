// "Update" pressed again and again while a large record is compared: the
// requests coalesce, and the memory of the records read goes back.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "probe.h"
#include "test_files.h"

namespace drainedf {
namespace {

// The probe's `compare` lines: results, then the resident sizes.
struct Compared {
  int results = 0;
  long start = 0, added = 0, analysed = 0, cleared = 0;
};

Compared CompareIn(const std::string& path, int clicks) {
  const Probed p = Probe({"compare", path, std::to_string(clicks)});
  Compared c;
  std::istringstream lines(p.output);
  if (!(lines >> c.results >> c.start >> c.added >> c.analysed >> c.cleared))
    ADD_FAILURE() << p.output;
  return c;
}

TEST(ComparisonMemory, ThirtyUpdatesCostNoMoreThanOne) {
  if (!kMemoryCanBeMeasured) GTEST_SKIP() << "memory is not measured under a sanitizer";
  // Two million records: 16 MB of them in memory while a file is read.
  const TempDir dir;
  const std::string path = dir.Path("big.plt");
  {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 2'000'000; ++i) out << 1990 + i / 365 << ".5 0 0 0 " << i % 5 << " 0 0 0\n";
  }
  const Compared once = CompareIn(path, 1);
  const Compared thirty = CompareIn(path, 30);
  std::cout << "resident KB at the start, compared, analysed again, cleared: once " << once.start
            << " " << once.added << " " << once.analysed << " " << once.cleared << "; thirty times "
            << thirty.start << " " << thirty.added << " " << thirty.analysed << " "
            << thirty.cleared << "\n";
  // The comparison, one answer for the thirty requests, the clear.
  EXPECT_EQ(once.results, 3);
  EXPECT_EQ(thirty.results, 3);
  // What is left once they are done: the comparison keeps the record's
  // results, not its records; the allocator may keep the room of one
  // reading's records for the next (it is not given back from a thread's
  // own heap), never one per request.
  constexpr long kRecordsKilobytes = 2'000'000 * 8 / 1024;
  for (const Compared* c : {&once, &thirty}) {
    EXPECT_LT(c->analysed - c->start, 2 * kRecordsKilobytes);
    EXPECT_LT(c->cleared - c->start, 2 * kRecordsKilobytes);
  }
}

}  // namespace
}  // namespace drainedf
