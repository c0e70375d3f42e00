/*
 * Asks whether to show confidence intervals and with which options, and carries that choice to and
 * from the settings. ChooseIntervals fills the dialog from the current choice, runs it, and reads
 * it back through Chosen only if it was accepted. OK puts the same reading through
 * IntervalOptionsError first, and a refusal keeps the dialog open. The dialog stores nothing
 * itself; that is left to whoever receives the choice. A process-wide seam can take the place of
 * showing the dialog, once for each time it is set.
 */
#include "window/interval_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <limits>
#include <utility>

#include "analysis/text_number.h"
#include "commands/result_lines.h"
#include "msgbox/frm_msg_box.h"
#include "window/settings.h"

namespace drainedf {
namespace {

struct Seam {
  bool pending = false;
  std::function<void(IntervalDialog&)> action;
};
// Made on first use and shared by the whole process, so a test that leaves an action pending
// affects the next dialog opened.
Seam& TheSeam() {
  static Seam seam;
  return seam;
}

QString NumberText(double v) { return QString::fromStdString(ShownValue(DoubleToText(v))); }

// Spaces around the number are allowed; text that is not a plain decimal number gives nothing.
std::optional<double> PlainNumber(const QLineEdit* box) {
  return PlainDecimalValue(box->text().trimmed().toStdString());
}

// A whole number as typed; -1, which no option takes, for anything else.
std::int64_t WholeNumber(const QLineEdit* box) {
  const std::optional<double> v = PlainNumber(box);
  // Beyond 2^53 not every whole number is held exactly.
  constexpr double kLargest = 9007199254740992.0;
  // "1000" gives 1000, while "100.5" differs from its floor of 100 and gives -1. The size check
  // must come before the cast, which is undefined for a double that the integer cannot hold.
  if (!v || *v != std::floor(*v) || std::fabs(*v) > kLargest) return -1;
  return static_cast<std::int64_t>(*v);
}

QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

IntervalChoice StoredIntervalChoice(const Settings& settings) {
  IntervalChoice choice;
  choice.on = settings.Get(kIntervalsSetting);
  IntervalOptions stored;
  stored.confidence = settings.Get(kIntervalConfidenceSetting);
  stored.replicates = settings.Get(kIntervalReplicatesSetting);
  stored.seed = settings.Get(kIntervalSeedSetting);
  // The three options stand or fall together: one refused value gives the defaults for all of
  // them. Whether the intervals are on is kept either way.
  if (!IntervalOptionsError(stored)) choice.options = stored;
  return choice;
}

void StoreIntervalChoice(Settings& settings, const IntervalChoice& choice) {
  settings.Set(kIntervalsSetting, choice.on);
  settings.Set(kIntervalConfidenceSetting, choice.options.confidence);
  settings.Set(kIntervalReplicatesSetting, choice.options.replicates);
  settings.Set(kIntervalSeedSetting, choice.options.seed);
}

IntervalDialog::IntervalDialog(const IntervalChoice& current, QWidget* parent) : QDialog(parent) {
  setObjectName("intervalDialog");
  setWindowTitle("Confidence Interval");

  on_ = new QCheckBox("&Show the intervals of the design flows", this);
  on_->setObjectName("intervalsOn");
  on_->setChecked(current.on);
  auto box = [this](const char* name, const QString& text) {
    auto* b = new QLineEdit(text, this);
    b->setObjectName(name);
    b->setAlignment(Qt::AlignRight);
    return b;
  };
  confidence_ = box("confidence", NumberText(current.options.confidence));
  replicates_ = box("replicates", QString::number(current.options.replicates));
  seed_ = box("seed", QString::number(current.options.seed));

  auto* grid = new QGridLayout(this);
  grid->addWidget(on_, 0, 0, 1, 3);
  // The ranges are only text beside the boxes. What is accepted is decided by
  // IntervalOptionsError, so a change of limits there must be repeated here.
  const struct {
    const char* label;
    QLineEdit* box;
    const char* range;
  } rows[] = {
      {"&Confidence (%):", confidence_, "50 to 99.9"},
      {"&Replicates:", replicates_, "100 to 100000"},
      {"S&eed:", seed_, "0 to 4294967295"},
  };
  int row = 1;
  for (const auto& r : rows) {
    QLabel* label = PlainLabel(r.label, this);
    // The buddy makes the underlined letter move the focus to the box. Seed uses E because S
    // already belongs to the check box.
    label->setBuddy(r.box);
    QLabel* range = PlainLabel(r.range, this);
    grid->addWidget(label, row, 0);
    grid->addWidget(r.box, row, 1);
    grid->addWidget(range, row, 2);
    for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(r.box),
                       static_cast<QWidget*>(range)}) {
      // toggled comes only on a change, so the state at opening has to be set by hand.
      w->setEnabled(current.on);
      connect(on_, &QCheckBox::toggled, w, &QWidget::setEnabled);
    }
    ++row;
  }
  QLabel* method = PlainLabel(
      "Each replicate draws the record's years with replacement and analyses them as a file "
      "holding those years. The interval holds the middle of the replicates' figures at the "
      "confidence; the same seed gives the same intervals.",
      this);
  method->setObjectName("method");
  method->setWordWrap(true);
  // The three option rows took 1 to 3, so this lands in row 4 and the buttons in row 5.
  grid->addWidget(method, row++, 0, 1, 3);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("buttons");
  // A button with the reset role neither accepts nor rejects, so the dialog stays open after it.
  QPushButton* defaults = buttons->addButton("&Defaults", QDialogButtonBox::ResetRole);
  defaults->setObjectName("defaults");
  connect(defaults, &QPushButton::clicked, this, &IntervalDialog::ShowDefaults);
  // accept is virtual, so this reaches the override with its check although it names the base
  // class.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, row, 0, 1, 3);
  // Wide enough for the explanation in a few lines.
  setMinimumWidth(fontMetrics().averageCharWidth() * 60);
}

