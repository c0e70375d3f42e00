/*
 * Lets the user settle how a measured file is read, with a preview that follows the choices. The
 * boxes hold the state: FormatAsShown turns them into a format, PreviewMeasuredFile reads the head
 * of the file with it, and Update shows the result and decides whether OK is enabled. Every change
 * of a box runs that round again. ChooseRecordSource runs the dialog, stores the choices after OK
 * and returns the format, or hands the dialog to a test's action in place of showing it.
 */
#include "window/measured_import_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <charconv>
#include <utility>

#include "analysis/visible_text.h"
#include "window/path_text.h"
#include "window/settings.h"

namespace drainedf {
namespace {

// What a test has queued for the next dialog, and how many dialogs were made. The flag is kept
// apart from the action, so an empty action still counts as pending.
struct Seam {
  bool pending = false;
  std::function<void(MeasuredImportDialog&)> action;
  int calls = 0;
};
// One instance for the whole program, made at first use, so ChooseRecordSource and the test
// functions share it.
Seam& TheSeam() {
  static Seam seam;
  return seam;
}

// Headers and cells come from the file, so they pass through VisibleText before a widget shows
// them.
QString Text(const std::string& s) { return QString::fromStdString(VisibleText(s)); }

// Plain format keeps Qt from reading markup in a path or a header as rich text.
QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

bool EndsWithIgnoringCase(const std::string& path, const char* end) {
  return QString::fromStdString(path).endsWith(end, Qt::CaseInsensitive);
}

// A combo box item's value: a column's number from 1, a unit, a date order.
int ValueOf(const QComboBox& box) { return box.currentData().toInt(); }
constexpr int kFound = -1;  // the column or unit that the file gives

// "2 \"flow (L/s)\"": a column by its number and header.
QString ColumnText(const MeasuredPreview& p, std::int32_t column) {
  // Columns count from 1 and the header from 0. A column of 0 wraps to a huge index, fails the
  // bounds test and gives an empty header.
  const auto j = static_cast<std::size_t>(column - 1);
  const std::string header = j < p.header.size() ? p.header[j] : std::string();
  return QString("%1 \"%2\"").arg(column).arg(Text(header));
}

// A default ColumnChoice stands for "Found", so the preview looks for the column itself.
ColumnChoice ChoiceOf(const QComboBox& box) {
  const int column = ValueOf(box);
  return column == kFound ? ColumnChoice{} : ColumnChoice::Numbered(column);
}

const char* DelimiterName(char c) { return c == '\t' ? "tab" : c == ';' ? "semicolon" : "comma"; }

QString Capitalised(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

// The shortest text that reads back as the same double, with a point in any locale: 16.0 gives
// "16". The buffer is larger than any such text, so the error code is not looked at.
std::string NumberText(double value) {
  std::array<char, 64> buffer{};
  const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), r.ptr);
}

// Runs parallel to the names below: the same index must mean the same unit. The names are also
// what TypedArea appends to the number for parsing.
constexpr std::array kAreaUnits = {DrainedArea::Unit::Hectares, DrainedArea::Unit::Acres,
                                   DrainedArea::Unit::SquareMetres};
constexpr std::array kAreaUnitNames = {"ha", "acre", "m2"};

// The background of the columns read, in the rows shown.
const QColor kDateColumnColour(226, 232, 255);
const QColor kFlowColumnColour(224, 246, 224);

}  // namespace

bool ImportsAsMeasured(const std::string& path) {
  return IsMeasuredFileName(path) || EndsWithIgnoringCase(path, ".txt");
}

