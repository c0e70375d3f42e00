// GoogleTest with a QApplication, on the offscreen platform unless told.
// Settings go to a folder of the test's own, so that no test reads or
// changes the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef DRAINEDF_TEST_SCALE_FACTOR
  qputenv("QT_SCALE_FACTOR", DRAINEDF_TEST_SCALE_FACTOR);
#endif
  QStandardPaths::setTestModeEnabled(true);
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
