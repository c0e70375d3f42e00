// The "Analysis" menu: the period of the analysis and the unit of flow.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QValueAxis>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>

#include "charts/chart_view.h"
#include "test_files.h"
#include "window_fixture.h"

namespace drainedf {

// Failures print a period as its words.
inline void PrintTo(const Period& p, std::ostream* os) { *os << PeriodText(p); }

namespace {

// The order must match the list in AnalysisMenu::Expected(), because the texts are compared by
// position.
const char* const kBoxes[] = {"txtNoOfPoints", "txtFlowDays", "txtMax", "txtAvg",
                              "txtStDev",      "txtPOE",      "txtProb"};

// Drives the window through its menu and buttons and compares what it shows with a Workbench run
// apart from it. Boxes() gives the window's side and Expected() the other, both as the same 19
// texts: seven result boxes, then the twelve months. Captions() gathers the wording instead of the
// numbers.
class AnalysisMenu : public WindowTest {
 protected:
  std::vector<QString> Boxes() {
    std::vector<QString> texts;
    for (const char* b : kBoxes) texts.push_back(TextOf(b));
    for (int m = 0; m < 12; ++m)
      texts.push_back(TextOf(QString("txtMonthlyDesignFlow(%1)").arg(m)));
    return texts;
  }
  // The boxes that the read command gives for the file with these options.
  static std::vector<QString> Expected(const std::string& path, const AnalysisOptions& options,
                                       const char* poe = "10") {
    // A workbench of its own, so that nothing the window has done before can reach the expected
    // texts. The options and the POE go in before Read(), which calculates with them. The default
    // POE of 10 is what the window is expected to use when nothing has been typed.
    Workbench w;
    w.Options() = options;
    w.Text().txtPOE = poe;
    EXPECT_TRUE(w.Read(path).Ran());
    const FormText& t = w.Text();
    std::vector<QString> texts;
    for (const std::string* box : {&t.txtNoOfPoints, &t.txtFlowDays, &t.txtMax, &t.txtAvg,
                                   &t.txtStDev, &t.txtPOE, &t.txtProb})
      texts.push_back(QString::fromStdString(*box));
    for (const std::string& m : t.txtMonthlyDesignFlow) texts.push_back(QString::fromStdString(m));
    return texts;
  }
  // Passing {} as the period leaves both ends open, which means the whole record.
  static AnalysisOptions On(Period period, FlowUnit unit = FlowUnit::Inches) {
    AnalysisOptions options;
    options.period = period;
    options.unit = unit;
    return options;
  }
  // Reads the results back through the clipboard, as a paste would. Empty lines are left out, so
  // indexes into the list count only lines with text.
  QStringList CopiedLines() {
    W().CopyResults();
    return QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  }
  QLabel* StatusPeriod() { return Find<QLabel>("statusPeriod"); }
  // Chooses a period in the dialog: the action plays the user's part.
  void ChoosePeriod(std::function<void(PeriodDialog&)> user) {
    // The action has to be in place before the trigger, because it runs on the dialog which the
    // trigger opens. The tests read the chosen period as soon as this returns.
    PeriodDialogTestSeam::SetNextAction(std::move(user));
    Action("periodAction")->trigger();
  }
  // Clicks the OK button instead of calling accept(), so the test goes the way a user does.
  static void Accept(PeriodDialog& d) {
    d.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
  }

