// The import of a measured record: the dialog's defaults from the head of
// the file, the choices the user changes, a file it refuses, Cancel, the
// choices remembered across a restart, and every way of opening a file that
// asks for it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QUrl>
#include <cstdio>
#include <functional>

#include "analysis/calendar.h"
#include "case_table.h"
#include "test_files.h"
#include "window/measured_choices.h"
#include "window/path_frame.h"
#include "window/settings.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

const std::string kMeasuredExample =
    std::string(DRAINEDF_FIXTURES) + "/../../examples/measured.csv";

using DialogAction = std::function<void(MeasuredImportDialog&)>;

// Finds a control of the dialog by its object name and type, a combo box unless stated otherwise.
// A missing one is recorded as a failure under its name, and null is returned.
template <typename T = QComboBox>
T* Part(MeasuredImportDialog& d, const char* name) {
  T* w = d.findChild<T*>(name);
  EXPECT_TRUE(w) << name;
  return w;
}
// Selects by the data stored with the item, not by its position or wording, so the labels can
// change freely. findData() gives -1 when nothing matches, and the assertion then leaves this
// helper before the selection is touched.
void Choose(MeasuredImportDialog& d, const char* box, int value) {
  QComboBox* b = Part(d, box);
  const int at = b->findData(value);
  ASSERT_GE(at, 0) << box << " " << value;
  b->setCurrentIndex(at);
}
// For boxes whose entries are told apart by their label. findText() by default matches the whole
// text and its case, so "acre" does not match "Acre" or "acres".
void ChooseText(MeasuredImportDialog& d, const char* box, const QString& text) {
  QComboBox* b = Part(d, box);
  const int at = b->findText(text);
  ASSERT_GE(at, 0) << box << " " << text.toStdString();
  b->setCurrentIndex(at);
}
void TypeInto(MeasuredImportDialog& d, const char* box, const QString& text) {
  Part<QLineEdit>(d, box)->setText(text);
}
QString Shown(MeasuredImportDialog& d, const char* box) { return Part(d, box)->currentText(); }
bool OkEnabled(MeasuredImportDialog& d) {
  // Looks for the letters within the label, since a button's text may also carry a mnemonic mark,
  // as in "&OK".
  for (QPushButton* b : d.findChildren<QPushButton*>())
    if (b->text().contains("OK")) return b->isEnabled();
  ADD_FAILURE() << "no OK button";
  return false;
}

// What the read command gives for the file read as source says.
CommandOutcome ReadAs(const std::string& path, const RecordSource& source,
                      const AnalysisOptions& options = {}) {
  // A fresh Workbench each time, so nothing from an earlier read takes part. Source and options
  // must be set before Read(), which works from them.
  Workbench w;
  w.Source() = source;
  w.Options() = options;
  return w.Read(path);
}

RecordSource Measured(const MeasuredFormat& format) {
  return {RecordSource::Reader::Measured, format};
}

MeasuredFormat AtSixteenHectares() {
  MeasuredFormat f;
  f.area = DrainedArea{16.0, DrainedArea::Unit::Hectares};
  return f;
}

class MeasuredImport : public WindowTest {
 protected:
  // Sets what happens in the next import dialog, so it must come before the step that opens it.
  // The action plays the user's part and gets the dialog itself to work on.
  void Import(DialogAction action) { MeasuredImportTestSeam::SetNextAction(std::move(action)); }
  // The state that a refused or cancelled import must leave as it was.
  struct Seen {
    // Empty as long as no file has been read, so a snapshot can also be taken of a new window.
    std::optional<RecordResult> result;
    RecordSource source;
    QString txtProb;
    QString caption;
    bool operator==(const Seen&) const = default;
  };
  Seen Now() {
    return {W().LastResult(), W().Bench().Source(), TextOf("txtProb"),
            Find<PathFrame>("fraFile1")->Path()};
  }
  // Reads the settings file through a QSettings of its own. A key that is not there gives an empty
  // string, so comparing with "" shows that nothing was stored.
  QString Stored(const char* key) {
    return QSettings(SettingsFile(), QSettings::IniFormat).value(key).toString();
  }
  TempDir dir_;
};