// The order matters: the boxes are made first, the head is read with them to learn the headers,
// then the remembered choices are applied, and the signals are connected last. The parent or the
// layouts own the widgets.
MeasuredImportDialog::MeasuredImportDialog(const std::string& path,
                                           const MeasuredChoices& remembered, QWidget* parent)
    : QDialog(parent), path_(path) {
  setObjectName("measuredImportDialog");
  setWindowTitle("Import Measured Record");

  QLabel* file = PlainLabel("File: " + VisiblePath(path), this);
  file->setObjectName("importFile");

  rows_ = new QTableWidget(this);
  rows_->setObjectName("previewRows");
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rows_->setSelectionMode(QAbstractItemView::NoSelection);
  rows_->setFocusPolicy(Qt::NoFocus);
  rows_->setWordWrap(false);
  rows_->verticalHeader()->setDefaultSectionSize(rows_->fontMetrics().height() + 6);
  // Tall enough for about ten lines, the header's included.
  rows_->setMinimumSize(560, 10 * (rows_->fontMetrics().height() + 6));

  dateColumn_ = ColumnBox("dateColumn");
  timeColumn_ = ColumnBox("timeColumn");
  flowColumn_ = ColumnBox("flowColumn");

  dateOrder_ = new QComboBox(this);
  dateOrder_->setObjectName("dateOrder");
  for (const DateOrder order :
       {DateOrder::YearMonthDay, DateOrder::DayMonthYear, DateOrder::MonthDayYear})
    dateOrder_->addItem(DateFormText(order), static_cast<int>(order));
  // Items are looked up by their data, not their position, so the order of the list can change
  // freely.
  dateOrder_->setCurrentIndex(dateOrder_->findData(static_cast<int>(remembered.dateOrder)));

  unit_ = new QComboBox(this);
  unit_->setObjectName("flowUnit");
  unit_->addItem("From the header", kFound);
  // Counts on the units being numbered from 0 without gaps, with GallonsPerMinute last; a unit
  // placed after it would not be offered.
  for (int u = 0; u <= static_cast<int>(MeasuredUnit::GallonsPerMinute); ++u)
    unit_->addItem(MeasuredUnitName(static_cast<MeasuredUnit>(u)), u);

  area_ = new QLineEdit(this);
  area_->setObjectName("areaValue");
  area_->setPlaceholderText("for a rate");
  areaUnit_ = new QComboBox(this);
  areaUnit_->setObjectName("areaUnit");
  for (std::size_t i = 0; i < kAreaUnits.size(); ++i)
    areaUnit_->addItem(kAreaUnitNames[i], static_cast<int>(kAreaUnits[i]));
  if (remembered.area) {
    area_->setText(QString::fromStdString(NumberText(remembered.area->value)));
    areaUnit_->setCurrentIndex(areaUnit_->findData(static_cast<int>(remembered.area->unit)));
  }

  missing_ = new QLineEdit(this);
  missing_->setObjectName("missingCode");
  missing_->setPlaceholderText("besides empty, NA, NaN, -999, -9999, -99999, -999999");
  missing_->setText(QString::fromStdString(remembered.missing));

  problemLabel_ = PlainLabel({}, this);
  problemLabel_->setObjectName("importProblem");
  problemLabel_->setWordWrap(true);
  problemLabel_->setMinimumHeight(problemLabel_->fontMetrics().height());
  problemLabel_->setStyleSheet("color: rgb(160, 0, 0);");
  summary_ = PlainLabel({}, this);
  summary_->setObjectName("importSummary");
  summary_->setWordWrap(true);

  auto* choices = new QGridLayout;
  // Adds a label and its field in two neighbouring grid columns; a second widget, such as the
  // area's unit, shares the field's cell.
  auto row = [this, choices](int r, int c, const QString& text, QWidget* field,
                             QWidget* more = nullptr) {
    QLabel* label = PlainLabel(text, this);
    // The buddy makes the label's mnemonic move the focus to the field.
    label->setBuddy(field);
    choices->addWidget(label, r, c);
    if (more) {
      auto* pair = new QHBoxLayout;
      pair->addWidget(field, 1);
      pair->addWidget(more);
      choices->addLayout(pair, r, c + 1);
    } else {
      choices->addWidget(field, r, c + 1);
    }
  };
  row(0, 0, "&Dates:", dateColumn_);
  row(1, 0, "&Times:", timeColumn_);
  row(2, 0, "&Flows:", flowColumn_);
  row(0, 2, "Date &order:", dateOrder_);
  row(1, 2, "&Unit:", unit_);
  row(2, 2, "Drained &area:", area_, areaUnit_);
  QLabel* missing = PlainLabel("&Missing code:", this);
  missing->setBuddy(missing_);
  choices->addWidget(missing, 3, 0);
  choices->addWidget(missing_, 3, 1, 1, 3);  // the whole row
  choices->setColumnStretch(1, 1);
  choices->setColumnStretch(3, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("buttons");
  ok_ = buttons->button(QDialogButtonBox::Ok);
  // The reset role emits neither accepted nor rejected, so this button acts through its own click
  // alone.
  QPushButton* plot = buttons->addButton("Read as &Plot File", QDialogButtonBox::ResetRole);
  plot->setObjectName("readAsPlotFile");
  connect(plot, &QPushButton::clicked, this, &MeasuredImportDialog::ReadAsPlotFile);
  connect(buttons, &QDialogButtonBox::accepted, this, &MeasuredImportDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file);
  layout->addWidget(rows_, 1);
  layout->addLayout(choices);
  layout->addWidget(problemLabel_);
  layout->addWidget(summary_);
  layout->addWidget(buttons);

  // The columns and the unit as the file gives them, then the remembered
  // ones where this file has them.
  preview_ = PreviewMeasuredFile(path_, FormatAsShown());
  // Needs the headers from the read just above; until now the column boxes hold "Found" alone.
  FillColumns(remembered);
  // The unit box still stands at "From the header" here, so an empty preview unit means that the
  // header names none.
  if (!preview_.unit && remembered.unit)
    unit_->setCurrentIndex(unit_->findData(static_cast<int>(*remembered.unit)));
  // Reads again, as the remembered choices may have changed the format.
  Update();

  // Connected after the first Update, so filling the boxes above does not read the file once per
  // change.
  for (QComboBox* box : {dateColumn_, timeColumn_, flowColumn_, dateOrder_, unit_, areaUnit_})
    connect(box, &QComboBox::currentIndexChanged, this, &MeasuredImportDialog::Update);
  for (QLineEdit* box : {area_, missing_})
    connect(box, &QLineEdit::textChanged, this, &MeasuredImportDialog::Update);
}

QComboBox* MeasuredImportDialog::ColumnBox(const char* name) {
  auto* box = new QComboBox(this);
  box->setObjectName(name);
  // Must stay the first item: ShowFound rewrites the text at index 0.
  box->addItem("Found", kFound);
  return box;
}

// Appends the file's columns to each box and selects the remembered one by header. It is run once,
// from the constructor; a second run would list the columns twice.
void MeasuredImportDialog::FillColumns(const MeasuredChoices& remembered) {
  const std::pair<QComboBox*, const std::string*> boxes[] = {{dateColumn_, &remembered.dateColumn},
                                                             {timeColumn_, &remembered.timeColumn},
                                                             {flowColumn_, &remembered.flowColumn}};
  for (const auto& [box, name] : boxes) {
    const QString wanted = QString::fromStdString(*name).trimmed();
    for (std::size_t j = 0; j < preview_.header.size(); ++j) {
      const QString header = QString::fromStdString(preview_.header[j]).trimmed();
      const int column = static_cast<int>(j) + 1;
      box->addItem(ColumnText(preview_, column), column);
      // Case and outer spaces are ignored, so "Flow " matches "flow". Where several headers match,
      // the last one stays selected; where none does, the box stays at "Found".
      if (!wanted.isEmpty() && header.compare(wanted, Qt::CaseInsensitive) == 0)
        box->setCurrentIndex(box->count() - 1);
    }
  }
}

// Number and unit are joined and parsed as one text: "16" with "ha" becomes "16ha". An empty box
// and an unreadable one both give none; ProblemOf tells them apart by the box's text.
std::optional<DrainedArea> MeasuredImportDialog::TypedArea() const {
  const QString number = area_->text().trimmed();
  if (number.isEmpty()) return std::nullopt;
  return ParseDrainedArea(number.toStdString() + areaUnit_->currentText().toStdString()).value;
}

MeasuredFormat MeasuredImportDialog::FormatAsShown() const {
  MeasuredFormat f;
  f.dateColumn = ChoiceOf(*dateColumn_);
  f.timeColumn = ChoiceOf(*timeColumn_);
  f.flowColumn = ChoiceOf(*flowColumn_);
  f.dateOrder = static_cast<DateOrder>(ValueOf(*dateOrder_));
  // "From the header" leaves the unit unset, so the preview can take it from the file.
  if (const int unit = ValueOf(*unit_); unit != kFound) f.unit = static_cast<MeasuredUnit>(unit);
  f.area = TypedArea();
  if (const QString code = missing_->text().trimmed(); !code.isEmpty())
    f.missing = code.toStdString();
  return f;
}

// Relies on the preview belonging to the present boxes, which Update sees to. With a depth, or no
// unit at all, the typed area is dropped.
MeasuredFormat MeasuredImportDialog::Format() const {
  MeasuredFormat f = FormatAsShown();
  if (!(preview_.unit && NeedsArea(*preview_.unit))) f.area.reset();
  return f;
}

// Built from FormatAsShown, so an area typed earlier is remembered even when this file's flows are
// a depth. Columns are kept by header, since their numbers may differ in the next file.
MeasuredChoices MeasuredImportDialog::Choices() const {
  auto header = [this](const QComboBox& box) {
    const int column = ValueOf(box);
    const auto j = static_cast<std::size_t>(column - 1);
    return column != kFound && j < preview_.header.size() ? preview_.header[j] : std::string();
  };
  const MeasuredFormat f = FormatAsShown();
  return {header(*dateColumn_),
          header(*timeColumn_),
          header(*flowColumn_),
          f.dateOrder,
          f.unit,
          f.area,
          f.missing.value_or(std::string())};
}

// The preview is replaced first, because the rows, the summary and the problem are all drawn from
// it. Renaming items in ShowFound leaves their index alone, so it does not set off another Update.
void MeasuredImportDialog::Update() {
  const std::optional<DrainedArea> area = TypedArea();
  preview_ = PreviewMeasuredFile(path_, FormatAsShown());
  ShowRows();
  ShowFound();
  problem_ = ProblemOf(area);
  problemLabel_->setText(problem_);
  ok_->setEnabled(problem_.isEmpty());
  // A depth needs no area.
  const bool depth = preview_.unit && !NeedsArea(*preview_.unit);
  // Disabling keeps the typed text, so the area is there again if a rate is chosen.
  area_->setEnabled(!depth);
  areaUnit_->setEnabled(!depth);
}

void MeasuredImportDialog::ShowRows() {
  const MeasuredPreview& p = preview_;
  // A row may have more cells than the header; the widest one sets the column count.
  std::size_t columns = p.header.size();
  for (const auto& cells : p.rows) columns = std::max(columns, cells.size());
  rows_->clear();
  rows_->setColumnCount(static_cast<int>(columns));
  rows_->setRowCount(static_cast<int>(p.rows.size()));
  // The first match wins: a column that holds both dates and times is labelled "dates".
  auto roleOf = [&p](std::int32_t column) -> const char* {
    if (column == p.dateColumn) return "dates";
    if (column == p.timeColumn) return "times";
    if (column == p.flowColumn) return "flows";
    return nullptr;
  };
  for (std::size_t j = 0; j < columns; ++j) {
    const auto column = static_cast<std::int32_t>(j) + 1;
    const char* role = roleOf(column);
    QString label = j < p.header.size() ? Text(p.header[j]) : QString();
    // The line break is added without a role too, so each header takes two lines.
    label += role ? QString("\n(%1)").arg(role) : QString("\n");
    rows_->setHorizontalHeaderItem(static_cast<int>(j), new QTableWidgetItem(label));
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
      const std::vector<std::string>& cells = p.rows[r];
      // A row shorter than the table is filled up with empty cells. The table owns the items.
      auto* item = new QTableWidgetItem(j < cells.size() ? Text(cells[j]) : QString());
      if (role) item->setBackground(column == p.flowColumn ? kFlowColumnColour : kDateColumnColour);
      rows_->setItem(static_cast<int>(r), static_cast<int>(j), item);
    }
  }
  rows_->resizeColumnsToContents();
}

