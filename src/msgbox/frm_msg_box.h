// frmMsgBox: the system's own modal message box, laid out around its text.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "msgbox/msg_layout.h"

class QPushButton;

namespace drainedf {

// What the box keeps from one showing to the next.
struct MsgBoxState {
  QString Prompt;
  std::int32_t Buttons = 0;
  QString Title;
  QPointer<QWidget> frmOwner;
  std::int32_t TextAlignment = 0;
  std::int32_t X = msgbox::kCentreOnScreen, Y = msgbox::kCentreOnScreen;
  std::int32_t MsgResult = 0;  // never reset
  msgbox::Rect TextRect;
  bool Activated = false;
};

// The caption of a box without a title.
inline constexpr const char* kApplicationName = "drainedf";

class frmMsgBox : public QDialog {
  Q_OBJECT

 public:
  // The one box of the application, created on first use.
  static frmMsgBox& Instance();

  // Shows Prompt modally and returns the value of the button that closed it.
  std::int32_t Show(const QString& Prompt, std::int32_t Buttons, const QString& Title,
                    QWidget* frmOwner, std::int32_t TextAlignment, std::int32_t X, std::int32_t Y);

  const MsgBoxState& State() const { return state_; }
  const msgbox::MsgLayout& Layout() const { return layout_; }
  // The buttons of the current showing, cmdAction(0) first.
  const std::vector<QPushButton*>& cmdAction() const { return buttons_; }
  // The button that the first activation gave the focus, if any.
  std::optional<int> InitialFocus() const { return initialFocus_; }

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 public slots:
  void reject() override;

 private slots:
  void cmdAction_Click(int index);

 private:
  frmMsgBox();
  void Load();
  void MakeButtonWidgets();
  // The window offers no Close command: no close box, and a close from the
  // frame is refused.
  void RemoveClose();
  void FirstActivation();
  QRect Mirrored(const QRect& r) const;

  MsgBoxState& state_;  // outlives the window
  msgbox::MsgLayout layout_;
  std::vector<QPushButton*> buttons_;
  QFont designFont_;
  std::optional<int> initialFocus_;
};

// The public operation of the box.
std::int32_t ShowMsg(const QString& Prompt, std::int32_t Buttons = 0,
                     const QString& Title = QString(), QWidget* frmOwner = nullptr,
                     std::int32_t TextAlignment = 0, std::int32_t X = msgbox::kCentreOnScreen,
                     std::int32_t Y = msgbox::kCentreOnScreen);

// For tests: answer the next ShowMsg without showing a window, and read what
// the last call was asked to show.
namespace MsgBoxTestSeam {
struct Request {
  QString Prompt;
  std::int32_t Buttons = 0;
  QString Title;
  QWidget* frmOwner = nullptr;
  std::int32_t TextAlignment = 0;
  std::int32_t X = 0, Y = 0;
};
void SetNextAnswer(std::int32_t buttonValue);
bool HasPendingAnswer();
std::optional<Request> LastRequest();
int CallCount();
void Reset();
}  // namespace MsgBoxTestSeam

}  // namespace drainedf
