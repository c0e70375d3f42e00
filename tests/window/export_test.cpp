// Copying and saving charts and results, and files dropped on the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "charts/chart_view.h"
#include "test_files.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

// Drives copying, saving and dropping through the window's own actions and events, then checks
// what reaches the clipboard, the disk, the boxes and the status notes. The tests look up an
// action on the widget that offers it, trigger it, and compare the outcome with the six-day
// record. File dialogs and message boxes are answered through test seams, which have to be loaded
// before the trigger that opens them. Mime data for a drop is built by one helper and released by
// another, so each object serves a single drop.
class Export : public WindowTest {
 protected:
  // Searches only the actions attached to this widget, not its children, so a hit also shows that
  // the widget offers the action. It hides the fixture's one-argument Action, which has to be
  // called as WindowTest::Action here.
  QAction* Action(QWidget* on, const char* name) {
    for (QAction* a : on->actions())
      if (a->objectName() == name) return a;
    ADD_FAILURE() << "no action " << name;
    return nullptr;
  }
  QString Notes() { return Find<QLabel>("statusNotes")->text(); }
  // Takes ownership of mime. The events only point to it and sendEvent returns after they are
  // handled, so it can be deleted once both are delivered.
  void Drop(QMimeData* mime) {
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&W(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&W(), &drop);
    delete mime;
  }
  static QMimeData* Urls(const QList<QUrl>& urls) {
    auto* mime = new QMimeData();
    mime->setUrls(urls);
    return mime;
  }
};

// %1 takes the file's path; the "(%)" in the P.O.E. label has no digit after the sign, so arg()
// leaves it alone. The figures agree with each other: three flow days averaging 2 in make 6 in
// over 6 days, or 1 in/day, and 365.25 in a year.
const char* const kSixDayResults =
    "File\t%1\nNumber of Days\t6\nNumber of Flow Days\t3\nMaximum Daily flow (in)\t3\n"
    "Average Daily Flow (in)\t2\nMean Annual Flow (in)\t365.25\nP.O.E. (%)\t10\n"
    "Annual Design Flow (in/day)\t3\nJanuary\t0\nFebruary\t1\nMarch\t0\nApril\t2\nMay\t0\n"
    "June\t0\nJuly\t3\nAugust\t0\nSeptember\t0\nOctober\t0\nNovember\t0\nDecember\t0\n";

TEST_F(Export, CopyResultsGivesTabSeparatedLabelsAndValues) {
  ReadWithDialog(kSixDays);
  QGuiApplication::clipboard()->clear();
  Action(Find("fraFile1"), "actionCopyResults")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString(kSixDayResults).arg(Q(kSixDays)));
  // Emptied again, or the text from the first frame would satisfy the second check.
  QGuiApplication::clipboard()->clear();
  Action(Find("fraDisplayResults(1)"), "actionCopyResults")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString(kSixDayResults).arg(Q(kSixDays)));
}

TEST_F(Export, CopyResultsIsOneCommandWhereverItIsOffered) {
  QAction* copy = WindowTest::Action("actionCopyResults");
  ASSERT_TRUE(copy);
  for (const char* place : {"fraFile1", "fraDisplayResults(1)", "comparisonTable"}) {
    QWidget* offered = Find(place);
    EXPECT_EQ(offered->contextMenuPolicy(), Qt::ActionsContextMenu) << place;
    // Compares pointers, so a second action with the same name and text would fail.
    EXPECT_EQ(offered->actions(), QList<QAction*>{copy}) << place;
  }
  EXPECT_TRUE(Find<QMenu>("menuFile")->actions().contains(copy));
  int copies = 0;
  // The search goes through all descendants of the window, and each match adds 1.
  for (QAction* a : W().findChildren<QAction*>()) copies += a->text().contains("Copy Results");
  EXPECT_EQ(copies, 1);
}

// The clipboard holds something different before each key press, so a press that copies nothing
// fails: empty, then the results, then "10".
TEST_F(Export, CtrlCCopiesResultsUnlessABoxHasASelection) {
  ReadWithDialog(kSixDays);
  Activate();
  auto* poe = Find<QLineEdit>("txtPOE");
  poe->setFocus();
  poe->deselect();
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(poe, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("File\t"));
  poe->selectAll();
  QTest::keyClick(poe, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "10");
  Find("cmdExit")->setFocus();
  QTest::keyClick(Find("cmdExit"), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("File\t"));
}