TEST_F(MeasuredImport, TheDialogShowsWhatTheHeadOfTheFileHolds) {
  Import([](MeasuredImportDialog& d) {
    EXPECT_EQ(d.objectName(), "measuredImportDialog");
    EXPECT_EQ(Shown(d, "dateColumn"), "Found: 1 \"timestamp\"");
    EXPECT_EQ(Shown(d, "timeColumn"), "Found: none (with the dates)");
    EXPECT_EQ(Shown(d, "flowColumn"), "Found: 2 \"flow (L/s)\"");
    EXPECT_EQ(Shown(d, "dateOrder"), "YYYY-MM-DD");
    EXPECT_EQ(Shown(d, "flowUnit"), "From the header: L/s");
    EXPECT_EQ(Part<QLineEdit>(d, "areaValue")->text(), "");
    EXPECT_EQ(Shown(d, "areaUnit"), "ha");
    // The first rows, cut into their cells, the columns read marked.
    auto* rows = Part<QTableWidget>(d, "previewRows");
    EXPECT_EQ(rows->columnCount(), 2);
    EXPECT_EQ(rows->rowCount(), 20);
    EXPECT_EQ(rows->horizontalHeaderItem(0)->text(), "timestamp\n(dates)");
    EXPECT_EQ(rows->horizontalHeaderItem(1)->text(), "flow (L/s)\n(flows)");
    // Row 0 is the first row of data, because the header line has gone into the table's column
    // titles. Row 1 is thus the second reading, at 00:15.
    EXPECT_EQ(rows->item(1, 0)->text(), "1988-01-01 00:15");
    EXPECT_EQ(rows->item(1, 1)->text(), "0.084");
    // A rate needs the area: said plainly, and OK waits for it.
    EXPECT_EQ(d.Problem(), "A rate in L/s needs the drained area: type it, such as 16 ha.");
    EXPECT_EQ(Part<QLabel>(d, "importProblem")->text(), d.Problem());
    EXPECT_FALSE(OkEnabled(d));
    TypeInto(d, "areaValue", "16");
    EXPECT_EQ(d.Problem(), "");
    EXPECT_TRUE(OkEnabled(d));
    // Apart from the area every choice still has its default, so a format with nothing but the 16
    // hectares set must compare equal.
    EXPECT_EQ(d.Format(), AtSixteenHectares());
    d.accept();
  });
  ReadWithDialog(kMeasuredExample);
  ASSERT_TRUE(W().LastResult());
  const CommandOutcome expected = ReadAs(kMeasuredExample, Measured(AtSixteenHectares()));
  ASSERT_TRUE(expected.Ran()) << expected.message;
  EXPECT_EQ(*W().LastResult(), expected.result);
  EXPECT_EQ(TextOf("txtNoOfPoints"), Q(expected.result.text.txtNoOfPoints));
  EXPECT_EQ(W().Bench().Source(), Measured(AtSixteenHectares()));
}

// A choice changed in the dialog, and the format it reads the file with.
struct ChangedChoice {
  const char* name;
  std::string text;  // the file
  // Runs on the open dialog before its format is checked, and must leave it with no problem to
  // report.
  DialogAction change;
  MeasuredFormat format;  // what the read command gets
};

DRAINEDF_PRINTS_CASE_NAME(ChangedChoice)

class MeasuredImportChoice : public MeasuredImport,
                             public ::testing::WithParamInterface<ChangedChoice> {};

// Days from 1 March 1991 on, one a row: the date, a flow, and more.
std::string DailyRows(const std::string& header, const std::string& more, int days = 31,
                      const std::function<std::string(int)>& flowOf = {}) {
  std::string text = header + "\n";
  // Counting in day numbers and turning each back into a date carries the rows over month ends and
  // leap days: with d = 31 the row is 1991-04-01.
  const std::int32_t first = DayOfCivil({1991, 3, 1});
  char date[16];
  for (int d = 0; d < days; ++d) {
    const CivilDate c = CivilOfDay(first + d);
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", static_cast<int>(c.year), c.month, c.day);
    // Without flowOf the flows repeat every five days as 0, 0.25, 0.5, 0.75 and 1; d = 7 gives 7 %
    // 5 * 0.25 = 0.5, written "0.500000". An empty std::function tests as false, which selects
    // this default.
    text += std::string(date) + "," + (flowOf ? flowOf(d) : std::to_string(d % 5 * 0.25)) + ","
            + more + "\n";
  }
  return text;
}

