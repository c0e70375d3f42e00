// The menu bar: its menus and commands, their keys, the files read last.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <filesystem>

#include "commands/result_lines.h"
#include "test_files.h"
#include "window/help_texts.h"
#include "window/main_menu.h"
#include "window/recent_files.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

class MainMenu : public WindowTest {
 protected:
  QMenu* Menu(const char* name) { return Find<QMenu>(name); }
  // The menu as the user opens it.
  QList<QAction*> Opened(const char* name) {
    QMenu* menu = Menu(name);
    emit menu->aboutToShow();
    return menu->actions();
  }
};

// The mnemonic letter of a menu text, lower case; none where it has none.
QChar Mnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return QChar();
}

TEST_F(MainMenu, FileAnalysisAndHelpAboveTheClientArea) {
  QStringList menus;
  for (QAction* a : W().menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Analysis", "&Help"}));
  // The client area starts below the menu bar.
  EXPECT_GE(W().centralWidget()->geometry().top(), W().menuBar()->geometry().bottom());

  const struct {
    const char* name;
    const char* text;
    QKeySequence keys;
  } commands[] = {
      {"actionOpen", "&Open...", QKeySequence::Open},
      {"actionCompareWith", "Compare &With...", {}},
      {"actionClearComparison", "C&lear Comparison", {}},
      {"actionCopyResults", "&Copy Results", QKeySequence::Copy},
      {"actionSaveComparison", "&Save Comparison As...", {}},
      {"actionSaveReport", "Save Re&port As...", {}},
      {"actionClose", "Clos&e", QKeySequence(Qt::CTRL | Qt::Key_Q)},
  };
  for (const auto& c : commands) {
    QAction* a = Action(c.name);
    EXPECT_EQ(a->text(), c.text);
    EXPECT_EQ(a->shortcut(), c.keys) << c.name;
  }
  EXPECT_EQ(Menu("menuRecent")->title(), "Open &Recent");
  EXPECT_EQ(Action("actionOpen")->shortcut().toString(), "Ctrl+O");
  EXPECT_EQ(Action("actionClose")->shortcut().toString(), "Ctrl+Q");

  // Every command has a letter of its own in its menu.
  for (const char* menu : {"menuFile", "menuHelp"}) {
    QSet<QChar> letters;
    for (QAction* a : Opened(menu)) {
      if (a->isSeparator()) continue;
      const QChar letter = Mnemonic(a->text());
      EXPECT_FALSE(letter.isNull()) << a->text().toStdString();
      EXPECT_FALSE(letters.contains(letter)) << a->text().toStdString();
      letters.insert(letter);
    }
  }
}

TEST_F(MainMenu, HelpShowsTheTextsOfTheHelpLabelsAndAbout) {
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    QAction* a = Action(QString("actionHelp(%1)").arg(i).toLatin1().constData());
    QString title = a->text();
    EXPECT_EQ(title.remove('&'), kHelpTexts[static_cast<std::size_t>(i)].title);
    MsgBoxTestSeam::SetNextAnswer(1);
    a->trigger();
    const auto asked = MsgBoxTestSeam::LastRequest();
    ASSERT_TRUE(asked);
    // The same box as the label beside the control opens.
    EXPECT_EQ(asked->Prompt, kHelpTexts[static_cast<std::size_t>(i)].explanation);
    EXPECT_EQ(asked->Title, kHelpTexts[static_cast<std::size_t>(i)].title);
    EXPECT_EQ(asked->Buttons, msgbox::kInformationOk);
  }

  MsgBoxTestSeam::SetNextAnswer(1);
  Action("actionAbout")->trigger();
  const auto about = MsgBoxTestSeam::LastRequest();
  ASSERT_TRUE(about);
  EXPECT_EQ(about->Title, "About DrainEDF");
  EXPECT_EQ(about->Prompt, AboutText());
  EXPECT_TRUE(about->Prompt.startsWith("DrainEDF " DRAINEDF_TEST_VERSION "\n"))
      << about->Prompt.toStdString();
  for (const char* words : {"GNU General Public License, version 3", "GPL-3.0-or-later",
                            "Qt " QT_VERSION_STR, "GNU Lesser General Public License", "Qt Charts"})
    EXPECT_TRUE(about->Prompt.contains(words)) << words;
}