IntervalChoice IntervalDialog::Chosen() const {
  IntervalChoice c;
  c.on = on_->isChecked();
  // NaN lies in no range, so an unreadable confidence cannot pass for a number that was typed.
  c.options.confidence =
      PlainNumber(confidence_).value_or(std::numeric_limits<double>::quiet_NaN());
  c.options.replicates = WholeNumber(replicates_);
  c.options.seed = WholeNumber(seed_);
  return c;
}

void IntervalDialog::accept() {
  // The options are checked even with the check box cleared, so a bad number holds the dialog open
  // then too.
  if (const auto error = IntervalOptionsError(Chosen().options)) {
    ShowMsg(QString::fromStdString(*error), msgbox::kExclamationOk, "drainedf", this, 0,
            msgbox::kCentreOnOwner, msgbox::kCentreOnOwner);
    return;
  }
  QDialog::accept();
}

// Only the boxes change: the check box keeps its state, and the new values count once OK is
// pressed.
void IntervalDialog::ShowDefaults() {
  const IntervalOptions defaults;
  confidence_->setText(NumberText(defaults.confidence));
  replicates_->setText(QString::number(defaults.replicates));
  seed_->setText(QString::number(defaults.seed));
}

std::optional<IntervalChoice> ChooseIntervals(QWidget* parent, const IntervalChoice& current) {
  IntervalDialog dialog(current, parent);
  int result = QDialog::Rejected;
  Seam& seam = TheSeam();
  if (seam.pending) {
    const std::function<void(IntervalDialog&)> action = std::move(seam.action);
    // The seam is emptied before the action runs, so the action may set the next one without
    // losing it. An action that neither accepts nor rejects leaves the result at Rejected, which
    // reads as cancelled.
    seam = Seam{};
    action(dialog);
    result = dialog.result();
  } else {
    result = dialog.exec();
  }
  if (result != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

namespace IntervalDialogTestSeam {
void SetNextAction(std::function<void(IntervalDialog&)> action) {
  TheSeam().pending = true;
  TheSeam().action = std::move(action);
}
bool HasPendingAnswer() { return TheSeam().pending; }
void Reset() { TheSeam() = Seam{}; }
}  // namespace IntervalDialogTestSeam

}  // namespace drainedf