// Starts from the default format, so a case states just the fields its dialog choices alter. Being
// a single expression, it fits into the list of parameters.
MeasuredFormat Changed(const std::function<void(MeasuredFormat&)>& change) {
  MeasuredFormat f;
  change(f);
  return f;
}

// Checks each case in two steps: the dialog must turn the choices into the expected format, and
// the window's result must equal that of the read command given this format. A failure thus shows
// which side went wrong.
TEST_P(MeasuredImportChoice, ReadsTheFileAsChosen) {
  const ChangedChoice& c = GetParam();
  const std::string path = dir_.WriteSettled("site.csv", c.text);
  Import([&c](MeasuredImportDialog& d) {
    c.change(d);
    EXPECT_EQ(d.Problem(), "");
    EXPECT_EQ(d.Format(), c.format);
    d.accept();
  });
  ReadWithDialog(path);
  const CommandOutcome expected = ReadAs(path, Measured(c.format));
  ASSERT_TRUE(expected.Ran()) << expected.message;
  ASSERT_TRUE(W().LastResult());
  EXPECT_EQ(*W().LastResult(), expected.result);
  EXPECT_EQ(TextOf("txtMax"), Q(expected.result.text.txtMax));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeasuredImportChoice,
    ::testing::Values(
        ChangedChoice{"AnotherFlowColumnAndUnit", DailyRows("date,q1 (mm/day),q2", "1.5"),
                      [](MeasuredImportDialog& d) {
                        // Columns are numbered from 1 in the item data, so 3 is q2, the constant
                        // 1.5 at the end of each row. The unit is chosen as well, as the header
                        // names one for q1 alone.
                        Choose(d, "flowColumn", 3);
                        Choose(d, "flowUnit", static_cast<int>(MeasuredUnit::CentimetresPerDay));
                      },
                      Changed([](MeasuredFormat& f) {
                        f.flowColumn = ColumnChoice::Numbered(3);
                        f.unit = MeasuredUnit::CentimetresPerDay;
                      })},
        ChangedChoice{"AnAreaInAcresAndAMissingCode",
                      DailyRows("date,q (L/s),note", "x", 31,
                                [](int d) { return d == 4 ? "-1" : std::to_string(d * 0.5); }),
                      [](MeasuredImportDialog& d) {
                        // The header gives a rate in L/s, so the area is required before the
                        // dialog accepts. Day 4 holds "-1" in place of 2.0, and the missing code
                        // marks it as no reading.
                        TypeInto(d, "areaValue", "40");
                        ChooseText(d, "areaUnit", "acre");
                        TypeInto(d, "missingCode", "-1");
                      },
                      Changed([](MeasuredFormat& f) {
                        f.area = DrainedArea{40.0, DrainedArea::Unit::Acres};
                        f.missing = "-1";
                      })},
        ChangedChoice{"DatesDayFirst",
                      "day;flow (cm)\n01/02/1993;0,5\n02/02/1993;1,25\n03/02/1993;0\n",
                      [](MeasuredImportDialog& d) {
                        // The dates fit both orders: 01/02/1993 to 03/02/1993 are three days in a
                        // row with the day first, but the second of January, February and March
                        // with the month first. The file alone cannot settle it, so the user
                        // chooses.
                        Choose(d, "dateOrder", static_cast<int>(DateOrder::DayMonthYear));
                        EXPECT_EQ(Shown(d, "dateColumn"), "Found: 1 \"day\"");
                      },
                      Changed([](MeasuredFormat& f) { f.dateOrder = DateOrder::DayMonthYear; })}),
    CaseName());