TEST_F(MainMenu, FileCommandsRunTheWindowsCommands) {
  // Open...: the read command, with its dialog.
  FileDialogTestSeam::SetNextFileName(Q(kSixDays));
  Action("actionOpen")->trigger();
  EXPECT_EQ(FileDialogTestSeam::CallCount(), 1);
  EXPECT_EQ(TextOf("txtNoOfPoints"), " 6");

  // Ctrl+O from anywhere in the window opens it too.
  FileDialogTestSeam::SetNextFileName(std::nullopt);
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  QTest::keyClick(Find("cmdCalculate"), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(FileDialogTestSeam::CallCount(), 2);

  // Copy Results: the main record's results while nothing is compared.
  QGuiApplication::clipboard()->clear();
  Action("actionCopyResults")->trigger();
  Workbench alone;
  const CommandOutcome read = alone.Read(kSixDays);
  ASSERT_TRUE(read.Ran());
  QString expected;
  for (const ResultLine& line : ResultLines(read.result))
    expected += QString::fromStdString(line.label + '\t' + line.value) + '\n';
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
  // Ctrl+C on a button does the same.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(Find("cmdCalculate"), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

  // Nothing is compared: nothing to clear or save.
  Opened("menuFile");
  EXPECT_TRUE(Action("actionCompareWith")->isEnabled());
  EXPECT_FALSE(Action("actionClearComparison")->isEnabled());
  EXPECT_FALSE(Action("actionSaveComparison")->isEnabled());

  // Close: the close command; Ctrl+Q the same.
  Action("actionClose")->trigger();
  EXPECT_FALSE(W().isVisible());
  Restart();
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  QTest::keyClick(Find("picSF"), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(W().isVisible());
}

TEST_F(MainMenu, CompareWithNeedsAMainRecord) {
  Opened("menuFile");
  EXPECT_FALSE(Action("actionCompareWith")->isEnabled());
  Action("actionCompareWith")->trigger();  // disabled: no dialog
  EXPECT_EQ(FileDialogTestSeam::CallCount(), 0);
}

TEST_F(MainMenu, OpenRecentOffersTheLastEightFilesAfterARestart) {
  const TempDir dir;
  std::vector<std::string> files;
  for (int i = 0; i < 10; ++i)
    files.push_back(dir.Write("r" + std::to_string(i) + ".plt",
                              Line("1990.1", "2.54") + Line("1990.2", std::to_string(i).c_str())));
  Opened("menuFile");
  EXPECT_FALSE(Menu("menuRecent")->menuAction()->isEnabled());  // nothing read yet

  for (const std::string& f : files) W().ReadFile(QString::fromStdString(f));
  W().ReadFile(QString::fromStdString(files[4]));  // read again: first, and once
  // A refused file is not remembered.
  MsgBoxTestSeam::SetNextAnswer(1);
  W().ReadFile(QString::fromStdString(dir.Path("missing.plt")));
  ASSERT_TRUE(MsgBoxTestSeam::LastRequest());

  Restart();
  const std::vector<std::string> newestFirst = {files[4], files[9], files[8], files[7],
                                                files[6], files[5], files[3], files[2]};
  EXPECT_EQ(RecentFiles(W().StoredSettings()), newestFirst);
  const QList<QAction*> offered = Opened("menuRecent");
  ASSERT_EQ(offered.size(), 8);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(offered[i]->text(),
              QString("&%1 ").arg(i + 1) + QString::fromStdString(newestFirst[i]))
        << i;
  EXPECT_TRUE(Menu("menuRecent")->menuAction()->isEnabled());

  // Choosing one reads it without a dialog.
  offered[2]->trigger();
  EXPECT_EQ(FileDialogTestSeam::CallCount(), 0);
  EXPECT_EQ(W().Bench().State().DataFile, files[8]);
  EXPECT_EQ(RecentFiles(W().StoredSettings()).front(), files[8]);

  // A file that is gone is offered, then refused with the usual message;
  // nothing changes.
  std::filesystem::remove(files[9]);
  Restart();
  W().ReadFile(QString::fromStdString(files[2]));
  const std::vector<QString> before = {TextOf("txtNoOfPoints"), TextOf("txtProb"),
                                       Find<QGroupBox>("fraFile1")->title()};
  QAction* gone = nullptr;
  for (QAction* a : Opened("menuRecent"))
    if (a->text().endsWith("r9.plt")) gone = a;
  ASSERT_TRUE(gone);
  Workbench alone;
  const std::string message = alone.Read(files[9]).message;
  MsgBoxTestSeam::SetNextAnswer(1);
  gone->trigger();
  ASSERT_TRUE(MsgBoxTestSeam::LastRequest());
  EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Prompt.toStdString(), message);
  EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Title, kErrorTitle);
  const std::vector<QString> after = {TextOf("txtNoOfPoints"), TextOf("txtProb"),
                                      Find<QGroupBox>("fraFile1")->title()};
  EXPECT_EQ(after, before);
}

TEST_F(MainMenu, ARecentPathIsShownAsData) {
  const TempDir dir;
  const std::string odd = dir.Write("a&b\tc.plt", Line("1990.1", "2.54") + Line("1990.2", "0"));
  W().ReadFileBytes(odd);
  const QList<QAction*> offered = Opened("menuRecent");
  ASSERT_EQ(offered.size(), 1);
  // The ampersand is itself, never a mnemonic; the tab in its visible form.
  EXPECT_EQ(offered[0]->text(), QString::fromStdString("&1 " + dir.path() + "/a&&b\\x09c.plt"));
  EXPECT_FALSE(offered[0]->toolTip().contains("<b>"));
}

}  // namespace
}  // namespace drainedf
