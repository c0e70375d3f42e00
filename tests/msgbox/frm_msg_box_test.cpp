/*
 * Drives the modal box with clicks, keys, close events and activation events, and compares what
 * ShowMsg returns and what the box holds with tables of expected values. ShowMsg blocks until the
 * box closes, so a test hands its steps to ShowThen, which queues them to run inside the modal
 * loop, and those steps have to end by closing the box. The tests share the one box that
 * Instance() gives, and its last result outlives a showing. The final test answers through
 * MsgBoxTestSeam instead, with no window shown.
 */
#include "msgbox/frm_msg_box.h"
#include "msgbox/qt_msg_metrics.h"

#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

namespace drainedf {
namespace {

using Action = std::function<void(frmMsgBox&)>;

// Shows a box and runs act on it from inside its modal loop; a box that act
// leaves open is closed after a while and the test fails.
std::int32_t ShowThen(const Action& act, std::int32_t buttons,
                      const QString& prompt = "Is the water table below the drains?",
                      const QString& title = "Drains") {
  bool ran = false;
  // Has to be queued before ShowMsg, which blocks; the timer then fires in its modal loop, while
  // the locals captured by reference still live.
  QTimer::singleShot(0, [&] {
    frmMsgBox& box = frmMsgBox::Instance();
    EXPECT_TRUE(box.isVisible());
    // Focus and first-activation checks hold only once the window is active, so act waits for
    // that.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box, 2000));
    act(box);
    ran = true;
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    ADD_FAILURE() << "the box stayed open";
    frmMsgBox::Instance().close();
  });
  // Stops a box left open from hanging the whole run; the guard is a local, so returning from
  // ShowThen cancels it.
  guard.start(5000);
  const std::int32_t result = ShowMsg(prompt, buttons, title, nullptr, 0, -2, -2);
  EXPECT_TRUE(ran);
  return result;
}

// Null when the box has no button i, which a test uses to check that no button follows the last.
QPushButton* Button(frmMsgBox& box, int i) {
  return box.findChild<QPushButton*>(QString("cmdAction(%1)").arg(i));
}

bool QtFlagsShowMnemonic(std::uint32_t flags) {
  return QtMsgMetrics::QtFlags(flags) & Qt::TextShowMnemonic;
}

// A close from the window frame, as the window system delivers it.
void CloseFromFrame(frmMsgBox& box) {
  // Synchronous delivery has the box handle the close before this returns, so a caller can check
  // at once whether it is still visible.
  QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
      box.windowHandle());
}

// The key goes to the focused widget, as typing would, and to the box itself when none has the
// focus.
void PressEscape(frmMsgBox& box) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
  QTest::keyClick(target, Qt::Key_Escape);
}

TEST(frmMsgBox, EachButtonReturnsItsValue) {
  const struct {
    std::int32_t set;
    std::vector<QString> captions;
    std::vector<std::int32_t> values;
  } cases[] = {
      {0, {"OK"}, {1}},
      {1, {"OK", "Cancel"}, {1, 2}},
      {2, {"Abort", "Retry", "Ignore"}, {3, 4, 5}},
      {3, {"Yes", "No", "Cancel"}, {6, 7, 2}},
      {4, {"Yes", "No"}, {6, 7}},
      {5, {"Retry", "Cancel"}, {4, 2}},
      {9, {"Cancel"}, {2}},
  };
  for (const auto& c : cases) {
    // One showing for each button, since a click ends the modal loop. The 32 added to the set asks
    // for an icon and must not change the captions or values.
    for (std::size_t i = 0; i < c.captions.size(); ++i) {
      const std::int32_t r = ShowThen(
          [&](frmMsgBox& box) {
            ASSERT_EQ(box.cmdAction().size(), c.captions.size());
            for (std::size_t j = 0; j < c.captions.size(); ++j)
              EXPECT_EQ(Button(box, static_cast<int>(j))->text(), c.captions[j]);
            EXPECT_EQ(Button(box, static_cast<int>(c.captions.size())), nullptr);
            Button(box, static_cast<int>(i))->click();
          },
          c.set + 32);
      EXPECT_EQ(r, c.values[i]) << "set " << c.set << ", button " << i;
    }
  }
}

