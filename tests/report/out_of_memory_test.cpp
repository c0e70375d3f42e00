// The report when a step after the read command runs out of memory: the
// file is refused as the read command refuses one it has no memory for.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "report/report_seam.h"
#include "report_run.h"
#include "test_files.h"

namespace drainedf {
namespace {

using ReportTestSeam::Step;

const std::string kSample = std::string(DRAINEDF_FIXTURES) + "/../../examples/sample.plt";
const std::string kMeasured = std::string(DRAINEDF_FIXTURES) + "/../../examples/measured.csv";

std::string NoMemory(const std::string& file) {
  return "Cannot analyse the file \"" + file + "\":\nnot enough memory to analyse it.";
}

// The seam throws std::bad_alloc before one step, for every file.
class StepWithoutMemory {
 public:
  explicit StepWithoutMemory(Step step) {
    ReportTestSeam::SetBeforeStep([step](Step s) {
      if (s == step) throw std::bad_alloc();
    });
  }
  ~StepWithoutMemory() { ReportTestSeam::SetBeforeStep({}); }
  StepWithoutMemory(const StepWithoutMemory&) = delete;
  StepWithoutMemory& operator=(const StepWithoutMemory&) = delete;
};

struct MemoryCase {
  const char* name;
  Step step;
  std::vector<std::string> options;
};

class ReportOutOfMemory : public testing::TestWithParam<MemoryCase> {};

TEST_P(ReportOutOfMemory, RefusesTheFileAndKeepsNothingOfIt) {
  const MemoryCase& c = GetParam();
  for (const std::string format : {"", "--json", "--csv", "--html"}) {
    SCOPED_TRACE(format.empty() ? "text" : format);
    std::vector<std::string> args = c.options;
    if (!format.empty()) args.push_back(format);
    const ReportRun plain = Report([&] {
      std::vector<std::string> a = args;
      a.push_back(kSample);
      return a;
    }());
    ASSERT_EQ(plain.status, 0) << plain.err;

    const StepWithoutMemory seam(c.step);
    std::vector<std::string> one = args;
    one.push_back(kSample);
    const ReportRun alone = Report(one);
    EXPECT_EQ(alone.status, 1);
    EXPECT_EQ(alone.err, NoMemory(kSample) + "\n");
    // A single file refused: nothing on standard output, but for the CSV's
    // header and the file's row with its error.
    if (format == "--csv") {
      const std::size_t header = plain.out.find('\n') + 1;
      EXPECT_EQ(alone.out.substr(0, header), plain.out.substr(0, header));
      const std::string row = alone.out.substr(header);
      EXPECT_NE(row.find("not enough memory to analyse it."), std::string::npos) << row;
      EXPECT_EQ(std::count(row.begin(), row.end(), '\n'), 1) << row;
    } else {
      EXPECT_EQ(alone.out, "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ReportOutOfMemory,
    testing::Values(MemoryCase{"Intervals", Step::Intervals, {"--interval"}},
                    MemoryCase{"IntervalsWithEvents", Step::Intervals, {"--interval", "--events"}},
                    MemoryCase{"Events", Step::Events, {"--events"}},
                    MemoryCase{
                        "Agreement", Step::Agreement, {"--observed", kMeasured, "--area", "16ha"}}),
    [](const testing::TestParamInfo<MemoryCase>& i) { return std::string(i.param.name); });

// In a batch each file is refused in its place: its block says why.
TEST(ReportOutOfMemoryInABatch, RefusesEachFileInItsPlace) {
  ASSERT_EQ(Report({"--events", kSample, kSixDays}).status, 0);
  const StepWithoutMemory seam(Step::Events);
  const ReportRun r = Report({"--events", kSample, kSixDays});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, NoMemory(kSample) + "\n" + NoMemory(kSixDays) + "\n");
  for (const std::string& file : {kSample, kSixDays})
    EXPECT_NE(r.out.find("File: " + file + "\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Annual Design Flow"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace drainedf
