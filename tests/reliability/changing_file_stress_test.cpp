// A real writer truncates and rewrites a large file while it is read, a
// hundred times: every reading is refused, or holds the records of the file
// as it stood at some moment, never a crash or a mix of two files.
//
// It takes a while, so it is left out of the default run:
//   scripts/stress                      (or build/tests/reliability_tests
//   --gtest_also_run_disabled_tests --gtest_filter='*ChangingFileStress*')
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "analysis/plot_file.h"
#include "changing_file.h"
#include "synthetic_record.h"
#include "test_files.h"

namespace drainedf {
namespace {

// A text of the writer's and its records, in file order.
struct Version {
  std::string text;
  std::vector<float> dates, flows;
  int numbersPerLine = 8;
};

Version VersionOf(std::string text, int numbersPerLine) {
  Version v;
  v.text = std::move(text);
  v.numbersPerLine = numbersPerLine;
  const SnapshotResult whole = ScanPlotText(v.text, "whole");
  v.dates = whole.snapshot->dates;
  v.flows = whole.snapshot->flows;
  return v;
}

// Whether the snapshot is that of a start of the version's text: its
// records the first ones of the version, its entries the lines that hold
// them (the last perhaps cut short). A snapshot keeps a record per entry at
// most.
bool IsAStartOf(const PlotSnapshot& s, const Version& v) {
  const std::size_t records = s.dates.size();
  if (records > v.dates.size()) return false;
  if (!std::equal(s.dates.begin(), s.dates.end(), v.dates.begin())) return false;
  if (!std::equal(s.flows.begin(), s.flows.end(), v.flows.begin())) return false;
  // Lines of n numbers: E entries hold from n(E - 1) to nE numbers.
  const std::int64_t n = v.numbersPerLine, entries = s.entryCount;
  const auto numbers = static_cast<std::int64_t>(records) * 8;
  const bool allKept = static_cast<std::int64_t>(records) < entries;
  return (!allKept || n * (entries - 1) <= numbers + 7) && numbers <= n * entries;
}

// cat OTHER > FILE: the file emptied, then written in pieces of 128 KiB.
void CatInto(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) std::abort();
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t put =
        ::write(fd, text.data() + at, std::min<std::size_t>(text.size() - at, 1 << 17));
    if (put <= 0) std::abort();
    at += static_cast<std::size_t>(put);
  }
  ::close(fd);
}

TEST(ChangingFileStress, DISABLED_TruncationsAndRewritesDuringReads) {
  const TempDir dir;
  synthetic::RecordOptions options;
  options.years = 10000;
  options.seed = 5;
  const Version first = VersionOf(synthetic::RecordText(options), 8);
  const Version second = VersionOf(NineToALine(3'000'000, "2.54"), 9);
  const std::string path = dir.Write("v.plt", first.text);

  std::atomic<bool> writing = true;
  std::atomic<int> readings = 0;
  int asItStood = 0, changed = 0, empty = 0;
  std::vector<std::string> wrong;
  std::thread reader([&] {
    while (writing) {
      const SnapshotResult r = LoadPlotSnapshot(path);
      ++readings;
      if (r.snapshot) {
        if (IsAStartOf(*r.snapshot, first) || IsAStartOf(*r.snapshot, second)) {
          ++asItStood;
        } else {
          wrong.push_back(std::to_string(r.snapshot->entryCount) + " entries, "
                          + std::to_string(r.snapshot->RecordCount()) + " records");
        }
      } else if (r.error->kind == PlotFileError::Kind::Changed) {
        ++changed;
      } else if (r.error->kind == PlotFileError::Kind::NoRecords) {
        ++empty;  // truncated to nothing, or emptied by a rewrite
      } else {
        wrong.push_back(r.error->Message());
      }
    }
  });

  // A hundred changes, each at a random moment of a reading: truncate -s
  // to a random length, or cat OTHER > FILE.
  std::mt19937 random(11);
  const Version* now = &first;
  const auto started = std::chrono::steady_clock::now();
  for (int change = 0; change < 100; ++change) {
    const int before = readings;
    while (readings == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(10 + random() % 110));
    if (change % 2 == 0) {
      const off_t length = static_cast<off_t>(random() % now->text.size());
      if (::truncate(path.c_str(), length) != 0) {
        ADD_FAILURE() << "cannot truncate the file";
        break;
      }
    } else {
      now = now == &first ? &second : &first;
      CatInto(path, now->text);
    }
  }
  writing = false;
  reader.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "100 changes in " << seconds << " s: " << readings << " readings, " << asItStood
            << " as the file stood, " << changed << " refused as changed, " << empty
            << " of a file without records\n";
  EXPECT_TRUE(wrong.empty()) << wrong.size()
                             << " readings of no state, the first: " << wrong.front();
  EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace drainedf
