/*
 * Turns a measured record into a plot snapshot of daily flows. A MeasuredReader takes the text
 * piece by piece, and Assemble makes its days into a snapshot with facts, or into an error. Files
 * and text in memory meet in Assemble, so the same rules apply to both. The preview shares the
 * reading but stops once the columns are known, and reports what the reader found without
 * assembling any days.
 */
#include "analysis/measured_file.h"

#include <unistd.h>
#include <cerrno>

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/calendar.h"
#include "analysis/exact.h"
#include "analysis/measured_reader.h"
#include "analysis/regular_file.h"

namespace drainedf {
namespace {

constexpr std::size_t kPieceSize = 1 << 18;

SnapshotResult Refused(PlotFileError e) {
  SnapshotResult r;
  r.error = std::move(e);
  return r;
}

PlotFileError ErrorOf(const std::string& path, const MeasuredProblem& p) {
  PlotFileError e = PlotFileError::Of(PlotFileError::Kind::BadMeasuredRecord, path);
  e.reason = p.Text();
  e.line = p.line;
  e.item = p.column;
  e.itemText = p.item;
  return e;
}

std::int32_t YearOfDay(std::int32_t day) { return CivilOfDay(day).year; }

std::int32_t DaysInYear(std::int32_t year) { return IsGregorianLeapYear(year) ? 366 : 365; }

// A day's date as the plot file writes it: the year plus (day of the year -
// 0.25) over the year's days, so that the day number read back from it is
// the day of the year.
float DateOfDay(std::int32_t day) {
  const CivilDate civil = CivilOfDay(day);
  // Day numbers run on from day to day, so the difference from 1 January plus 1 counts that date
  // as day 1.
  const std::int32_t dayOfYear = day - DayOfCivil({civil.year, 1, 1}) + 1;
  // 1 January 2001 gives 2001 + 0.75 / 365, about 2001.00205. For the years 1024 to 2047 single
  // precision moves in steps of 1/8192 year, about 0.045 day, so rounding cannot carry the date
  // across the quarter day that separates it from the next one.
  return RoundToSingle(civil.year + (dayOfYear - 0.25) / DaysInYear(civil.year));
}

// Each year from the first day's to the last day's: its days between them,
// and the present days among them.
std::vector<YearCompleteness> CompletenessOf(const MeasuredDays& d) {
  std::vector<YearCompleteness> years;
  const std::int32_t first = YearOfDay(d.firstDay);
  const std::int32_t last = YearOfDay(d.lastDay);
  for (std::int32_t y = first; y <= last; ++y) {
    // Only the first and last years can be cut short: a record from 1 October 2001 to 31 December
    // 2003 gives 92, 365 and 365 days.
    const std::int32_t start = std::max(d.firstDay, DayOfCivil({y, 1, 1}));
    const std::int32_t end = std::min(d.lastDay, DayOfCivil({y, 12, 31}));
    years.push_back({y, end - start + 1, 0});
  }
  // The years were added without gaps, so a year's distance from the first is its index. A year
  // with no present day keeps its entry with 0.
  for (const std::int32_t day : d.days)
    ++years[static_cast<std::size_t>(YearOfDay(day) - first)].present;
  return years;
}

SnapshotResult Assemble(const MeasuredReader& reader, const std::string& path,
                        const MeasuredFormat& format, const AnalysisOptions& options) {
  // The reader's own problem is reported ahead of a missing header, and the columns are asked for
  // only when neither stands in the way.
  if (reader.Problem()) return Refused(ErrorOf(path, *reader.Problem()));
  if (!reader.HasHeader()) return Refused(PlotFileError::Of(PlotFileError::Kind::NoRecords, path));
  const MeasuredColumns& columns = reader.Columns();
  const MeasuredUnit unit = columns.unit;
  // An area given for a unit that does not need one is dropped here, so it reaches neither the
  // conversion nor the facts.
  const std::optional<DrainedArea> area =
      NeedsArea(unit) ? format.area : std::optional<DrainedArea>();
  const MeasuredDays days = reader.Days().Finish(IsDepthPerStep(unit));
  // Beyond this point there is at least one present day, which the calls of front and back on the
  // snapshot's days rely on.
  if (days.days.empty())
    return Refused(ErrorOf(
        path, {0, 0, {}, "none of its days holds values for 90 % of the day: no day is present."}));

  SnapshotResult result;
  PlotSnapshot& snap = result.snapshot.emplace();
  auto facts = std::make_shared<MeasuredFacts>();
  snap.days = days.days;
  snap.dates.reserve(days.days.size());
  snap.flows.reserve(days.days.size());
  std::optional<std::int32_t> firstNegative;
  for (std::size_t i = 0; i < days.days.size(); ++i) {
    const float flow = RoundToSingle(DayFlowInUnit(days.flows[i], unit, area, options.unit));
    // A double above about 3.4e38 has no finite single-precision value. One such day refuses the
    // whole record, even when it lies outside the period asked for, because the period is cut only
    // afterwards.
    if (!std::isfinite(flow))
      return Refused(
          ErrorOf(path, {0,
                         0,
                         {},
                         "the flow of " + DateText(days.days[i]) + " in " + UnitName(options.unit)
                             + "/day is beyond the range of single-precision "
                               "numbers."}));
    // The test looks at the stored value: a negative flow so small that it rounds to -0 is not
    // counted. The recount after the cut treats it the same way.
    if (flow < 0.0f) {
      ++facts->negativeDays;
      if (!firstNegative) firstNegative = days.days[i];
    }
    snap.dates.push_back(DateOfDay(days.days[i]));
    snap.flows.push_back(flow);
  }
  snap.entryCount = static_cast<std::int32_t>(snap.days.size());
  // These years come from the present days, while the completeness below runs from the first row
  // to the last. A first year without a present day is therefore listed there but is not
  // firstYear.
  snap.firstYear = YearOfDay(snap.days.front());
  snap.lastYear = YearOfDay(snap.days.back());

  std::vector<YearCompleteness> years = CompletenessOf(days);
  const Period& period = options.period;
  if (!period.IsWholeRecord()) {
    if (auto error = CutToPeriod(snap, path, period)) return Refused(std::move(*error));
    std::erase_if(years, [&](const YearCompleteness& y) {
      return (period.first && y.year < *period.first) || (period.last && y.year > *period.last);
    });
    // The first count covered the whole record, so after the cut the negative days are counted
    // afresh from the flows left in the snapshot.
    facts->negativeDays = 0;
    firstNegative.reset();
    for (std::size_t i = 0; i < snap.flows.size(); ++i) {
      if (snap.flows[i] >= 0.0f) continue;
      ++facts->negativeDays;
      if (!firstNegative) firstNegative = snap.days[i];
    }
  }
  for (const YearCompleteness& y : years) {
    facts->daysPresent += y.present;
    facts->daysMissing += y.days - y.present;
  }
  if (std::string note = IncompleteYearsNote(years); !note.empty())
    facts->notes.push_back(std::move(note));
  if (firstNegative) facts->notes.push_back(NegativeFlowNote(facts->negativeDays, *firstNegative));
  // This empties years, so the sums and the note that read it have to come first.
  facts->completeness = std::move(years);
  facts->unit = unit;
  facts->area = area;
  facts->stepSeconds = days.stepSeconds;
  facts->delimiter = reader.DelimiterUsed();
  facts->dateColumn = static_cast<std::int32_t>(columns.date + 1);
  facts->timeColumn = columns.time ? static_cast<std::int32_t>(*columns.time + 1) : 0;
  facts->flowColumn = static_cast<std::int32_t>(columns.flow + 1);
  const auto& header = reader.Head().header;
  if (columns.flow < header.size()) facts->flowHeader = header[columns.flow];
  // Until this move the facts can still be changed through the local pointer; afterwards it is
  // null.
  snap.measured = std::move(facts);
  return result;
}

}  // namespace

std::string IncompleteYearsNote(const std::vector<YearCompleteness>& years) {
  std::string list;
  for (const YearCompleteness& y : years) {
    // Whole numbers keep rounding out of the decision: 329 of 365 days pass, as 3290 is at least
    // 3285, while 328 do not and are shown as 89.8 %.
    if (10 * std::int64_t{y.present} >= 9 * std::int64_t{y.days}) continue;
    // The remainder is dropped and not rounded up, so a year just under the limit never appears in
    // the list as 90.0 %.
    const std::int64_t tenths = std::int64_t{y.present} * 1000 / y.days;
    list += (list.empty() ? "" : ", ") + std::to_string(y.year) + " (" + std::to_string(tenths / 10)
            + "." + std::to_string(tenths % 10) + " %)";
  }
  return list.empty() ? std::string() : "Years below 90 % complete: " + list + ".";
}

std::string NegativeFlowNote(std::int64_t days, std::int32_t firstDay) {
  return "Days with a negative flow: " + std::to_string(days)
         + ", analysed as they are; the first is " + DateText(firstDay) + ".";
}

// Feeds the open file to the reader in pieces until it stops, or `enough`
// says that it has read what is wanted; finished at the end of the file.
template <typename Enough>
std::optional<PlotFileError> ReadInto(const OpenedFile& file, const std::string& path,
                                      MeasuredReader& reader, Enough enough) {
  const std::unique_ptr<char[]> buffer(new char[kPieceSize]);
  for (;;) {
    const ssize_t got = ::read(file.fd.get(), buffer.get(), kPieceSize);
    if (got < 0) {
      // A signal broke off the read before it delivered anything, so trying again loses no bytes.
      if (errno == EINTR) continue;
      return ReadFailure(path, errno);
    }
    if (got == 0) break;
    // Stopping early is no failure of reading: the caller finds the reason in the reader. Finish
    // is left out in that case, as it marks the end of the file.
    if (!reader.Feed(buffer.get(), static_cast<std::size_t>(got)) || enough()) return std::nullopt;
  }
  reader.Finish();
  return std::nullopt;
}

SnapshotResult LoadMeasuredSnapshot(const std::string& path, const MeasuredFormat& format,
                                    const AnalysisOptions& options) {
  OpenedFile file;
  if (auto error = OpenRegularFile(path, file)) return Refused(std::move(*error));
  // Read again from the start should the file change while it is read.
  std::optional<MeasuredReader> reader;
  if (auto error = ReadWhileUnchanged(file, path, [&](const struct stat&) {
        // A new reader for each pass throws away the rows of a pass that was broken off, which
        // would otherwise be counted again. The condition that is always false makes the pass run
        // to the end of the file unless the reader itself stops.
        reader.emplace(format);
        return ReadInto(file, path, *reader, [] { return false; });
      }))
    return Refused(std::move(*error));
  SnapshotResult result = Assemble(*reader, path, format, options);
  // Only a record read from a file is given an identity; one scanned from memory keeps the
  // snapshot's default.
  if (result.snapshot) result.snapshot->identity = file.identity;
  return result;
}

MeasuredPreview PreviewMeasuredFile(const std::string& path, const MeasuredFormat& format) {
  MeasuredPreview preview;
  OpenedFile file;
  MeasuredReader reader(format);
  if (auto error = OpenRegularFile(path, file)) {
    preview.error = std::move(error);
    return preview;
  }
  if (auto error = ReadInto(file, path, reader, [&] { return reader.ColumnsKnown(); })) {
    preview.error = std::move(error);
    return preview;
  }
  // The head, the columns and the unit are copied before the reader's problem is looked at, so a
  // refused file still shows its first rows beside the reason.
  const HeadOfFile& head = reader.Head();
  preview.header = head.header;
  preview.rows = head.rows;
  preview.delimiter = reader.DelimiterUsed();
  const ColumnsResult& resolved = reader.Resolved();
  auto number = [](const std::optional<std::size_t>& j) {
    return j ? static_cast<std::int32_t>(*j + 1) : 0;
  };
  preview.dateColumn = number(resolved.date);
  preview.timeColumn = number(resolved.time);
  preview.flowColumn = number(resolved.flow);
  // ResolveColumns sets unitKnown only after columns holds a value, which makes this access valid
  // whenever the flag is true.
  if (resolved.unitKnown) preview.unit = resolved.columns->unit;
  if (reader.Problem()) {
    preview.error = ErrorOf(path, *reader.Problem());
  } else if (!reader.HasHeader()) {
    preview.error = PlotFileError::Of(PlotFileError::Kind::NoRecords, path);
  }
  return preview;
}

SnapshotResult ScanMeasuredText(std::string_view text, const std::string& path,
                                const MeasuredFormat& format, const AnalysisOptions& options) {
  return ScanMeasuredPieces({text}, path, format, options);
}

SnapshotResult ScanMeasuredPieces(const std::vector<std::string_view>& pieces,
                                  const std::string& path, const MeasuredFormat& format,
                                  const AnalysisOptions& options) {
  MeasuredReader reader(format);
  // When the reader wants no more, the remaining pieces are skipped, but Finish is still called,
  // unlike after an early stop in ReadInto.
  for (std::string_view piece : pieces)
    if (!reader.Feed(piece.data(), piece.size())) break;
  reader.Finish();
  return Assemble(reader, path, format, options);
}

}  // namespace drainedf