TEST(frmMsgBox, EscapeClicksTheCancelButtonWhereThereIsOne) {
  const struct {
    std::int32_t set;
    std::int32_t escape;  // 0: Esc does nothing
  } cases[] = {{0, 1}, {1, 2}, {2, 0}, {3, 2}, {4, 0}, {5, 2}, {12, 2}};
  for (const auto& c : cases) {
    const std::int32_t r = ShowThen(
        [&](frmMsgBox& box) {
          PressEscape(box);
          if (c.escape == 0) {
            EXPECT_TRUE(box.isVisible()) << c.set;
            Button(box, 0)->click();
          }
        },
        c.set);
    EXPECT_EQ(r, c.escape ? c.escape : msgbox::ButtonsFor(c.set).values[0]) << c.set;
  }
}

TEST(frmMsgBox, TheFrameClosesWithTheLastButtonsValueOrNotAtAll) {
  const struct {
    std::int32_t set;
    std::int32_t result;  // 0: the frame cannot close the box
  } cases[] = {{0, 1}, {1, 2}, {2, 0}, {3, 2}, {4, 0}, {5, 2}, {7, 2}};
  for (const auto& c : cases) {
    const std::int32_t r = ShowThen(
        [&](frmMsgBox& box) {
          const bool closeBox = box.windowFlags() & Qt::WindowCloseButtonHint;
          EXPECT_EQ(closeBox, c.result != 0) << c.set;
          CloseFromFrame(box);
          if (c.result == 0) {
            EXPECT_TRUE(box.isVisible()) << c.set;
            // Button 1, not 0, ends the box here: set 2 then returns 4 for Retry and set 4 returns
            // 7 for No.
            Button(box, 1)->click();
          }
        },
        c.set);
    EXPECT_EQ(r, c.result ? c.result : msgbox::ButtonsFor(c.set).values[1]) << c.set;
  }
}

TEST(frmMsgBox, AnyOtherCloseKeepsThePreviousResult) {
  ShowThen([](frmMsgBox& box) { Button(box, 1)->click(); }, 4);  // "No": 7
  // close() from code picks no button, so the 7 left by the first box comes back, though this
  // set's Cancel would be 2.
  const std::int32_t r = ShowThen([](frmMsgBox& box) { box.close(); }, 3);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(frmMsgBox::Instance().State().MsgResult, 7);
}

// Bits 0x100 and 0x200 ask for the second and third button. With two buttons 0x200 falls to the
// last, with one button neither gives any focus, and 0x300 on two buttons goes to the first.
TEST(frmMsgBox, TheFirstActivationFocusesTheChosenButton) {
  const struct {
    std::int32_t buttons;
    int focused;  // -1: no button given the focus
  } cases[] = {
      {0, 0},          {3, 0},          {3 + 0x100, 1}, {3 + 0x200, 2}, {1 + 0x200, 1},
      {0 + 0x200, -1}, {0 + 0x100, -1}, {1 + 0x300, 0}, {2 + 0x100, 1},
  };
  for (const auto& c : cases) {
    ShowThen(
        [&](frmMsgBox& box) {
          EXPECT_TRUE(box.State().Activated) << c.buttons;
          if (c.focused >= 0) {
            EXPECT_EQ(box.InitialFocus(), c.focused) << c.buttons;
            EXPECT_EQ(QApplication::focusWidget(), Button(box, c.focused)) << c.buttons;
          } else {
            EXPECT_FALSE(box.InitialFocus()) << c.buttons;
          }
          // A later activation leaves the focus where it is.
          if (box.cmdAction().size() > 1) {
            // Moves the focus away from the chosen button first; for 3 + 0x100 a repeated initial
            // focus would jump back to button 1.
            Button(box, 0)->setFocus();
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&box, &activate);
            EXPECT_EQ(QApplication::focusWidget(), Button(box, 0));
          }
          Button(box, 0)->click();
        },
        c.buttons);
  }
}

