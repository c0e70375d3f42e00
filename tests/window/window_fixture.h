// A window under test on the offscreen platform. The message box, the file
// dialog, the period dialog, the season dialog, the import dialog and the
// interval dialog answer through their seams; any other modal dialog that
// opens fails the test and is closed, so that a test never hangs.
// Stored settings live in a folder of the test's own, empty at its start.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>
#include <ostream>

#include "msgbox/frm_msg_box.h"
#include "test_files.h"
#include "window/file_dialog.h"
#include "window/frm_exceedance_probability.h"
#include "window/interval_dialog.h"
#include "window/measured_import_dialog.h"
#include "window/period_dialog.h"
#include "window/season_dialog.h"

// Failures print a QString as its text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace drainedf {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MsgBoxTestSeam::Reset();
    FileDialogTestSeam::Reset();
    PeriodDialogTestSeam::Reset();
    SeasonDialogTestSeam::Reset();
    IntervalDialogTestSeam::Reset();
    MeasuredImportTestSeam::Reset();
    window_ = std::make_unique<frmExceedanceProbability>(SettingsFile());
    window_->show();
    watchdog_.setInterval(50);
    QObject::connect(&watchdog_, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "an unexpected modal dialog opened: " << modal->objectName().toStdString();
        modal->close();
      }
    });
    watchdog_.start();
  }
  void TearDown() override {
    watchdog_.stop();
    EXPECT_FALSE(MsgBoxTestSeam::HasPendingAnswer()) << "a message box was expected";
    EXPECT_FALSE(FileDialogTestSeam::HasPendingAnswer()) << "a file dialog was expected";
    EXPECT_FALSE(PeriodDialogTestSeam::HasPendingAnswer()) << "a period dialog was expected";
    EXPECT_FALSE(SeasonDialogTestSeam::HasPendingAnswer()) << "a season dialog was expected";
    EXPECT_FALSE(IntervalDialogTestSeam::HasPendingAnswer()) << "an interval dialog was expected";
    EXPECT_FALSE(MeasuredImportTestSeam::HasPendingAnswer()) << "an import dialog was expected";
    window_.reset();
  }

  frmExceedanceProbability& W() { return *window_; }

  template <typename T = QWidget>
  T* Find(const QString& name) {
    T* w = window_->findChild<T*>(name);
    EXPECT_TRUE(w) << name.toStdString();
    return w;
  }
  QAction* Action(const char* name) {
    auto* action = window_->findChild<QAction*>(name);
    EXPECT_TRUE(action) << name;
    return action;
  }
  // The window active, as when the user types into it: its shortcuts work.
  void Activate() {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  QString TextOf(const QString& name) { return Find<QLineEdit>(name)->text(); }
  // Every box of the form shows the text of t.
  void ExpectBoxesShow(const FormText& t) {
    EXPECT_EQ(TextOf("txtNoOfPoints").toStdString(), t.txtNoOfPoints);
    EXPECT_EQ(TextOf("txtFlowDays").toStdString(), t.txtFlowDays);
    EXPECT_EQ(TextOf("txtMax").toStdString(), t.txtMax);
    EXPECT_EQ(TextOf("txtAvg").toStdString(), t.txtAvg);
    EXPECT_EQ(TextOf("txtStDev").toStdString(), t.txtStDev);
    EXPECT_EQ(TextOf("txtPOE").toStdString(), t.txtPOE);
    EXPECT_EQ(TextOf("txtProb").toStdString(), t.txtProb);
    for (int m = 0; m < 12; ++m)
      EXPECT_EQ(TextOf(QString("txtMonthlyDesignFlow(%1)").arg(m)).toStdString(),
                t.txtMonthlyDesignFlow[m]);
  }
  void Click(const QString& name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
  // The read command as the user gives it: "Read Existing Daily Flow File",
  // and the dialog answers with path.
  void ReadWithDialog(const QString& path) {
    FileDialogTestSeam::SetNextFileName(path);
    Click("picSF");
  }
  void ReadWithDialog(const std::string& path) { ReadWithDialog(Q(path)); }
  void Type(const QString& name, const QString& text) { Find<QLineEdit>(name)->setText(text); }

  // A new window in place of the old, as after a restart of the program.
  void Restart() {
    window_.reset();
    window_ = std::make_unique<frmExceedanceProbability>(SettingsFile());
    window_->show();
  }
  // The window's settings, in a folder of the test's own.
  QString SettingsFile() const {
    return QString::fromStdString(settingsDir_.Path("drainedf.conf"));
  }

  TempDir settingsDir_;
  std::unique_ptr<frmExceedanceProbability> window_;
  QTimer watchdog_;
};

}  // namespace drainedf
