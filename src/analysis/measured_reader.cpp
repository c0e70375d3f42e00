/*
 * Turns the text of a measured record into days, in three stages. Feed passes its pieces to the
 * line splitter, which calls Line back for each complete line. The first line that is not blank
 * fixes the delimiter and the reader of flow cells; the next rows are held until the columns can
 * be resolved, then go through Row, as later lines do at once. Pieces must come in the order of
 * the text, and Finish after the last, since it resolves the columns of a short file.
 */
#include "analysis/measured_reader.h"

#include <algorithm>
#include <cstdio>

#include "analysis/plain_text.h"

namespace drainedf {
namespace {

char DelimiterOf(Delimiter d, std::string_view header) {
  switch (d) {
    case Delimiter::Comma: return ',';
    case Delimiter::Semicolon: return ';';
    case Delimiter::Tab: return '\t';
    case Delimiter::FromHeader: break;
  }
  // "date;flow, mean" is cut at the semicolon: a comma is the choice only when the line holds
  // neither of the others.
  if (header.find('\t') != std::string_view::npos) return '\t';
  if (header.find(';') != std::string_view::npos) return ';';
  return ',';
}

bool AllEmpty(const std::vector<std::string_view>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); });
}

MeasuredProblem UnclosedQuote(std::int64_t line, std::size_t field) {
  return MeasuredProblem::AtLine(
      line, "the quoted field in column " + std::to_string(field) + " is not closed on its line.");
}

}  // namespace

MeasuredReader::MeasuredReader(MeasuredFormat format) : format_(std::move(format)) {}

bool MeasuredReader::Stop(MeasuredProblem problem) {
  // A later problem never replaces the first; the constant false lets callers stop and return in
  // one statement.
  if (!problem_) problem_ = std::move(problem);
  return false;
}

bool MeasuredReader::Feed(const char* data, std::size_t size) {
  if (problem_) return false;
  lines_.Feed(data, size, [this](std::string_view l, std::int64_t n) { return Line(l, n); });
  StopAtLines();
  return !problem_;
}

void MeasuredReader::Finish() {
  if (problem_) return;
  lines_.Finish([this](std::string_view l, std::int64_t n) { return Line(l, n); });
  StopAtLines();
  // With fewer than kRowsThatTellColumns rows the columns are still open here. A text of blank
  // lines stays in Stage::Header and gets no problem; HasHeader tells that case.
  if (!problem_ && stage_ == Stage::Head) ResolveAndReadHead();
}

// Words the stops that the splitter made by itself. When Line ended the pass, StoppedBy is None
// and the problem is already set.
void MeasuredReader::StopAtLines() {
  const std::int64_t line = lines_.StopLine();
  switch (lines_.StoppedBy()) {
    case LineSplitter::Stop::None: return;
    case LineSplitter::Stop::TooLong:
      Stop(MeasuredProblem::AtLine(line, "longer than " + std::to_string(kLongestLine)
                                             + " bytes, too long for a row of a measured record."));
      return;
    case LineSplitter::Stop::Binary: {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(lines_.BinaryByte()));
      Stop(MeasuredProblem::AtLine(
          line, std::string("binary data (the byte ") + byte + "): a measured record is text."));
      return;
    }
  }
}

bool MeasuredReader::Line(std::string_view line, std::int64_t number) {
  // The splitter has counted the line already, so skipping it leaves the line numbers in messages
  // right.
  if (TrimBlanks(line).empty()) return true;  // blank lines are skipped
  switch (stage_) {
    case Stage::Header: Header(line, number); return !problem_;
    case Stage::Head: {
      if (!fields_.Split(line)) return Stop(UnclosedQuote(number, fields_.UnclosedField()));
      const auto& fields = fields_.Fields();
      if (AllEmpty(fields)) return true;
      head_.rows.emplace_back(fields.begin(), fields.end());
      head_.rowLines.push_back(number);
      if (head_.rows.size() == kRowsThatTellColumns) return ResolveAndReadHead();
      return true;
    }
    case Stage::Rows: {
      // A quote anywhere: every quoted cell of the line must close, as in
      // the first rows, whose cells are all read.
      if (line.find('"') != std::string_view::npos && !fields_.Split(line))
        return Stop(UnclosedQuote(number, fields_.UnclosedField()));
      // Cells past the last needed column are not cut: with dates in column 1 and flows in column
      // 3, needed is 3.
      fields_.Split(line, columns_.needed);
      const auto& fields = fields_.Fields();
      if (fields.size() < columns_.needed || fields[columns_.date].empty()) {
        // A row of empty cells (",,,") is skipped like a blank line.
        if (fields_.Split(line) && AllEmpty(fields_.Fields())) return true;
        // The full cut above replaced the fields, so the bounded cut is made again for Row.
        fields_.Split(line, columns_.needed);
      }
      return Row(fields_.Fields(), number);
    }
  }
  return true;
}

void MeasuredReader::Header(std::string_view line, std::int64_t number) {
  fields_ = FieldSplitter(DelimiterOf(format_.delimiter, line));
  // Decimals after a comma are accepted only when semicolons part the cells, so this reader has to
  // wait for the delimiter.
  cells_.emplace(fields_.Delimiter() == ';', format_.missing);
  head_.headerLine = number;
  if (!fields_.Split(line)) {
    Stop(UnclosedQuote(number, fields_.UnclosedField()));
    return;
  }
  for (std::string_view f : fields_.Fields()) head_.header.emplace_back(f);
  stage_ = Stage::Head;
}

