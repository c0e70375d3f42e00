// A window under test on the offscreen platform. The message box and the
// file dialog answer through their seams; any other modal dialog that opens
// fails the test and is closed, so that a test never hangs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <memory>
#include <ostream>

#include "msgbox/frm_msg_box.h"
#include "window/file_dialog.h"
#include "window/frm_exceedance_probability.h"

// Failures print a QString as its text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace drainedf {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MsgBoxTestSeam::Reset();
    FileDialogTestSeam::Reset();
    window_ = std::make_unique<frmExceedanceProbability>();
    window_->show();
    watchdog_.setInterval(50);
    QObject::connect(&watchdog_, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "an unexpected modal dialog opened: "
                      << modal->objectName().toStdString();
        modal->close();
      }
    });
    watchdog_.start();
  }
  void TearDown() override {
    watchdog_.stop();
    EXPECT_FALSE(MsgBoxTestSeam::HasPendingAnswer()) << "a message box was expected";
    EXPECT_FALSE(FileDialogTestSeam::HasPendingAnswer()) << "a file dialog was expected";
    window_.reset();
  }

  frmExceedanceProbability& W() { return *window_; }

  template <typename T = QWidget>
  T* Find(const QString& name) {
    T* w = window_->findChild<T*>(name);
    EXPECT_TRUE(w) << name.toStdString();
    return w;
  }
  QString TextOf(const QString& name) { return Find<QLineEdit>(name)->text(); }
  void Type(const QString& name, const QString& text) { Find<QLineEdit>(name)->setText(text); }

  std::unique_ptr<frmExceedanceProbability> window_;
  QTimer watchdog_;
};

}  // namespace drainedf
