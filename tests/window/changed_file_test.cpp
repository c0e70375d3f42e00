// The window on a file that changes after a command read it: "Update" and
// "<<--" read it again as a whole and say so; a panel option draws what the
// last command read.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "case_table.h"
#include "changing_file.h"
#include "charts/chart_view.h"
#include "file_changes.h"
#include "window/window_fixture.h"

namespace drainedf {

namespace {

std::vector<float> Flows(const ExceedanceTable& table) {
  std::vector<float> flows;
  for (const ExceedancePoint& p : table.rows) flows.push_back(p.flow);
  return flows;
}

class ChangedFileInWindow : public WindowTest, public ::testing::WithParamInterface<FileChange> {
 protected:
  std::vector<float> DrawnCurve() {
    const std::vector<ExceedanceCurve>& curves = W().chtPOE()->Curves();
    return curves.empty() ? std::vector<float>{} : Flows(curves.front().table);
  }
};

TEST_P(ChangedFileInWindow, IsReadAgainByUpdateAndRecalculate) {
  const FileChange& c = GetParam();
  for (const char* button : {"cmdCalculate", "cmdReCalc"}) {
    SCOPED_TRACE(button);
    const TempDir dir;
    const std::string before = ThreeYears();
    const std::string path = dir.WriteSettled("f.plt", before);
    ReadWithDialog(path);
    Click("optGraph");
    const std::vector<float> asRead = DrawnCurve();
    ASSERT_FALSE(asRead.empty());
    WriteAt(path, c.after, O_TRUNC);

    // A panel option draws what the last command read.
    Click("optMonthly");
    Click("optGraph");
    EXPECT_EQ(DrawnCurve(), asRead);

    Type("txtPOE", "5");
    Click(button);
    Workbench fresh;
    fresh.Text().txtPOE = "5";
    const CommandOutcome read = fresh.Read(dir.Write("fresh.plt", c.after));
    ASSERT_TRUE(read.Ran());
    ExpectBoxesShow(fresh.Text());
    EXPECT_EQ(DrawnCurve(), Flows(*read.exceedance));
    EXPECT_EQ(Find<QLabel>("statusNotes")->text(),
              "The file has changed since it was read: it was read again.");
    ASSERT_TRUE(W().LastResult());
    EXPECT_EQ(W().LastResult()->text, read.result.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedFileInWindow, ::testing::ValuesIn(FileChanges()),
                         CaseName());

}  // namespace
}  // namespace drainedf