bool MeasuredReader::ResolveAndReadHead() {
  // Stored before the check for a problem, so that Resolved can still show what was found when the
  // columns are not usable.
  resolved_ = ResolveColumns(head_, format_, *cells_);
  if (resolved_.problem) return Stop(*resolved_.problem);
  columns_ = *resolved_.columns;
  stage_ = Stage::Rows;
  std::vector<std::string_view> fields;
  for (std::size_t i = 0; i < head_.rows.size(); ++i) {
    // The held rows pass the same checks as later ones, with their own line numbers, as skipped
    // lines may lie between them.
    fields.assign(head_.rows[i].begin(), head_.rows[i].end());
    if (!Row(fields, head_.rowLines[i])) return false;
  }
  return true;
}

// Stops at the first fault, in this order: too few columns, date, time, order of the rows, flow.
// Only a row that passes them all adds to days_ and moves previous_.
bool MeasuredReader::Row(const std::vector<std::string_view>& fields, std::int64_t number) {
  const MeasuredColumns& c = columns_;
  if (fields.size() < c.needed) {
    // The role names the column that set needed: with flows in column 3, a row of two cells gives
    // "it holds 2 columns; the flows are in column 3."
    const char* role = c.needed == c.flow + 1   ? "flows"
                       : c.needed == c.date + 1 ? "dates"
                                                : "times";
    return Stop(MeasuredProblem::AtLine(number, "it holds " + std::to_string(fields.size())
                                                    + " columns; the " + role + " are in column "
                                                    + std::to_string(c.needed) + "."));
  }
  const std::string_view dateCell = fields[c.date];
  if (dateCell.empty())
    return Stop(
        MeasuredProblem::AtLine(number, "no date in column " + std::to_string(c.date + 1) + "."));
  const DateCell date = ReadDateCell(dateCell, format_.dateOrder);
  if (date.kind == DateCell::Kind::BeyondYear9999)
    return Stop(
        MeasuredProblem::AtCell(number, c.date + 1, dateCell, "a date beyond the year 9999."));
  if (!date.IsDate()) {
    const std::string form = DateFormText(format_.dateOrder);
    return Stop(MeasuredProblem::AtCell(
        number, c.date + 1, dateCell,
        c.time ? "not a date of the form " + form + "."
               : "not a date of the form " + form + " or " + form + " HH:MM[:SS]."));
  }
  TimeStamp stamp = date.stamp;
  std::string_view timeCell;
  if (c.time) {
    // A row may not give its time twice, in the date cell and in the time column.
    if (date.kind == DateCell::Kind::DateAndTime)
      return Stop(MeasuredProblem::AtCell(number, c.date + 1, dateCell,
                                          "a date alone is expected here, as the times are in "
                                          "column "
                                              + std::to_string(*c.time + 1) + "."));
    timeCell = fields[*c.time];
    const std::optional<std::int32_t> second = ReadTimeCell(timeCell);
    if (!second)
      return Stop(MeasuredProblem::AtCell(number, *c.time + 1, timeCell,
                                          "not a time of the form HH:MM or HH:MM:SS."));
    stamp = StampOf(date.stamp.day, *second);
    // The date passed this limit alone; the stamp is tested again now that the time is part of it.
    if (IsBeyondYear9999(stamp))
      return Stop(
          MeasuredProblem::AtCell(number, *c.time + 1, timeCell, "a time beyond the year 9999."));
    anyTime_ = true;
  } else if (date.kind == DateCell::Kind::DateAndTime) {
    anyTime_ = true;
  }
  // Stamps must rise strictly: after 2019-04-01, a second 2019-04-01 is refused as the same and
  // 2019-03-31 as earlier.
  if (previous_ && stamp <= *previous_) {
    const std::string stampText =
        std::string(dateCell) + (c.time ? " " + std::string(timeCell) : std::string());
    // anyTime_ covers this row and those before it, so one time of day anywhere so far makes the
    // message speak of times.
    const std::string what = anyTime_ ? "time" : "date";
    const std::string earlier = " on line " + std::to_string(previousLine_);
    return Stop(MeasuredProblem::AtCell(
        number, c.date + 1, stampText,
        stamp == *previous_
            ? "the same " + what + " as" + earlier + ": a " + what + " may stand only once."
            : "earlier than the " + what + earlier + ": the rows must be in " + what + " order."));
  }
  const std::string_view flowCell = fields[c.flow];
  const FlowCell flow = cells_->Read(flowCell);
  switch (flow.kind) {
    case FlowCell::Kind::NotANumber:
      return Stop(MeasuredProblem::AtCell(number, c.flow + 1, flowCell,
                                          "not a number or a missing-value code."));
    case FlowCell::Kind::OutOfRange:
      return Stop(MeasuredProblem::AtCell(
          number, c.flow + 1, flowCell, "a number beyond the range of double-precision numbers."));
    // A missing flow is still added, without a value, so that it differs both from a flow of 0 and
    // from a row that is not there.
    case FlowCell::Kind::Missing: days_.Add(stamp, std::nullopt); break;
    case FlowCell::Kind::Number: days_.Add(stamp, flow.value); break;
  }
  // Rows with a missing flow count here too, so the next row must be later than they are.
  previous_ = stamp;
  previousLine_ = number;
  return true;
}

}  // namespace drainedf
