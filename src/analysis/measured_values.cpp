/*
 * Sorts a flow cell into number, missing, out of range or not a number. Texts that mean missing
 * are tested first, then the cell is parsed, and the value is compared with the numeric missing
 * codes last.
 */
#include "analysis/measured_values.h"

#include <array>

#include "analysis/plain_text.h"
#include "analysis/text_number.h"

namespace drainedf {
namespace {

bool IsMissingCode(double v) {
  return v == -999.0 || v == -9999.0 || v == -99999.0 || v == -999999.0;
}

// Longer cells are read through a copy of their own.
constexpr std::size_t kShortCell = 64;

}  // namespace

FlowCellReader::FlowCellReader(bool decimalComma, std::optional<std::string> missing)
    : decimalComma_(decimalComma) {
  if (!missing) return;
  const std::string_view code = TrimBlanks(*missing);
  missingText_ = std::string(code);
  // Kept as a value as well as a text, so that the code "-99" also matches a cell "-99.0"; a code
  // that is no number leaves this empty.
  missingValue_ = PlainDecimalValue(code);
}

FlowCell FlowCellReader::Read(std::string_view cell) const {
  if (cell.empty() || SameIgnoringCase(cell, "NA") || SameIgnoringCase(cell, "NaN")
      || (missingText_ && SameIgnoringCase(cell, *missingText_)))
    return {FlowCell::Kind::Missing, 0.0};
  std::optional<double> v;
  if (decimalComma_ && cell.find(',') != std::string_view::npos) {
    std::array<char, kShortCell> shortCopy;
    std::string longCopy;
    char* copy = shortCopy.data();
    if (cell.size() > shortCopy.size()) {
      longCopy.resize(cell.size());
      copy = longCopy.data();
    }
    // Every comma becomes a point, so "1,5" reads as 1.5 while "1.234,5" turns into "1.234.5",
    // which is no plain number.
    for (std::size_t i = 0; i < cell.size(); ++i) copy[i] = cell[i] == ',' ? '.' : cell[i];
    v = PlainDecimalValue(std::string_view(copy, cell.size()));
    // The form is right but there is no value: the number does not fit a double.
    if (!v && IsPlainDecimal(std::string_view(copy, cell.size())))
      return {FlowCell::Kind::OutOfRange, 0.0};
  } else {
    v = PlainDecimalValue(cell);
    if (!v && IsPlainDecimal(cell)) return {FlowCell::Kind::OutOfRange, 0.0};
  }
  if (!v) return {FlowCell::Kind::NotANumber, 0.0};
  if (IsMissingCode(*v) || (missingValue_ && *v == *missingValue_))
    return {FlowCell::Kind::Missing, 0.0};
  return {FlowCell::Kind::Number, *v};
}

bool FlowCellReader::IsNumberOrMissing(std::string_view cell) const {
  const FlowCell::Kind kind = Read(cell).kind;
  return kind == FlowCell::Kind::Number || kind == FlowCell::Kind::Missing;
}

}  // namespace drainedf
