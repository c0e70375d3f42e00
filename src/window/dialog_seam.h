// A test seam for a dialog of the window: the next time the dialog would be
// shown, it is handed to an action instead (a test playing the user's
// part), and its result then answers as a shown one would.
#pragma once

#include <QDialog>
#include <functional>
#include <utility>

namespace drainedf {

template <typename Dialog>
class DialogSeam {
 public:
  static void SetNextAction(std::function<void(Dialog&)> action) {
    State() = {true, std::move(action)};
  }
  static bool HasPendingAnswer() { return State().pending; }
  static void Reset() { State() = {}; }

  // The dialog's result: from the action set for it, or shown modally.
  static int Exec(Dialog& dialog) {
    Pending& next = State();
    if (!next.pending) return dialog.exec();
    const std::function<void(Dialog&)> action = std::move(next.action);
    next = {};
    action(dialog);
    return dialog.result();
  }

 private:
  struct Pending {
    bool pending = false;
    std::function<void(Dialog&)> action;
  };
  static Pending& State() {
    static Pending pending;
    return pending;
  }
};

}  // namespace drainedf