TEST_F(Export, CopyChartPutsTheImageOnTheClipboard) {
  ReadWithDialog(kSixDays);
  // The chart's own entries, a separator, then the window's.
  const QStringList menus[] = {
      {"Reset Zoom", "Logarithmic Flow Axis", "", "Copy Chart", QString("Save Chart As\u2026")},
      {"Reset Zoom", "", "Copy Chart", QString("Save Chart As\u2026")}};
  for (int i = 0; i < 2; ++i) {
    ChartView* v = i == 0 ? W().chtPOE() : W().chtMonthlyFlow();
    EXPECT_EQ(v->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    // A separator has an empty text, hence the "" entries in the expected menus.
    for (QAction* a : v->actions()) texts << a->text();
    EXPECT_EQ(texts, menus[i]);
  }
  QGuiApplication::clipboard()->clear();
  Action(W().chtPOE(), "copyChart")->trigger();
  const QImage image = QGuiApplication::clipboard()->image();
  EXPECT_EQ(image.size(), W().chtPOE()->size());
}

TEST_F(Export, SavesPngAtTwiceTheSizeAndPdfAsOnePage) {
  ReadWithDialog(kSixDays);
  const TempDir dir;
  const QString png = QString::fromStdString(dir.Path("curve.png"));
  FileDialogTestSeam::SetNextFileName(png);
  Action(W().chtPOE(), "saveChartAs")->trigger();
  QImage saved(png);
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), W().chtPOE()->size() * 2);
  EXPECT_EQ(Notes(), "The chart was saved to " + png);

  // The upper-case suffix checks that the format is chosen without regard to case.
  const QString pdf = QString::fromStdString(dir.Path("months.PDF"));
  FileDialogTestSeam::SetNextFileName(pdf);
  Action(W().chtMonthlyFlow(), "saveChartAs")->trigger();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  // The character after "/Page" is part of each pattern so that the "/Type /Pages" tree node is
  // not counted as a page.
  EXPECT_EQ(
      bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1)
      << "pages";

  // A name without .png or .pdf, and a folder that is not there.
  for (const QString& bad : {QString::fromStdString(dir.Path("chart.jpg")),
                             QString::fromStdString(dir.Path("none/chart.png"))}) {
    FileDialogTestSeam::SetNextFileName(bad);
    MsgBoxTestSeam::SetNextAnswer(1);
    Action(W().chtPOE(), "saveChartAs")->trigger();
    EXPECT_TRUE(MsgBoxTestSeam::LastRequest()->Prompt.contains(bad));
    EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Buttons, 48);
    EXPECT_FALSE(QFile::exists(bad));
  }
  // Cancelled: nothing.
  FileDialogTestSeam::SetNextFileName(std::nullopt);
  Action(W().chtPOE(), "saveChartAs")->trigger();
}

// The good file goes first, so that the " 6" it leaves in the box can show that each refused drop
// kept the record already read.
TEST_F(Export, ADroppedFileIsReadAndAnythingElseIsRefused) {
  Drop(Urls({QUrl::fromLocalFile(Q(kSixDays))}));
  EXPECT_EQ(TextOf("txtNoOfPoints"), " 6");
  EXPECT_EQ(Find<QGroupBox>("fraFile1")->title(), Q(kSixDays));

  const TempDir dir;
  const struct {
    QMimeData* mime;
    const char* note;
  } refused[] = {
      {Urls({QUrl::fromLocalFile(Q(kSixDays)), QUrl::fromLocalFile(Q(kSixDays))}),
       "Drop one plot file at a time; nothing was read."},
      {Urls({QUrl::fromLocalFile(QString::fromStdString(dir.path()))}),
       "A folder cannot be read; drop a plot file."},
      {Urls({QUrl("https://example.com/a.plt")}),
       "Only a file on this computer can be read; nothing was read."},
  };
  for (const auto& r : refused) {
    Drop(r.mime);
    EXPECT_EQ(Notes(), r.note);
    EXPECT_EQ(TextOf("txtNoOfPoints"), " 6");
  }
  // The text is laid out like a line of a plot file, yet it is refused because the drop carries no
  // URL.
  auto* text = new QMimeData();
  text->setText("1990.1 0 0 0 2.54 0 0 0");
  Drop(text);
  EXPECT_EQ(Notes(), "Drop a plot file on the window to read it.");
}

}  // namespace
}  // namespace drainedf