TEST_F(MeasuredImport, AFileThatCannotBeReadSoShowsWhyAndChangesNothing) {
  ReadWithDialog(kSixDays);
  const Seen before = Now();
  const std::string lps = dir_.WriteSettled("lps.csv", DailyRows("date,q (L/s)", "0"));
  Import([](MeasuredImportDialog& d) {
    EXPECT_EQ(d.Problem(), "A rate in L/s needs the drained area: type it, such as 16 ha.");
    d.accept();  // refused while something is wrong
    // The result stays at QDialog's initial value, which shows that accept() did not go through.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    TypeInto(d, "areaValue", "0");
    EXPECT_EQ(d.Problem(), "The drained area is a number above 0, such as 16.");
    EXPECT_FALSE(OkEnabled(d));
  });
  ReadWithDialog(lps);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(Stored("measured/area"), "");

  // A fault past the head that the dialog reads (20,000 rows on): the read
  // command refuses it with the line, and nothing changes either.
  std::string late = DailyRows("date,q (mm/day)", "0", 20000);
  late += late.substr(late.rfind('\n', late.size() - 2) + 1);
  const std::string twice = dir_.WriteSettled("twice.csv", late);
  Import([](MeasuredImportDialog& d) {
    EXPECT_EQ(d.Problem(), "");
    d.accept();
  });
  MsgBoxTestSeam::SetNextAnswer(1);
  ReadWithDialog(twice);
  ASSERT_TRUE(MsgBoxTestSeam::LastRequest());
  const std::string message = MsgBoxTestSeam::LastRequest()->Prompt.toStdString();
  EXPECT_NE(message.find("line 20002"), std::string::npos) << message;
  // The window passes on the command's message unchanged. The format is the default one, as the
  // header already names mm/day, which needs no area.
  EXPECT_EQ(message, ReadAs(twice, Measured({})).message);
  EXPECT_EQ(Now(), before);
}

TEST_F(MeasuredImport, CancelChangesNothing) {
  ReadWithDialog(kSixDays);
  const Seen before = Now();
  Import([](MeasuredImportDialog& d) {
    // Choices are changed before the dialog is rejected, to show that they reach neither the
    // window's source nor the settings.
    TypeInto(d, "areaValue", "16");
    ChooseText(d, "areaUnit", "acre");
    d.reject();
  });
  ReadWithDialog(kMeasuredExample);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(Stored("measured/area"), "");
  // Update still recalculates the plot file read before.
  Click("cmdCalculate");
  EXPECT_EQ(W().LastResult()->file, kSixDays);
}

TEST_F(MeasuredImport, TheLastChoicesAreRememberedAcrossARestart) {
  const std::string first = dir_.WriteSettled("first.csv", DailyRows("Date,Q1,Q2", "0.75"));
  Import([](MeasuredImportDialog& d) {
    Choose(d, "flowColumn", 3);
    Choose(d, "flowUnit", static_cast<int>(MeasuredUnit::CubicMetresPerHour));
    TypeInto(d, "areaValue", "2.5");
    ChooseText(d, "areaUnit", "acre");
    TypeInto(d, "missingCode", "n/a");
    d.accept();
  });
  ReadWithDialog(first);
  ASSERT_TRUE(W().LastResult());
  // Nothing of the old window may be needed from here on: what the next dialog shows has to come
  // from the stored settings.
  Restart();
  // A file with that header: its column; the unit where its header names
  // none; the area and the missing code as typed.
  const std::string second = dir_.WriteSettled("second.csv", DailyRows("when,q2 ,q1", "0.5"));
  Import([](MeasuredImportDialog& d) {
    // No "Found:" before it: the column comes from the remembered choice, while the date column
    // below was detected in this file.
    EXPECT_EQ(Shown(d, "flowColumn"), "2 \"q2\"");
    EXPECT_EQ(Shown(d, "dateColumn"), "Found: 1 \"when\"");
    EXPECT_EQ(Shown(d, "flowUnit"), "m3/h");
    EXPECT_EQ(Part<QLineEdit>(d, "areaValue")->text(), "2.5");
    EXPECT_EQ(Shown(d, "areaUnit"), "acre");
    EXPECT_EQ(Part<QLineEdit>(d, "missingCode")->text(), "n/a");
    d.reject();
  });
  ReadWithDialog(second);
  // A file without it, whose header names its unit: found.
  Import([](MeasuredImportDialog& d) {
    EXPECT_EQ(Shown(d, "flowColumn"), "Found: 2 \"flow (L/s)\"");
    // A unit named in the header goes before the remembered m3/h, which fills in where a header is
    // silent.
    EXPECT_EQ(Shown(d, "flowUnit"), "From the header: L/s");
    d.reject();
  });
  ReadWithDialog(kMeasuredExample);
}