// Tells what the file gave: in the first item of each box left on it, and in the summary line.
void MeasuredImportDialog::ShowFound() {
  const MeasuredPreview& p = preview_;
  const std::pair<QComboBox*, std::int32_t> boxes[] = {
      {dateColumn_, p.dateColumn}, {timeColumn_, p.timeColumn}, {flowColumn_, p.flowColumn}};
  for (const auto& [box, column] : boxes) {
    // With a column picked by hand, the preview's column need not be one that was found, so the
    // item is left as it was.
    if (ValueOf(*box) != kFound) continue;
    box->setItemText(0, column > 0 ? "Found: " + ColumnText(p, column)
                                   : QString(box == timeColumn_ ? "Found: none (with the dates)"
                                                                : "Found: none"));
  }
  if (ValueOf(*unit_) == kFound)
    unit_->setItemText(0, p.unit ? QString("From the header: ") + MeasuredUnitName(*p.unit)
                                 : QString("From the header: none"));

  QString summary;
  // Without a header there is nothing to describe, and the summary is emptied.
  if (!p.header.empty()) {
    summary = QString("Delimiter: %1.").arg(DelimiterName(p.delimiter));
    if (p.dateColumn > 0) summary += " Dates in column " + ColumnText(p, p.dateColumn) + ".";
    if (p.timeColumn > 0) summary += " Times in column " + ColumnText(p, p.timeColumn) + ".";
    if (p.flowColumn > 0) {
      summary += " Flows in column " + ColumnText(p, p.flowColumn);
      if (p.unit) summary += QString(" in ") + MeasuredUnitName(*p.unit);
      // Format gives an area only for a unit that needs one, so a depth is not described as "over"
      // an area.
      if (const auto area = Format().area) summary += " over " + Text(DrainedAreaText(*area));
      summary += ".";
    }
    summary += QString(" The first %1 rows are shown.").arg(p.rows.size());
  }
  summary_->setText(summary);
}