TEST(frmMsgBox, CaptionIsTheTitleOrTheApplicationsName) {
  ShowThen(
      [](frmMsgBox& box) {
        EXPECT_EQ(box.windowTitle(), "drainedf");
        box.close();
      },
      0, "text", "");
  ShowThen(
      [](frmMsgBox& box) {
        EXPECT_EQ(box.windowTitle(), "Probability of Exceedance");
        box.close();
      },
      0, "text", "Probability of Exceedance");
}

TEST(frmMsgBox, AppliesTheComputedLayout) {
  ShowThen(
      [](frmMsgBox& box) {
        const msgbox::MsgLayout& l = box.Layout();
        EXPECT_EQ(box.width(), l.clientWidth);
        EXPECT_EQ(box.height(), l.clientHeight);
        EXPECT_EQ(l.iconCode, 4);
        EXPECT_EQ(l.TextRect.left, 56);
        for (std::size_t i = 0; i < box.cmdAction().size(); ++i) {
          const QRect g = box.cmdAction()[i]->geometry();
          EXPECT_EQ(g, QRect(l.buttonLefts[i], l.buttonTop, l.buttonWidth, l.buttonHeight));
        }
        // Centred on the screen, in pixels.
        const QRect screen = box.screen()->geometry();
        EXPECT_NEAR(box.frameGeometry().center().x(), screen.center().x(), 2);
        EXPECT_EQ(box.State().TextRect, l.TextRect);
        box.close();
      },
      64 + 1, "Short help");
}

// Mnemonic handling would swallow the ampersand and narrow the text, so the measured width is
// compared with the whole string's and with that of a string lacking the sign. The rectangle of 1
// << 20 is large enough to force no wrapping.
TEST(frmMsgBox, ShowsAnAmpersandAsItIs) {
  ShowThen(
      [](frmMsgBox& box) {
        const QFontMetrics fm(box.font());
        const msgbox::Rect& r = box.Layout().TextRect;
        EXPECT_EQ(
            r.right - r.left,
            fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft, "Flow & drain").width());
        EXPECT_GT(
            r.right - r.left,
            fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft, "Flow drain").width());
        EXPECT_FALSE(QtFlagsShowMnemonic(box.Layout().drawFlags));
        box.close();
      },
      0, "Flow & drain");
}

TEST(MsgBoxTestSeam, AnswersWithoutShowingAndRemembersTheRequest) {
  MsgBoxTestSeam::Reset();
  MsgBoxTestSeam::SetNextAnswer(6);
  QWidget owner;
  EXPECT_EQ(ShowMsg("Save?", 4 + 32, "Question", &owner, 2, 100, 200), 6);
  EXPECT_FALSE(frmMsgBox::Instance().isVisible());
  // One answer serves one call: ShowMsg has used up the 6.
  EXPECT_FALSE(MsgBoxTestSeam::HasPendingAnswer());
  const auto last = MsgBoxTestSeam::LastRequest();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Prompt, "Save?");
  EXPECT_EQ(last->Buttons, 36);
  EXPECT_EQ(last->Title, "Question");
  EXPECT_EQ(last->frmOwner, &owner);
  EXPECT_EQ(last->TextAlignment, 2);
  EXPECT_EQ(last->X, 100);
  EXPECT_EQ(last->Y, 200);
  EXPECT_EQ(MsgBoxTestSeam::CallCount(), 1);
  EXPECT_EQ(frmMsgBox::Instance().State().MsgResult, 6);
}

}  // namespace
}  // namespace drainedf
