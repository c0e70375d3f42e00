#include "commands/workbench.h"

#include <cmath>

#include "analysis/exact.h"
#include "analysis/exceedance.h"
#include "analysis/monthly.h"
#include "analysis/ranking.h"
#include "analysis/statistics.h"
#include "analysis/text_number.h"

namespace drainedf {
namespace {

// The fraction that a box holding percent stands for, in single precision.
float FractionOfPercentText(const std::string& text) {
  return RoundToSingle(ValueOfText(text) / 100.0);
}

void NoteFewerRecords(const PlotSnapshot& file, std::int32_t Ik,
                      std::vector<std::string>& notes) {
  if (file.RecordCount() < std::int64_t{Ik} - 1)
    notes.push_back(FewerRecordsNote(file.RecordCount(), Ik));
}

// The file for one command; when it cannot be analysed the outcome carries
// the message and nothing else happens.
std::optional<PlotSnapshot> LoadForCommand(const std::string& path, std::int64_t minRecords,
                                           const AnalysisOptions& options,
                                           CommandOutcome& out) {
  SnapshotResult loaded = LoadPlotSnapshot(path, minRecords, options);
  if (loaded.error) {
    out.Refuse(loaded.error->Message());
    out.fileError = loaded.error->kind;
    return std::nullopt;
  }
  out.status = CommandOutcome::Status::Done;
  return std::move(loaded.snapshot);
}

// The flow put in place of a typed flow of 0: 0.125 in/day, or the same flow
// in millimetres.
float DefaultLookupFlow(FlowUnit unit) {
  return unit == FlowUnit::Inches ? kDefaultLookupFlow : kDefaultLookupFlowMillimetres;
}

}  // namespace

std::string FewerRecordsNote(std::int64_t records, std::int64_t entries) {
  return "The file holds " + std::to_string(records) +
         " complete records for " + std::to_string(entries) +
         " entries; the missing days count as days without flow.";
}

std::optional<std::string> Workbench::CheckProbability() const {
  if (text_.lookup != LookupMode::ValueGivenPOE) return std::nullopt;
  const double percent = ValueOfText(text_.txtPOE);
  if (percent >= 0.0 && percent <= 100.0) return std::nullopt;
  return std::string(kProbabilityRangeMessage);
}

CommandOutcome Workbench::Read(const std::string& path) {
  CommandOutcome out;
  if (auto refused = CheckProbability()) {
    out.Refuse(*refused);
    return out;
  }
  const std::optional<PlotSnapshot> loaded = LoadForCommand(path, 0, options_, out);
  if (!loaded) return out;
  const PlotSnapshot& file = *loaded;
  // The summary is the one result that can leave the single range (a sum of
  // huge flows); such a file is refused before anything changes.
  const SummaryStatistics summary =
      SummariseFlowDays(file.flowsInInches, file.entryCount, YearCountOf(file.entryCount));
  if (!std::isfinite(summary.meanAnnual)) {
    PlotFileError e;
    e.kind = PlotFileError::Kind::TotalOutOfRange;
    e.path = path;
    out = CommandOutcome{};
    out.Refuse(e.Message());
    out.fileError = e.kind;
    return out;
  }

  state_.DataFile = path;
  recordYears_ = Period{file.firstYear, file.lastYear};
  text_.fraFile1 = path;
  state_.LineCount = CountLines(file);
  text_.txtNoOfPoints = IntegerToText(state_.LineCount);
  NoteFewerRecords(file, state_.LineCount, out.notes);
  NonParametric(file, state_.LineCount, summary, out.notes);
  MonthlyFlows(file, state_.LineCount);
  out.exceedance = PlotPOE(file);
  out.monthly = PlotMonthlyFlows();
  return out;
}

CommandOutcome Workbench::Recalculate() {
  CommandOutcome out;
  if (text_.fraFile1.empty()) return out;
  if (auto refused = CheckProbability()) {
    out.Refuse(*refused);
    return out;
  }
  const std::optional<PlotSnapshot> loaded =
      LoadForCommand(text_.fraFile1, std::int64_t{state_.LineCount} - 1, options_, out);
  if (!loaded) return out;
  const PlotSnapshot& file = *loaded;

  NoteFewerRecords(file, state_.LineCount, out.notes);
  Lookup();
  MonthlyFlows(file, state_.LineCount);
  out.exceedance = PlotPOE(file);
  out.monthly = PlotMonthlyFlows();
  return out;
}

CommandOutcome Workbench::PlotPOE() {
  CommandOutcome out;
  if (state_.LineCount == 0) return out;
  if (const auto loaded = LoadForCommand(state_.DataFile, 0, options_, out))
    out.exceedance = PlotPOE(*loaded);
  return out;
}

MonthlyTable Workbench::PlotMonthlyFlows() const {
  return BuildMonthlyTable(text_.txtMonthlyDesignFlow, text_.txtProb);
}

std::int32_t Workbench::CountLines(const PlotSnapshot& file) {
  state_.YearCount = YearCountOf(file.entryCount);
  return file.entryCount;
}

void Workbench::NonParametric(const PlotSnapshot& file, std::int32_t Ik,
                              const SummaryStatistics& s, std::vector<std::string>& notes) {
  // First pass: the summary statistics of the flow days.
  state_.LineCount = Ik;
  text_.txtStDev = DoubleToText(RoundForDisplay2(s.meanAnnual));
  text_.txtMax = DoubleToText(RoundForDisplay3(s.maximum));
  text_.txtFlowDays = IntegerToText(s.flowDays);
  text_.txtAvg = DoubleToText(RoundForDisplay3(s.median));
  if (s.flowDays == 0) notes.emplace_back(kNoFlowDayNote);

  // Second pass: the exceedance sample of all days, then the lookup.
  state_.LineCount = Ik;
  state_.FlowSample = BuildFlowSample(file.flowsInInches, Ik);
  Lookup();
  text_.cmdReCalcVisible = true;
}

void Workbench::Lookup() {
  if (text_.lookup == LookupMode::ValueGivenPOE) {
    const float p = FractionOfPercentText(text_.txtPOE);
    const float v = FlowAtProbability(state_.FlowSample, state_.LineCount, p);
    text_.txtProb = DoubleToText(RoundForDisplay3(v));
    return;
  }
  float q = RoundToSingle(ValueOfText(text_.txtProb));
  if (q == 0.0f) {
    q = DefaultLookupFlow(options_.unit);
    text_.txtProb = SingleToText(q);
  }
  const float poe = ProbabilityOfFlow(state_.FlowSample, state_.LineCount, q);
  text_.txtPOE = SingleToText(poe);
}

void Workbench::MonthlyFlows(const PlotSnapshot& file, std::int32_t Ik) {
  state_.LineCount = Ik;
  const float p = FractionOfPercentText(text_.txtPOE);
  const auto flows = MonthlyDesignFlows(file.dates, file.flowsInInches, Ik, p,
                                        state_.MonthEnd);
  for (std::size_t m = 0; m < 12; ++m)
    text_.txtMonthlyDesignFlow[m] = DoubleToText(RoundForDisplay3(flows[m]));
}

ExceedanceTable Workbench::PlotPOE(const PlotSnapshot& file) {
  const std::int32_t n = CountLines(file);
  std::vector<float> sample = MakeSample(file.flowsInInches, n);
  shelsort(sample, n);
  return BuildExceedanceTable(sample, n);
}

}  // namespace drainedf