// The order picks the most useful message. A typed but unreadable area comes first, since the
// format treats it as absent: "abc" gets the hint about numbers, while an empty box with a rate
// gets the request for an area.
QString MeasuredImportDialog::ProblemOf(const std::optional<DrainedArea>& area) const {
  if (!area_->text().trimmed().isEmpty() && !area)
    return "The drained area is a number above 0, such as 16.";
  if (!preview_.error) return {};
  const PlotFileError& e = *preview_.error;
  // Errors of other kinds bring a complete message; for a bad record the bare reason is used, with
  // a capital letter.
  if (e.kind != PlotFileError::Kind::BadMeasuredRecord) return QString::fromStdString(e.Message());
  if (preview_.unit && NeedsArea(*preview_.unit) && !area)
    return QString("A rate in %1 needs the drained area: type it, such as 16 ha.")
        .arg(MeasuredUnitName(*preview_.unit));
  return Capitalised(QString::fromStdString(e.reason));
}

// The disabled button does not stop a direct call, so the problem is tested here as well.
void MeasuredImportDialog::accept() {
  if (!problem_.isEmpty()) return;
  QDialog::accept();
}

// Calls the base class's accept, not the one above: a problem in the measured format must not
// block reading the file as a plot file.
void MeasuredImportDialog::ReadAsPlotFile() {
  asPlotFile_ = true;
  QDialog::accept();
}