  // Every caption of the window: labels, buttons, frames, the title over
  // each panel, the charts' axis titles, the help texts and the labels of
  // the copied results.
  std::map<QString, QString> Captions() {
    std::map<QString, QString> c;
    // Each panel in front once (the exceedance chart is drawn when shown),
    // ending on the monthly data as at load.
    for (const auto& [option, panel] :
         {std::pair{"optGraph", 0}, {"optMonthlyPlot", 2}, {"optMonthly", 1}}) {
      Click(option);
      // One label serves the three panels and changes its text with them, so it is recorded under
      // a key for each panel.
      c[QString("lblEDFTitle over panel %1").arg(panel)] = Find<QLabel>("lblEDFTitle")->text();
    }
    // Labels without a name are passed over, as they would share one key. The status notes are
    // left out too: they speak of the file that was read and are no caption.
    for (QLabel* l : W().findChildren<QLabel*>())
      if (!l->objectName().isEmpty() && l->objectName() != "statusNotes")
        c[l->objectName()] = l->text();
    // QAbstractButton takes in push buttons, option buttons and check boxes alike. Menu actions
    // are not widgets of this kind and do not appear in the map.
    for (QAbstractButton* b : W().findChildren<QAbstractButton*>())
      if (!b->objectName().isEmpty()) c[b->objectName()] = b->text();
    for (QGroupBox* g : W().findChildren<QGroupBox*>()) c[g->objectName()] = g->title();
    for (ChartView* view : {W().chtPOE(), W().chtMonthlyFlow()})
      for (QAbstractAxis* axis : view->chart()->axes())
        c[view->objectName() + (axis->orientation() == Qt::Horizontal ? ".x" : ".y")] =
            axis->titleText();
    for (int i = 0; i < 4; ++i) {
      // The answer is set first because the click opens a message box, which takes it in place of
      // a user. What was asked is then read back for the title and the prompt.
      MsgBoxTestSeam::SetNextAnswer(1);
      W().lblExplain_Click(i);
      const auto shown = MsgBoxTestSeam::LastRequest();
      c[QString("help %1").arg(i)] = shown ? shown->Title + ": " + shown->Prompt : QString();
    }
    const QStringList copied = CopiedLines();
    // Keeps the part before the tab, the label. The value after it changes with the unit and would
    // spoil the comparison of captions.
    for (int i = 0; i < copied.size(); ++i)
      c[QString("copied %1").arg(i)] = copied[i].section('\t', 0, 0);
    return c;
  }
};

TEST_F(AnalysisMenu, EveryCaptionThatNamesTheUnitFollowsItAndComesBack) {
  ReadWithDialog(kSixDays);
  const std::map<QString, QString> inches = Captions();
  const struct {
    const char* key;
    const char* inches;
    const char* millimetres;
  } named[] = {
      {"Label5", "Maximum Daily flow (in)", "Maximum Daily flow (mm)"},
      {"Label1", "Average Daily Flow (in)", "Average Daily Flow (mm)"},
      {"Label4", "Mean Annual Flow (in)", "Mean Annual Flow (mm)"},
      {"lblEDFTitle", "Monthly Design Flows (in/day)", "Monthly Design Flows (mm/day)"},
      {"lblEDFTitle over panel 1", "Monthly Design Flows (in/day)",
       "Monthly Design Flows (mm/day)"},
      {"lblEDFTitle over panel 2", "Monthly Design Flow Plot (in/day)",
       "Monthly Design Flow Plot (mm/day)"},
      {"chtPOE.x", "Drain Flow (in/day)", "Drain Flow (mm/day)"},
      {"chtMonthlyFlow.y", "Drain Flow (in/day)", "Drain Flow (mm/day)"},
      {"copied 3", "Maximum Daily flow (in)", "Maximum Daily flow (mm)"},
      {"copied 4", "Average Daily Flow (in)", "Average Daily Flow (mm)"},
      {"copied 5", "Mean Annual Flow (in)", "Mean Annual Flow (mm)"},
      {"copied 7", "Annual Design Flow (in/day)", "Annual Design Flow (mm/day)"},
  };
  // Starts as a copy of the map in inches and has only the listed captions replaced. Comparing it
  // whole later catches both a listed caption that stays as it was and an unlisted one that
  // changes.
  std::map<QString, QString> millimetres = inches;
  for (const auto& n : named) {
    EXPECT_EQ(inches.at(n.key), n.inches) << n.key;
    millimetres[n.key] = n.millimetres;
  }
  // This title names no unit, so it has no row in the table above and must stay the same in
  // millimetres.
  EXPECT_EQ(inches.at("lblEDFTitle over panel 0"), "Empirical Distribution Function");

  // Each statistic's label shows its caption whole: in inches in the
  // window's font, a longer caption smaller where it would wrap.
  auto expectWhole = [this](FlowUnit unit) {
    for (const char* name : {"Label5", "Label1", "Label4"}) {
      auto* label = Find<QLabel>(name);
      // heightForWidth() is the height the text needs once wrapped to the label's width; more than
      // the label's own height would cut the caption off.
      EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
      // The font is held to the window's only in inches, as the longer captions in millimetres may
      // be set smaller. Running this again after the switch back shows that the smaller font does
      // not stay behind.
      if (unit == FlowUnit::Inches) {
        EXPECT_EQ(label->font(), W().font()) << name;
      }
    }
  };
  expectWhole(FlowUnit::Inches);
  Action("millimetresAction")->trigger();
  EXPECT_EQ(Captions(), millimetres);
  expectWhole(FlowUnit::Millimetres);
  Action("inchesAction")->trigger();
  EXPECT_EQ(Captions(), inches);
  expectWhole(FlowUnit::Inches);
}

TEST_F(AnalysisMenu, SwitchingTheUnitRecalculatesAndIsRememberedAcrossARestart) {
  EXPECT_EQ(W().Bench().Options().unit, FlowUnit::Inches);
  EXPECT_TRUE(Action("inchesAction")->isChecked());
  ReadWithDialog(kSample);
  ASSERT_EQ(Boxes(), Expected(kSample, {}));
  // The switch runs the read command again, with what the boxes hold.
  Type("txtPOE", "25");
  // The POE of 25 has been typed but not yet calculated. The results below are for 25, so the
  // switch takes up the box as it stands.
  Action("millimetresAction")->trigger();
  EXPECT_EQ(W().Bench().Options().unit, FlowUnit::Millimetres);
  EXPECT_TRUE(Action("millimetresAction")->isChecked());
  EXPECT_FALSE(Action("inchesAction")->isChecked());
  EXPECT_EQ(Boxes(), Expected(kSample, On({}, FlowUnit::Millimetres), "25"));

  // The unit outlives the restart and the typed POE does not: the results after the next read are
  // again those for 10.
  Restart();
  EXPECT_EQ(W().Bench().Options().unit, FlowUnit::Millimetres);
  EXPECT_TRUE(Action("millimetresAction")->isChecked());
  EXPECT_EQ(Find<QLabel>("Label5")->text(), "Maximum Daily flow (mm)");
  ReadWithDialog(kSample);
  EXPECT_EQ(Boxes(), Expected(kSample, On({}, FlowUnit::Millimetres)));

  // A switch that cannot be recalculated (the file is gone) is not taken.
  TempDir dir;
  // A copy in a temporary folder, so that the file can be removed once the window has read it.
  const QString gone = QString::fromStdString(dir.Path("gone.plt"));
  std::filesystem::copy_file(kSixDays, gone.toStdString());
  ReadWithDialog(gone);
  const std::vector<QString> before = Boxes();
  std::filesystem::remove(gone.toStdString());
  MsgBoxTestSeam::SetNextAnswer(1);
  // Triggering a checkable action marks it at once. The refusal must therefore put the mark back
  // on millimetres as well as keep the option, the captions and the results.
  Action("inchesAction")->trigger();
  ASSERT_TRUE(MsgBoxTestSeam::LastRequest());
  EXPECT_TRUE(MsgBoxTestSeam::LastRequest()->Prompt.startsWith("Cannot open the file"));
  EXPECT_EQ(W().Bench().Options().unit, FlowUnit::Millimetres);
  EXPECT_TRUE(Action("millimetresAction")->isChecked());
  EXPECT_FALSE(Action("inchesAction")->isChecked());
  EXPECT_EQ(Find<QLabel>("Label5")->text(), "Maximum Daily flow (mm)");
  EXPECT_EQ(Boxes(), before);
  // The restart shows that the refused unit was not stored either.
  Restart();
  EXPECT_EQ(W().Bench().Options().unit, FlowUnit::Millimetres);

  // Before any read the switch changes the captions, and is kept.
  Action("inchesAction")->trigger();
  EXPECT_EQ(Find<QLabel>("Label5")->text(), "Maximum Daily flow (in)");
  // The switch just made had no file to calculate, as none was read since the last restart. It is
  // stored all the same.
  Restart();
  EXPECT_EQ(W().Bench().Options().unit, FlowUnit::Inches);
  EXPECT_TRUE(Action("inchesAction")->isChecked());
}

TEST_F(AnalysisMenu, PeriodChosenWithinTheFileYearsStaysThroughUpdateAndNewFiles) {
  ReadWithDialog(kSample);
  ChoosePeriod([](PeriodDialog& d) {
    auto* first = d.findChild<QSpinBox*>("firstYear");
    auto* last = d.findChild<QSpinBox*>("lastYear");
    auto* fromFirst = d.findChild<QCheckBox*>("fromFirstRecord");
    auto* toLast = d.findChild<QCheckBox*>("toLastRecord");
    // A failed assertion here leaves only the lambda; the test itself goes on after the dialog.
    ASSERT_TRUE(first && last && fromFirst && toLast);
    EXPECT_EQ(d.findChild<QLabel*>("recordYears")->text(),
              "The file's records run from 1961 to 1990.");
    for (QSpinBox* year : {first, last}) {
      EXPECT_EQ(year->minimum(), 1961);
      EXPECT_EQ(year->maximum(), 1990);
      EXPECT_FALSE(year->isEnabled());  // both ends open: the whole record
    }
    EXPECT_TRUE(fromFirst->isChecked());
    EXPECT_TRUE(toLast->isChecked());
    fromFirst->click();
    toLast->click();
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(last->isEnabled());
    // The spin box holds a value to its range, so a year before the record becomes 1961.
    first->setValue(1950);
    EXPECT_EQ(first->value(), 1961);
    // The first year never passes the last.
    first->setValue(1985);
    // The last year drops below the first, 1985, and takes it down to 1979.
    last->setValue(1979);
    EXPECT_EQ(first->value(), 1979);
    // The last year still stands at 1979 here. The first year is not held down to it: otherwise
    // the accepted period would begin in 1979 and not in 1981.
    first->setValue(1981);
    last->setValue(1985);
    Accept(d);
  });
  const Period chosen{1981, 1985};
  EXPECT_EQ(W().Bench().Options().period, chosen);
  EXPECT_EQ(StatusPeriod()->text(), "Period: 1981 to 1985");
  EXPECT_TRUE(StatusPeriod()->isVisible());
  EXPECT_EQ(Boxes(), Expected(kSample, On(chosen)));
  const QStringList copied = CopiedLines();
  ASSERT_GE(copied.size(), 3);
  // The period line stands second and moves the later lines down by one. For the whole record it
  // is missing, and the number of days takes its place.
  EXPECT_EQ(copied[1], "Period\t1981 to 1985");
  EXPECT_EQ(copied[2], "Number of Days\t" + TextOf("txtNoOfPoints").trimmed());

  // "Update" and "<<--" keep it.
  Type("txtPOE", "5");
  Click("cmdCalculate");
  EXPECT_EQ(Boxes(), Expected(kSample, On(chosen), "5"));
  Type("txtPOE", "20");
  Click("cmdReCalc");
  EXPECT_EQ(Boxes(), Expected(kSample, On(chosen), "20"));
  EXPECT_EQ(W().Bench().Options().period, chosen);

  // A period without records in the file read is refused; nothing changes.
  const std::vector<QString> before = Boxes();
  MsgBoxTestSeam::SetNextAnswer(1);
  // Set directly, because the dialog keeps its years within 1961 to 1990 and could not offer this
  // period.
  W().SetPeriod(Period{1995, 1999});
  ASSERT_TRUE(MsgBoxTestSeam::LastRequest());
  EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Prompt,
            Q("The file \"" + kSample + "\" holds no daily records from 1995 to 1999."));
  EXPECT_EQ(W().Bench().Options().period, chosen);
  EXPECT_EQ(StatusPeriod()->text(), "Period: 1981 to 1985");
  EXPECT_EQ(Boxes(), before);

