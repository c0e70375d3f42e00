// The measured-record reader on arbitrary bytes. Its days must be a dated
// record that holds together (present days in order, finite flows, the
// completeness adding up to them), and the same whatever the pieces the
// bytes arrive in, whatever the line ends (LF or CR LF), and whether they
// come from memory or from a file. A refusal names the file in printable
// text. The size chooses the format; a first byte of 0x80 or more chooses
// the file as in the plot reader's target.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analysis/calendar.h"
#include "analysis/measured_file.h"
#include "analysis/visible_text.h"
#include "fuzz_files.h"

using namespace drainedf;

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

MeasuredFormat FormatOf(std::size_t size) {
  MeasuredFormat f;
  switch (size % 4) {
    case 0: break;
    case 1: f.area = ParseDrainedArea("16ha").value; break;
    case 2:
      f.dateOrder = DateOrder::DayMonthYear;
      f.unit = MeasuredUnit::Millimetres;
      f.missing = "-1";
      break;
    case 3:
      f.delimiter = Delimiter::Semicolon;
      f.dateColumn = ColumnChoice::Named("date");
      f.timeColumn = ColumnChoice::Numbered(2);
      f.flowColumn = ColumnChoice::Named("flow");
      f.unit = MeasuredUnit::GallonsPerMinute;
      f.area = ParseDrainedArea("2.5acre").value;
      break;
  }
  return f;
}

void CheckSame(const SnapshotResult& a, const SnapshotResult& b) {
  Check(a.snapshot.has_value() == b.snapshot.has_value());
  if (a.error) {
    Check(a.error->Message() == b.error->Message());
    return;
  }
  Check(a.snapshot->days == b.snapshot->days);
  Check(a.snapshot->flows == b.snapshot->flows);
  Check(a.snapshot->dates == b.snapshot->dates);
  Check(*a.snapshot->measured == *b.snapshot->measured);
}

void CheckRecord(const SnapshotResult& r) {
  Check(r.snapshot.has_value() != r.error.has_value());
  if (r.error) {
    const std::string message = r.error->Message();
    Check(r.error->kind == PlotFileError::Kind::BadMeasuredRecord
          || r.error->kind == PlotFileError::Kind::NoRecords);
    Check(message.rfind("Cannot analyse the file \"fuzz.csv\":\n", 0) == 0
          || message == "The file holds no daily records: fuzz.csv");
    const std::string reason = message.substr(message.find('\n') + 1);
    Check(VisibleText(reason) == reason);  // printable, valid UTF-8
    Check(r.error->line >= 0 && r.error->item >= 0);
    Check(r.error->itemText.size() <= 40);
    return;
  }
  const PlotSnapshot& s = *r.snapshot;
  Check(s.entryCount >= 1);
  Check(static_cast<std::size_t>(s.entryCount) == s.days.size());
  Check(s.days.size() == s.flows.size() && s.days.size() == s.dates.size());
  Check(std::adjacent_find(s.days.begin(), s.days.end(),
                           [](std::int32_t a, std::int32_t b) { return a >= b; })
        == s.days.end());
  for (std::size_t i = 0; i < s.days.size(); ++i) {
    Check(std::isfinite(s.flows[i]));
    const std::int32_t year = YearOfRecord(s, i);
    Check(year >= 1 && year <= 9999);
    Check(YearOfDate(s.dates[i]) == year);
    const int month = MonthOfRecord(s, i);
    Check(month >= 1 && month <= 12);
  }
  Check(s.firstYear == YearOfRecord(s, 0));
  Check(s.lastYear == YearOfRecord(s, s.days.size() - 1));
  Check(s.measured != nullptr);
  const MeasuredFacts& m = *s.measured;
  std::int64_t present = 0, missing = 0, negative = 0;
  for (std::size_t k = 0; k < m.completeness.size(); ++k) {
    const YearCompleteness& y = m.completeness[k];
    Check(k == 0 || y.year == m.completeness[k - 1].year + 1);
    Check(y.days >= 1 && y.days <= 366 && y.present >= 0 && y.present <= y.days);
    present += y.present;
    missing += y.days - y.present;
  }
  for (float f : s.flows) negative += f < 0.0f;
  Check(present == s.entryCount && present == m.daysPresent && missing == m.daysMissing);
  Check(negative == m.negativeDays);
  Check(m.stepSeconds >= 1 && m.stepSeconds <= 86400);
  Check(m.dateColumn >= 1 && m.flowColumn >= 1 && m.timeColumn >= 0);
  Check(m.notes.size() <= 2);
}

// The text with every line feed that ends a line alone preceded by a
// carriage return: the same lines.
std::string WithCarriageReturns(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput input = fuzz::InputOf(data, size);
  const fuzz::FileKind kind = input.kind;
  const std::uint64_t hole = input.hole;
  const std::string& text = input.text;
  const MeasuredFormat format = FormatOf(size);

  const SnapshotResult whole = ScanMeasuredText(text, "fuzz.csv", format);
  CheckRecord(whole);
  // In two pieces, and byte by byte.
  const std::size_t cut =
      text.empty() ? 0 : static_cast<unsigned char>(text[0]) % (text.size() + 1);
  CheckSame(ScanMeasuredPieces(
                {std::string_view(text).substr(0, cut), std::string_view(text).substr(cut)},
                "fuzz.csv", format),
            whole);
  if (text.size() <= 4096) {
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < text.size(); ++i)
      bytes.push_back(std::string_view(text).substr(i, 1));
    CheckSame(ScanMeasuredPieces(bytes, "fuzz.csv", format), whole);
  }
  CheckSame(ScanMeasuredText(WithCarriageReturns(text), "fuzz.csv", format), whole);

  // From a file: the same as from memory, or refused before a byte is read.
  const fuzz::FuzzFile file("measured.csv", kind, text, hole);
  const SnapshotResult fromFile = LoadMeasuredSnapshot(file.path(), format);
  switch (kind) {
    case fuzz::FileKind::NamedPipe:
    case fuzz::FileKind::Folder:
      Check(fromFile.error && fromFile.error->kind == PlotFileError::Kind::CannotOpen);
      break;
    case fuzz::FileKind::ByteOrderMark:
      if (text.compare(0, 3, "\xEF\xBB\xBF") != 0)
        CheckSame(ScanMeasuredText(file.text(), "fuzz.csv", format), whole);
      [[fallthrough]];
    case fuzz::FileKind::Regular: {
      const SnapshotResult inMemory = ScanMeasuredText(file.text(), file.path(), format);
      Check(fromFile.snapshot.has_value() == inMemory.snapshot.has_value());
      if (fromFile.error) {
        Check(fromFile.error->Message() == inMemory.error->Message());
      } else {
        Check(fromFile.snapshot->flows == inMemory.snapshot->flows);
        Check(*fromFile.snapshot->measured == *inMemory.snapshot->measured);
      }
      break;
    }
    case fuzz::FileKind::Sparse:
      // The hole reads as NULs: binary data, unless the text stops before it.
      Check(fromFile.error || hole == 0);
      break;
  }
  return 0;
}