std::optional<RecordSource> ChooseRecordSource(QWidget* parent, const std::string& path,
                                               Settings& settings) {
  MeasuredImportDialog dialog(path, StoredMeasuredChoices(settings), parent);
  int result = QDialog::Rejected;
  Seam& seam = TheSeam();
  ++seam.calls;
  if (seam.pending) {
    // The action is taken out and the seam cleared before it runs, so it can queue another for a
    // later dialog. If it does not close the dialog, the result is still Rejected, as after
    // Cancel.
    const std::function<void(MeasuredImportDialog&)> action = std::move(seam.action);
    seam.pending = false;
    seam.action = nullptr;
    action(dialog);
    result = dialog.result();
  } else {
    result = dialog.exec();
  }
  if (result != QDialog::Accepted) return std::nullopt;
  // Returns before anything is stored, so this route leaves the remembered choices as they were.
  if (dialog.ReadsAsPlotFile()) return RecordSource{RecordSource::Reader::PlotFile, {}};
  RememberMeasuredChoices(settings, dialog.Choices());
  // The two differ on purpose: the stored choices keep the typed area, while the format holds it
  // only where the unit needs it.
  return RecordSource{RecordSource::Reader::Measured, dialog.Format()};
}

namespace MeasuredImportTestSeam {
// A second call before the dialog is made replaces the first action.
void SetNextAction(std::function<void(MeasuredImportDialog&)> action) {
  TheSeam().pending = true;
  TheSeam().action = std::move(action);
}
bool HasPendingAnswer() { return TheSeam().pending; }
int CallCount() { return TheSeam().calls; }
// Drops a queued action and sets the count back to 0, so one test does not affect the next.
void Reset() { TheSeam() = Seam{}; }
}  // namespace MeasuredImportTestSeam

}  // namespace drainedf