TEST_F(MeasuredImport, EveryWayOfOpeningAMeasuredFileAsksHowToImportIt) {
  const std::string daily = dir_.WriteSettled("daily.TSV",
                                              "date\tflow (mm/day)\n1990-01-01\t1\n"
                                              "1990-01-02\t2\n1990-01-03\t0\n");
  auto accept = [](MeasuredImportDialog& d) { d.accept(); };
  // The order counts: "Open Recent" comes last because its first entry has to be this file, which
  // the ways before it have opened.
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"the command line", [&] { W().ReadFileBytes(daily); }},
      {"a drop",
       [&] {
         QMimeData mime;
         mime.setUrls({QUrl::fromLocalFile(Q(daily))});
         // A drop is preceded by a drag entering the window, as on a real desktop, where a widget
         // that does not accept the drag gets no drop.
         QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                               Qt::NoModifier);
         QApplication::sendEvent(&W(), &enter);
         QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(&W(), &drop);
       }},
      {"Open...",
       [&] {
         FileDialogTestSeam::SetNextFileName(Q(daily));
         Action("actionOpen")->trigger();
       }},
      {"Open Recent", [&] { Find<QAction>("openRecent(0)")->trigger(); }},
  };
  int asked = 0;
  for (const auto& [way, open] : ways) {
    // The action is set anew for each way, as it serves one dialog. The count must then rise by
    // exactly 1, so a way that asks twice or not at all fails.
    Import(accept);
    open();
    EXPECT_EQ(MeasuredImportTestSeam::CallCount(), ++asked) << way;
    ASSERT_TRUE(W().LastResult()) << way;
    EXPECT_EQ(W().LastResult()->file, daily) << way;
    EXPECT_TRUE(W().LastResult()->measured) << way;
  }
  // A plot file named .txt is read as one by the dialog's button, and a
  // plot file chosen under "Measured Records" asks too.
  const std::string text = dir_.WriteSettled(
      "six.txt", Line("1990.001", "2.54") + Line("1990.004", "0") + Line("1990.007", "5.08"));
  Import([](MeasuredImportDialog& d) {
    EXPECT_NE(d.Problem(), "");
    // Leaves the dialog by the other exit: the file is read although the measured format still has
    // a problem, and the source switches back to the plot file reader.
    d.ReadAsPlotFile();
  });
  W().ReadFileBytes(text);
  ASSERT_TRUE(W().LastResult());
  EXPECT_EQ(W().LastResult()->file, text);
  EXPECT_FALSE(W().LastResult()->measured);
  EXPECT_EQ(W().Bench().Source().reader, RecordSource::Reader::PlotFile);
  Import([](MeasuredImportDialog& d) { d.reject(); });
  FileDialogTestSeam::SetNextNameFilter(kMeasuredFileFilter);
  ReadWithDialog(kSixDays);
  // Two dialogs more than the four ways: one for the .txt file and one for the plot file chosen
  // under the measured filter. The second was rejected, so the .txt file's result stays.
  EXPECT_EQ(MeasuredImportTestSeam::CallCount(), asked + 2);
  EXPECT_EQ(W().LastResult()->file, text);
  // A plot file opened as always asks nothing.
  ReadWithDialog(kSixDays);
  EXPECT_EQ(MeasuredImportTestSeam::CallCount(), asked + 2);
  EXPECT_EQ(W().LastResult()->file, kSixDays);
}

}  // namespace
}  // namespace drainedf