  // Another file without a record in the period is read whole, and says so.
  ReadWithDialog(kSixDays);  // 1990 only
  EXPECT_TRUE(W().Bench().Options().period.IsWholeRecord());
  EXPECT_FALSE(StatusPeriod()->isVisible());
  EXPECT_TRUE(
      Find<QLabel>("statusNotes")
          ->text()
          .startsWith(
              "The file holds no daily records from 1981 to 1985; the whole record was read."));
  EXPECT_EQ(Boxes(), Expected(kSixDays, {}, "20"));

  // One with records in it keeps the period.
  const Period open{1990, std::nullopt};
  W().SetPeriod(open);
  EXPECT_EQ(StatusPeriod()->text(), "Period: 1990 to the last record");
  ReadWithDialog(kSample);
  EXPECT_EQ(W().Bench().Options().period, open);
  EXPECT_EQ(Boxes(), Expected(kSample, On(open), "20"));
}

TEST_F(AnalysisMenu, PeriodOfAnyYearBeforeAReadAndWholeRecord) {
  using Limits = std::numeric_limits<std::int32_t>;
  ChoosePeriod([](PeriodDialog& d) {
    auto* first = d.findChild<QSpinBox*>("firstYear");
    ASSERT_TRUE(first);
    // Without a file there are no record years to keep to, so the boxes take the full 32-bit range
    // and the label with the record's years is absent.
    EXPECT_EQ(first->minimum(), Limits::min());
    EXPECT_EQ(first->maximum(), Limits::max());
    EXPECT_FALSE(d.findChild<QLabel*>("recordYears"));
    // Typed as a user types: the years count once complete.
    d.show();
    auto* last = d.findChild<QSpinBox*>("lastYear");
    d.findChild<QCheckBox*>("fromFirstRecord")->click();
    d.findChild<QCheckBox*>("toLastRecord")->click();
    // If every keystroke counted, typing 1985 as the last year would pass through 1, 19 and 198,
    // and each of these would pull the first year down with it.
    for (auto [box, year] : {std::pair{first, "1981"}, {last, "1985"}}) {
      box->setFocus();
      // Selected first, so that the digits replace the year in the box instead of joining it.
      box->selectAll();
      QTest::keyClicks(box, year);
    }
    // No Enter is pressed after the last digit, so the OK button must still take in the year just
    // typed.
    Accept(d);
  });
  const Period chosen{1981, 1985};
  EXPECT_EQ(W().Bench().Options().period, chosen);
  EXPECT_EQ(StatusPeriod()->text(), "Period: 1981 to 1985");
  ReadWithDialog(kSample);
  EXPECT_EQ(Boxes(), Expected(kSample, On(chosen)));

  // Cancelled: nothing changes.
  ChoosePeriod([](PeriodDialog& d) {
    d.findChild<QCheckBox*>("fromFirstRecord")->click();
    // The box clicked above opened the start of the period, and that change must go with the
    // dialog.
    d.reject();
  });
  EXPECT_EQ(W().Bench().Options().period, chosen);

  ChoosePeriod([](PeriodDialog& d) {
    EXPECT_EQ(d.findChild<QSpinBox*>("firstYear")->value(), 1981);
    // This button closes the dialog by itself and applies its choice; no OK follows.
    d.findChild<QPushButton*>("wholeRecord")->click();
  });
  EXPECT_TRUE(W().Bench().Options().period.IsWholeRecord());
  EXPECT_FALSE(StatusPeriod()->isVisible());
  EXPECT_EQ(Boxes(), Expected(kSample, {}));
  // Thirty years from 1961 to 1990 are 30 * 365 = 10,950 days and 7 leap days. value() gives an
  // empty string if the line is missing, so the test fails without reading past the list.
  EXPECT_EQ(CopiedLines().value(1), "Number of Days\t10957");
}

}  // namespace
}  // namespace drainedf
