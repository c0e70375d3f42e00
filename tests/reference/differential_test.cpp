// The optimised commands against the plain path, on random records with
// ties, zeros, negative flows, short files and every separator.
#include <gtest/gtest.h>

#include <random>

#include "reference_path.h"
#include "test_files.h"
#include "commands/workbench.h"

namespace drainedf {
namespace {

class RandomRecords {
 public:
  explicit RandomRecords(unsigned seed) : random_(seed) {}

  std::string File() {
    const int shape = Below(10);
    const int lines = shape == 0 ? Below(4) : shape < 8 ? Below(400) : 2000 + Below(3000);
    std::string text;
    int year = 1895 + Below(200);
    int day = 1 + Below(300);
    const char* flows[] = {"0", "0", "0", "-0", "0.1", "0.254", "2.54", "1.27", "-0.5", "0.0001",
                           "12.7", "5.08"};
    for (int i = 0; i < lines; ++i) {
      const int days = year % 4 == 0 ? 366 : 365;
      const std::string date = std::to_string(year + (day - 0.25) / days);
      const std::string flow = Below(3) ? flows[Below(12)] : std::to_string(Below(2000) / 100.0 - 2);
      const char* sep = Below(20) == 0 ? "\t" : Below(20) == 0 ? "  " : " ";
      text += " " + date + sep + "0.5 0.1 0.2" + sep + flow + " 0 17.25 100";
      const int end = Below(40);
      text += end == 0 ? "\r" : end == 1 ? "\n" : end == 2 ? "," : "\r\n";
      if (++day > days) {
        day = 1;
        ++year;
      }
    }
    const int tail = Below(6);
    if (tail == 0) text += "\r\n\r\n";
    if (tail == 1) text += " 2001.5 0 0 0 ";  // a record cut short
    if (tail == 2 && text.size() > 2) text.resize(text.size() - 2);  // no final line end
    return text;
  }

  std::string Percent() {
    const char* typed[] = {"10", "1", "50", "100", "0", "33.3", "abc", "", "70", "2.5", " 5", "99.9"};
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
    r.text.fraFile1 = path;
    const CommandOutcome read = w.Read(path);
    const auto readTable = reference::Read(r, text);
    ExpectSame(w, r, read, readTable);
    if (!readTable) continue;
    ++compared;

    // Recalculate on other texts, sometimes on a changed file.
    w.Text().lookup = r.text.lookup = random.Mode();
    w.Text().txtPOE = r.text.txtPOE = random.Percent();
    w.Text().txtProb = r.text.txtProb = random.Flow();
    const std::string now = random.Below(4) == 0 ? random.File() : text;
    dir.Write("r.plt", now);
    const CommandOutcome recalc = w.Recalculate();
    const auto recalcTable = reference::Recalculate(r, now);
    ExpectSame(w, r, recalc, recalcTable);
  }
  EXPECT_GT(compared, 100);  // most files are accepted and compared in full
}

}  // namespace
}  // namespace drainedf
