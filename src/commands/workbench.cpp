/*
 * Runs the window's read, recalculate and plot commands over one set of analysis state and box
 * texts. Read, Recalculate, PlotPOE and ReadRecords go through Atomically, which works on a copy
 * and keeps it only when the command is not refused. A read loads a snapshot, cuts it to the
 * season, ranks its flows, fills the boxes and builds the chart tables, then remembers the
 * snapshot in lastFile_. Later commands reuse lastFile_ and the flow sample held while options and
 * source still match, and otherwise load the file again. The lookup must run before the monthly
 * flows, which read the probability box it may write.
 */
#include "commands/workbench.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "analysis/exact.h"
#include "analysis/exceedance.h"
#include "analysis/monthly.h"
#include "analysis/ranking.h"
#include "analysis/season.h"
#include "analysis/statistics.h"
#include "analysis/text_number.h"
#include "analysis/visible_text.h"

namespace drainedf {
namespace {

// What the file says besides its results: the records that the entries
// miss, or a measured record's completeness and negative flows.
void NoteTheFile(const PlotSnapshot& file, std::int32_t Ik, RecordResult& result) {
  // One record fewer than the entries passes without a note: with 366 entries, 365 records add
  // nothing and 364 add the note. The sum is done in 64 bits so that the subtraction cannot
  // overflow.
  if (file.RecordCount() < std::int64_t{Ik} - 1)
    result.notes.push_back(FewerRecordsNote(file.RecordCount(), Ik));
  if (file.recordsInFile > file.recordsTaken)
    result.notes.push_back("The file holds " + std::to_string(file.recordsInFile) + " records on "
                           + std::to_string(file.entriesCounted)
                           + (file.entriesCounted == 1 ? " line" : " lines") + "; only the first "
                           + (file.recordsTaken == 1 ? std::string("was")
                                                     : std::to_string(file.recordsTaken) + " were")
                           + " analysed.");
  if (file.notNumbers > 0)
    result.notes.push_back(std::to_string(file.notNumbers)
                           + (file.notNumbers == 1 ? " item of the file is not a number"
                                                   : " items of the file are not numbers")
                           + "; the first is on line " + std::to_string(file.firstNotNumberLine)
                           + ": \"" + VisibleText(file.firstNotNumber) + "\"");
  if (file.measured) {
    result.measured = *file.measured;
    result.notes.insert(result.notes.end(), file.measured->notes.begin(),
                        file.measured->notes.end());
  }
}

// The file for one command; when it cannot be analysed the outcome carries
// the message and nothing else happens.
std::shared_ptr<const PlotSnapshot> LoadForCommand(
    const std::string& path, const AnalysisOptions& options, const RecordSource& source,
    const WorkSharing& sharing, const std::stop_token& stop, CommandOutcome& out) {
  SnapshotResult loaded = LoadRecordSnapshot(path, 0, options, source, sharing, stop);
  if (loaded.error) {
    out.Refuse(*loaded.error);
    return nullptr;
  }
  // Done is set as soon as the load succeeds, before any analysis. A later step that refuses has
  // to overwrite it, and CurveCommand relies on it standing when nothing refuses.
  out.status = CommandOutcome::Status::Done;
  return std::make_shared<const PlotSnapshot>(std::move(*loaded.snapshot));
}

}  // namespace

// Divides in double and rounds to single once at the end, so "50" gives 0.5 and "100" gives
// exactly 1, which Conclude compares against.
float FractionOfPercentText(const std::string& text) {
  return RoundToSingle(ValueOfText(text) / 100.0);
}

float DefaultLookupFlow(FlowUnit unit) {
  return unit == FlowUnit::Inches ? kDefaultLookupFlow : kDefaultLookupFlowMillimetres;
}

std::string PoeAtTheEndNote(bool zero) {
  return zero ? "At a P.O.E. of 0 % the design flows are half the largest flows (the ranking "
                "rule); choose a P.O.E. above 0."
              : "At a P.O.E. of 100 % the design flows are half the smallest flows (the "
                "ranking rule); choose a P.O.E. below 100.";
}

std::string FewerRecordsNote(std::int64_t records, std::int64_t entries) {
  return "The file holds " + std::to_string(records) + " complete records for "
         + std::to_string(entries) + " entries; the missing days count as days without flow.";
}

std::optional<std::string> Workbench::CheckProbability() const {
  // With the other lookup mode txtPOE is an output that Lookup overwrites, so what it holds now
  // cannot refuse a command.
  if (text_.lookup != LookupMode::ValueGivenPOE) return std::nullopt;
  const double percent = ValueOfText(text_.txtPOE);
  // Both ends are allowed. Written as a test for the good range, it also refuses a NaN, which
  // fails both comparisons.
  if (percent >= 0.0 && percent <= 100.0) return std::nullopt;
  return std::string(kProbabilityRangeMessage);
}

// A workbench takes the place of another without failing, so that a
// command either keeps all its results or none.
static_assert(std::is_nothrow_move_assignable_v<Workbench>);

// The copy is made inside the try block because copying the texts and samples can itself run out
// of memory. Until the final move nothing in this object has been touched, so a refusal or an
// exception of any type leaves it as it was. Exceptions other than the two caught here pass on to
// the caller.
template <typename Command>
CommandOutcome Workbench::Atomically(const std::string& path, Command command) {
  try {
    Workbench next = *this;
    CommandOutcome out = command(next);
    // The test is for refusal, not for Done: an outcome of NothingToDo would also put the copy in
    // place.
    if (!out.IsRefused()) *this = std::move(next);
    return out;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // a size beyond what can be allocated
  }
  // A fresh outcome, since the one the command was filling was lost with the exception.
  CommandOutcome out;
  out.Refuse(PlotFileError::Of(PlotFileError::Kind::OutOfMemory, path));
  return out;
}

CommandOutcome Workbench::Read(const std::string& path) {
  // The command must be called on w, the copy. Calling it on this object would write results that
  // a refusal could no longer undo.
  return Atomically(path, [&path](Workbench& w) { return w.ReadCommand(path); });
}

CommandOutcome Workbench::Recalculate() {
  // The default outcome is NothingToDo, which is neither a run nor a refusal, so no message is
  // shown for it.
  if (!FileRead()) return {};
  return Atomically(state_.DataFile, [](Workbench& w) { return w.RecalculateCommand(); });
}

CommandOutcome Workbench::PlotPOE() {
  if (!FileRead()) return {};
  return Atomically(state_.DataFile, [](Workbench& w) { return w.CurveCommand(); });
}

CommandOutcome Workbench::ReadRecords(const std::string& name,
                                      std::shared_ptr<const PlotSnapshot> file, Charts charts) {
  return Atomically(name, [&](Workbench& w) {
    // ReadCommand makes this check before it loads; here there is no load, so it is made directly
    // before the analysis they share.
    if (auto refused = w.CheckProbability()) {
      CommandOutcome out;
      out.Refuse(*refused);
      return out;
    }
    return w.AnalyseRecords(name, file, charts);
  });
}

CommandOutcome Workbench::ReadCommand(const std::string& path) {
  CommandOutcome out;
  // Checked before the load, so that a bad percentage does not cost the reading of a whole file.
  if (auto refused = CheckProbability()) {
    out.Refuse(*refused);
    return out;
  }
  std::shared_ptr<const PlotSnapshot> loaded =
      LoadForCommand(path, options_, source_, sharing_, stop_, out);
  if (!loaded) return out;
  if (stop_.stop_requested()) {  // before the sort, the command's other long step
    out = CommandOutcome{};
    out.Refuse(PlotFileError::Of(PlotFileError::Kind::Stopped, path));
    return out;
  }
  return AnalyseRecords(path, std::move(loaded), Charts::Build);
}

// The order of steps matters. Everything that can refuse comes before the first write to the
// state. NonParametric then stores the sample and runs the lookup, MonthlyFlows uses the
// probability left by it, and the monthly table is built from the boxes MonthlyFlows filled.
// Conclude comes last because it copies the finished texts into the result.
CommandOutcome Workbench::AnalyseRecords(const std::string& path,
                                         std::shared_ptr<const PlotSnapshot> records,
                                         Charts charts) {
  CommandOutcome out;
  out.status = CommandOutcome::Status::Done;
  // For the whole year this is the same snapshot as records, held by a second pointer. That keeps
  // the reference taken below valid after records is moved into lastFile_.
  const std::shared_ptr<const PlotSnapshot> analysed = InSeason(path, records, out);
  if (!analysed) return out;
  const PlotSnapshot& file = *analysed;
  // The summary is the one result that can leave the single range (a sum of
  // huge flows, or their mean over a short record); such a file is refused.
  // The mean is per year of the period's entries: with a season, the
  // season's flow per year.
  RankedSample flowSample = BuildFlowSample(file.flows, file.entryCount, Threads());
  const SummaryStatistics summary =
      SummariseFlowDays(file.flows, flowSample, file.entryCount, YearCountOf(records->entryCount));
  if (!std::isfinite(summary.meanAnnual)) {
    out = CommandOutcome{};
    // The mean has already failed here; the total only decides which message is given. A finite
    // total means that the step to a yearly mean left the range.
    out.Refuse(PlotFileError::Of(std::isfinite(summary.total)
                                     ? PlotFileError::Kind::MeanOutOfRange
                                     : PlotFileError::Kind::TotalOutOfRange,
                                 path));
    return out;
  }

  state_.DataFile = path;
  recordYears_ = Period{file.firstYear, file.lastYear};
  state_.LineCount = CountLines(file);
  text_.txtNoOfPoints = IntegerToText(state_.LineCount);
  NoteTheFile(file, state_.LineCount, out.result);
  // flowSample is moved away here, so the code below must use state_.FlowSample.
  NonParametric(state_.LineCount, summary, std::move(flowSample), out.result.notes);
  out.designPoint = LookedUp();
  MonthlyFlows(file, state_.LineCount);
  if (charts == Charts::Build) {
    out.exceedance = CurveOfSample(file, state_.FlowSample);
    out.monthly = PlotMonthlyFlows();
  }
  // Options and source are stored with the records so that ReadAsAskedNow can tell later whether
  // this reading still answers what is asked.
  lastFile_ = {options_, source_, std::move(records), analysed};
  Conclude(out);
  return out;
}

std::shared_ptr<const PlotSnapshot> Workbench::InSeason(
    const std::string& path, const std::shared_ptr<const PlotSnapshot>& records,
    CommandOutcome& out) const {
  if (options_.season.IsWholeYear()) return records;
  SnapshotResult cut = CutToSeason(*records, path, options_, state_.MonthEnd);
  if (cut.error) {
    // Clears the Done status and any partial results that the caller had already put into out.
    out = CommandOutcome{};
    out.Refuse(*cut.error);
    return nullptr;
  }
  return std::make_shared<const PlotSnapshot>(std::move(*cut.snapshot));
}

// Two paths: if the file is provably the one read before, only the lookup, the monthly flows and
// the charts are done again on the sample held; otherwise the whole read command runs. The summary
// boxes are not rewritten on the first path, since they depend on neither lookup box.
CommandOutcome Workbench::RecalculateCommand() {
  CommandOutcome out;
  if (auto refused = CheckProbability()) {
    out.Refuse(*refused);
    return out;
  }
  const std::shared_ptr<const PlotSnapshot> held = UnchangedFile();
  if (!held) {
    // The sample held and the file no longer agree: the read command on the
    // file as it stands now, for every figure.
    const LastFile before = lastFile_;
    // ReadCommand replaces lastFile_ when it succeeds. The copy taken above keeps the earlier
    // snapshot alive for the comparison that follows.
    out = ReadCommand(state_.DataFile);
    if (out.Ran() && ChangedSince(before, *lastFile_.snapshot))
      out.result.notes.insert(out.result.notes.begin(), kFileChangedNote);
    return out;
  }
  out.status = CommandOutcome::Status::Done;
  const PlotSnapshot& file = *held;
  NoteTheFile(file, state_.LineCount, out.result);
  // Must come before MonthlyFlows: when a flow is looked up, this writes the txtPOE from which the
  // monthly probability is taken.
  Lookup();
  out.designPoint = LookedUp();
  MonthlyFlows(file, state_.LineCount);
  out.exceedance = CurveOfSample(file, state_.FlowSample);
  out.monthly = PlotMonthlyFlows();
  Conclude(out);
  return out;
}

CommandOutcome Workbench::CurveCommand() {
  CommandOutcome out;
  // Only options and source are compared, not the file on disk, so the chart matches the figures
  // in the boxes even if the file has changed or gone.
  if (ReadAsAskedNow()) {
    out.status = CommandOutcome::Status::Done;
    out.exceedance = CurveOfSample(*lastFile_.analysed, state_.FlowSample);
    return out;
  }
  // Another analysis than the last read's: the file as it stands, for it.
  const std::shared_ptr<const PlotSnapshot> loaded =
      LoadForCommand(state_.DataFile, options_, source_, sharing_, stop_, out);
  if (!loaded) return out;
  // When the season cut fails, InSeason has already turned out into a refusal. On success the
  // curve gets a sample of its own: lastFile_, the flow sample held and the boxes stay those of
  // the last read, and only YearCount is updated.
  if (const auto analysed = InSeason(state_.DataFile, loaded, out))
    out.exceedance = CurveOf(*analysed);
  return out;
}

void Workbench::Conclude(CommandOutcome& out) const {
  // The ranking rule at the ends: half the largest or smallest flows.
  if (text_.lookup == LookupMode::ValueGivenPOE) {
    const float p = FractionOfPercentText(text_.txtPOE);
    // Exact comparison is meant, on the single value the lookup uses. A typed 99.9999999 rounds to
    // 1 in single precision, so it gets the note as well.
    if (p == 0.0f || p == 1.0f) out.result.notes.push_back(PoeAtTheEndNote(p == 0.0f));
  }
  out.result.file = state_.DataFile;
  out.result.text = text_;
  out.result.options = options_;
}

bool Workbench::ReadAsAskedNow() const {
  const LastFile& last = lastFile_;
  return last.analysed && last.options == options_ && last.source == source_;
}

std::shared_ptr<const PlotSnapshot> Workbench::UnchangedFile() const {
  // A reading without an identity cannot be shown to be unchanged, so it counts as changed.
  // ReadAsAskedNow comes first because it is false before any read, when snapshot is null.
  if (!ReadAsAskedNow() || !lastFile_.snapshot->identity) return nullptr;
  if (IdentityOfFile(state_.DataFile) != lastFile_.snapshot->identity) return nullptr;
  return lastFile_.analysed;
}

bool Workbench::ChangedSince(const LastFile& before, const PlotSnapshot& now) const {
  // With other options or another source the records may differ though the file does not, so no
  // change is reported.
  if (!before.snapshot || before.options != options_ || before.source != source_) return false;
  const PlotSnapshot& was = *before.snapshot;
  if (was.identity) return was.identity != now.identity || !now.identity;
  // The count is compared first, so the record by record comparison runs only when the counts
  // agree.
  return was.entryCount != now.entryCount || was.dates != now.dates || was.flows != now.flows;
}

unsigned Workbench::Threads() const { return sharing_.threads; }

std::shared_ptr<const PlotSnapshot> Workbench::Records() const {
  // Only the options are compared here; a changed source does not hide the records.
  if (lastFile_.options != options_) return nullptr;
  return lastFile_.snapshot;
}

MonthlyTable Workbench::PlotMonthlyFlows() const {
  // Uses the season stored when the boxes were written, not options_.season, which may have been
  // changed since.
  return BuildMonthlyTable(text_.txtMonthlyDesignFlow, text_.txtProb, monthsSeason_);
}

std::optional<EventsResult> Workbench::Events(const EventOptions& events) const {
  if (!lastFile_.snapshot) return std::nullopt;
  return EventsOfFile(*lastFile_.snapshot, lastFile_.options, events, state_.MonthEnd, Threads());
}

// Besides returning the entry count this sets YearCount. Storing the count in LineCount is left to
// the caller, and the curve functions do not do it.
std::int32_t Workbench::CountLines(const PlotSnapshot& file) {
  state_.YearCount = YearCountOf(file.entryCount);
  return file.entryCount;
}

void Workbench::NonParametric(std::int32_t Ik, const SummaryStatistics& s, RankedSample flowSample,
                              std::vector<std::string>& notes) {
  // First pass: the summary statistics of the flow days.
  state_.LineCount = Ik;
  // The boxes do not hold what their names suggest: txtStDev shows the mean annual flow and txtAvg
  // the median.
  text_.txtStDev = DoubleToText(RoundForDisplay2(s.meanAnnual));
  text_.txtMax = DoubleToText(RoundForDisplay3(s.maximum));
  text_.txtFlowDays = IntegerToText(s.flowDays);
  text_.txtAvg = DoubleToText(RoundForDisplay3(s.median));
  if (s.flowDays == 0) notes.emplace_back(kNoFlowDayNote);

  // Second pass: the exceedance sample of all days, then the lookup.
  state_.LineCount = Ik;
  // The sample has to be in place before Lookup, which searches state_.FlowSample.
  state_.FlowSample = std::move(flowSample);
  Lookup();
}

std::string Workbench::DesignFlowText(const std::string& typedPOE) const {
  return DoubleToText(DesignFlowShown(typedPOE));
}

double Workbench::DesignFlowShown(const std::string& typedPOE) const {
  const float p = FractionOfPercentText(typedPOE);
  return RoundForDisplay3(FlowAtProbability(state_.FlowSample, state_.LineCount, p));
}

// One box is the input and the other is overwritten, depending on the mode: txtPOE gives txtProb,
// or txtProb gives txtPOE.
void Workbench::Lookup() {
  if (text_.lookup == LookupMode::ValueGivenPOE) {
    text_.txtProb = DesignFlowText(text_.txtPOE);
    return;
  }
  float q = RoundToSingle(ValueOfText(text_.txtProb));
  // The default flow is also written into the box, so that the flow shown is the one the
  // probability belongs to.
  if (q == 0.0f) {
    q = DefaultLookupFlow(options_.unit);
    text_.txtProb = SingleToText(q);
  }
  const float poe = ProbabilityOfFlow(state_.FlowSample, state_.LineCount, q);
  text_.txtPOE = SingleToText(poe);
}

// Parses the boxes again rather than keeping the computed values, so the point marked has the same
// display rounding as the texts.
DesignPoint Workbench::LookedUp() const {
  return {ValueOfText(text_.txtProb), ValueOfText(text_.txtPOE)};
}

void Workbench::MonthlyFlows(const PlotSnapshot& file, std::int32_t Ik) {
  state_.LineCount = Ik;
  const float p = FractionOfPercentText(text_.txtPOE);
  const auto flows = MonthlyDesignFlows(file, Ik, p, state_.MonthEnd, Threads());
  // A month outside the season has no design flow: its box stays empty.
  monthsSeason_ = options_.season;
  // Months are numbered from 1 and the array from 0, so index 0 asks the season about month 1.
  for (std::size_t m = 0; m < 12; ++m)
    text_.txtMonthlyDesignFlow[m] = monthsSeason_.Contains(static_cast<int>(m) + 1)
                                        ? DoubleToText(RoundForDisplay3(flows[m]))
                                        : std::string();
}

ExceedanceTable Workbench::CurveOf(const PlotSnapshot& file) {
  const std::int32_t n = CountLines(file);
  // Ranks the flows anew, for a file whose sample is not held. The count is widened before 2 is
  // added, so a count near the 32-bit limit cannot overflow.
  return BuildExceedanceTable(RankedSample(file.flows, n, std::int64_t{n} + 2, Threads()), n);
}

ExceedanceTable Workbench::CurveOfSample(const PlotSnapshot& file, const RankedSample& flowSample) {
  const std::int32_t n = CountLines(file);
  // Index of the last counted entry: 365 for 366 entries. A count of 0 is raised to 1, so the
  // index is 0 and not a wrapped huge number.
  const auto last = static_cast<std::size_t>(std::max(n, 1) - 1);
  // With fewer flows than entries, say 365 flows for 366 entries, index 365 is past the end and
  // the last day counts as 0, a day without flow.
  const float lastFlow = last < file.flows.size() ? file.flows[last] : 0.0f;
  return BuildExceedanceTable(flowSample.With(lastFlow), n);
}

}  // namespace drainedf
