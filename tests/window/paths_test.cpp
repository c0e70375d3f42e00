// File paths in the window: the caption of the statistics frame, messages
// and copies show a path as data, whatever characters or bytes it holds.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextDocument>
#include <QUrl>
#include <filesystem>

#include "case_table.h"
#include "test_files.h"
#include "window/path_frame.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

class Paths : public WindowTest {
 protected:
  // A copy of the six-day fixture under the name's bytes in dir.
  std::string CopyOfSixDays(const std::string& dirPath, const std::string& name) {
    const std::string path = dirPath + "/" + name;
    std::filesystem::copy_file(kSixDays, path);
    return path;
  }
  PathFrame* Frame() { return Find<PathFrame>("fraFile1"); }
  static QString PlainTextOf(const QString& tip) {
    QTextDocument doc;
    doc.setHtml(tip);
    return doc.toPlainText();
  }
  // What a screen reader is told the frame is called.
  QString AccessibleName(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
  }
  // Recalculating at 50 % reads the file again by its whole real path.
  void ExpectRecalculationReadsTheFile() {
    Type("txtPOE", "50");
    Find<QPushButton>("cmdReCalc")->click();
    EXPECT_EQ(TextOf("txtProb"), " 0.5");
    Type("txtPOE", "10");
  }
};

struct NameCase {
  const char* name;   // what it is
  const char* bytes;  // the file's name, as bytes
  const char* shown;  // the caption and tooltip
  bool byDialog;      // also as a dialog's QString (valid UTF-8 only)
};
DRAINEDF_PRINTS_CASE_NAME(NameCase)

// The name given through the dialog, or without it (the command line's
// bytes, a recent file, a drop).
class FileName : public Paths, public ::testing::WithParamInterface<std::tuple<NameCase, bool>> {};

TEST_P(FileName, IsShownInTheCaptionAsItStands) {
  const auto& [c, byDialog] = GetParam();
  if (byDialog && !c.byDialog) GTEST_SKIP() << "a dialog gives names of valid UTF-8 only";
  const TempDir dir;
  const std::string path = CopyOfSixDays(dir.path(), c.bytes);
  const QString shown = QString::fromStdString(dir.path() + "/" + c.shown);
  if (byDialog) {
    ReadWithDialog(path);
  } else {
    W().ReadFileBytes(path);
  }
  EXPECT_EQ(TextOf("txtNoOfPoints"), " 6");
  EXPECT_EQ(W().Bench().State().DataFile, path);  // what the commands read
  EXPECT_EQ(Frame()->ShownCaption(), shown);
  EXPECT_EQ(PlainTextOf(Frame()->toolTip()), shown);
  EXPECT_EQ(AccessibleName(Frame()), shown);
  // No keyboard mnemonic: "R&D" must not underline the D.
  EXPECT_TRUE(QKeySequence::mnemonic(Frame()->title()).isEmpty());
  ExpectRecalculationReadsTheFile();
  W().ReadFileBytes(kSixDays);  // a plain name again
  EXPECT_EQ(Frame()->ShownCaption(), QString::fromStdString(kSixDays));
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileName,
    ::testing::Combine(
        ::testing::Values(
            NameCase{"an ampersand", "R&D.plt", "R&D.plt", true},
            NameCase{"ampersands doubled and before a letter", "a&&b &x.plt", "a&&b &x.plt", true},
            NameCase{"a tab", "tab\there.plt", "tab\\x09here.plt", true},
            NameCase{"a line feed", "new\nline.plt", "new\\x0Aline.plt", true},
            NameCase{"an escape sequence", "esc\x1b[31m.plt", "esc\\x1B[31m.plt", true},
            NameCase{"markup", "<b>bold &amp; <i>.plt", "<b>bold &amp; <i>.plt", true},
            NameCase{"a byte that is not UTF-8", "bad\xff.plt", "bad\\xFF.plt", false},
            NameCase{"an accent", "caf\xc3\xa9.plt", "caf\xc3\xa9.plt", true},
            NameCase{"blanks", " two  blanks .plt", " two  blanks .plt", true}),
        ::testing::Bool()),
    [](const auto& test) {
      return TestNameOf(std::get<0>(test.param).name)
             + (std::get<1>(test.param) ? "ByDialog" : "AsBytes");
    });

