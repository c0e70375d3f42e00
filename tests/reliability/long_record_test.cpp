// A record of 10,000 years: more than 32,767 flow days and more than 32,767
// records in every month. The read command's results are checked against a
// computation of the test's own from the lines as the generator wrote them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "analysis/exact.h"
#include "analysis/text_number.h"
#include "commands/workbench.h"
#include "synthetic_record.h"
#include "test_files.h"

namespace drainedf {
namespace {

// The month of a day of the year, from the calendar.
int CalendarMonth(int year, int dayOfYear) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int d = dayOfYear;
  for (int m = 0; m < 12; ++m) {
    const int length = kDays[m] + (m == 1 && year % 4 == 0 ? 1 : 0);
    if (d <= length) return m;
    d -= length;
  }
  return 11;
}

// The flow at fraction p of a sample of n sorted largest first (slots from 1).
float Pick(const std::vector<float>& sorted, std::int64_t n, float p) {
  auto slot = [&](std::int64_t i) { return i >= 1 && i <= n ? sorted[i - 1] : 0.0f; };
  const double product = static_cast<double>(p) * n;
  const double k = std::floor(product);
  if (static_cast<float>(product) != static_cast<float>(k))
    return slot(static_cast<std::int64_t>(k) + 1);
  return static_cast<float>((static_cast<double>(slot(static_cast<std::int64_t>(k)))
                             + slot(static_cast<std::int64_t>(k) + 1))
                            / 2);
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(LongRecord, TenThousandYearsAreAnalysedLikeAnyOther) {
  const TempDir dir;
  const std::string path = dir.Path("long.plt");
  std::vector<float> flows;
  std::array<std::vector<float>, 12> months;
  flows.reserve(3'652'500);
  {
    std::ofstream out(path, std::ios::binary);
    synthetic::RecordOptions options;
    options.years = 10000;
    options.seed = 77;
    synthetic::WriteRecord(out, options, [&](const synthetic::WrittenDay& day) {
      char* rest = nullptr;
      std::strtof(day.line, &rest);
      for (int i = 0; i < 3; ++i) std::strtof(rest, &rest);
      const float cm = std::strtof(rest, nullptr);
      flows.push_back(static_cast<float>(static_cast<double>(cm) / 2.54));
      months[CalendarMonth(day.year, day.dayOfYear)].push_back(flows.back());
    });
  }
  const auto days = static_cast<std::int64_t>(flows.size());
  ASSERT_GT(days, 3'650'000);
  // The last day is never read by the statistics and the months.
  months[11].pop_back();
  const float lastFlow = flows.back();
  flows.pop_back();

  float total = 0.0f;
  std::int64_t flowDays = 0;
  for (float f : flows)
    if (f > 0.0f) {
      total = static_cast<float>(static_cast<double>(total) + f);
      ++flowDays;
    }
  ASSERT_GT(flowDays, 32767);

  const long before = PeakKilobytes();
  Workbench w;
  const CommandOutcome r = w.Read(path);
  ASSERT_FALSE(r.IsRefused()) << r.message;
  const long readKilobytes = PeakKilobytes() - before;
  const FormText& t = w.Text();
  EXPECT_EQ(t.txtNoOfPoints, IntegerToText(days));
  EXPECT_EQ(t.txtFlowDays, IntegerToText(flowDays));
  const float years = static_cast<float>(days / 365.25);
  EXPECT_EQ(t.txtStDev,
            DoubleToText(RoundForDisplay2(static_cast<float>(total / static_cast<double>(years)))));

  std::vector<float> sorted = flows;
  std::sort(sorted.begin(), sorted.end(), std::greater<float>());
  EXPECT_EQ(t.txtMax, DoubleToText(RoundForDisplay3(sorted.front())));
  const float p = static_cast<float>(10 / 100.0);
  EXPECT_EQ(t.txtProb, DoubleToText(RoundForDisplay3(Pick(sorted, days, p))));
  for (int m = 0; m < 12; ++m) {
    SCOPED_TRACE(m);
    auto& month = months[m];
    ASSERT_GT(month.size(), 32767u);
    std::sort(month.begin(), month.end(), std::greater<float>());
    const float v = std::max(0.0f, Pick(month, static_cast<std::int64_t>(month.size()), p));
    EXPECT_EQ(t.txtMonthlyDesignFlow[m], DoubleToText(RoundForDisplay3(v)));
  }

  // The chart reads every record, the last one too, at a step of 115.
  sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), lastFlow, std::greater<float>()),
                lastFlow);
  ASSERT_TRUE(r.exceedance);
  EXPECT_EQ(r.exceedance->step, days / 32000 + 1);
  EXPECT_LE(r.exceedance->rows.size(), 16000u);
  for (std::size_t i = 0; i < r.exceedance->rows.size(); i += 997)
    EXPECT_EQ(r.exceedance->rows[i].flow, sorted[i * static_cast<std::size_t>(r.exceedance->step)]);

    // The command keeps records, not text: far less than the file's size.
    // (A sanitizer's own bookkeeping would swamp the figure.)
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  const long fileKilobytes = static_cast<long>(std::filesystem::file_size(path) / 1024);
  EXPECT_LT(readKilobytes, fileKilobytes) << "of " << PeakKilobytes() << " KB at the peak";
#else
  (void)readKilobytes;
#endif
}

}  // namespace
}  // namespace drainedf
