// At a device pixel ratio of 2 the window, both charts and the message box
// draw at twice their size in device pixels and keep their layout; a saved
// chart stays at twice the view's size in device-independent pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "charts/chart_view.h"
#include "msgbox/frm_msg_box.h"
#include "test_files.h"
#include "window/chart_export.h"
#include "window/window_fixture.h"

namespace drainedf {
namespace {

// How many pixels of the image have the colour, and how many colours it has.
struct Census {
  int distinct = 0;
  int withColour = 0;
};
Census Count(const QImage& image, QColor colour) {
  QSet<QRgb> colours;
  Census c;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb p = rgb.pixel(x, y);
      colours.insert(p);
      if (p == colour.rgb()) ++c.withColour;
    }
  c.distinct = static_cast<int>(colours.size());
  return c;
}

// Twice the widget's size, and drawn: many colours, some of them the one
// that shows the content.
void ExpectSharp(QWidget* w, QColor content) {
  const QPixmap shot = w->grab();
  EXPECT_EQ(shot.devicePixelRatio(), 2.0);
  EXPECT_EQ(shot.size(), w->size() * 2);
  const Census c = Count(shot.toImage(), content);
  EXPECT_GT(c.distinct, 20) << w->objectName().toStdString();
  EXPECT_GT(c.withColour, 50) << w->objectName().toStdString();
}

class ScaleFactorTwo : public WindowTest {};

TEST_F(ScaleFactorTwo, WindowChartsAndMessageBoxDrawAtTwiceTheirSize) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
  ASSERT_EQ(W().devicePixelRatio(), 2.0);
  // The layout in device-independent pixels is the one at a ratio of 1.
  EXPECT_EQ(Find("client")->size(), QSize(785, 344));
  EXPECT_EQ(Find("chtPOE")->geometry(), QRect(0, 0, 462, 265));

  ReadWithDialog(kSixDays);
  QTest::mouseClick(Find("optGraph"), Qt::LeftButton);
  ExpectSharp(W().chtPOE(), QColor(0, 0, 202));
  ExpectSharp(&W(), QColor(0, 0, 202));
  QTest::mouseClick(Find("optMonthlyPlot"), Qt::LeftButton);
  ExpectSharp(W().chtMonthlyFlow(), QColor(255, 128, 128));

  // A saved chart: twice the view's size in device-independent pixels.
  const TempDir dir;
  const QString png = QString::fromStdString(dir.Path("curve.png"));
  ASSERT_FALSE(SaveChart(*W().chtPOE(), png));
  EXPECT_EQ(QImage(png).size(), W().chtPOE()->size() * 2);

  // The box is expected here: the watchdog rests while it is open.
  watchdog_.stop();
  bool shown = false;
  QTimer::singleShot(0, [&] {
    frmMsgBox& box = frmMsgBox::Instance();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    ExpectSharp(&box, QColor(0, 0, 0));
    box.findChild<QPushButton*>("cmdAction(0)")->click();
    shown = true;
  });
  ShowMsg("The drains run at the design flow.", 0, "Drains", &W(), 0, -2, -2);
  EXPECT_TRUE(shown);
  watchdog_.start();
}

}  // namespace
}  // namespace drainedf
