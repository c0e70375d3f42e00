/*
 * Shows a modal message box and returns the value of the button that ended it. A single dialog is
 * reused: Show stores the request, Load computes the layout and fits the window and buttons to it,
 * and exec waits until a button, a key or the window frame stores MsgResult and calls done.
 * Request and result live in static state outside the dialog, so the result can be read even if
 * the dialog is destroyed while it is open. The test seam records each call and can supply an
 * answer in advance, in which case no window opens.
 */
#include "msgbox/frm_msg_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <cmath>

#include "msgbox/qt_msg_metrics.h"

namespace drainedf {
namespace {

// What the test seam holds between calls: an answer waiting to be used, the latest request and the
// number of calls.
struct Seam {
  std::optional<std::int32_t> nextAnswer;
  std::optional<MsgBoxTestSeam::Request> last;
  int calls = 0;
};
Seam& TheSeam() {
  static Seam seam;
  return seam;
}

MsgBoxState& TheState() {
  static MsgBoxState state;
  return state;
}

// The guarded pointer becomes null when Qt deletes the dialog, for instance together with its
// owner, and Instance then builds a new one.
QPointer<frmMsgBox>& TheBox() {
  static QPointer<frmMsgBox> box;
  return box;
}

// Rounds to the nearest pixel, with halves going to the even number in the default rounding mode:
// at 15 twips per pixel, 100 twips give 7 and 37.5 give 2.
std::int32_t ToPixels(double twips, double twipsPerPixel) {
  return static_cast<std::int32_t>(std::nearbyint(twips / twipsPerPixel));
}

}  // namespace

frmMsgBox& frmMsgBox::Instance() {
  QPointer<frmMsgBox>& box = TheBox();
  if (!box) box = new frmMsgBox();
  return *box;
}

frmMsgBox::frmMsgBox() : QDialog(nullptr), state_(TheState()) {
  setObjectName("frmMsgBox");
  setModal(true);
  // Kept so that Load can start each message from the same font before it measures text.
  designFont_ = font();
  // The box lives as long as the application.
  connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
}

std::int32_t frmMsgBox::Show(const QString& Prompt, std::int32_t Buttons, const QString& Title,
                             QWidget* frmOwner, std::int32_t TextAlignment, std::int32_t X,
                             std::int32_t Y) {
  state_.Prompt = Prompt;
  state_.Buttons = Buttons;
  state_.Title = Title;
  state_.frmOwner = frmOwner;
  state_.TextAlignment = TextAlignment;
  state_.X = X;
  state_.Y = Y;

  // The request is recorded before the waiting answer is looked at, so answered calls and calls
  // that open the window are both counted.
  Seam& seam = TheSeam();
  ++seam.calls;
  seam.last = MsgBoxTestSeam::Request{Prompt, Buttons, Title, frmOwner, TextAlignment, X, Y};
  if (seam.nextAnswer) {
    state_.MsgResult = *seam.nextAnswer;
    // An answer serves one call only; the next call opens the window unless another has been set.
    seam.nextAnswer.reset();
    return state_.MsgResult;
  }

  // exec runs an event loop in which the owner, and this box as its child, can be deleted. After
  // it no member may be touched until self has been tested.
  QPointer<frmMsgBox> self(this);
  // The flags are passed on because setParent without them resets them, which would embed the box
  // in its owner instead of leaving it a window.
  setParent(frmOwner, windowFlags());
  Load();
  exec();
  // Detached again so that deleting the owner later does not delete the shared box.
  if (self) setParent(nullptr, windowFlags());
  return TheState().MsgResult;
}

void frmMsgBox::Load() {
  // Cleared for each showing, so that FirstActivation sets the starting focus once per message.
  state_.Activated = false;
  initialFocus_.reset();
  // Deletes from the back down to index 1 and keeps button 0 for reuse: with three buttons, 2 and
  // then 1 go. With none or one the loop does not run.
  for (std::size_t i = buttons_.size(); i-- > 1;) delete buttons_[i];
  if (!buttons_.empty()) buttons_.resize(1);
  setFont(designFont_);
  setLayoutDirection(Qt::LeftToRight);

  msgbox::MsgRequest request;
  request.Prompt = state_.Prompt.toStdString();
  request.Buttons = state_.Buttons;
  request.TextAlignment = state_.TextAlignment;
  request.X = state_.X;
  request.Y = state_.Y;
  QtMsgMetrics metrics(this);
  const double tppx = metrics.TwipsPerPixelX(), tppy = metrics.TwipsPerPixelY();
  // The owner's frame is converted from pixels to twips, the unit of the layout's window position.
  // Without an owner, request.owner stays unset.
  if (QWidget* owner = state_.frmOwner) {
    const QRect g = owner->frameGeometry();
    request.owner =
        msgbox::OwnerPlace{g.x() * tppx, g.y() * tppy, g.width() * tppx, g.height() * tppy};
  }
  layout_ = msgbox::ComputeMsgLayout(request, metrics);
  state_.TextRect = layout_.TextRect;

  // A fixed dialog frame with a system menu; the close box only where the
  // button set can be closed that way.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                 | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Must follow setWindowFlags, which would put the close button back.
  if (layout_.buttons.removeClose) RemoveClose();
  if (layout_.rightToLeft) setLayoutDirection(Qt::RightToLeft);

  MakeButtonWidgets();
  setFixedSize(layout_.clientWidth, layout_.clientHeight);
  move(ToPixels(layout_.leftTwips, tppx), ToPixels(layout_.topTwips, tppy));
  setWindowTitle(state_.Title.isEmpty() ? QString(kApplicationName) : state_.Title);
}

// Reflects a rectangle across the client width for right-to-left messages: in a width of 400, x 12
// with width 32 moves to 400 - 12 - 32 = 356.
QRect frmMsgBox::Mirrored(const QRect& r) const {
  if (!layout_.rightToLeft) return r;
  return QRect(layout_.clientWidth - r.x() - r.width(), r.y(), r.width(), r.height());
}

void frmMsgBox::MakeButtonWidgets() {
  const auto& set = layout_.buttons;
  for (std::size_t i = 0; i < set.captions.size(); ++i) {
    if (i >= buttons_.size()) {
      auto* b = new QPushButton(this);
      const int index = static_cast<int>(i);
      // Connected only when a button is created, so a reused button does not report a click twice.
      // The handler keeps the position, and the value is looked up in the current layout when
      // clicked.
      connect(b, &QPushButton::clicked, this, [this, index] { cmdAction_Click(index); });
      buttons_.push_back(b);
    }
    QPushButton* b = buttons_[i];
    b->setObjectName(QString("cmdAction(%1)").arg(i));
    b->setText(QString::fromStdString(set.captions[i]));
    b->setProperty("value", set.values[i]);
    // Buttons in a dialog are auto-default unless told otherwise; turned off so that Enter is
    // handled by keyPressEvent alone.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setFont(font());
    b->setGeometry(Mirrored(QRect(layout_.buttonLefts[i], layout_.buttonTop, layout_.buttonWidth,
                                  layout_.buttonHeight)));
    b->show();
  }
}

void frmMsgBox::RemoveClose() { setWindowFlag(Qt::WindowCloseButtonHint, false); }

void frmMsgBox::cmdAction_Click(int index) {
  state_.MsgResult = layout_.buttons.values[static_cast<std::size_t>(index)];
  done(QDialog::Accepted);
}

bool frmMsgBox::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FirstActivation();
  return QDialog::event(e);
}