TEST_F(Paths, ALongPathKeepsItsFileNameInView) {
  const TempDir dir;
  std::string folder = dir.path();
  for (const char* part : {"/a very long folder name for the drain flow records of the north field",
                           "/season 1990 to 2019 with the tile drains at ninety centimetres"}) {
    folder += part;
    std::filesystem::create_directory(folder);
  }
  const std::string path = CopyOfSixDays(folder, "north_field_drain.plt");
  FileDialogTestSeam::SetNextFileName(QString::fromStdString(path));
  QTest::mouseClick(Find("picSF"), Qt::LeftButton);

  const QString whole = QString::fromStdString(path);
  const QString shown = Frame()->ShownCaption();
  EXPECT_EQ(W().Bench().State().DataFile, path);
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("north_field_drain.plt")) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith(whole.left(8))) << shown.toStdString();
  EXPECT_EQ(PlainTextOf(Frame()->toolTip()), whole);
  EXPECT_EQ(AccessibleName(Frame()), whole);
  // The caption the style lays out lies within the frame.
  QStyleOptionGroupBox option;
  option.initFrom(Frame());
  option.text = shown;
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  const QRect label = Frame()->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, Frame());
  EXPECT_TRUE(Frame()->rect().contains(label)) << label.right() << " > " << Frame()->width();
  EXPECT_LE(QFontMetrics(Frame()->font()).horizontalAdvance(shown), Frame()->width());
  // The caption is drawn as a frame titled with the shortened text draws it.
  QGroupBox titled(QString(shown).replace('&', "&&"), Frame()->parentWidget());
  titled.setGeometry(Frame()->geometry());
  titled.show();
  const QRect strip(0, 0, Frame()->width(), label.bottom() + 1);
  EXPECT_EQ(Frame()->grab(strip).toImage(), titled.grab(strip).toImage());
  ExpectRecalculationReadsTheFile();

  // Wider, the caption shows more of the path, and all of it once it fits.
  const QSize size = Frame()->size();
  Frame()->resize(size.width() + 120, size.height());
  EXPECT_GT(Frame()->ShownCaption().size(), shown.size());
  Frame()->resize(4000, size.height());
  EXPECT_EQ(Frame()->ShownCaption(), whole);
  Frame()->resize(size);
  EXPECT_EQ(Frame()->ShownCaption(), shown);
}

TEST_F(Paths, MessagesAndCopiesShowTheVisibleForm) {
  const TempDir dir;
  // A file that is not there: the message names it in the visible form.
  const std::string gone = dir.Path("gone\t\n.plt");
  MsgBoxTestSeam::SetNextAnswer(1);
  W().ReadFileBytes(gone);
  ASSERT_TRUE(MsgBoxTestSeam::LastRequest());
  EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Prompt,
            "Cannot open the file \"" + QString::fromStdString(dir.path())
                + "/gone\\x09\\x0A.plt\":\nNo such file or directory.");
  MsgBoxTestSeam::Reset();

  // Copied results: the file's line stays one line.
  const std::string path = CopyOfSixDays(dir.path(), "two\nlines.plt");
  W().ReadFileBytes(path);
  QGuiApplication::clipboard()->clear();
  W().CopyResults();
  const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
  EXPECT_EQ(lines.value(0), "File\t" + QString::fromStdString(dir.path()) + "/two\\x0Alines.plt");
  EXPECT_EQ(lines.value(1), "Number of Days\t6");
}

TEST_F(Paths, ADroppedFileIsReadByItsBytes) {
  const TempDir dir;
  const std::string path = CopyOfSixDays(dir.path(), "bad\xff name%.plt");
  auto* mime = new QMimeData();
  // As a file manager sends it: the path's bytes percent-encoded.
  mime->setUrls(
      {QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&W(), &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&W(), &drop);
  delete mime;
  EXPECT_EQ(TextOf("txtNoOfPoints"), " 6");
  EXPECT_EQ(W().Bench().State().DataFile, path);
  EXPECT_EQ(Frame()->ShownCaption(), QString::fromStdString(dir.path()) + "/bad\\xFF name%.plt");
}

}  // namespace
}  // namespace drainedf