void frmMsgBox::FirstActivation() {
  // Coming back to the window later must not move the focus away from where the user has put it.
  if (state_.Activated) return;
  state_.Activated = true;
  const std::size_t n = layout_.buttons.captions.size();
  initialFocus_.reset();
  // A choice beyond the buttons present falls back: 0x200 with two buttons takes the second. With
  // a single button, 0x100 and 0x200 set no focus at all.
  switch (state_.Buttons & msgbox::kDefaultButtonMask) {
    case 0x100:
      if (n > 1) initialFocus_ = 1;
      break;
    case 0x200:
      if (n > 2) {
        initialFocus_ = 2;
      } else if (n > 1) {
        initialFocus_ = 1;
      }
      break;
    default: initialFocus_ = 0;
  }
  if (initialFocus_)
    buttons_[static_cast<std::size_t>(*initialFocus_)]->setFocus(Qt::ActiveWindowFocusReason);
}

void frmMsgBox::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
      // Without a cancel button Esc does nothing, but the event is still accepted and so is not
      // passed on.
      if (const auto cancel = layout_.buttons.cancelIndex)
        buttons_[static_cast<std::size_t>(*cancel)]->click();
      e->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // No default button: Enter presses the button that has the focus.
      for (QPushButton* b : buttons_)
        if (b->hasFocus()) b->click();
      e->accept();
      return;
    default: QDialog::keyPressEvent(e);
  }
}

void frmMsgBox::reject() {
  // Only a button, Esc (through the cancel button) or the frame closes the box.
}

void frmMsgBox::closeEvent(QCloseEvent* e) {
  // Spontaneous events come from the window system. A close made by the program skips this block
  // and leaves MsgResult as it was.
  if (e->spontaneous()) {
    // From the user, through the window frame.
    if (layout_.buttons.removeClose) {
      e->ignore();
      return;
    }
    // Closing by the frame answers with the value of the last button in the set.
    state_.MsgResult = layout_.buttons.values.back();
  }
  e->accept();
  done(QDialog::Rejected);
}

void frmMsgBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (layout_.iconCode != 0) {
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    const QIcon icon = QtMsgMetrics::IconFor(layout_.iconCode, this);
    icon.paint(&painter, Mirrored(QRect(12, 12, size, size)));
  }
  const msgbox::Rect& r = layout_.TextRect;
  // The layout gives edges while QRect takes a width and height, hence the subtractions.
  const QRect textRect = Mirrored(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setLayoutDirection(layout_.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  painter.drawText(textRect, QtMsgMetrics::QtFlags(layout_.drawFlags),
                   QString::fromStdString(layout_.text));
}

std::int32_t ShowMsg(const QString& Prompt, std::int32_t Buttons, const QString& Title,
                     QWidget* frmOwner, std::int32_t TextAlignment, std::int32_t X,
                     std::int32_t Y) {
  return frmMsgBox::Instance().Show(Prompt, Buttons, Title, frmOwner, TextAlignment, X, Y);
}

namespace MsgBoxTestSeam {
void SetNextAnswer(std::int32_t buttonValue) { TheSeam().nextAnswer = buttonValue; }
bool HasPendingAnswer() { return TheSeam().nextAnswer.has_value(); }
std::optional<Request> LastRequest() { return TheSeam().last; }
int CallCount() { return TheSeam().calls; }
// Drops the waiting answer, the last request and the count together, so one test does not affect
// the next.
void Reset() { TheSeam() = Seam{}; }
}  // namespace MsgBoxTestSeam

}  // namespace drainedf
